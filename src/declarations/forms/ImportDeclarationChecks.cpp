#include "ImportDeclarationChecks.h"

#include "ImportDeclarationValues.h"

namespace ImportDeclarationChecks {

namespace {

using namespace DeclarationCheckRules;

constexpr int EnterpriseFactorCheck = 25;

} // namespace

const QList<HeaderCheck> &headerChecks()
{
    using V = const HeaderValues &;
    const QString vehicleMissing = QStringLiteral("Kh«ng ®­îc ®Ó trèng lo¹i ph­¬ng tiÖn vËn t¶i");
    const QString countryMissing = QStringLiteral("Kh«ng ®­îc ®Ó trèng n­íc xuÊt khÈu");
    const QString portMissing = QStringLiteral("Kh«ng ®­îc ®Ó trèng c¶ng ®Þa ®iÓm dì hµng");
    static const QList<HeaderCheck> checks = numbered({
        {0, QStringLiteral("txtDV_DT"), QStringLiteral("Kh«ng ®­îc ®Ó trèng ng­êi xuÊt khÈu"), 0,
         QStringLiteral("txtDV_DT"), false, [](V v) { return v.txtDV_DT.isEmpty(); }},
        {0, QStringLiteral("cmbPTVT"), vehicleMissing, 0, QStringLiteral("cmbPTVT"), false,
         [](V v) { return v.cmbPTVT.isEmpty(); }},
        {0, QStringLiteral("cmbPTVT"), vehicleMissing, 0, QStringLiteral("cmbPTVT"), false,
         [](V v) { return rowText(v.cmbPTVT_Ma_PTVT).isEmpty(); }},
        {0, QStringLiteral("cmbPTVT"),
         QStringLiteral("B¹n chØ ®­îc chän trong danh s¸ch ph­¬ng tiÖn vËn t¶i"), 0,
         QStringLiteral("cmbPTVT"), false, [](V v) { return v.cmbPTVT != rowText(v.cmbPTVT_Ten_PTVT); }},
        {0, QStringLiteral("txtTen_PTVT"), QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn ph­¬ng tiÖn vËn t¶i"), 0,
         QStringLiteral("txtTen_PTVT"), false, [](V v) { return v.txtTen_PTVT.isEmpty(); }},
        {0, QStringLiteral("txtNGAYDEN"), QStringLiteral("Kh«ng ®­îc ®Ó trèng ngµy ®Õn ph­¬ng tiÖn vËn t¶i"),
         0, QStringLiteral("txtNGAYDEN"), false,
         [](V v) { return !ImportDeclarationValues::date(v.txtNGAYDEN); }},
        {0, QStringLiteral("cmbSNUOC"), countryMissing, 0, QStringLiteral("cmbSNUOC"), false,
         [](V v) { return v.cmbSNUOC.isEmpty(); }},
        {0, QStringLiteral("txtNUOC_XK"), countryMissing, 0, QStringLiteral("cmbSNUOC"), false,
         [](V v) { return v.txtNUOC_XK.isEmpty(); }},
        {0, QStringLiteral("cmbSCUAKHAU"), portMissing, 0, QStringLiteral("cmbSCUAKHAU"), false,
         [](V v) { return v.cmbSCUAKHAU.isEmpty(); }},
        {0, QStringLiteral("txtMa_CK"), portMissing, 0, QStringLiteral("cmbSCUAKHAU"), false,
         [](V v) { return v.txtMa_CK.isEmpty(); }},
        Shared::deliveryTermEmpty(),
        Shared::deliveryTermNotListed(),
        Shared::currencyEmpty(),
        Shared::rateNotNumber(true),
        {0, QStringLiteral("txtTYGIA_VND"), QStringLiteral("Tû gi¸ tÝnh thuÕ ph¶i lín h¬n kh«ng"), 0,
         QStringLiteral("txtTYGIA_VND"), false, [](V v) { return notPositive(v.txtTYGIA_VND); }},
        {0, QStringLiteral("txtTYGIA_USD"), QStringLiteral("Kh«ng ®­îc ®Ó trèng tû gi¸ USD"), 0,
         QStringLiteral("txtTYGIA_USD"), false, [](V v) { return !isNumeric(v.txtTYGIA_USD); }},
        {0, QStringLiteral("txtTYGIA_USD"), QStringLiteral("Tû gi¸ USD ph¶i lín h¬n kh«ng"), 0,
         QStringLiteral("txtTYGIA_USD"), false, [](V v) { return notPositive(v.txtTYGIA_USD); }},
        Shared::paymentEmpty(),
        Shared::paymentNotListed(),
        Shared::packagesNotNumber(),
        Shared::grossWeightNotNumber(),
        Shared::netWeightNotNumber(),
        Shared::containers20NotNumber(),
        Shared::containers40NotNumber(),
        {0, QStringLiteral("txtHeSoDoiCIFDN"),
         QStringLiteral("HÖ sè ®æi trÞ gia CIF cña DN ph¶i lµ sè lín h¬n 0"), 1,
         QStringLiteral("txtHeSoDoiCIFDN"), false,
         [](V v) { return v.isUseHeSoCIFDN == 1 && !(v.txtHeSoDoiCIFDN > 0); }},
        {0, QStringLiteral("txtPHI_KHAC"), QStringLiteral("PhÝ kh¸c ph¶i lµ sè"), 1,
         QStringLiteral("txtPHI_KHAC"), false, [](V v) { return filledNotNumeric(v.txtPHI_KHAC); }},
        Shared::dossierNumberRepeated(),
    });
    return checks;
}

HeaderCheckResult IsToKhaiNhapValid(HeaderValues &values)
{
    return runHeaderChecks(
        headerChecks(), values, [](const HeaderCheck &check, HeaderValues &v, HeaderCheckResult &result) {
            // The box is hidden while unused; a 0 left in it becomes the neutral 1.
            if (check.number == EnterpriseFactorCheck && v.isUseHeSoCIFDN != 1 && v.txtHeSoDoiCIFDN == 0) {
                v.txtHeSoDoiCIFDN = 1;
                result.enterpriseFactorReset = true;
            }
        });
}

const DeclarationCheckRules::GoodsRules &goodsRules()
{
    static const DeclarationCheckRules::GoodsRules rules{QStringLiteral("Nguyªn phô liÖu cã m·:"), true,
                                                         false};
    return rules;
}

} // namespace ImportDeclarationChecks
