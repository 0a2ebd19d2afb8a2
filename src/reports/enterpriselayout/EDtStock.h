#pragma once

#include "ThanhLyE_BC_DT.h"

#include "reports/frame/ReportRange.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

/// The stock after settlement and the declaration summaries of the set for offices without machine settlement.
namespace ThanhLyE_BC_DT {

/// The names a stock or summary row is written with, each read once for the batch.
struct StockNames
{
    std::function<QString(const QVariant &MA_NPL)> materialName; // Unicode
    std::function<QString(const QVariant &MA_NPL)> materialUnit; // TCVN3
    std::function<QString(const QVariant &MA_LH)> typeName;      // TCVN3
    std::function<QString(const QVariant &MA_SP)> productName;   // Unicode

    /// The batch's own: the raw materials of its ENPLNHAP_TL lines, the enterprise's products,
    /// every declaration type asked once.
    static StockNames of(const DossierKey &dossier);
};

/// What a stock sheet holds besides its cells: the duty of the lines written, which the
/// copied footer carries in I22 of the second sheet.
struct StockSheet
{
    ReportSheet::Plan plan;
    double duty = 0;
};

/// The batch's ENPLNHAP_TL lines with stock left (TON > 0) of the dossier's enterprise and office:
/// by actual import date, declaration number and raw material, or with `byMaterial` by raw
/// material, actual import date and declaration number. Throws on a failure.
ReportSheet::SourceRows stockLines(const DossierKey &dossier, bool byMaterial);

/// The plain report's rows from row 7: running number, declaration, its date, code, name, unit,
/// price in the declaration's currency, stock and duty.
StockSheet planStock(const ReportSheet::SourceRows &lines, const StockNames &names);

/// The report with totals from row 10, lines by raw material: only the raw materials whose
/// number (1 for the first code, in the lines' order) lies in `choice`, each closed by a bold
/// row with its number, its code and =SUM over its stock and duty.
StockSheet planStockTotals(const ReportSheet::SourceRows &lines, const StockNames &names,
                           const ReportRange::Choice &choice);

SettlementReport::Form formBCNPLTON_TL_E_DT();
SettlementReport::Form formBCNPLTON_TL_E_DT_TONG();

/// "BCNPLTON_TL.xls"; Empty with "Kh«ng cã NPL nµo" when no line has stock left.
SettlementReport::Outcome InBCNPLTON_TL_E_DT(const DossierKey &dossier);
/// "BCNPLTON_TL_TONG.xls", the raw materials chosen in the report range dialog; Empty, silently,
/// when the dialog is left without a choice.
SettlementReport::Outcome InBCNPLTON_TL_E_DT_TONG(const DossierKey &dossier);

/// A declaration of a summary with its lines.
struct SummaryDeclaration
{
    ReportSheet::SourceRow declaration;
    ReportSheet::SourceRows lines;
};
using Summary = QList<SummaryDeclaration>;

/// The batch's export declarations in ENPLXUAT_TL (SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THX)
/// by actual export date and number, each with its declared goods lines (STTHANG, MA_NPL_SP,
/// LUONG) by line number. Throws on a failure.
Summary exportSummary(const DossierKey &dossier);
/// The batch's import declarations in ENPLNHAP_TL (SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK,
/// NGAY_THN_THX and the duty on their opening stock THUE_XNK_TDAU) by actual import date and
/// number, each with its distinct lines (MA_NPL, MA_PHU, LUONG, TON_DAU, THUE_XNK_TDAU) by raw
/// material. Throws on a failure.
Summary importSummary(const DossierKey &dossier);

/// A summary's rows: a shaded row per declaration, numbered over the report, then its lines
/// numbered from 1.
struct SummarySheet
{
    ReportSheet::Plan plan;
    QList<Shade> shades;
};
/// The export summary from row 7, columns A to G.
SummarySheet planExportSummary(const Summary &summary, const StockNames &names);
/// The import summary from row 6, columns A to F.
SummarySheet planImportSummary(const Summary &summary, const StockNames &names);

SettlementReport::Form formBCTHTKXUAT_TL_E_DT();
SettlementReport::Form formBCTHTKNHAP_TL_E_DT_DAU();

/// "BTHTKXUAT_TL.xls"; Empty with "Kh«ng cã TK nµo" when the batch has no export declaration.
SettlementReport::Outcome InBCTHTKXUAT_TL_E_DT(const DossierKey &dossier);
/// "BTHTKNHAP_TL.xls"; Empty with "Kh«ng cã TK nµo" when the batch has no import line.
SettlementReport::Outcome InBCTHTKNHAP_TL_E_DT_DAU(const DossierKey &dossier);

} // namespace ThanhLyE_BC_DT
