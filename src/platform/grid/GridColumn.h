#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <Qt>

/// One entry of a column's value list: the value as stored and the text shown for it (TCVN3).
struct GridValueItem
{
    QVariant value{};
    QString text{};
};

/// What a row-style callback may change for one row; an invalid colour keeps the grid's own.
struct RowStyle
{
    QColor background{};
    QColor foreground{};
    bool bold = false;
};

/// One column of a DataGrid, described as a table entry:
///   GridColumn{.caption = QStringLiteral("M· n­íc"), .dataField = QStringLiteral("MA_NUOC"), .width = 60}
struct GridColumn
{
    enum class Editor {
        Text,      ///< in-place text box
        CheckBox,  ///< ticked when the value is neither Null nor falseValue; writes trueValue / falseValue
        ValueList, ///< drop-down over valueItems; writes the item's value
        Date,      ///< day-first date box that may be left empty (stores Null)
    };

    /// Header text, TCVN3.
    QString caption{};
    /// Field of the recordset; empty for an unbound column, whose values come from the fetch callback.
    QString dataField{};
    /// Width in pixels; 0 keeps the grid's default.
    int width = 0;
    /// Display format, see DisplayFormat ("#,##0.00", "dd/mm/yyyy", "@", ...); empty shows values plainly.
    QString format{};
    /// Empty: numbers right, check boxes centred, everything else left.
    Qt::Alignment alignment = {};
    /// Display-only column (computed values, keys): never edited in the grid.
    bool readOnly = false;
    bool visible = true;
    /// The column already holds Unicode text: shown and stored without TCVN3 conversion.
    bool unicode = false;
    Editor editor = Editor::Text;
    /// Check box values, as the column stores them (-1/0 or 1/0).
    QVariant trueValue = -1;
    QVariant falseValue = 0;
    /// Value list: values compare as text ("0" matches 0).
    QList<GridValueItem> valueItems{};
    /// Value list: what a typed text that is neither a value nor a shown text of the list is
    /// refused with (TCVN3); empty: a message of the grid's own.
    QString valueRefusal{};
    /// Value list: a typed text that matches no entry is kept as typed instead of refused, for
    /// a window whose own check tells the clerk what is wrong with it.
    bool valueListOpen = false;
    /// Show the item's text in place of a value that is in the list.
    bool translate = true;
    /// Editing switched off for now; the program toggles it while the window is open.
    bool locked = false;

    bool isBound() const { return !dataField.isEmpty(); }
};
