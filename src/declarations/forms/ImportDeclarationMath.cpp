#include "ImportDeclarationMath.h"

#include "ImportDeclarationValues.h"

#include "common/Function.h"

namespace ImportDeclarationMath {

namespace {

using ImportDeclarationValues::number;
using namespace DeclarationMathRules;

/// The value steps of the import grid: fine decimals, the taxes whole, no limit.
constexpr GridSteps ImportSteps{8, 10, 8, 0, 0, 0, std::nullopt};

} // namespace

GridCells TinhGiaTriHang(const GridCells &row, int column, const GridInputs &inputs)
{
    using namespace GridColumn;
    GridWork work{row, {}}; // later steps read what earlier ones wrote
    valueSteps(work, column, inputs.TYGIA_VND, inputs.cifFactor, ImportSteps);
    if (runsFor(column, {KHO_Y, LUONG_Y})) {
        const auto length = number(work.cells.value(LUONG_Y));
        const auto width = number(work.cells.value(KHO_Y));
        if (length && width) {
            work.write(LUONG, *width * *length * inputs.HeSoDoiM2, Unrounded);
        }
    }
    if (runsFor(column, {TRI_GIA_Y}) && number(work.cells.value(TRI_GIA_Y))) {
        work.take(TRIGIA_KB, QVariant(work.cells.value(TRI_GIA_Y).toString()));
        unitPriceFromValue(work, ImportSteps.unitPrice);
    }
    return work.written;
}

bool usdRateFollowsTaxRate(const QString &txtMA_NT)
{
    return txtMA_NT == QLatin1String("USD");
}

double gridCifFactor(qint16 isUseHeSoCIFDN, double HeSoCIFDN, double HeSoCIF)
{
    return isUseHeSoCIFDN != 0 ? HeSoCIFDN : HeSoCIF;
}

double HeSoCIFOfRow(bool rowFound, const QVariant &He_So_I, const QVariant &He_So_F)
{
    const auto i = number(He_So_I);
    const auto f = number(He_So_F);
    return rowFound && i && f ? *i + *f : 1.0;
}

std::optional<CifLookupRefusal> checkCifLookup(const QString &cmbSDKGHText, const QVariant &Ma_PTVT)
{
    if (cmbSDKGHText.isEmpty()) {
        return CifLookupRefusal{QStringLiteral("Ch­a chän ®iÒu kiÖn giao hµng"), QStringLiteral("cmbSDKGH")};
    }
    if (Ma_PTVT.isNull() || Ma_PTVT.toString().isEmpty()) {
        return CifLookupRefusal{QStringLiteral("Ch­a chän ®iÒu ph­¬ng tiÖn vËn t¶i"),
                                QStringLiteral("cmbPTVT")};
    }
    return std::nullopt;
}

bool isListedEnterprise(const QStringList &list, const QString &maDV)
{
    return list.contains(maDV, Qt::CaseSensitive);
}

TaxResult TinhThue(const TaxHeader &header, const QList<TaxLine> &lines)
{
    const auto R = number(header.TYGIA_VND);
    if (!R) {
        return refusal(Text::rateNotNumber());
    }
    const auto T = number(header.TongTGKB);
    if (!T) {
        return refusal(QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tæng trÞ gi¸ nguyªn tÖ kh«ng ph¶i lµ sè."));
    }
    const double C = charges({header.PhiVC, header.PhiBH, header.PHI_KHAC});

    TaxResult result;
    if (lines.isEmpty()) {
        return result;
    }
    // Sharing the charges by K / T has nothing to share by when the lines are worth nothing.
    if (C > 0 && *T == 0) {
        return refusal(Text::nothingToShareBy());
    }
    const int d = isListedEnterprise(header.DSDNLamTron2, header.CurrentMaDV) ? 2 : 0;
    const bool unitPriceFromValue = isListedEnterprise(header.DSDNTinhDonGia, header.CurrentMaDV);

    double S = 0;
    double totalTax = 0;
    result.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TaxLine line = lines.at(i);
        const auto quantity = nullAsZero(line.LUONG);
        if (!quantity) {
            return refusal(lineMessage(Text::notANumberOnLine(), i));
        }
        if (header.isToKhaiImportEXCEL) {
            if (!unitPriceFromValue) {
                if (isEmptyValue(line.LUONG) || isEmptyValue(line.DGIA_KB)) {
                    return refusal(lineMessage(Text::missingQuantityOrPrice(), i));
                }
                const auto price = number(line.DGIA_KB);
                if (!price) {
                    return refusal(lineMessage(Text::notANumberOnLine(), i));
                }
                line.TRIGIA_KB = RoundNumber(*quantity * *price, 8);
            } else if (*quantity != 0) {
                if (isEmptyValue(line.TRIGIA_KB)) {
                    return refusal(lineMessage(Text::missingValue(), i));
                }
                const auto value = number(line.TRIGIA_KB);
                if (!value) {
                    return refusal(lineMessage(Text::notANumberOnLine(), i));
                }
                line.DGIA_KB = RoundNumber(*value / *quantity, 10);
            }
        }
        if (isEmptyValue(line.TRIGIA_KB)) {
            return refusal(lineMessage(Text::missingValue(), i));
        }
        const auto declared = number(line.TRIGIA_KB);
        const auto rates = takeRates(line);
        if (!declared || !rates) {
            return refusal(lineMessage(Text::notANumberOnLine(), i));
        }
        const double K = *declared;

        const double f = DeclarationMathRules::taxCifFactor(C > 0, header.isUseHeSoCIFDN, header.isUseHeSoI,
                                                            header.HeSoCIFDN, header.HeSoCIF);
        const double V = C > 0 ? RoundNumber(*R * (K + C * (K / *T)) * f, 4) : RoundNumber(*R * K * f, d);
        line.TRIGIA_TT = V;
        line.TGKB_VND = RoundNumber(*R * K, d);
        line.DGIA_TT = taxableUnitPrice(V, *quantity);
        S = S + V;

        const LineTaxes taxes = lineTaxes(V, *rates, {d, d, d});
        writeTaxes(line, taxes);
        totalTax = taxes.duty + totalTax;
        totalTax = taxes.special + totalTax;
        totalTax = rates->levy + totalTax;
        totalTax = taxes.vat + totalTax;

        if (!allFinite({V, line.DGIA_KB.toDouble(), line.TGKB_VND.toDouble(), line.DGIA_TT.toDouble(),
                        taxes.vat, S, totalTax})) {
            return refusal(lineMessage(Text::tooLargeOnLine(), i));
        }
        result.lines.append(line);
    }
    result.totalTaxable = S;
    result.totalTax = totalTax;
    return result;
}

bool needsMaPhu(const QVariant &MA_PHU)
{
    return MA_PHU.isNull() || MA_PHU.toString().isEmpty();
}

qint32 nextMaPhuCounter(const QVariant &MA_PHU_Max)
{
    return MA_PHU_Max.isNull() ? 1 : MA_PHU_Max.toInt() + 1;
}

QString maPhuText(qint32 key, qint32 counter)
{
    return QString::number(key) + QString::number(counter);
}

} // namespace ImportDeclarationMath
