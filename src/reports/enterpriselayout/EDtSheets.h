#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

/// The import and export declaration sheets of a batch.
namespace ThanhLyE_BC_DT {

/// The batch's import declarations of the dossier's enterprise and office (ETHUE_TL with their
/// DTOKHAIMD header), by registration date, number and type: SOTK, MA_LH, NAMDK, MA_HQ,
/// THUE_TONG_TON_DAU, NGAY_DK, Ten_VT and THUE_HKT, the duty of the quantities the batch used
/// (GetThueHKTTKN's sum, read for every declaration at once). Throws on a failure.
ReportSheet::SourceRows importSheetRows(const DossierKey &dossier);
/// The batch's BK02 export declarations with their header and type: SOTKX, Ten_VT, NGAY_DK,
/// NGAY_THUC_XN, NGAY_THX, by NGAY_THX then SOTKX. Throws on a failure.
ReportSheet::SourceRows exportSheetRows(const DossierKey &dossier);

/// From row 5: running number, number, type, registration date, tax left at the start, 0, the
/// duty refunded or not collected (empty when nothing was used), 0; then the total row with
/// A:D merged and =SUM of E to H, on which the ruled block ends.
ReportSheet::Plan planImportSheet(const ReportSheet::SourceRows &rows);
/// From row 4: running number, number, type, registration date and the actual export date (the
/// schedule's when the declaration has none); the ruled block ends one empty row below.
ReportSheet::Plan planExportSheet(const ReportSheet::SourceRows &rows);

SettlementReport::Form formPDXTKN();
SettlementReport::Form formPDXTKX();

/// The import declaration sheet in "PDXTKN.xls"; Empty, silently, without declarations.
SettlementReport::Outcome InPDXTKN(const DossierKey &dossier);
/// The export declaration sheet in "PDXTKX.xls"; Empty, silently, without declarations.
SettlementReport::Outcome InPDXTKX(const DossierKey &dossier);

} // namespace ThanhLyE_BC_DT
