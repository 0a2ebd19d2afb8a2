#include "mdUpdateOnline.h"

#include "constants.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/update/MakerSite.h"
#include "common/update/UpdateExchange.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"

namespace mdUpdateOnline {

namespace {

QString location(const char *member)
{
    return QStringLiteral("Module:mdUpdateOnline\\Function:") + QString::fromLatin1(member)
           + QStringLiteral("()\\");
}

} // namespace

XmlDocument CreateKeyNode()
{
    XmlDocument doc;
    try {
        const QString text
            = QStringLiteral("<?xml version='1.0'?><Root><Function>GetLastUpdate</Function><SanPham>")
              + UpdateText::productCode + QStringLiteral("</SanPham><Version>") + UpdateText::versionText
              + QStringLiteral("</Version><Demo>Yes</Demo></Root>");
        if (!doc.loadXml(text)) {
            throw Error(-1, QStringLiteral("mdUpdateOnline"), doc.parseError());
        }
    } catch (...) {
        ReportCurrentError(location("CreateKeyNode"));
        return XmlDocument();
    }
    return doc;
}

QString SendRequest(const XmlDocument &request, bool *answered)
{
    return UpdateExchange::SendRequest(
        MakerSite::address(QStringLiteral("/ORIM/SoapListener/ORIMUpdateOnline.asp")), request,
        AppPaths::dataFolder() + QStringLiteral("/send.xml"), UpdateExchange::OnFailure::PassOver,
        MakerSite::timeoutMs(), answered);
}

QString KQKeyPro(const QString &reply)
{
    QString date;
    try {
        date = UpdateExchange::KQKeyPro(reply);
    } catch (...) {
        ReportCurrentError(location("KQKeyPro"));
        date.clear();
    }
    SetMouseDefault();
    return date;
}

QString GetLastUpdate(bool *answered)
{
    QString date;
    if (answered) {
        *answered = false;
    }
    try {
        const XmlDocument request = CreateKeyNode();
        if (!request.isEmpty()) {
            date = KQKeyPro(SendRequest(request, answered));
        }
    } catch (...) {
        ReportCurrentError(location("GetLastUpdate"));
        date.clear();
    }
    SetMouseDefault();
    return date;
}

} // namespace mdUpdateOnline
