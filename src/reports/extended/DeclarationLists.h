#pragma once

#include "MrExtended.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

/// The lists of a first-engine batch's declarations the extended report window writes: the
/// export declarations of its BK02 ("BK02_A.xls"), the import declarations of its tax summary
/// with tax refunded ("BC19.xls", procedure BC19) or all of them ("BCMR6.xls", procedure BCMR6),
/// and the latter again as bare data in a new workbook. Planned apart from the workbook so that
/// the layouts are tested without one.
namespace DeclarationLists {

/// The export declarations of the batch's BK02 with their type's short name (the type's code
/// where the catalogue has none), in the order they were entered. Bound in order: the batch's
/// row key, the enterprise.
QString exportListSql();
/// Those rows of the dossier (its row key), for its enterprise. Throws on a failure.
ReportSheet::SourceRows exportRows(const DossierKey &dossier);

/// From row 2 under the template's headings: running number, SOTKX, TEN_VT, NAMDKX, MA_HQX,
/// NGAY_THX. The cursor ends on the last line, so the ruled block A1:F ends there.
ReportSheet::Plan planExportList(const ReportSheet::SourceRows &rows);
SettlementReport::Form formExportList();

/// C4 the enterprise's name (TCVN3) in Unicode capitals; from row 9 running number, TKN_LH,
/// NGAY_DK and NGAY_THN; the table ruled from A9 to E of the row below the lines, 48 at least,
/// then the note, the place and date, the preparer and the director with the signature hint.
ReportSheet::Plan planImportList(const ReportSheet::SourceRows &rows, const QString &enterpriseName,
                                 const ThanhLyE_BC_MR::Footer &footer);
/// The list of `procedure`'s declarations in `templateName`, its errors located at `operation`.
SettlementReport::Form formImportList(const QString &operation, const QString &procedure,
                                      const QString &templateName);

/// Row 1 the headings in bold; from row 2 SOTK, Ten_VT and NAMDK as the procedure gives them.
ReportSheet::Plan planPlainImports(const ReportSheet::SourceRows &rows);

/// "Kh«ng cã tê khai nµo"
QString emptyText();

} // namespace DeclarationLists
