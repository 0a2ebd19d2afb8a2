#pragma once

#include "reports/frame/LayoutCells.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <bit>

/// BC18 and BC19 side by side on one sheet, on the second engine's results.
namespace ThanhLyE_BC {

/// The rows of the combined sheet, planned apart from the workbook.
namespace Combined1819 {

/// The kinds of rows of the sheet, each with its formulas and its colours.
enum class RowKind { ImportLine, ExportRow, MaterialTotal, DeclarationTotal, GrandTotal };

/// A formula of a column for a row kind; {r} is the row itself, {r-1} the row above, {g} the
/// block's first row and {d} the declaration's first row.
struct ColumnFormula
{
    const char *column;
    const char *formula;
};

/// The formulas of a row kind, in the order they are written.
const QList<ColumnFormula> &formulas(RowKind kind);
/// The duty formulas of a raw-material total row that found its duty figures, in the order
/// they are written: I, K, J, AA, Z, AB, AC, AD, AE.
const QList<ColumnFormula> &dutyFormulas();
/// A formula of the table with its rows filled in.
QString formulaAt(const char *formula, int r, int g, int d);

/// Colour indexes of a row kind's cells A to AE (0: as the template has them).
struct RowColours
{
    int interior = 0;
    int font = 0;
};
RowColours colours(RowKind kind);

/// The duty and value columns a declaration sums and the grand total carries: I, J, K, Z, AA,
/// AB, AC, AD, AE.
constexpr int kDutyColumns = 9;
const std::array<const char *, kDutyColumns> &dutyColumns();
using DutyFigures = std::array<double, kDutyColumns>;

/// What the formulas of a raw-material total row give, in the order of dutyColumns(), for the
/// quantities in F, G and V, the price L, the rate M and the duty rate N (empty cells 0), rounded
/// as the sheet's ROUND does.
DutyFigures dutyFigures(double F, double G, double V, double L, double M, double N);

/// The merges of a block whose rows run from `firstRow` down to its total row `totalRow`: with
/// `merge` and two rows or more above the total, each of A to N and W to AE on its own over
/// those rows; none otherwise.
QList<ReportSheet::Merge> blockMerges(int firstRow, int totalRow, bool merge);

/// An import line: one raw material and sub-code of an import declaration with its dates.
struct ImportLine
{
    QString MA_NPL;
    QVariant SOTKN;
    QVariant NGAY_DKN; // a date or Null
    QVariant NGAY_THN;
    QVariant NHAP;       // the largest of the line's rows, or Null
    QString line;        // the raw material, sub-code, declaration and dates
    QString block;       // the raw material, sub-code and declaration
    QString declaration; // number, type, year and office
};

/// A number a row may leave out, in the room of a number: a year holds millions of rows. Made
/// from a number or Null only, and shown as the one or the other; Null is kept as a Not-a-Number
/// no number read or worked out has.
struct Figure
{
    Figure() = default;
    explicit Figure(const QVariant &number)
        : value(number.isNull() ? nullValue() : number.toDouble())
    {}
    Figure(double number)
        : value(number)
    {}
    bool isNull() const { return std::bit_cast<quint64>(value) == kNull; }
    double toDouble() const { return isNull() ? 0 : value; }
    operator QVariant() const { return isNull() ? QVariant() : QVariant(value); }

private:
    static constexpr quint64 kNull = 0x7ff800004e554c4cULL;
    static double nullValue() { return std::bit_cast<double>(kNull); }
    double value = nullValue();
};

/// A date a row may leave out, as a figure is kept.
struct Day
{
    Day() = default;
    /// A date or Null.
    explicit Day(const QVariant &date)
        : date(date.isNull() ? QDate() : date.toDate())
    {}
    bool isNull() const { return !date.isValid(); }
    operator QVariant() const { return date.isValid() ? QVariant(date) : QVariant(); }

    QDate date;
};

/// An allocation row to an export declaration, as its cells need it.
struct ExportRow
{
    QString MA_SP;      // trimmed; empty without a product
    bool typed = false; // MA_LHX given
    /// The line did not serve the use's need whole ("ORIM_NPL_SD_AM" in GHI_CHU_AM, the need in
    /// LUONG_SD_AM): the rest was short or carried to the next declaration.
    bool shortOfNeed = false;
    Figure SOTKX;
    Day NGAY_DKX;
    Day NGAY_THX;
    Figure LUONG_SP;
    Figure DM_CHUNG;
    /// LUONG_SD: what the use took of the import line.
    Figure used;
    double TON = 0;            // Null counts 0
    QString GHI_CHU;           // trimmed, TCVN3
    /// The export declaration by its number, type, office and year, as a number of its own
    /// (Sources::actualDates); -1 for none.
    qint32 exportDeclaration = -1;
};

} // namespace Combined1819
} // namespace ThanhLyE_BC

// A year's rows are held in lists that grow by moving them whole.
Q_DECLARE_TYPEINFO(ThanhLyE_BC::Combined1819::ImportLine, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(ThanhLyE_BC::Combined1819::ExportRow, Q_RELOCATABLE_TYPE);

namespace ThanhLyE_BC {
namespace Combined1819 {

/// The duty figures of a block.
struct BlockDuty
{
    QVariant DGIA_TT;
    QVariant TYGIA_VND;
    QVariant TS_XNK;
};

/// The batch's rows the sheet is written from, each read once.
struct Sources
{
    /// In the sheet's order.
    QList<ImportLine> lines;
    /// The export rows of each line (ImportLine::line), in STT order.
    QHash<QString, QList<ExportRow>> exports;
    /// By ImportLine::block.
    QHash<QString, BlockDuty> duties;
    /// NGAY_THUC_XN of the export declarations, by ExportRow::exportDeclaration; Null for one the
    /// program does not hold.
    QList<QVariant> actualDates;
    /// The quantity of the first inspected goods line of each block, by ImportLine::block.
    QHash<QString, double> inspected;
    /// Names and units of raw materials and products, in Unicode.
    QHash<QString, QString> materialNames;
    QHash<QString, QString> materialUnits;
    QHash<QString, QString> productNames;
    QHash<QString, QString> productUnits;

    /// Whether the lines, and the duties, came grouped by their statements: the rows read could
    /// not settle the groups, their order or their largest figures alike on both databases.
    bool linesByStatement = false;
    bool dutiesByStatement = false;

    /// Everything of the dossier's batch for its enterprise and office, grouped from the rows
    /// read unless `byStatements`. Throws on a failure.
    static Sources read(const DossierKey &dossier, bool byStatements = false);
};

struct Sheet
{
    ReportSheet::Plan plan{10};
    QList<ThanhLyE_BC_DT::Shade> shades;
    int grandRow = 0;
    /// The grand total's figures, in the order of dutyColumns().
    DutyFigures grand{};
};

/// The sheet from row 10: per import line its row with the exports that drew on it beside and
/// below it, per block its raw-material total (merged when `merge`), per declaration its total,
/// then the grand total. Throws when a block's rate is 0.
Sheet plan(const Sources &sources, bool merge);
/// The same, letting go of each line's rows once they are planned, so that a year's rows are
/// not held beside the whole plan.
Sheet plan(Sources &&sources, bool merge);

} // namespace Combined1819

/// "BCTT79_18_19.xls" of the batch; `ID` names a print part, but the whole batch is written
/// whatever it is. `merge` is the dossier's Merge box.
SettlementReport::Outcome InBCTT79_18_19_E1_2(const DossierKey &dossier, qint32 ID, bool merge);

} // namespace ThanhLyE_BC
