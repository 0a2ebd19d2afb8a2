#include "DeclarationCheckRules.h"

#include "ImportDeclarationValues.h"

namespace DeclarationCheckRules {

using V = const HeaderValues &;

HeaderCheckResult runHeaderChecks(
    const QList<HeaderCheck> &checks, HeaderValues &values,
    const std::function<void(const HeaderCheck &, HeaderValues &, HeaderCheckResult &)> &afterPassed)
{
    HeaderCheckResult result;
    for (const HeaderCheck &check : checks) {
        if (check.refused(values)) {
            result.failed = &check;
            return result;
        }
        if (afterPassed) {
            afterPassed(check, values, result);
        }
    }
    return result;
}

QList<HeaderCheck> numbered(QList<HeaderCheck> rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].number = int(i + 1);
    }
    return rows;
}

bool isNumeric(const QString &text)
{
    return ImportDeclarationValues::number(text).has_value();
}

bool notPositive(const QString &text)
{
    return ImportDeclarationValues::number(text).value_or(0.0) <= 0;
}

bool filledNotNumeric(const QString &text)
{
    return !text.isEmpty() && !isNumeric(text);
}

QString rowText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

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

GoodsCheckResult checkGoodsLines(const GoodsCheckInput &input, const GoodsRules &rules)
{
    GoodsCheckResult result;
    if (input.lines.isEmpty()) {
        result.noLines = true;
        return result;
    }
    using ImportDeclarationValues::number;
    qint32 n = 1;
    double total = 0;
    for (qsizetype i = 0; i < input.lines.size(); ++i) {
        const GoodsLine &line = input.lines.at(i);
        const auto refuse = [&result, i](const QString &message, int column) {
            result.fault = GoodsCellFault{i, message, column <= 2 ? 0 : 1, column};
            return result;
        };
        const QString code = textOf(line.MA_NPL_SP);
        if (!code.isEmpty()) {
            if (input.isDeclared && !input.isDeclared(code)) {
                return refuse(rules.undeclaredCode + code + QStringLiteral(" ch­a ®­îc khai b¸o"), 1);
            }
        } else if (line.MA_NPL_SP != QVariant(QString())) {
            result.emptiedCodes.append(i);
        }
        if (input.countsNorms && (code.isEmpty() || (input.hasNorm && !input.hasNorm(code)))) {
            ++result.withoutNorm;
        }
        if (textOf(line.TEN_HANG).isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn hµng khai b¸o"), 2);
        }
        if (textOf(line.MA_HANGKB).isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®­îc ®Ó trèng m· HS"), 3);
        }
        if (rules.checksOrigin && textOf(line.NUOC_XX).isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®­îc ®Ó trèng xuÊt xø"), 4);
        }
        const double quantity = number(line.LUONG).value_or(0.0);
        if (!(quantity > 0)) {
            return refuse(QStringLiteral("Sè l­îng ph¶i l¬n h¬n 0"), 5);
        }
        if (textOf(line.MA_DVT).isEmpty()) {
            return refuse(QStringLiteral("Kh«ng ®­îc ®Ó trèng ®¬n vÞ tÝnh"), 6);
        }
        const auto value = number(line.TRIGIA_KB);
        if (rules.valueMustBePositive && !(value.value_or(0.0) > 0)) {
            return refuse(QStringLiteral("TrÞ gi¸ NT ph¶i l¬n h¬n 0"), 8);
        }
        if (!value) {
            result.zeroedValues.append(i);
        }
        total += value.value_or(0.0);
        result.STTHANG.append(n);
        result.TongTriGiaHang += quantity * number(line.DGIA_KB).value_or(0.0);
        ++n;
    }
    result.totalDeclared = total;
    return result;
}

namespace Shared {

HeaderCheck deliveryTermEmpty()
{
    return {0,
            QStringLiteral("cmbSDKGH"),
            QStringLiteral("Kh«ng ®­îc ®Ó trèng ®iÒu kiÖn giao hµng"),
            0,
            QStringLiteral("cmbSDKGH"),
            false,
            [](V v) { return v.cmbSDKGH.isEmpty(); }};
}

HeaderCheck deliveryTermNotListed()
{
    return {0,
            QStringLiteral("cmbSDKGH"),
            QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ®iÒu kiÖn giao hµng"),
            0,
            QStringLiteral("cmbSDKGH"),
            false,
            [](V v) { return v.cmbSDKGH != rowText(v.cmbSDKGH_Ma_GH); }};
}

HeaderCheck currencyEmpty()
{
    return {0,
            QStringLiteral("txtMA_NT"),
            QStringLiteral("Kh«ng ®­îc ®Ó trèng nguyªn tÖ"),
            0,
            QStringLiteral("txtMA_NT"),
            false,
            [](V v) { return v.txtMA_NT.isEmpty(); }};
}

HeaderCheck rateNotNumber(bool focusBeforeMessage)
{
    return {0,
            QStringLiteral("txtTYGIA_VND"),
            QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ nguyªn tÖ"),
            0,
            QStringLiteral("txtTYGIA_VND"),
            focusBeforeMessage,
            [](V v) { return !isNumeric(v.txtTYGIA_VND); }};
}

HeaderCheck paymentEmpty()
{
    return {0,
            QStringLiteral("cmbSPTTT"),
            QStringLiteral("Kh«ng ®­îc ®Ó trèng ph­¬ng thøc thanh to¸n"),
            0,
            QStringLiteral("cmbSPTTT"),
            false,
            [](V v) { return v.cmbSPTTT.isEmpty(); }};
}

HeaderCheck paymentNotListed()
{
    return {0,
            QStringLiteral("cmbSPTTT"),
            QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ph­¬ng thøc thanh to¸n"),
            0,
            QStringLiteral("cmbSPTTT"),
            false,
            [](V v) { return v.cmbSPTTT != rowText(v.cmbSPTTT_Ma_PTTT); }};
}

HeaderCheck packagesNotNumber()
{
    return {0,
            QStringLiteral("txtSO_KIEN"),
            QStringLiteral("Sè kiÖn ph¶i lµ sè"),
            0,
            QStringLiteral("txtSO_KIEN"),
            false,
            [](V v) { return filledNotNumeric(v.txtSO_KIEN); }};
}

HeaderCheck grossWeightNotNumber()
{
    return {0,
            QStringLiteral("txtTR_LUONG_Gross"),
            QStringLiteral("Träng l­îng ph¶i lµ sè"),
            0,
            QStringLiteral("txtTR_LUONG_Gross"),
            false,
            [](V v) { return filledNotNumeric(v.txtTR_LUONG_Gross); }};
}

HeaderCheck netWeightNotNumber()
{
    return {0,
            QStringLiteral("txtTR_LUONG_Net"),
            QStringLiteral("Träng l­îng ph¶i lµ sè"),
            0,
            QStringLiteral("txtTR_LUONG_Net"),
            false,
            [](V v) { return filledNotNumeric(v.txtTR_LUONG_Net); }};
}

HeaderCheck containers20NotNumber()
{
    return {0,
            QStringLiteral("txtSO_CONTAINER20"),
            QStringLiteral("Sè cont 20 ph¶i lµ sè"),
            0,
            QStringLiteral("txtSO_CONTAINER20"),
            false,
            [](V v) { return filledNotNumeric(v.txtSO_CONTAINER20); }};
}

HeaderCheck containers40NotNumber()
{
    return {0,
            QStringLiteral("txtSO_CONTAINER40"),
            QStringLiteral("Sè cont 40 ph¶i lµ sè"),
            0,
            QStringLiteral("txtSO_CONTAINER40"),
            false,
            [](V v) { return filledNotNumeric(v.txtSO_CONTAINER40); }};
}

HeaderCheck dossierNumberRepeated()
{
    return {0,
            QStringLiteral("txtSoHSTK"),
            QString(),
            UnchangedPage,
            QStringLiteral("txtSoHSTK"),
            false,
            [](V v) { return v.IsValidSoHSTK && !v.IsValidSoHSTK(); }};
}

} // namespace Shared

} // namespace DeclarationCheckRules
