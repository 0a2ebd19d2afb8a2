#pragma once

#include "reports/frame/AllocationRows.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>

#include <functional>
#include <optional>

/// BC16 and BC17 per circular 194 on the second engine's results.
namespace ThanhLyE_BC_TT194 {

/// What BC16's rows show besides the allocation rows.
struct Lookups16
{
    AllocationRows::Names *names = nullptr;
    /// The stock a raw material keeps after the batch, never below 0.
    std::function<double(const QString &MA_NPL)> stock;

    /// The batch's own, for the dossier's enterprise and office; given a part's rows, the stocks
    /// of their raw materials alone.
    static Lookups16 of(const DossierKey &dossier, AllocationRows::Names &names,
                        const ReportSheet::SourceRows *part = nullptr);
};

SettlementReport::Form formInBCTT194_16_E1();
/// BC16's rows from the allocation rows (AllocationRows::read by raw material): per raw
/// material its import declarations, beside each its export groups, and a totals row; past
/// the row limit the next raw material goes on on a new sheet. `planned` is told each row's index
/// once its cells are planned, so that the caller may let it go.
ReportSheet::Plan planInBCTT194_16_E1(const ReportSheet::SourceRows &rows, const Lookups16 &lookups,
                                      const std::function<void(qsizetype row)> &planned = {});

/// "BCTT194_16_E1": `ID` a plan row's key, 0 or less the whole report; `KhongInLuongAm` leaves
/// out the uses marked 'ORIM_NPL_AM'.
SettlementReport::Outcome InBCTT194_16_E1(const DossierKey &dossier, qint32 ID, bool KhongInLuongAm);

/// The stock the raw material keeps after the batch, of the dossier's enterprise and office; 0
/// when none, below 0 or on a failure (reported).
double GetLuongTonNPL_TL(const DossierKey &dossier, const QString &MA_NPL);

/// What BC17's rows show besides the summary rows.
struct Lookups17
{
    AllocationRows::Names *names = nullptr;
    /// The declaration's tax left after the batch as text, empty when there is none.
    std::function<QString(const ReportSheet::SourceRow &lastRow)> taxLeft;
    /// The detail rows' tax left as the formula =J-O (the setting names the enterprise).
    bool taxLeftFormula = false;

    static Lookups17 of(const DossierKey &dossier, AllocationRows::Names &names);
};

/// The setting that names the one enterprise whose BC17 shows the tax left of a row as a
/// formula; empty by default.
QString taxLeftFormulaEnterprise();

SettlementReport::Form formInBCTT194_17_E();
/// BC17's rows of the batch's summary rows, read in one statement for the dossier's enterprise
/// and office, the part's declarations only when one is given; NGAY_TK_XUAT Null where the
/// program does not hold the export declaration. Throws on a failure.
ReportSheet::SourceRows rowsInBCTT194_17_E(const DossierKey &dossier, qint32 ID);
/// The same rows put in that order by the program, the statement's sort left out; nothing where
/// the order could differ from the database's (a Null number, a code other than capitals and
/// digits, days whose stored texts sort otherwise than their moments).
std::optional<ReportSheet::SourceRows> sortedRowsInBCTT194_17_E(const DossierKey &dossier, qint32 ID);
/// BC17's plan of those rows; `planned` is told each row's index once its cells are planned.
ReportSheet::Plan planInBCTT194_17_E(const ReportSheet::SourceRows &rows, const Lookups17 &lookups,
                                     const std::function<void(qsizetype row)> &planned = {});

/// "BCTT194_17_E", by STT_TK.
SettlementReport::Outcome InBCTT194_17_E(const DossierKey &dossier, qint32 ID);

} // namespace ThanhLyE_BC_TT194
