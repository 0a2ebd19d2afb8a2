#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

/// The raw materials whose stock ends below zero after a second-engine batch ("BCMR01"): each
/// material whose last allocation row to an export declaration leaves a negative quantity, by
/// the export's registration date.
namespace ThanhLyE_BC {

/// The tables the last-use statement reads: allocation rows, the raw-material catalogue and the
/// units, the program's own table names.
struct LastUseTables
{
    QString allocation = QStringLiteral("ETLNPLSD");
    QString materials = QStringLiteral("SNPL");
    QString units = QStringLiteral("SDVT");
};

/// Rows Ma_NPL, Ten_NPL, TON, NGAY_DKX, Ten_DVT of the raw materials whose last allocation row
/// that carries an export declaration leaves TON below 0, by NGAY_DKX then Ma_NPL. Bound in
/// order: batch, enterprise, office, then the same three again.
QString lastUseNegativeSql(const LastUseTables &tables);

/// The listed rows of the batch for the dossier's enterprise and office. Throws on a failure.
ReportSheet::SourceRows negativeRows(const DossierKey &dossier);

/// One listed row's code, name (Unicode), remaining quantity and unit, columns B to E of `row`.
void materialCells(ReportSheet::Plan &plan, int row, const ReportSheet::SourceRow &material);

/// C5 the batch's start date from `batchRow` (a DLANTHANHLY row), the list from row 8: running
/// number, code, name, remaining quantity, unit, "NHD < " and the export's date.
ReportSheet::Plan planNegative(const ReportSheet::SourceRows &rows, const ReportSheet::SourceRow &batchRow);

SettlementReport::Form formBCNPLAM_B();

/// The list in "BC16.xls"; Empty with the notice when no raw material ends negative.
SettlementReport::Outcome InBCNPLAM_B(const DossierKey &dossier);

} // namespace ThanhLyE_BC
