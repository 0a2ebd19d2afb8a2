#include "ImportDeclarationMath.h"

#include "ImportDeclarationValues.h"

#include "common/Function.h"

#include <cmath>
#include <initializer_list>

namespace ImportDeclarationMath {

namespace {

using ImportDeclarationValues::number;

bool runsFor(int column, std::initializer_list<int> columns)
{
    for (int c : columns) {
        if (c == column) {
            return true;
        }
    }
    return false;
}

/// The line's step of the tax computation could not go on.
struct Refusal
{
    QString message;
};

QString lineMessage(const QString &text, qsizetype index)
{
    return text.arg(index + 1);
}

const QString &notANumberOnLine()
{
    static const QString text
        = QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng %1 cã gi¸ trÞ kh«ng ph¶i lµ sè.");
    return text;
}

/// A line column with Null (or an empty text) taken as 0; a text that is no number refuses.
std::optional<double> nullAsZero(const QVariant &value)
{
    if (!value.isValid() || value.isNull()
        || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
        return 0.0;
    }
    return number(value);
}

bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull()
           || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

} // namespace

GridCells TinhGiaTriHang(const GridCells &row, int column, const GridInputs &inputs)
{
    using namespace GridColumn;
    GridCells cells = row; // later steps read what earlier ones wrote
    GridCells written;
    const auto value = [&cells](int c) { return number(cells.value(c)).value_or(0.0); };
    const auto divisor = [&cells](int c) { return number(cells.value(c)).value_or(1.0); };
    const auto write = [&cells, &written](int c, double result, int decimals) {
        if (!std::isfinite(result)) {
            return; // beyond a double: the cell keeps what it had
        }
        const QVariant v(decimals < 0 ? result : RoundNumber(result, decimals));
        cells.insert(c, v);
        written.insert(c, v);
    };
    const double factor = inputs.cifFactor;

    if (runsFor(column, {DGIA_KB, LUONG})) {
        write(TRIGIA_KB, value(DGIA_KB) * value(LUONG), 8);
    }
    if (runsFor(column, {TRIGIA_KB})) {
        if (const double q = divisor(LUONG); q != 0) {
            write(DGIA_KB, value(TRIGIA_KB) / q, 10);
        }
    }
    if (runsFor(column, {TRIGIA_KB, DGIA_KB, LUONG})) {
        write(TRIGIA_TT, value(TRIGIA_KB) * number(inputs.TYGIA_VND).value_or(0.0) * factor, 8);
    }
    if (runsFor(column, {TS_XNK, TRIGIA_TT, TRIGIA_KB, DGIA_KB, LUONG})) {
        write(Thue_XNK, value(TRIGIA_TT) * (value(TS_XNK) / 100), 0);
    }
    if (runsFor(column, {TS_TTDB, Thue_XNK, TS_XNK, TRIGIA_TT, TRIGIA_KB, DGIA_KB, LUONG})) {
        write(THUE_TTDB, value(TS_TTDB) * (value(TRIGIA_TT) + value(Thue_XNK)) / 100, 0);
    }
    if (runsFor(column, {TRIGIA_THUKHAC, TS_VAT, THUE_TTDB, TS_TTDB, Thue_XNK, TS_XNK, TRIGIA_TT, TRIGIA_KB,
                         DGIA_KB, LUONG})) {
        write(THUE_VAT,
              value(TS_VAT) * (value(TRIGIA_TT) + value(Thue_XNK) + value(THUE_TTDB) + value(TRIGIA_THUKHAC))
                  / 100,
              0);
    }
    if (runsFor(column, {KHO_Y, LUONG_Y})) {
        const auto length = number(cells.value(LUONG_Y));
        const auto width = number(cells.value(KHO_Y));
        if (length && width) {
            write(LUONG, *width * *length * inputs.HeSoDoiM2, -1);
        }
    }
    if (runsFor(column, {TRI_GIA_Y}) && number(cells.value(TRI_GIA_Y))) {
        const QVariant typed(cells.value(TRI_GIA_Y).toString());
        cells.insert(TRIGIA_KB, typed);
        written.insert(TRIGIA_KB, typed);
        if (const double q = divisor(LUONG); q != 0) {
            write(DGIA_KB, value(TRIGIA_KB) / q, 10);
        }
    }
    return written;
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
    const auto refuse = [](const QString &message) {
        TaxResult refused;
        refused.ok = false;
        refused.message = message;
        return refused;
    };

    const auto R = number(header.TYGIA_VND);
    if (!R) {
        return refuse(QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tû gi¸ tÝnh thuÕ kh«ng ph¶i lµ sè."));
    }
    const auto T = number(header.TongTGKB);
    if (!T) {
        return refuse(QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tæng trÞ gi¸ nguyªn tÖ kh«ng ph¶i lµ sè."));
    }
    double C = 0;
    if (const auto freight = number(header.PhiVC)) {
        C = *freight;
    }
    if (const auto insurance = number(header.PhiBH)) {
        C = *insurance + C;
    }
    if (const auto other = number(header.PHI_KHAC)) {
        C = *other + C;
    }

    TaxResult result;
    if (lines.isEmpty()) {
        return result;
    }
    // Sharing the charges by K / T has nothing to share by when the lines are worth nothing.
    if (C > 0 && *T == 0) {
        return refuse(QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: tæng trÞ gi¸ nguyªn tÖ b»ng 0 nªn kh«ng ph©n bæ "
                                     "®­îc phÝ vËn chuyÓn, phÝ b¶o hiÓm vµ phÝ kh¸c cho c¸c dßng hµng."));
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
            return refuse(lineMessage(notANumberOnLine(), i));
        }
        if (header.isToKhaiImportEXCEL) {
            if (!unitPriceFromValue) {
                if (isEmptyValue(line.LUONG) || isEmptyValue(line.DGIA_KB)) {
                    return refuse(
                        lineMessage(QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng %1 ch­a cã l­îng "
                                                   "hoÆc ®¬n gi¸ nguyªn tÖ."),
                                    i));
                }
                const auto price = number(line.DGIA_KB);
                if (!price) {
                    return refuse(lineMessage(notANumberOnLine(), i));
                }
                line.TRIGIA_KB = RoundNumber(*quantity * *price, 8);
            } else if (*quantity != 0) {
                if (isEmptyValue(line.TRIGIA_KB)) {
                    return refuse(lineMessage(
                        QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng %1 ch­a cã trÞ gi¸ nguyªn tÖ."), i));
                }
                const auto value = number(line.TRIGIA_KB);
                if (!value) {
                    return refuse(lineMessage(notANumberOnLine(), i));
                }
                line.DGIA_KB = RoundNumber(*value / *quantity, 10);
            }
        }
        if (isEmptyValue(line.TRIGIA_KB)) {
            return refuse(lineMessage(
                QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: dßng hµng %1 ch­a cã trÞ gi¸ nguyªn tÖ."), i));
        }
        const auto declared = number(line.TRIGIA_KB);
        const auto dutyRate = nullAsZero(line.TS_XNK);
        const auto specialRate = nullAsZero(line.TS_TTDB);
        const auto levy = nullAsZero(line.TRIGIA_THUKHAC);
        const auto vatRate = nullAsZero(line.TS_VAT);
        if (!declared || !dutyRate || !specialRate || !levy || !vatRate) {
            return refuse(lineMessage(notANumberOnLine(), i));
        }
        const double K = *declared;

        double V = 0;
        if (C > 0 && header.isUseHeSoCIFDN == 1 && header.isUseHeSoI == 1) {
            V = RoundNumber(*R * (K + C * (K / *T)) * header.HeSoCIFDN, 4);
        } else if (C > 0) {
            V = RoundNumber(*R * (K + C * (K / *T)), 4);
        } else if (header.isUseHeSoCIFDN == 0) {
            V = RoundNumber(*R * K * header.HeSoCIF, d);
        } else {
            V = RoundNumber(*R * K * header.HeSoCIFDN, d);
        }
        line.TRIGIA_TT = V;
        line.TGKB_VND = RoundNumber(*R * K, d);
        line.DGIA_TT = *quantity != 0 ? RoundNumber(V / *quantity, 12) : 0.0;
        S = S + V;

        line.TS_XNK = *dutyRate;
        const double duty = RoundNumber(V * (*dutyRate > 0 ? *dutyRate : 0.0) / 100, d);
        line.THUE_XNK = duty;
        totalTax = duty + totalTax;

        line.TS_TTDB = *specialRate;
        const double special = RoundNumber((V + duty) * (*specialRate > 0 ? *specialRate : 0.0) / 100, d);
        line.THUE_TTDB = special;
        totalTax = special + totalTax;

        const double O = *levy;
        totalTax = O + totalTax;

        line.TS_VAT = *vatRate;
        const double vat = RoundNumber((V + duty + special + O) * (*vatRate > 0 ? *vatRate : 0.0) / 100, d);
        line.THUE_VAT = vat;
        totalTax = vat + totalTax;

        if (!std::isfinite(V) || !std::isfinite(line.DGIA_KB.toDouble())
            || !std::isfinite(line.TGKB_VND.toDouble()) || !std::isfinite(line.DGIA_TT.toDouble())
            || !std::isfinite(vat) || !std::isfinite(S) || !std::isfinite(totalTax)) {
            return refuse(
                lineMessage(QStringLiteral("Kh«ng tÝnh ®­îc thuÕ: sè tiÒn cña dßng hµng %1 qu¸ lín."), i));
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
