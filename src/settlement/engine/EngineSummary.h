#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

/// The second engine's last computing steps: the usage summary of the allocation and the tax on
/// the stock left.
namespace ThanhLyE {

/// The price and rate columns a tax cascade reads.
struct TaxColumns
{
    QString price = QStringLiteral("DGIA_TT");
    QString duty = QStringLiteral("TS_XNK");
    QString special = QStringLiteral("TS_TTDB");
    QString vat = QStringLiteral("TS_VAT");
    QString other = QStringLiteral("TS_CLGIA");
};

/// The import tax cascade on a quantity (an SQL expression) at a row's price and rates, as four SQL
/// expressions: duty, special consumption tax, value-added tax and other tax. An empty duty rate
/// counts 0; `emptyRateIsZero` says whether an empty special or value-added rate does too, or
/// leaves its amount empty. Nothing is rounded.
QStringList taxes(const QString &quantity, const TaxColumns &c, bool emptyRateIsZero);

/// A row's price and rates as values; an empty one is nullopt.
struct TaxRates
{
    std::optional<double> price;
    std::optional<double> duty;
    std::optional<double> special;
    std::optional<double> vat;
    std::optional<double> other;
};

/// The cascade of `taxes` with empty rates counting 0, on values: the duty and the sum of the four
/// amounts, 0 where the quantity or the price is empty. Computed in the statements' order of
/// operations, so each amount is the double the statements give.
std::pair<double, double> dutyAndTotal(std::optional<double> quantity, const TaxRates &r);

/// The cascade of `taxes` on values, each amount empty where the statements' would be: with an
/// empty quantity or price, and with an empty special or value-added rate unless
/// `emptyRateIsZero`. Duty, special consumption, value-added and other tax.
std::array<std::optional<double>, 4> taxAmounts(std::optional<double> quantity, const TaxRates &r,
                                                bool emptyRateIsZero);

/// The usage summary's grouping columns in the order its rows are written, and its value columns
/// in the order E2_ThucHien_NPLSD_TH computes them.
const QStringList &usageSummaryOrder();
const QStringList &usageSummaryValues();

/// In a whole run, the allocation may sum its rows into the usage summary itself, from the rows
/// it holds (the same rows E2_ThucHien_NPLSD_TH writes); it then marks the dossier so, and the
/// summary step of that run leaves the summary as written. An allocation clears the mark first.
void markUsageSummarised(std::optional<qint32> batchKey);

/// Whether the summary steps number the rows of a target with a numbered summary as they write
/// them (on PostgreSQL): the usage summary then stands numbered after its step, the rows it moved
/// among them.
bool numbersAsWritten();

/// Sums the dossier's allocation rows per import line and export declaration into ETLNPLSD_TH,
/// with the taxes on the quantities used and on the stock left. Empty text on success.
QString E2_ThucHien_NPLSD_TH(qint32 batchKey);

/// Clears negative stock, gives back the held-back quantities, puts the taxes of the opening and
/// remaining stock on the dossier's stock lines, sums them per import declaration into ETHUE_TL
/// and adds a "DT" summary row per partly used line. Empty text on success.
QString E_ThucHien_NPLTHUE_TL(qint32 batchKey);

} // namespace ThanhLyE
