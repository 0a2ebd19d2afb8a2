#pragma once

#include "reports/frame/AllocationRows.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

#include <functional>

/// Form 04/HSTK-CX of export-processing enterprises on the second engine's results: per raw
/// material its import lines, beside each the export groups that used it with the stock left
/// on the line after each, and a totals row with the stock the raw material keeps.
namespace ThanhLyE_BC_CX {

/// What the rows show besides the allocation rows.
struct Lookups
{
    AllocationRows::Names *names = nullptr;
    /// The stock a raw material keeps after the batch.
    std::function<double(const QString &MA_NPL)> stock;

    /// The batch's own, for the dossier's enterprise and office.
    static Lookups of(const DossierKey &dossier, AllocationRows::Names &names);
};

/// The form, as the frame writes it.
SettlementReport::Form formInBCE_CX_04();
/// The rows of the form from the allocation rows (AllocationRows::read by allocation order);
/// `planned` is told each row's index once its cells are planned, so that the caller may let it go.
ReportSheet::Plan planInBCE_CX_04(const ReportSheet::SourceRows &rows, const Lookups &lookups,
                                  const std::function<void(qsizetype row)> &planned = {});

/// "BCE_CX_04": `ID` a plan row's key, 0 or less the whole report.
SettlementReport::Outcome InBCE_CX_04(const DossierKey &dossier, qint32 ID);

/// The stock the raw material keeps after the batch, of the dossier's enterprise and office; 0
/// when none or on a failure (reported).
double GetLuongNPLTonTLV2(const QString &MA_NPL, const DossierKey &dossier);

} // namespace ThanhLyE_BC_CX
