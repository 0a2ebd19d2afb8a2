#include "ExportDeclarationChecks.h"

#include "ImportDeclarationValues.h"

namespace ExportDeclarationChecks {

namespace {

using namespace DeclarationCheckRules;

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

double numberOf(const QVariant &value)
{
    return ImportDeclarationValues::number(value).value_or(0.0);
}

} // namespace

const QList<HeaderCheck> &headerChecks()
{
    using V = const HeaderValues &;
    static const QList<HeaderCheck> checks = numbered({
        {0, QStringLiteral("txtDV_DT"), QStringLiteral("Kh«ng ®­îc ®Ó trèng ng­êi nhËp khÈu"), UnchangedPage,
         QStringLiteral("txtDV_DT"), false, [](V v) { return v.txtDV_DT.isEmpty(); }},
        {0, QStringLiteral("cmbSNUOC"), QStringLiteral("Kh«ng ®­îc ®Ó trèng n­íc nhËp khÈu"), 0,
         QStringLiteral("cmbSNUOC"), false, [](V v) { return v.cmbSNUOC.isEmpty(); }},
        {0, QStringLiteral("cmbSCUAKHAU"), QStringLiteral("Kh«ng ®­îc ®Ó trèng cöa khÈu xuÊt hµng"), 0,
         QStringLiteral("cmbSCUAKHAU"), false, [](V v) { return v.cmbSCUAKHAU.isEmpty(); }},
        Shared::deliveryTermEmpty(),
        Shared::deliveryTermNotListed(),
        Shared::currencyEmpty(),
        Shared::rateNotNumber(false),
        {0, QStringLiteral("txtTYGIA_VND"), QStringLiteral("Tû gi¸ nguyªn tÖ ph¶i lín h¬n kh«ng"), 0,
         QStringLiteral("txtTYGIA_VND"), false, [](V v) { return notPositive(v.txtTYGIA_VND); }},
        Shared::paymentEmpty(),
        Shared::paymentNotListed(),
        Shared::packagesNotNumber(),
        Shared::grossWeightNotNumber(),
        Shared::netWeightNotNumber(),
        Shared::containers20NotNumber(),
        Shared::containers40NotNumber(),
        Shared::dossierNumberRepeated(),
    });
    return checks;
}

HeaderCheckResult IsToKhaiXuatValid(HeaderValues &values)
{
    return runHeaderChecks(headerChecks(), values);
}

QString GoodsCheckResult::normWarning() const
{
    if (withoutNorm <= 0) {
        return QString();
    }
    return QStringLiteral("Cã ") + QString::number(withoutNorm)
           + QStringLiteral(" m· s¶n phÈm trªn tê khai nµy ch­a cã ®Þnh møc");
}

QString noLinesQuestion()
{
    return QStringLiteral("B¹n ch­a nhËp danh s¸ch hµng khai b¸o?") + QChar(u'\r')
           + QStringLiteral("Chän [Yes] §Ó ghi th«ng tin chung cña tê khai") + QChar(u'\r')
           + QStringLiteral("Chän [No] NhËp danh s¸ch hµng.");
}

GoodsCheckResult IsValidHangDK(const GoodsCheckInput &input)
{
    GoodsCheckResult result;
    if (input.lines.isEmpty()) {
        result.noLines = true;
        return result;
    }
    // A 32-bit line number: a declaration of 32,767 lines or more is numbered on.
    qint32 n = 1;
    double total = 0;
    for (qsizetype i = 0; i < input.lines.size(); ++i) {
        const GoodsLine &line = input.lines.at(i);
        const auto refuse = [&result, i](const QString &message, int split, int column) {
            result.fault = GoodsCellFault{i, message, split, column};
            return result;
        };
        const QString code = textOf(line.MA_NPL_SP);
        if (!code.isEmpty()) {
            if (input.IsValidMa_SP && !input.IsValidMa_SP(code)) {
                return refuse(QStringLiteral("Nguyªn phô liÖu hoÆc SP cã m·:") + code
                                  + QStringLiteral(" ch­a ®­îc khai b¸o"),
                              0, 1);
            }
        } else {
            result.emptiedCodes.append(i);
        }
        if (input.exportsProducts && (code.isEmpty() || (input.hasNorm && !input.hasNorm(code)))) {
            ++result.withoutNorm;
        }
        if (textOf(line.TEN_HANG).isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn hµng khai b¸o"), 0, 2);
        }
        if (textOf(line.MA_HANGKB).isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®­îc ®Ó trèng m· HS"), 1, 3);
        }
        const double quantity = numberOf(line.LUONG);
        if (!(quantity > 0)) {
            return refuse(QStringLiteral("Sè l­îng ph¶i l¬n h¬n 0"), 1, 5);
        }
        if (textOf(line.MA_DVT).isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®­îc ®Ó trèng ®¬n vÞ tÝnh"), 1, 6);
        }
        const double value = numberOf(line.TRIGIA_KB);
        if (!(value > 0)) {
            return refuse(QStringLiteral("TrÞ gi¸ NT ph¶i l¬n h¬n 0"), 1, 8);
        }
        total += value;
        result.STTHANG.append(n);
        result.TongTriGiaHang += quantity * numberOf(line.DGIA_KB);
        ++n;
    }
    result.totalDeclared = total;
    return result;
}

} // namespace ExportDeclarationChecks
