#pragma once

#include "MrExtended.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>
#include <QVariant>

#include <functional>

/// The first engine's tax refunded and not collected of a batch in US dollars (BCMR07), and the
/// export declarations whose products used raw materials of declarations refunded (BCMR08) or not
/// collected (BCMR09). Plans are built apart from the workbook.
namespace ExtendedUsd {

// BCMR07 ("BCMR07.xls")

/// The dollar rate of a line: a declaration in "USD" (exactly) its own rate TyGia_VND, any other
/// currency its TYGIA_USD; 1 when that rate is missing or not above 0, the dollar cell then
/// showing the dong amount.
QVariant dollarRate(const ReportSheet::SourceRow &row);

/// From row 9 one line per BCMR7 row: the refunded block F to I when HOAN is above 0, the block
/// not collected K to N when KHONG_THU is above 0, the dollar cells dividing by the rate; the
/// totals on the row after the last line (42 at least) summing D, E, I, J, N and O from row 9,
/// then the note, the date line and the signature titles. The cursor ends on the totals row.
ReportSheet::Plan planTaxUsd(const ReportSheet::SourceRows &rows, const ThanhLyE_BC_MR::Footer &footer);

SettlementReport::Form formBCMR07();

// BCMR08 and BCMR09 ("BCMR08.xls", "BCMR09.xls")

enum class Tax { Refunded, NotCollected };

/// The distinct export declarations (SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, TEN_VT) of the
/// batch's allocation rows whose import declaration's tax summary of the same batch has the four
/// taxes of `tax` summed above 0 (a Null amount never passes), the type known to the catalogue;
/// by NGAY_DKX, SOTKX, MA_LHX, NAMDKX, MA_HQX. Bound in order: enterprise, batch, office.
QString relatedExportsSql(Tax tax);
/// The rows for the dossier's enterprise and office. Throws on a failure.
ReportSheet::SourceRows relatedExportsRows(Tax tax, const DossierKey &dossier);

/// C4 the enterprise's name (`enterprise`, TCVN3) in Unicode capitals; from row 9 one line per
/// row: running number, "SOTKX/TEN_VT", NGAY_DKX and the office's name (`office`, TCVN3, asked
/// by MA_HQX); the block to the row after the last line (48 at least), then the footer below it.
/// The cursor ends on the block's last row.
ReportSheet::Plan planRelatedExports(const ReportSheet::SourceRows &rows, const QString &enterprise,
                                     const std::function<QString(const QString &MA_HQX)> &office,
                                     const ThanhLyE_BC_MR::Footer &footer);

SettlementReport::Form formRelatedExports(Tax tax);

} // namespace ExtendedUsd
