#include "BusinessFrame.h"

#include "MessageNumbers.h"
#include "common/XMLMsgPro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"

#include <QXmlStreamReader>

namespace {

// The runtime's number for an argument it cannot take.
constexpr long InvalidCallError = 5;

QString notFramedText()
{
    return QStringLiteral("Lo\u00b9i th\u00abng \u00aei\u00d6p n\u00b5y kh\u00abng g\u00f6i trong khung "
                          "nghi\u00d6p v\u00f4");
}

BusinessKindInfo row(BusinessKind kind, const char *request, const char *schema, bool declaration = true,
                     QueueRoot root = QueueRoot::Schema)
{
    return {kind, QString::fromLatin1(request), QString::fromLatin1(schema), declaration, root};
}

QList<BusinessKindInfo> makeKinds()
{
    using K = BusinessKind;
    QList<BusinessKindInfo> kinds{
        row(K::ImportRegistration, "DANG_KY_TKN", "SXXK_TKN_DK.xsd", true, QueueRoot::Short),
        row(K::ImportCancellation, "HUY_TKN", "SXXK_TKN_HUY.xsd"),
        row(K::ImportStatusQuery, "LAY_TT_TK", "SXXK_TKN_XNKB.xsd"),
        row(K::ExportRegistration, "DANG_KY_TKX", "SXXK_TKX_DK.xsd"),
        row(K::ExportCancellation, "HUY_TKX", "SXXK_TKX_HUY.xsd"),
        row(K::ExportStatusQuery, "LAY_TT_TK", "SXXK_TKX_XNKB.xsd", false),
        row(K::MaterialListRegistration, "DANG_KY_NPL", "SXXK_NPL_DK.xsd"),
        row(K::MaterialListCancellation, "HUY_NPL", "SXXK_NPL_HUY.xsd"),
        row(K::MaterialListStatusQuery, "LAY_TT_NPL", "SXXK_NPL_XNKB.xsd"),
        row(K::ProductListRegistration, "DANG_KY_SP", "SXXK_SP_DK.xsd"),
        row(K::ProductListCancellation, "HUY_SP", "SXXK_SP_HUY.xsd"),
        row(K::ProductListStatusQuery, "LAY_TT_SP", "SXXK_SP_XNKB.xsd"),
        row(K::NormListRegistration, "DANG_KY_DM", "SXXK_DM_DK.xsd"),
        row(K::NormListCancellation, "HUY_DM", "SXXK_DM_HUY.xsd"),
        row(K::NormListStatusQuery, "LAY_TT_DM", "SXXK_DM_XNKB.xsd"),
        row(K::BatchListStatusQuery, "", "SXXK_NSD_XNKB.xsd", false),
        row(K::Schedule01Registration, "DANG_KY_TL_DSTKN", "SXXK_BK01_DK.xsd"),
        row(K::Schedule02Registration, "DANG_KY_TL_DSTKX", "SXXK_BK02_DK.xsd"),
        row(K::Schedule03Registration, "DANG_KY_TL_NPL_CHUA_TL", "SXXK_TL_NPL_CTL_DK.xsd"),
        row(K::Schedule04Registration, "DANG_KY_TL_NPL_HUY", "SXXK_TL_NPL_XH_DK.xsd"),
        row(K::Schedule05Registration, "DANG_KY_TL_NPL_TX", "SXXK_TL_NPL_TX_DK.xsd"),
        row(K::Schedule06Registration, "DANG_KY_TL_NPL_NKD", "SXXK_TL_NPL_NKD_DK.xsd"),
        row(K::Schedule07Registration, "DANG_KY_TL_NPL_NT", "SXXK_TL_NPL_NT_DK.xsd"),
        row(K::Schedule08Registration, "DANG_KY_TL_NPL_XGC", "SXXK_TL_NPL_XGC_DK.xsd"),
        row(K::Schedule09Registration, "DANG_KY_TL_CHI_TIET_NT", "SXXK_TL_CHI_TIET_NT_DK.xsd"),
        row(K::Schedule01Cancellation, "HUY_TL_DSTKN", "SXXK_BK01_HUY.xsd"),
        row(K::Schedule02Cancellation, "HUY_TL_DSTKX", "SXXK_BK02_HUY.xsd"),
        row(K::Schedule03Cancellation, "HUY_TL_NPL_CHUA_TL", "SXXK_BK03_HUY.xsd"),
        row(K::Schedule04Cancellation, "HUY_TL_NPL_HUY", "SXXK_BK04_HUY.xsd"),
        row(K::Schedule05Cancellation, "HUY_TL_NPL_TX", "SXXK_BK05_HUY.xsd"),
        row(K::Schedule06Cancellation, "HUY_TL_NPL_NKD", "SXXK_BK06_HUY.xsd"),
        row(K::Schedule07Cancellation, "HUY_TL_NPL_NT", "SXXK_BK07_HUY.xsd"),
        row(K::Schedule08Cancellation, "HUY_TL_NPL_XGC", "SXXK_BK08_HUY.xsd"),
        row(K::Schedule09Cancellation, "HUY_TL_CHI_TIET_NT", "SXXK_BK09_HUY.xsd"),
        row(K::DossierRegistration, "DANG_KY_TL_HO_SO", "SXXK_HOSO_DK.xsd"),
        row(K::DossierCancellation, "HUY_TL_HO_SO", "SXXK_HOSO_HUY.xsd"),
        row(K::PasswordChange, "DOI_MAT_KHAU", "SXXK_CHPW.xsd", true, QueueRoot::NotFramed),
    };
    return kinds;
}

QString frameName(const QString &name, FrameNames names)
{
    return names == FrameNames::Encoded ? EncodeXMLText(name) : escapeStoredText(name);
}

} // namespace

const QList<BusinessKindInfo> &businessKinds()
{
    static const QList<BusinessKindInfo> kinds = makeKinds();
    return kinds;
}

const BusinessKindInfo &businessKindInfo(BusinessKind kind)
{
    return businessKinds().at(int(kind));
}

FrameParties currentFrameParties()
{
    const GlobalState &g = Global::state();
    return {g.Key_MADNCurr, g.Key_TenDNCurr, g.MaHQ, g.TenHQ};
}

QString xmlDeclarationText()
{
    return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");
}

QString BusinessFrameStart(BusinessKind kind, ExchangeModel model, FrameNames names, const QString &listKind)
{
    return BusinessFrameStart(kind, model, currentFrameParties(), names, listKind);
}

QString BusinessFrameStart(BusinessKind kind, ExchangeModel model, const FrameParties &parties,
                           FrameNames names, const QString &listKind)
{
    const BusinessKindInfo &info = businessKindInfo(kind);
    if (model == ExchangeModel::Queue && info.queueRoot == QueueRoot::NotFramed) {
        throw Error(InvalidCallError, QStringLiteral("BusinessFrame"), notFramedText());
    }
    QString request = info.request;
    if (kind == BusinessKind::BatchListStatusQuery) {
        if (listKind != QLatin1String("NPL") && listKind != QLatin1String("SP")
            && listKind != QLatin1String("DM")) {
            throw Error(InvalidCallError, QStringLiteral("BusinessFrame"), notFramedText());
        }
        request = QStringLiteral("LAY_TT_") + listKind;
    }

    QString text;
    if (model == ExchangeModel::Direct && info.declarationInDirect) {
        text += xmlDeclarationText();
    }
    if (model == ExchangeModel::Queue && info.queueRoot == QueueRoot::Short) {
        text += QStringLiteral("<Root type='SXXK'>");
    } else {
        text += QStringLiteral("<Root xmlns:sql='urn:schemas-microsoft-com:mapping-schema' "
                               "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                               "xsi:noNamespaceSchemaLocation='")
                + info.schema + QStringLiteral("' type='SXXK'>");
    }
    text += QStringLiteral("<SXXK PHIEN_BAN_CHINH='1.165' PHIEN_BAN_PHU='00' YEU_CAU='") + request
            + QStringLiteral("'>");
    text += QStringLiteral("<THONG_TIN><DON_VI_GUI MA_DV='") + escapeStoredText(parties.enterpriseCode)
            + QStringLiteral("' TEN_DV='") + frameName(parties.enterpriseName, names)
            + QStringLiteral("'/><HQ_NHAN MA_HQ='") + escapeStoredText(parties.officeCode)
            + QStringLiteral("' TEN_HQ='") + frameName(parties.officeName, names)
            + QStringLiteral("'/></THONG_TIN>");
    return text;
}

QString BusinessFrameEnd()
{
    return QStringLiteral("</SXXK></Root>");
}

QString wellFormednessError(const QString &text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    if (!reader.hasError()) {
        return {};
    }
    return reader.errorString()
           + QStringLiteral(" (%1:%2)").arg(reader.lineNumber()).arg(reader.columnNumber());
}
