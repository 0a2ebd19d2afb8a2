#include "DeclarationMathRules.h"

#include "ImportDeclarationValues.h"

#include "common/Function.h"

#include <cmath>

namespace DeclarationMathRules {

using ImportDeclarationValues::number;

double GridWork::value(int column) const
{
    return number(cells.value(column)).value_or(0.0);
}

double GridWork::divisor(int column) const
{
    return number(cells.value(column)).value_or(1.0);
}

void GridWork::write(int column, double result, int decimals)
{
    if (!std::isfinite(result)) {
        return; // beyond a double: the cell keeps what it had
    }
    take(column, QVariant(decimals == Unrounded ? result : RoundNumber(result, decimals)));
}

void GridWork::take(int column, const QVariant &value)
{
    cells.insert(column, value);
    written.insert(column, value);
}

bool runsFor(int column, std::initializer_list<int> columns)
{
    for (int c : columns) {
        if (c == column) {
            return true;
        }
    }
    return false;
}

namespace {

/// The unit price from the value; false when it reached the limit.
bool unitPrice(GridWork &work, int decimals, const std::optional<double> &limit)
{
    using namespace GridColumn;
    const double q = work.divisor(LUONG);
    if (q == 0) {
        return true; // a quantity of 0 divides nothing: the unit price stays
    }
    const double price = work.value(TRIGIA_KB) / q;
    if (limit && price >= *limit) {
        return false;
    }
    work.write(DGIA_KB, price, decimals);
    return true;
}

} // namespace

void unitPriceFromValue(GridWork &work, int decimals)
{
    unitPrice(work, decimals, std::nullopt);
}

bool valueSteps(GridWork &work, int column, const QVariant &TYGIA_VND, double factor, const GridSteps &steps)
{
    using namespace GridColumn;
    if (runsFor(column, {DGIA_KB, LUONG})) {
        work.write(TRIGIA_KB, work.value(DGIA_KB) * work.value(LUONG), steps.value);
    }
    if (runsFor(column, {TRIGIA_KB}) && !unitPrice(work, steps.unitPrice, steps.unitPriceLimit)) {
        return false;
    }
    if (runsFor(column, {TRIGIA_KB, DGIA_KB, LUONG})) {
        work.write(TRIGIA_TT, work.value(TRIGIA_KB) * number(TYGIA_VND).value_or(0.0) * factor,
                   steps.taxable);
    }
    if (runsFor(column, {TS_XNK, TRIGIA_TT, TRIGIA_KB, DGIA_KB, LUONG})) {
        work.write(Thue_XNK, work.value(TRIGIA_TT) * (work.value(TS_XNK) / 100), steps.duty);
    }
    if (runsFor(column, {TS_TTDB, Thue_XNK, TS_XNK, TRIGIA_TT, TRIGIA_KB, DGIA_KB, LUONG})) {
        work.write(THUE_TTDB, work.value(TS_TTDB) * (work.value(TRIGIA_TT) + work.value(Thue_XNK)) / 100,
                   steps.special);
    }
    if (runsFor(column, {TRIGIA_THUKHAC, TS_VAT, THUE_TTDB, TS_TTDB, Thue_XNK, TS_XNK, TRIGIA_TT, TRIGIA_KB,
                         DGIA_KB, LUONG})) {
        work.write(THUE_VAT,
                   work.value(TS_VAT)
                       * (work.value(TRIGIA_TT) + work.value(Thue_XNK) + work.value(THUE_TTDB)
                          + work.value(TRIGIA_THUKHAC))
                       / 100,
                   steps.vat);
    }
    return true;
}

TaxResult refusal(const QString &message)
{
    TaxResult refused;
    refused.ok = false;
    refused.message = message;
    return refused;
}

QString lineMessage(const QString &text, qsizetype index)
{
    return text.arg(index + 1);
}

namespace Text {

QString rateNotNumber()
{
    return QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tû gi¸ tÝnh thuÕ kh«ng ph¶i lµ sè.");
}

QString notANumberOnLine()
{
    return QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng %1 cã gi¸ trÞ kh«ng ph¶i lµ sè.");
}

QString missingQuantityOrPrice()
{
    return QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng %1 ch­a cã l­îng hoÆc ®¬n gi¸ nguyªn tÖ.");
}

QString missingValue()
{
    return QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng %1 ch­a cã trÞ gi¸ nguyªn tÖ.");
}

QString tooLargeOnLine()
{
    return QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: sè tiÒn cña dßng hµng %1 qu¸ lín.");
}

QString nothingToShareBy()
{
    return QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tæng trÞ gi¸ nguyªn tÖ b»ng 0 nªn kh«ng ph©n bæ "
                          "®­îc phÝ vËn chuyÓn, phÝ b¶o hiÓm vµ phÝ kh¸c cho c¸c dßng hµng.");
}

} // namespace Text

bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull()
           || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

std::optional<double> nullAsZero(const QVariant &value)
{
    if (isEmptyValue(value)) {
        return 0.0;
    }
    return number(value);
}

double charges(std::initializer_list<QVariant> boxes)
{
    double C = 0;
    for (const QVariant &box : boxes) {
        if (const auto amount = number(box)) {
            C = *amount + C;
        }
    }
    return C;
}

std::optional<LineRates> takeRates(TaxLine &line)
{
    const auto duty = nullAsZero(line.TS_XNK);
    const auto special = nullAsZero(line.TS_TTDB);
    const auto levy = nullAsZero(line.TRIGIA_THUKHAC);
    const auto vat = nullAsZero(line.TS_VAT);
    if (!duty || !special || !levy || !vat) {
        return std::nullopt;
    }
    line.TS_XNK = *duty;
    line.TS_TTDB = *special;
    line.TS_VAT = *vat;
    return LineRates{*duty, *special, *levy, *vat};
}

LineTaxes lineTaxes(double taxable, const LineRates &rates, const TaxDecimals &decimals)
{
    const auto positive = [](double rate) { return rate > 0 ? rate : 0.0; };
    LineTaxes taxes;
    taxes.duty = RoundNumber(taxable * positive(rates.duty) / 100, decimals.duty);
    taxes.special = RoundNumber((taxable + taxes.duty) * positive(rates.special) / 100, decimals.special);
    taxes.vat = RoundNumber((taxable + taxes.duty + taxes.special + rates.levy) * positive(rates.vat) / 100,
                            decimals.vat);
    return taxes;
}

void writeTaxes(TaxLine &line, const LineTaxes &taxes)
{
    line.THUE_XNK = taxes.duty;
    line.THUE_TTDB = taxes.special;
    line.THUE_VAT = taxes.vat;
}

double taxCifFactor(bool sharesCosts, qint16 isUseHeSoCIFDN, qint16 isUseHeSoI, double HeSoCIFDN,
                    double HeSoCIF)
{
    if (sharesCosts) {
        return isUseHeSoCIFDN == 1 && isUseHeSoI == 1 ? HeSoCIFDN : 1.0;
    }
    return isUseHeSoCIFDN != 0 ? HeSoCIFDN : HeSoCIF;
}

double taxableUnitPrice(double taxable, double quantity)
{
    return quantity != 0 ? RoundNumber(taxable / quantity, 12) : 0.0;
}

bool allFinite(std::initializer_list<double> amounts)
{
    for (double amount : amounts) {
        if (!std::isfinite(amount)) {
            return false;
        }
    }
    return true;
}

} // namespace DeclarationMathRules
