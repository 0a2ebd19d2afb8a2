#include "ImportDeclarationChecks.h"

#include "ImportDeclarationValues.h"

namespace ImportDeclarationChecks {

namespace {

using ImportDeclarationValues::number;

constexpr int EnterpriseFactorCheck = 25;

bool isNumeric(const QString &text)
{
    return number(text).has_value();
}

bool notPositive(const QString &text)
{
    return number(text).value_or(0.0) <= 0;
}

/// Filled and still no number; spaces count as filled.
bool filledNotNumeric(const QString &text)
{
    return !text.isEmpty() && !isNumeric(text);
}

QString rowText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

const QList<HeaderCheck> &headerChecks()
{
    using V = const HeaderValues &;
    const QString vehicleMissing = QStringLiteral("Kh«ng ®­îc ®Ó trèng lo¹i ph­¬ng tiÖn vËn t¶i");
    const QString countryMissing = QStringLiteral("Kh«ng ®­îc ®Ó trèng n­íc xuÊt khÈu");
    const QString portMissing = QStringLiteral("Kh«ng ®­îc ®Ó trèng c¶ng ®Þa ®iÓm dì hµng");
    const QString weightNotNumber = QStringLiteral("Träng l­îng ph¶i lµ sè");
    static const QList<HeaderCheck> checks{
        {1, QStringLiteral("txtDV_DT"), QStringLiteral("Kh«ng ®­îc ®Ó trèng ng­êi xuÊt khÈu"), 0,
         QStringLiteral("txtDV_DT"), false, [](V v) { return v.txtDV_DT.isEmpty(); }},
        {2, QStringLiteral("cmbPTVT"), vehicleMissing, 0, QStringLiteral("cmbPTVT"), false,
         [](V v) { return v.cmbPTVT.isEmpty(); }},
        {3, QStringLiteral("cmbPTVT"), vehicleMissing, 0, QStringLiteral("cmbPTVT"), false,
         [](V v) { return rowText(v.cmbPTVT_Ma_PTVT).isEmpty(); }},
        {4, QStringLiteral("cmbPTVT"),
         QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ph­¬ng tiÖn vËn t¶i"), 0,
         QStringLiteral("cmbPTVT"), false, [](V v) { return v.cmbPTVT != rowText(v.cmbPTVT_Ten_PTVT); }},
        {5, QStringLiteral("txtTen_PTVT"), QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn ph­¬ng tiÖn vËn t¶i"), 0,
         QStringLiteral("txtTen_PTVT"), false, [](V v) { return v.txtTen_PTVT.isEmpty(); }},
        {6, QStringLiteral("txtNGAYDEN"), QStringLiteral("Kh«ng ®­îc ®Ó trèng ngµy ®Õn ph­¬ng tiÖn vËn t¶i"),
         0, QStringLiteral("txtNGAYDEN"), false,
         [](V v) { return !ImportDeclarationValues::date(v.txtNGAYDEN); }},
        {7, QStringLiteral("cmbSNUOC"), countryMissing, 0, QStringLiteral("cmbSNUOC"), false,
         [](V v) { return v.cmbSNUOC.isEmpty(); }},
        {8, QStringLiteral("txtNUOC_XK"), countryMissing, 0, QStringLiteral("cmbSNUOC"), false,
         [](V v) { return v.txtNUOC_XK.isEmpty(); }},
        {9, QStringLiteral("cmbSCUAKHAU"), portMissing, 0, QStringLiteral("cmbSCUAKHAU"), false,
         [](V v) { return v.cmbSCUAKHAU.isEmpty(); }},
        {10, QStringLiteral("txtMa_CK"), portMissing, 0, QStringLiteral("cmbSCUAKHAU"), false,
         [](V v) { return v.txtMa_CK.isEmpty(); }},
        {11, QStringLiteral("cmbSDKGH"), QStringLiteral("Kh«ng ®­îc ®Ó trèng ®iÒu kiÖn giao hµng"), 0,
         QStringLiteral("cmbSDKGH"), false, [](V v) { return v.cmbSDKGH.isEmpty(); }},
        {12, QStringLiteral("cmbSDKGH"),
         QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ®iÒu kiÖn giao hµng"), 0,
         QStringLiteral("cmbSDKGH"), false, [](V v) { return v.cmbSDKGH != rowText(v.cmbSDKGH_Ma_GH); }},
        {13, QStringLiteral("txtMA_NT"), QStringLiteral("Kh«ng ®­îc ®Ó trèng nguyªn tÖ"), 0,
         QStringLiteral("txtMA_NT"), false, [](V v) { return v.txtMA_NT.isEmpty(); }},
        {14, QStringLiteral("txtTYGIA_VND"), QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ nguyªn tÖ"), 0,
         QStringLiteral("txtTYGIA_VND"), true, [](V v) { return !isNumeric(v.txtTYGIA_VND); }},
        {15, QStringLiteral("txtTYGIA_VND"), QStringLiteral("Tû gi¸ tÝnh thuÕ ph¶i lín h¬n kh«ng"), 0,
         QStringLiteral("txtTYGIA_VND"), false, [](V v) { return notPositive(v.txtTYGIA_VND); }},
        {16, QStringLiteral("txtTYGIA_USD"), QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ USD"), 0,
         QStringLiteral("txtTYGIA_USD"), false, [](V v) { return !isNumeric(v.txtTYGIA_USD); }},
        {17, QStringLiteral("txtTYGIA_USD"), QStringLiteral("Tû gi¸ USD ph¶i lín h¬n kh«ng"), 0,
         QStringLiteral("txtTYGIA_USD"), false, [](V v) { return notPositive(v.txtTYGIA_USD); }},
        {18, QStringLiteral("cmbSPTTT"), QStringLiteral("Kh«ng ®­îc ®Ó trèng ph­¬ng thøc thanh to¸n"), 0,
         QStringLiteral("cmbSPTTT"), false, [](V v) { return v.cmbSPTTT.isEmpty(); }},
        {19, QStringLiteral("cmbSPTTT"),
         QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ph­¬ng thøc thanh to¸n"), 0,
         QStringLiteral("cmbSPTTT"), false, [](V v) { return v.cmbSPTTT != rowText(v.cmbSPTTT_Ma_PTTT); }},
        {20, QStringLiteral("txtSO_KIEN"), QStringLiteral("Sè kiÖn ph¶i lµ sè"), 0,
         QStringLiteral("txtSO_KIEN"), false, [](V v) { return filledNotNumeric(v.txtSO_KIEN); }},
        {21, QStringLiteral("txtTR_LUONG_Gross"), weightNotNumber, 0, QStringLiteral("txtTR_LUONG_Gross"),
         false, [](V v) { return filledNotNumeric(v.txtTR_LUONG_Gross); }},
        {22, QStringLiteral("txtTR_LUONG_Net"), weightNotNumber, 0, QStringLiteral("txtTR_LUONG_Net"), false,
         [](V v) { return filledNotNumeric(v.txtTR_LUONG_Net); }},
        {23, QStringLiteral("txtSO_CONTAINER20"), QStringLiteral("Sè cont 20 ph¶i lµ sè"), 0,
         QStringLiteral("txtSO_CONTAINER20"), false,
         [](V v) { return filledNotNumeric(v.txtSO_CONTAINER20); }},
        {24, QStringLiteral("txtSO_CONTAINER40"), QStringLiteral("Sè cont 40 ph¶i lµ sè"), 0,
         QStringLiteral("txtSO_CONTAINER40"), false,
         [](V v) { return filledNotNumeric(v.txtSO_CONTAINER40); }},
        {EnterpriseFactorCheck, QStringLiteral("txtHeSoDoiCIFDN"),
         QStringLiteral("HÖ sè ®æi trÞ gia CIF cña DN ph¶i lµ sè lín h¬n 0"), 1,
         QStringLiteral("txtHeSoDoiCIFDN"), false,
         [](V v) { return v.isUseHeSoCIFDN == 1 && !(v.txtHeSoDoiCIFDN > 0); }},
        {26, QStringLiteral("txtPHI_KHAC"), QStringLiteral("PhÝ kh¸c ph¶i lµ sè"), 1,
         QStringLiteral("txtPHI_KHAC"), false, [](V v) { return filledNotNumeric(v.txtPHI_KHAC); }},
        {27, QStringLiteral("txtSoHSTK"), QString(), UnchangedPage, QStringLiteral("txtSoHSTK"), false,
         [](V v) { return v.IsValidSoHSTK && !v.IsValidSoHSTK(); }},
    };
    return checks;
}

HeaderCheckResult IsToKhaiNhapValid(HeaderValues &values)
{
    HeaderCheckResult result;
    for (const HeaderCheck &check : headerChecks()) {
        if (check.refused(values)) {
            result.failed = &check;
            return result;
        }
        // The box is hidden while unused; a 0 left in it becomes the neutral 1.
        if (check.number == EnterpriseFactorCheck && values.isUseHeSoCIFDN != 1
            && values.txtHeSoDoiCIFDN == 0) {
            values.txtHeSoDoiCIFDN = 1;
            result.enterpriseFactorReset = true;
        }
    }
    return result;
}

} // namespace ImportDeclarationChecks
