#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

/// Totals of the imported raw materials and exported products of a batch.
namespace ThanhLyE_BC_MR {

/// What the two lists differ in.
struct TotalsList
{
    QString operation;    // of the location text
    QString templateName; // in the "Template" folder
    /// Rows CODE, LUONG (the total quantity), TEN (the catalogue's Unicode name) and TEN_DVT (the
    /// unit, TCVN3) by code; bound: enterprise, batch, office, office, enterprise.
    QString sql;
};

/// The raw materials of the batch's import lines, each line's quantity counted.
const TotalsList &importedMaterials();
/// The products of the batch's export declarations, a product's quantity on a declaration
/// counted once however many raw materials its norm holds.
const TotalsList &exportedProducts();

/// The list's rows for the dossier's enterprise and office. Throws on a failure.
ReportSheet::SourceRows totalsRows(const TotalsList &list, const DossierKey &dossier);

/// From row 5: running number, code, name, unit, total quantity; the ruled block ends one row
/// below the last line, on row 45 at the least.
ReportSheet::Plan planTotals(const ReportSheet::SourceRows &rows);

/// The frame's instance: A to E from row 5, ruled to row 45 at the least, its location
/// "Class:ThanhLyE_BC_MR\Sub:<operation>()\".
SettlementReport::Form totalsForm(const TotalsList &list);

/// Writes the list with the batch in C2. Without rows: "Không có NPL nào" and Empty.
SettlementReport::Outcome writeTotals(const TotalsList &list, const DossierKey &dossier);

/// The imported raw materials in "BCNPLNHAP_TL.xls".
SettlementReport::Outcome InBCNPLNHAP_TL_V2(const DossierKey &dossier);
/// The exported products in "BCSPXUAT_TL.xls".
SettlementReport::Outcome InBCSPXUAT_TL_V2(const DossierKey &dossier);

} // namespace ThanhLyE_BC_MR
