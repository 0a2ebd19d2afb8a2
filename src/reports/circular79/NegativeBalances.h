#pragma once

#include "reports/frame/NegativeStock.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

/// The raw materials whose stock ends below zero after a second-engine batch ("BCMR01"): each
/// material whose last allocation row to an export declaration leaves a negative quantity, by
/// the export's registration date.
namespace ThanhLyE_BC {

/// The listed rows of the batch for the dossier's enterprise and office. Throws on a failure.
ReportSheet::SourceRows negativeRows(const DossierKey &dossier);

/// C5 the batch's start date from `batchRow` (a DLANTHANHLY row), the list from row 8: running
/// number, code, name, remaining quantity, unit, "NHD < " and the export's date.
ReportSheet::Plan planNegative(const ReportSheet::SourceRows &rows, const ReportSheet::SourceRow &batchRow);

SettlementReport::Form formBCNPLAM_B();

/// The list in "BC16.xls"; Empty with the notice when no raw material ends negative.
SettlementReport::Outcome InBCNPLAM_B(const DossierKey &dossier);

} // namespace ThanhLyE_BC
