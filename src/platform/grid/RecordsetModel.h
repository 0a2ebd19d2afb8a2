#pragma once

#include "GridColumn.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>
#include <optional>

/// The rows of a recordset's view as a table for grids.
///
/// Row r is the row at view position r + 1; the vertical header shows each row's bookmark. Text is
/// shown as Unicode (DisplayRole, formatted by the column's format; EditRole, the value unformatted,
/// numbers with every digit they need to read back the same) and typed text is stored as TCVN3,
/// except in columns marked unicode. Values typed into a number, date or Yes/No field are read as
/// such; one that cannot be read, a text longer than its field or with characters TCVN3 cannot
/// hold, is refused with dataError(). Setting a cell's EditRole text as it is changes nothing.
/// Fields that are no column of the recordset's base table (joined, computed) cannot be edited.
/// Unbound columns ask the fetch callback. Only visible rows are ever read, so binding a large
/// recordset costs nothing. Changes made to the recordset from code (or through a clone) show at
/// once. When adding is allowed a last, empty line takes new rows: a value set there adds a row.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Value of an unbound cell; an invalid QVariant leaves the cell empty.
    using FetchCallback = std::function<QVariant(int bookmark, int column)>;
    using RowStyleCallback = std::function<void(int bookmark, int position, RowStyle &style)>;

    enum Role {
        /// The value exactly as stored (TCVN3, unformatted); setData with it stores as given.
        RawValueRole = Qt::UserRole + 1,
        /// The row's bookmark (0 on the new-row line).
        BookmarkRole,
    };

    /// Error number of a value that the column's field cannot take.
    static constexpr long ValueRefused = 6156;

    explicit RecordsetModel(QObject *parent = nullptr);
    ~RecordsetModel() override;

    /// The columns; with none, one column per field of the recordset, captioned by field name.
    void setColumns(const QList<GridColumn> &columns);
    QList<GridColumn> columns() const;
    const GridColumn &column(int index) const;
    void setColumn(int index, const GridColumn &column);

    /// Binds (or with nullptr unbinds) the recordset; the previous one is let go.
    void setRecordset(RecordsetPtr recordset);
    RecordsetPtr recordset() const { return m_recordset; }

    void setFetchCallback(FetchCallback callback);
    void setRowStyleCallback(RowStyleCallback callback);

    void setAllowUpdate(bool allow);
    bool allowUpdate() const { return m_allowUpdate; }
    /// Shows the new-row line at the end.
    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return m_allowAddNew; }

    /// Bookmark of a row, 0 for the new-row line or out of range.
    int bookmarkAt(int row) const;
    /// Row of a bookmark, -1 when it is not in the view.
    int rowOf(int bookmark) const;
    bool isNewRowLine(int row) const;
    /// The value as stored (or fetched) and the text shown, by row and column.
    QVariant rawValue(int row, int column) const;
    QString displayText(int row, int column) const;
    /// Reads the text typed into a cell as the value it would store (TCVN3 for text); nothing and
    /// `error` filled when the field cannot take it.
    std::optional<QVariant> valueFromText(int column, const QString &text, Error *error = nullptr) const;
    /// The most characters a text cell takes: its field's declared length (0 for no limit, and for
    /// columns edited as numbers, dates or lists).
    int maxLength(int column) const;
    /// Values of value lists and check boxes compare as numbers when both read as numbers ("1" and
    /// 1.0), otherwise as text.
    static bool sameValue(const QVariant &a, const QVariant &b);
    /// The text a column's value list shows for an item: its text on screen, else its value.
    static QString itemText(const GridColumn &column, const GridValueItem &item);
    /// Reads everything again (unbound cells, styles), keeping the rows.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    /// The user's value went into the recordset (setData); forms forward it to DataChange.
    void edited(int bookmark, int column);
    /// A value set on the new-row line added this row (before the value was stored).
    void rowAdded(int bookmark);
    /// A value was refused: it does not fit the field, or the recordset raised an error.
    void dataError(int row, int column, const Error &error);

private:
    bool isOpen() const;
    int fieldOf(int column) const;
    QVariant valueAt(int bookmark, int column) const;
    QString shownText(int column, const QVariant &raw) const;
    QVariant toShown(int column, const QVariant &raw) const;
    RowStyle rowStyle(int row) const;
    void rebuildFields();
    void resetRows();
    bool store(int row, int column, const QVariant &value);
    void onRowInserted(int position);
    void onRowRemoved(int position);
    void onValueChanged(int bookmark, int field);

    RecordsetPtr m_recordset;
    QList<GridColumn> m_columns;
    bool m_autoColumns = true;
    QList<int> m_fields;
    int m_rows = 0;
    bool m_allowUpdate = true;
    bool m_allowAddNew = false;
    FetchCallback m_fetch;
    RowStyleCallback m_rowStyle;
};
