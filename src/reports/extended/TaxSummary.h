#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

/// The first engine's tax reports of a batch: the tax summary (BC17: each import declaration's
/// four taxes before, paid, refunded, not collected and left) and the detail of the import tax
/// not collected (BC18: those declarations' sums, then the batch's export declarations). The
/// plans are built apart from the workbook so that their layout is tested on its own.
namespace ExtendedTax {

/// The tax summary's lines start here; the template's frame holds 33 of them, so the total
/// line is never above kSummaryLeastTotalRow.
constexpr int kSummaryFirstRow = 9;
constexpr int kSummaryLeastTotalRow = 42;

/// Row of the summary's total line for `lines` lines.
int summaryTotalRow(int lines);

/// B2 the enterprise's name (TCVN3) in capitals, D3 its code, then one line per BC17 row from
/// row 9 (running number, TKN_LH, NGAY_DK, the amounts in D and F to X), the total line of
/// column sums, the note below it and the two signature captions two rows further. The cursor
/// ends on the total line. The place-and-date line is written apart.
ReportSheet::Plan planSummary(const ReportSheet::SourceRows &rows, const QString &enterpriseName,
                              const QString &enterpriseCode);

/// The statement of section II: the batch's BK02 rows (by the batch's row key, bound) that meet
/// their declaration in its current version, its type and its office, in the schedule's order.
QString exportsSql();
/// Those rows; a failure throws.
ReportSheet::SourceRows exportRows(const DossierKey &dossier);

/// Where the detail's parts lie on the sheet.
struct NotCollected
{
    ReportSheet::Plan plan{10};
    int totalRow = 0;   // section I's total line
    int headingRow = 0; // section II's headings
    int lastRow = 0;    // section II's last line (the headings' row when there is none)
};

/// A1 the department's name, A2 the office's name in capitals (both TCVN3); section I from row
/// 10 (running number, TKN_LH, NGAY_DK, the sums of the four taxes before, after and not
/// collected) and its total line; section II's title, headings and export lines; the note and
/// the two captions. The cursor ends on section I's total line.
NotCollected planNotCollected(const ReportSheet::SourceRows &rows, const ReportSheet::SourceRows &exports,
                              const QString &department, const QString &office);

SettlementReport::Form formSummary();
SettlementReport::Form formNotCollected();

} // namespace ExtendedTax
