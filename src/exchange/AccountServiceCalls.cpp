#include "AccountServiceCalls.h"

#include "CustomsAccount.h"
#include "Transport.h"
#include "frmVanAcount.h"

#include "common/Global.h"
#include "common/Key.h"
#include "common/XMLMsgPro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/web/SoapClient.h"

#include <QUrl>
#include <QUuid>

namespace {

AccountServiceCalls::Call &replacedCall()
{
    static AccountServiceCalls::Call call;
    return call;
}

QString location(AccountServiceCalls::Service service)
{
    return service == AccountServiceCalls::Service::Direct
               ? QStringLiteral("Module:WebsevicePro\\Function:RemoteFunc()\\")
               : QStringLiteral("Module:KDT_Services\\Function:RemoteFunc_Reqest()\\");
}

QString webCall(AccountServiceCalls::Service service, const QString &text, const QString &digest)
{
    const GlobalState &g = Global::state();
    const bool direct = service == AccountServiceCalls::Service::Direct;
    SoapClient client;
    client.initFromFile(AppPaths::dataFolder()
                            + (direct ? QStringLiteral("/VAN.WSDL") : QStringLiteral("/KDT.WSDL")),
                        direct ? QStringLiteral("SXXKService") : QStringLiteral("KDTService"));
    client.setEndpoint(QUrl(QStringLiteral("http://") + g.IPServer
                            + (direct ? QStringLiteral("/SXXKService/SXXKService.asmx")
                                      : QStringLiteral("/KDTService/KDTService.asmx"))));
    client.setTimeout(900000);
    // The account answers are customs answers like any other: no larger than the transport reads.
    client.setMaxReplyBytes(Transport::settings().maxReplyBytes);
    if (g.gsIsProxy == QLatin1String("Yes")) {
        client.setProxy(
            HttpProxy::manual(g.gsProxyAdd, g.gsProxyPort.toUShort(), g.gsProxyUser, g.gsProxyPassWord));
    }
    return direct ? client.call(QStringLiteral("DataProcess"),
                                {text, AccountServiceCalls::applicationKey(), digest})
                  : client.call(QStringLiteral("Request"), {text, digest});
}

} // namespace

namespace AccountServiceCalls {

QString normalised(const QString &message)
{
    XmlDocument doc;
    if (!doc.loadXml(message)) {
        return {};
    }
    return doc.xml().replace(apostrophePlaceholder(), QStringLiteral("'"));
}

QString queueEnvelope(const QString &reference, const QString &content, int type, int function)
{
    const GlobalState &g = Global::state();
    const bool agent = g.LaDaiLy == QLatin1String("1");
    const QString senderName = agent ? g.Key_TenDN : g.Key_TenDNCurr;
    const QString senderCode = agent ? g.Key_MADN : g.Key_MADNCurr;
    return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>"
                          "<Envelope xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                          "<Header><Reference><version>1.00</version><messageId>")
           + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
           + QStringLiteral("</messageId><VAN>VAN</VAN></Reference><From><name>") + EncodeXMLText(senderName)
           + QStringLiteral("</name><identity>") + senderCode.trimmed()
           + QStringLiteral("</identity></From><To><name>") + EncodeXMLText(g.TenHQ)
           + QStringLiteral("</name><identity>") + g.MaHQ.trimmed()
           + QStringLiteral("</identity></To><Subject><type>") + QString::number(type)
           + QStringLiteral("</type><function>") + QString::number(function)
           + QStringLiteral("</function><reference>") + reference
           + QStringLiteral("</reference><sendApplication>ORIM_KD</sendApplication>"
                            "<receiveApplication>HQ-TQDT2005</receiveApplication></Subject></Header>"
                            "<Body><Content>")
           + content + QStringLiteral("</Content></Body></Envelope>");
}

QString applicationKey()
{
    // one key for every direct call, the transport's setting
    return Transport::settings().applicationKey;
}

std::optional<XmlDocument> send(Service service, const QString &request)
{
    if (!CustomsAccount::hasPassword()) {
        SetMouseDefault();
        Forms::instance<frmVanAcount>()->showModal();
        if (!CustomsAccount::hasPassword()) {
            return std::nullopt;
        }
    }
    // The direct service gets the message normalised; the queue's envelope is normalised whole
    // by its builder's caller.
    const QString text = service == Service::Direct ? normalised(request) : request;
    XmlDocument check;
    if (text.isEmpty() || !check.loadXml(text)) {
        throw Error(ErrorNumber::InvalidArgument, QString(),
                    location(service) + QStringLiteral("Th«ng ®iÖp kh«ng ®óng ®Þnh d¹ng nªn kh«ng göi ®i."));
    }
    SetMouseWait();
    QString reply;
    try {
        const Call &call = replacedCall();
        reply = call ? call(service, text, CustomsAccount::credentialDigest())
                     : webCall(service, text, CustomsAccount::credentialDigest());
    } catch (const Error &error) {
        if (error.number() == HttpError::TooLarge) {
            // Told as any answer that cannot be read, as the other customs calls tell it.
            StandardMessages::notice(QStringLiteral("M©u tr¶ vÒ kh«ng ®óng"));
            return std::nullopt;
        }
        throw Error(error.number(), error.source(), location(service) + error.description());
    }
    XmlDocument doc;
    if (!doc.loadXml(reply)) {
        StandardMessages::notice(QStringLiteral("M©u tr¶ vÒ kh«ng ®óng"));
        WriteErrorHTML(reply);
        return std::nullopt;
    }
    return doc;
}

void setCall(Call call)
{
    replacedCall() = std::move(call);
}

} // namespace AccountServiceCalls
