#pragma once

#include "reports/frame/ReportRange.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

/// The raw materials left in stock after a settlement batch ("BCNPLTON_TL"): each import goods
/// line of the dossier's enterprise at its office whose raw material still has stock,
/// with its declaration, registration date, declared price and the import duty on the stock,
/// closed by the total duty in the footer the template's second sheet holds. Whole, or paged by
/// runs of one raw material in declaration order.
namespace ThanhLyBCTT79 {

/// The goods line's figures before any tax adjustment.
struct PriceLine
{
    QVariant DGIA_KB;
    QVariant DGIA_TT;
    QVariant TS_XNK;
};

/// What the report reads besides its stock rows. Texts are TCVN3.
struct StockLookups
{
    /// The price line of a stock row's goods line (adjustment set 0), none when it has none.
    std::function<std::optional<PriceLine>(const ReportSheet::SourceRow &stock)> priceLine;
    /// The declaration type's short name.
    std::function<QString(const QVariant &MA_LH)> typeName;
    /// The registration date of a stock row's declaration of the dossier's enterprise, Null when
    /// not found or without a date.
    std::function<QVariant(const ReportSheet::SourceRow &stock)> registered;

    /// The batch's own: the price lines and registration dates of its stock read in one
    /// statement each, every declaration type asked once.
    static StockLookups of(const DossierKey &dossier);
};

/// The stock rows of the batch, by declaration number: MA_NPL, SOTK, MA_LH, MA_HQ, NAMDK,
/// MA_PHU, TON, Ten_NPL, Ten_DVT. Throws on a failure.
ReportSheet::SourceRows stockRows(const DossierKey &dossier);

/// The duty on a row's stock: unit price for tax times stock times the rate in percent, a half
/// going to the even neighbour.
double stockDuty(const PriceLine &price, double stock);

struct StockPlan
{
    ReportSheet::Plan plan;
    double total = 0; // of the rounded duties written
};

/// The rows from row 7 and the batch in D4. With a choice only its groups are written, each
/// row keeping its serial number in the whole list.
StockPlan planStock(const SettlementReport::Source &source, const StockLookups &lookups,
                    const std::optional<ReportRange::Choice> &choice = std::nullopt);

SettlementReport::Form formBCNPLTON_TL2();
SettlementReport::Form formBCNPLTON_TL2_PhanTrang();

SettlementReport::Outcome InBCNPLTON_TL2(const DossierKey &dossier);
/// Asks for the range of groups first; left without a choice it ends as Empty, silently.
SettlementReport::Outcome InBCNPLTON_TL2_PhanTrang(const DossierKey &dossier);

} // namespace ThanhLyBCTT79
