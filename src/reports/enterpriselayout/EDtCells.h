#pragma once

#include "ThanhLyE_BC_DT.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>

class WorkbookSheet;

// What the two writers of the set share: the sheet's cells held until their rows are done (a
// later row may still take a note back from an earlier one); the texts of values are the frame's
// (LayoutCells.h).
namespace ThanhLyE_BC_DT::Cells {

/// The signature footer in the three rows from `row`: the dotted place-and-date line and today's
/// over `left` and `right` ("B%1:D%1"), the officer and the director, the hints for their seals.
void footer(WorkbookSheet &sheet, int row, const QString &left, const QString &right);

/// Takes the right line off `column` of rows top to end (and the left line facing it) as one
/// walk down the column does, walking only the rows outside `inside`: ranges of rows, in order,
/// that are ruled again whole before anything reads them. The formats the walk would make are
/// made all the same, in the order it meets them, so the workbook's format table is the same.
void clearRightEdge(WorkbookSheet &sheet, int column, int top, int end,
                    const QList<std::pair<int, int>> &inside);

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

/// Hands each row of the statement on the program's connection to `each` as it is read, forward,
/// typed as readRows() types them: a writer plans a year's rows one by one, never holding them all.
/// Throws on a failure.
void eachRow(const QString &sql, const QVariantList &params,
             const std::function<void(const ReportSheet::SourceRow &row)> &each);

/// Cells by sheet, row and column, each address holding its last value. Rows a report settles
/// go into the plan as it goes, packed: a year's report holds millions of cells, and only the
/// rows it may still change are kept as cells.
class Sheet
{
public:
    explicit Sheet(int firstRow)
        : m_plan(firstRow)
    {}

    ReportSheet::Cell &put(int sheet, int row, int column, const QVariant &value);
    ReportSheet::Cell &put(int sheet, int row, const char *column, const QVariant &value);
    /// The cell at an address of a row not yet settled, or null.
    const ReportSheet::Cell *at(int sheet, int row, int column) const;
    void remove(int sheet, int row, int column);
    void merge(int sheet, int row, const char *first, const char *last);
    void shade(const Shade &shade) { m_shades.append(shade); }

    /// The rows of `sheet` above `row` are finished: no cell of theirs is put, read or removed
    /// again. Those of the sheet the plan is on move into it.
    void settle(int sheet, int row);
    /// The plan's current sheet is finished, its data closed at `end`; the plan goes on at the
    /// next sheet.
    void closeSheet(int end);

    /// The cells into a plan, sheet by sheet, each sheet's data closed at its row of `ends`; the
    /// cells move there.
    ReportSheet::Plan plan(const QList<int> &ends) &&;
    const QList<Shade> &shades() const { return m_shades; }

private:
    struct Row
    {
        int sheet = 0;
        int row = 0;
        QList<ReportSheet::Cell> cells;
    };
    Row &rowAt(int sheet, int row);
    Row &rowOf(qsizetype index) { return m_rows[size_t(index - m_settled)]; }
    const Row &rowOf(qsizetype index) const { return m_rows[size_t(index - m_settled)]; }
    /// Moves the first row held into the plan.
    void settleFirst();
    /// Moves the rest of the plan's sheet and its merges into the plan, closed at `end`.
    void finishSheet(int end);
    static quint64 key(int sheet, int row) { return (quint64(sheet) << 32) | quint64(row); }

    ReportSheet::Plan m_plan;
    int m_planSheet = 0;
    // Rows held in the order first written, numbered on from those settled.
    std::deque<Row> m_rows;
    qsizetype m_settled = 0;
    QHash<quint64, qsizetype> m_rowIndex;
    quint64 m_lastKey = 0;
    qsizetype m_lastRow = -1;
    QList<ReportSheet::Merge> m_merges;
    QList<Shade> m_shades;
};

} // namespace ThanhLyE_BC_DT::Cells
