#pragma once

#include "MrExtended.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

/// The raw materials of a first-engine batch left negative after settlement ("BC16.xls") and
/// the letter asking the enterprise for the documents that prove them
/// ("DeNghiCungCapCTNPLAM.xls"), planned apart from the workbook.
namespace NegativeMaterials {

/// Which row of a raw material decides whether it is negative.
enum class LastRow {
    WithExport, // its last row that carries an export declaration
    Any,        // its last row of all
};

/// Rows Ma_NPL, Ten_NPL (the catalogue's Unicode name), TON, NGAY_DKX, Ten_DVT of the dossier's
/// enterprise and office whose deciding row leaves TON below 0: by NGAY_DKX (then Ma_NPL) when
/// the last export decides, by Ma_NPL when the last row does. Throws on a failure.
ReportSheet::SourceRows negativeRows(const DossierKey &dossier, LastRow last);

/// The statement of LastRow::Any, each material's last row among the dossier's enterprise's and
/// office's rows of the batch, by Ma_NPL. Bound in order: batch, enterprise, office, then the same three.
QString anyLastRowSql();

/// C4 and C5 the batch row's number and start date, the list from row 8: running number, code,
/// name, stock, unit, "NHD < " and the export's date.
ReportSheet::Plan planList(const ReportSheet::SourceRows &rows, const ReportSheet::SourceRow &batchRow);

/// The letter: B1 the registered enterprise and C4 the current one (TCVN3, shown in capitals),
/// the list from row 11, then the payment documents' request from two rows below the ruled
/// block's last row, the place and date and the two signatures. The cursor ends on the ruled
/// block's last row, the empty one under the list.
ReportSheet::Plan planLetter(const ReportSheet::SourceRows &rows, const QString &registered,
                             const QString &current, const ThanhLyE_BC_MR::Footer &footer);

/// The letter's place and date line in Unicode, as the place has it (a space left where "TØnh"
/// was removed stays).
QString placeAndDate(const ThanhLyE_BC_MR::Footer &footer);

SettlementReport::Form formList(LastRow last);
SettlementReport::Form formLetter();

} // namespace NegativeMaterials
