#pragma once

#include "ThanhLyE_BC_DT.h"

#include <QMap>
#include <QString>
#include <QVariant>

class WorkbookSheet;

// What the two writers of the set share: the sheet's cells held until the rows are done (a later
// row may still take a note back from an earlier one), and the texts of values.
namespace ThanhLyE_BC_DT::Cells {

/// A number's plain text: no grouping, no exponent for the sizes the reports hold.
QString numberText(const QVariant &value);
/// A value as the text a composed cell shows: numbers plainly, dates DD/MM/YYYY, Null empty.
QString plain(const QVariant &value);
/// A date as DD/MM/YYYY; empty for Null or no date.
QString dateText(const QVariant &value);
/// A value as a number cell, Null (an empty cell) when it is none.
QVariant number(const QVariant &value);

/// The formats of `shades` on the sheets of a report whose first sheet is `first`.
void applyShades(WorkbookSheet &first, const QList<Shade> &shades);

/// Cells by sheet, row and column, each address holding its last value.
class Sheet
{
public:
    ReportSheet::Cell &put(int sheet, int row, int column, const QVariant &value);
    ReportSheet::Cell &put(int sheet, int row, const char *column, const QVariant &value);
    /// The cell at an address, or null.
    const ReportSheet::Cell *at(int sheet, int row, int column) const;
    void remove(int sheet, int row, int column);
    void merge(int sheet, int row, const char *first, const char *last);
    void shade(const Shade &shade) { m_shades.append(shade); }

    /// The cells into a plan, sheet by sheet, each sheet's data closed at its row of `ends`.
    ReportSheet::Plan plan(int firstRow, const QList<int> &ends) const;
    const QList<Shade> &shades() const { return m_shades; }

private:
    static quint64 key(int sheet, int row, int column)
    {
        return (quint64(sheet) << 48) | (quint64(row) << 16) | quint64(column);
    }
    QMap<quint64, ReportSheet::Cell> m_cells;
    QList<ReportSheet::Merge> m_merges;
    QList<Shade> m_shades;
};

} // namespace ThanhLyE_BC_DT::Cells
