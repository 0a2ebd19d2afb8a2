#pragma once

#include "ThanhLyE_BC_DT.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class WorkbookSheet;

// What the two writers of the set share: the sheet's cells held until the rows are done (a later
// row may still take a note back from an earlier one); the texts of values are the frame's
// (LayoutCells.h).
namespace ThanhLyE_BC_DT::Cells {

/// The signature footer in the three rows from `row`: the dotted place-and-date line and today's
/// over `left` and `right` ("B%1:D%1"), the officer and the director, the hints for their seals.
void footer(WorkbookSheet &sheet, int row, const QString &left, const QString &right);

/// The names and units of the raw materials a batch's rows in `table` (ETLNPLSD, ETLNPLSD_TH)
/// name, of the dossier's enterprise and office, read at once: the name in Unicode (a name not yet
/// kept in Unicode shown from the stored one), the unit as stored; empty when unknown.
class MaterialNames
{
public:
    MaterialNames(const DossierKey &dossier, const QString &table);
    /// Those of the raw materials (MA_NPL) of `rows` only: a part reads the names it prints, not
    /// the batch's.
    MaterialNames(const DossierKey &dossier, const ReportSheet::SourceRows &rows);
    QString name(const QVariant &MA_NPL) const { return m_names.value(MA_NPL.toString()); }
    QString unit(const QVariant &MA_NPL) const { return m_units.value(MA_NPL.toString()); }

private:
    void add(const ReportSheet::SourceRows &catalogue);

    QHash<QString, QString> m_names;
    QHash<QString, QString> m_units;
};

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

    /// The cells into a plan, sheet by sheet, each sheet's data closed at its row of `ends`; the
    /// cells move there.
    ReportSheet::Plan plan(int firstRow, const QList<int> &ends) &&;
    const QList<Shade> &shades() const { return m_shades; }

private:
    struct Row
    {
        int sheet = 0;
        int row = 0;
        QList<ReportSheet::Cell> cells;
    };
    Row &rowAt(int sheet, int row);
    static quint64 key(int sheet, int row) { return (quint64(sheet) << 32) | quint64(row); }

    // Rows in the order first written; a report writes hundreds of thousands of cells.
    QList<Row> m_rows;
    QHash<quint64, qsizetype> m_rowIndex;
    quint64 m_lastKey = 0;
    qsizetype m_lastRow = -1;
    QList<ReportSheet::Merge> m_merges;
    QList<Shade> m_shades;
};

} // namespace ThanhLyE_BC_DT::Cells
