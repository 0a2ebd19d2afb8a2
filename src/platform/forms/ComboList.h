#pragma once

#include <QComboBox>
#include <QStringList>
#include <QVariant>

class QStandardItemModel;

/// Drop-down list whose rows carry one or more columns of TCVN3 text (a code and a name, say)
/// and an item datum. The shown column (the first unless set) is the box's text; the list shows
/// all columns. Texts go in and come out as TCVN3 and are shown as Unicode.
///
/// Every change raises the same signals whether the user or the code made it, since the program
/// relies on its handlers running when it sets a value: changed() when the text changes,
/// clicked() when a row is chosen (current row changes to a row).
class ComboList : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboList(QWidget *parent = nullptr);

    /// Empties the list; no row is chosen afterwards.
    void clearRows();
    /// Adds a row from its column texts (TCVN3) and its item datum; returns its index. Adding
    /// rows never chooses one.
    int addRow(const QStringList &columns, const QVariant &datum = {});
    int addRow(const QString &text, const QVariant &datum = {});
    int rowCount() const { return count(); }
    int columnCount() const;

    /// The column whose text the box shows (0 unless set).
    void setShownColumn(int column);
    int shownColumn() const { return modelColumn(); }
    /// The column that boundValue() reads; -1 (the default) reads the item datum.
    void setBoundColumn(int column) { m_boundColumn = column; }
    int boundColumn() const { return m_boundColumn; }

    /// The bound value of the chosen row (its item datum or its bound column's text); a null
    /// QVariant when no row is chosen.
    QVariant boundValue() const;
    /// Chooses the first row whose bound value equals value. When no row carries it (a null
    /// value included), no row is chosen and the answer is false.
    bool setBoundValue(const QVariant &value);
    /// Index of the first row whose bound value equals value, or -1.
    int findBoundValue(const QVariant &value) const;

    /// The box's text as TCVN3: the shown column of the chosen row, or what was typed into an
    /// editable box.
    QString text() const;
    /// Chooses the row whose shown column equals the TCVN3 text. An editable box takes a text no
    /// row has as typed text; a list-only box then chooses no row. Answers whether a row matched.
    bool setText(const QString &tcvn3);

    /// The most characters typed into an editable box (call it once the box is editable): the
    /// length of the field the box is saved to (Recordset::fieldSize); 0 for no limit. A longer
    /// text set by the code is still shown whole.
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }

    /// Text of a column (TCVN3) of the chosen row; empty when no row is chosen.
    QString columnText(int column) const;
    QString rowText(int row, int column) const;
    QVariant itemDatum(int row) const;

    void showPopup() override;
    void hidePopup() override;

signals:
    /// The text changed, by the user or by the code.
    void changed();
    /// A row was chosen, by the user or by the code.
    void clicked();
    /// The list closed.
    void closed();

private:
    QVariant boundValueAt(int row) const;
    void useColumns(int count);

    QStandardItemModel *m_model;
    int m_boundColumn = -1;
    int m_maxLength = 0;
};
