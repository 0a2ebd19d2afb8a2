#include "ExportDeclarationChecks.h"

namespace ExportDeclarationChecks {

namespace {

using namespace DeclarationCheckRules;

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

const DeclarationCheckRules::GoodsRules &goodsRules()
{
    static const DeclarationCheckRules::GoodsRules rules{QStringLiteral("Nguyªn phô liÖu hoÆc SP cã m·:"),
                                                         false, true};
    return rules;
}

GoodsCheckResult IsValidHangDK(const GoodsCheckInput &input)
{
    return checkGoodsLines(input, goodsRules());
}

} // namespace ExportDeclarationChecks
