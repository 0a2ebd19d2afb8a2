#include "AutoUpdatePro.h"

#include "ErrorProg.h"
#include "Mouse.h"
#include "common/update/MakerSite.h"
#include "common/update/UpdateExchange.h"
#include "constants.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include <QDir>
#include <cmath>

namespace AutoUpdatePro {

namespace {

const QString moduleLocation = QStringLiteral("Module:AutoUpdatePro\\");

QString location(const char *procedure)
{
    return moduleLocation + QStringLiteral("Function:") + QLatin1String(procedure) + QStringLiteral("()\\");
}

QString machine(const QString &section, const QString &name)
{
    return GetSettingHKLM(UpdaterText::app, section, name);
}

QString element(const QString &name, const QString &content)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + content + QStringLiteral("</") + name
           + QLatin1Char('>');
}

// Trim as the record's values are trimmed: blanks only, not other white space.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) {
        --last;
    }
    return text.mid(first, last - first);
}

} // namespace

QString EncodeXMLValue(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    QString text = trimBlanks(value.toString());
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    text.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return text;
}

double ToNumberOrZero(const QVariant &value)
{
    if (value.isNull()) {
        return 0;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

std::optional<XmlDocument> CreateKeyNode()
{
    try {
        using namespace UpdaterText;
        const QString phoneFax = EncodeXMLValue(machine(sectionUserInfo, QStringLiteral("DTFAXDNGC")));
        QString text = QStringLiteral("<?xml version='1.0'?><Root>");
        text += element(QStringLiteral("Function"), QStringLiteral("GetLastUpdate"));
        text += element(QStringLiteral("SanPham"), QStringLiteral("ORIM_X"));
        text += element(QStringLiteral("Version"), QString());
        text += element(QStringLiteral("Demo"), QStringLiteral("Yes"));
        text += element(QStringLiteral("MaDN"),
                        EncodeXMLValue(machine(sectionUserInfo, QStringLiteral("Key_MADN"))));
        text += element(QStringLiteral("MaHQ"),
                        EncodeXMLValue(machine(sectionHaiQuan, QStringLiteral("MaHQ"))));
        text += element(QStringLiteral("TenDN"),
                        EncodeXMLValue(machine(sectionUserInfo, QStringLiteral("Key_TenDN"))));
        text += element(QStringLiteral("DiaChi"),
                        EncodeXMLValue(machine(sectionUserInfo, QStringLiteral("DiaChiDNGC"))));
        text += element(QStringLiteral("DienThoai"), phoneFax);
        text += element(QStringLiteral("Fax"), phoneFax);
        text += element(QStringLiteral("Email"),
                        EncodeXMLValue(machine(sectionUserInfo, QStringLiteral("Email"))));
        text += element(QStringLiteral("NguoiLH"),
                        EncodeXMLValue(machine(sectionUserInfo, QStringLiteral("NguoiLH"))));
        text += element(QStringLiteral("DT_NLH"),
                        EncodeXMLValue(machine(sectionUserInfo, QStringLiteral("DT_NLH"))));
        text += element(
            QStringLiteral("SLKH"),
            QString::number(ToNumberOrZero(machine(sectionOrimVar, QStringLiteral("SLKH"))), 'g', 15));
        text += QStringLiteral("</Root>");
        XmlDocument document;
        // A text that does not load leaves an empty document, which is posted all the same.
        document.loadXml(text);
        return document;
    } catch (...) {
        Updater::ReportCurrentError(location("CreateKeyNode"));
        return std::nullopt;
    }
}

QString SendRequest(const std::optional<XmlDocument> &request, bool *answered)
{
    if (answered) {
        *answered = false;
    }
    try {
        if (!request) {
            throw Error(91, QStringLiteral("AutoUpdatePro"), QStringLiteral("There is no request to send."));
        }
        const QUrl address = MakerSite::address(servicePath);
        if (address.isEmpty()) {
            throw Error(5, QStringLiteral("AutoUpdatePro"),
                        QStringLiteral("The update service's address (MakerHost) is not set."));
        }
        const QString sendXml = QDir(AppPaths::dataFolder()).filePath(QStringLiteral("send.xml"));
        return UpdateExchange::SendRequest(address, *request, sendXml, UpdateExchange::OnFailure::Raise,
                                           MakerSite::timeoutMs(), answered);
    } catch (const Error &error) {
        if (answered) {
            *answered = UpdateExchange::isAnswer(error.number());
        }
        Updater::ReportCurrentError(location("SendRequest"));
        return {};
    } catch (...) {
        Updater::ReportCurrentError(location("SendRequest"));
        return {};
    }
}

QString KQKeyPro(const QString &reply)
{
    QString result;
    try {
        result = UpdateExchange::KQKeyPro(reply);
    } catch (...) {
        Updater::ReportCurrentError(location("KQKeyPro"));
        result.clear();
    }
    Updater::SetMouseDefault();
    return result;
}

QString GetLastUpdate(bool *answered)
{
    QString result;
    if (answered) {
        *answered = false;
    }
    try {
        const std::optional<XmlDocument> request = CreateKeyNode();
        result = KQKeyPro(SendRequest(request, answered));
    } catch (...) {
        Updater::ReportCurrentError(location("GetLastUpdate"));
        result.clear();
    }
    Updater::SetMouseDefault();
    return result;
}

} // namespace AutoUpdatePro
