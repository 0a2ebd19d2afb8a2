#include "clsRas.h"

#include "modRasDial.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"

#include <QHash>

QString clsRas::noticeFor(long code)
{
    static const QHash<long, QString> notices{
        {602, QStringLiteral(
                  "Modem bÞ lçi hoÆc ch\u00ada cµi ®Æt\rH·y kiÓm tra l¹i modem hoÆc khëi ®éng l¹i m¸y")},
        {633, QStringLiteral(
                  "Modem ®ang ®\u00adîc sö dông hoÆc bÞ treo\rNg¾t kÕt nèi kh¸c hoÆc khëi ®éng l¹i m¸y")},
        {676, QStringLiteral("§\u00adêng ®iÖn tho¹i cã thÓ bÞ ng¾t.H·y kiÓm tra l¹i ®\u00adêng d©y")},
        {678, QStringLiteral(
                  "§\u00adêng d©y bÞ ng¾t trong khi ®ang kÕt nèi\rH·y kiÓm tra l¹i sè ®iÖn tho¹i kÕt nèi vµ "
                  "®\u00adêng d©y")},
        {679, QStringLiteral(
                  "M¸y chñ cña H¶i quan kh«ng tr¶ lêi\rH·y kiÓm tra l¹i sè ®iÖn tho¹i kÕt nèi hoÆc b¸o cho "
                  "qu¶n trÞ m¹ng cña HQ")},
        {680,
         QStringLiteral("Kh«ng cã ®\u00adêng ®iÖn tho¹i nèi vµo modem\rH·y kiÓm tra l¹i ®\u00adêng d©y")},
        {691,
         QStringLiteral("Tªn truy nhËp hoÆc mËt khÈu kh«ng ®óng\rH·y ®Æt l¹i trong môc :HÖ thèng\\ThiÕt lËp "
                        "th«ng sè khai b¸o")},
        {734, QStringLiteral(
                  "M¸y nhËn tin cña H¶i quan bÞ t¸ch ra khái m¹ng LAN\rH·y b¸o cho qu¶n trÞ m¹ng cña HQ")},
        {756, QStringLiteral("Modem bÞ treo h·y khëi ®éng l¹i m¸y")},
        {777, QStringLiteral("§\u00adêng d©y bÞ g¾t khi ®ang kÕt nèi\rH·y kiÓm tra l¹i ®\u00adêng d©y")},
    };
    return notices.value(code);
}

void clsRas::RasConn(const QString &PhoneNumber, const QString &CallBackNumber, const QString &UserName,
                     const QString &PassWord, const QString &Domain)
{
    IsConn = false;
    const long result
        = modRasDial::RasDialNumber(PhoneNumber, CallBackNumber, UserName, PassWord, Domain, m_handle);
    if (result != 0) {
        RasDisConn();
        if (const QString notice = noticeFor(result); !notice.isEmpty()) {
            StandardMessages::notice(notice);
        }
        BuildErrorLog(QStringLiteral("clsRas"), QStringLiteral("RasConn"), &gConn(),
                      QStringLiteral("Err:") + QString::number(result) + QLatin1Char(':')
                          + modRasDial::RasErrorText(result));
        return;
    }
    QByteArray client;
    QByteArray server;
    if (const long projection = modRasDial::RasGetIpAddresses(m_handle, client, server); projection != 0) {
        Dialogs::messageBox(modRasDial::RasErrorText(projection), MsgStyle::OkOnly,
                            QStringLiteral("RasGetProjectionInfo Error: ") + QString::number(projection));
    } else {
        Key_ClientIp = QString::fromLatin1(client);
        Key_ServerIp = QString::fromLatin1(server);
    }
    IsConn = true;
}

void clsRas::RasDisConn()
{
    if (const long result = modRasDial::RasHangUpWait(m_handle); result != 0) {
        Dialogs::messageBox(modRasDial::RasErrorText(result), MsgStyle::OkOnly,
                            QStringLiteral("Hang up Error:") + QString::number(result));
    }
}
