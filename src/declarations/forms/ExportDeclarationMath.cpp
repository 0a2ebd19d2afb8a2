#include "ExportDeclarationMath.h"

#include "ImportDeclarationValues.h"

#include "common/Function.h"

namespace ExportDeclarationMath {

namespace {

using ImportDeclarationValues::number;
using namespace DeclarationMathRules;

/// The value steps of the export grid: amounts to 2 decimals, the VAT whole, unit price as it
/// comes up to its limit.
constexpr GridSteps ExportSteps{2, Unrounded, 2, 2, 2, 0, UnitPriceLimit};

/// Decimals of the three taxes at the save.
constexpr TaxDecimals SaveDecimals{0, 4, 4};

} // namespace

GridResult TinhGiaTriHang(const GridCells &row, int column, const QVariant &TYGIA_VND)
{
    using namespace GridColumn;
    GridResult result;
    GridWork work{row, {}}; // later steps read what earlier ones wrote
    if (!valueSteps(work, column, TYGIA_VND, 1.0, ExportSteps)) {
        result.tooLarge = true;
        return result;
    }
    if (runsFor(column, {LUONG_HTS, TRIGIA_KB})) {
        const auto value = number(work.cells.value(TRIGIA_KB));
        const auto htsQuantity = number(work.cells.value(LUONG_HTS));
        if (value && htsQuantity && *htsQuantity != 0) {
            work.write(DGIA_KB_HTS, *value / *htsQuantity, Unrounded);
        }
    }
    result.cells = work.written;
    return result;
}

QString tooLargeMessage()
{
    return QStringLiteral("Sè qu¸ lín");
}

bool IsHaiQuan_DaNang(const QString &CurrentMaHQ)
{
    static const QStringList offices{QStringLiteral("N34G"), QStringLiteral("N34H"), QStringLiteral("C34C"),
                                     QStringLiteral("C34E")};
    return offices.contains(CurrentMaHQ, Qt::CaseSensitive);
}

TaxResult TinhThue(const TaxHeader &header, const QList<TaxLine> &lines)
{
    TaxResult result;
    if (lines.isEmpty()) {
        return result;
    }
    const auto R = number(header.TYGIA_VND);
    if (!R) {
        return refusal(Text::rateNotNumber());
    }
    const double C = charges({header.PhiVC, header.PhiBH});
    const double total = header.TongTriGiaHang;
    // Charges need a positive total to be shared by; without one they would be lost unnoticed.
    if (C != 0 && !(total > 0)) {
        return refusal(Text::nothingToShareBy());
    }
    const bool takenOff = IsHaiQuan_DaNang(header.CurrentMaHQ);

    double sumTaxable = 0;
    double sumAdjusted = 0;
    result.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TaxLine line = lines.at(i);
        if (isEmptyValue(line.LUONG) || isEmptyValue(line.DGIA_KB)) {
            return refusal(lineMessage(Text::missingQuantityOrPrice(), i));
        }
        const auto quantity = number(line.LUONG);
        const auto price = number(line.DGIA_KB);
        const auto rates = takeRates(line);
        if (!quantity || !price || !rates) {
            return refusal(lineMessage(Text::notANumberOnLine(), i));
        }
        const double value = *quantity * *price;
        double adjusted = value;
        if (total > 0) {
            const double share = value / total * C;
            if (takenOff) {
                adjusted = value - share;
            } else {
                adjusted = value + share;
                if (C > 0) {
                    line.TRIGIA_KB = adjusted;
                }
            }
        }
        sumAdjusted += adjusted;

        const double taxable = RoundNumber(*R * adjusted, 0);
        line.TRIGIA_TT = taxable;
        line.TGKB_VND = RoundNumber(*R * adjusted, 4);
        line.DGIA_TT = taxableUnitPrice(taxable, *quantity);
        sumTaxable += taxable;

        const LineTaxes taxes = lineTaxes(taxable, *rates, SaveDecimals);
        writeTaxes(line, taxes);

        if (!allFinite({adjusted, taxable, line.TGKB_VND.toDouble(), line.DGIA_TT.toDouble(), taxes.vat,
                        sumAdjusted, sumTaxable})) {
            return refusal(lineMessage(Text::tooLargeOnLine(), i));
        }
        result.lines.append(line);
    }
    result.totalTaxable = sumTaxable;
    result.totalDeclared = sumAdjusted;
    return result;
}

} // namespace ExportDeclarationMath
