#include "OfficeVersionCheck.h"

#include "MessageId.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WinApi.h"
#include "common/XMLMsgPro.h"
#include "common/core/GlobalState.h"
#include "common/update/GetPCIDPro.h"
#include "common/update/MakerSite.h"
#include "frmThongBao196.h"
#include "platform/core/Error.h"
#include "platform/core/PrivateFile.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/web/HttpClient.h"
#include "shell/MDIFrmPLOV.h"

#include <QAction>
#include <QSysInfo>
#include <QUrl>

namespace OfficeVersionCheck {

namespace {

const QString App = QStringLiteral("PARV_SX");
const QString Section = QStringLiteral("ORIMVAR");
const QString Location = QStringLiteral("mdCheckHaiQuanV4\\Sub:KQKeyProHQ()\\");

QString officeName(const QString &office);

Hooks freshHooks()
{
    Hooks h;
    h.isOnline = IsInternetConnected;
    h.showNotice = [](const QString &office) {
        frmThongBao196 notice(office, officeName(office));
        Dialogs::showModal(&notice);
    };
    h.today = [] { return QDate::currentDate(); };
    h.showUpgradeItem = [] {
        if (MDIFrmPLOV *main = Forms::existing<MDIFrmPLOV>()) {
            if (QAction *entry = main->menuEntry(QStringLiteral("mnuUpdateOnlineTQDT4"))) {
                entry->setVisible(true);
            }
        }
    };
    return h;
}

Hooks &hookState()
{
    static Hooks h = freshHooks();
    return h;
}

Settings &settingState()
{
    static Settings s;
    return s;
}

QDate today()
{
    return hooks().today ? hooks().today() : QDate::currentDate();
}

QString todayText()
{
    return today().toString(QStringLiteral("dd/MM/yyyy"));
}

QString readValue(const QString &name)
{
    return GetSettingHKLM(App, Section, name);
}

void writeValue(const QString &name, const QString &value)
{
    SaveSettingHKLM(App, Section, name, value);
}

QString currentOffice()
{
    return Global::state().gsMaHQCurr;
}

QString configuredOffice()
{
    return GetSettingHKLM(App, QStringLiteral("HaiQuan"), QStringLiteral("MaHQ")).trimmed();
}

QString officeName(const QString &office)
{
    // Without a database (before log-on) the name stays empty rather than raising a report.
    if (!gConn().isOpen()) {
        return {};
    }
    try {
        return GetValueByKey(QStringLiteral("MA_HQ"), QStringLiteral("Ten_HQ"), QStringLiteral("SHAIQUAN"),
                             office);
    } catch (const Error &) {
        return {};
    }
}

QString userInfo(const QString &name)
{
    return GetSettingHKLM(App, QStringLiteral("UserInfo"), name);
}

void appendText(XmlDocument &doc, XmlNode &root, const QString &name, const QString &text)
{
    XmlNode node = root.appendChild(doc.createElement(name));
    node.setText(text);
}

} // namespace

Hooks &hooks()
{
    return hookState();
}

Settings &settings()
{
    return settingState();
}

void loadSettings()
{
    Settings &s = settings();
    s.serviceHost = readValue(QStringLiteral("MakerHost"));
    bool ok = false;
    const int timeout = readValue(QStringLiteral("MakerTimeoutMs")).toInt(&ok);
    if (ok && timeout > 0) {
        s.timeoutMs = timeout;
    }
}

void reset()
{
    hookState() = freshHooks();
    settingState() = Settings{};
}

QString stampName(const QString &office)
{
    return QString(office + QStringLiteral("TT196")).trimmed();
}

QString noticeDateName(const QString &office)
{
    return QString(QStringLiteral("NgayTBV4") + office).trimmed();
}

QString effectiveDateName(const QString &office)
{
    return QString(QStringLiteral("NgayHLV4") + office).trimmed();
}

QString noDeclaringName(const QString &office)
{
    return QString(QStringLiteral("KhongKB") + office).trimmed();
}

void CheckHQV4OnStart()
{
    try {
        const QString office = currentOffice();
        QString code = office.trimmed();
        const bool listed = code == QStringLiteral("P03A") || code == QStringLiteral("C03C");
        if (listed || (today().year() >= 2013 && readValue(stampName(office)) != todayText())) {
            if (GetKeyHQV4(code)) {
                writeValue(stampName(office), todayText());
                if (hooks().showUpgradeItem) {
                    hooks().showUpgradeItem();
                }
                if (hooks().showNotice) {
                    hooks().showNotice(code);
                }
            }
        }
        if (!readValue(noticeDateName(office)).isEmpty() && hooks().showUpgradeItem) {
            hooks().showUpgradeItem();
        }
    } catch (...) {
        // The start-up goes on whatever this check meets.
    }
}

void RefreshHQV4()
{
    try {
        const QString office = currentOffice();
        if (readValue(stampName(office)) == todayText()) {
            return;
        }
        // Stamped first, so a failed question is not repeated the same day.
        writeValue(stampName(office), todayText());
        QString code = office.trimmed();
        GetKeyHQV4(code);
    } catch (...) {
    }
}

bool IsStopKhaiBaoHQV4()
{
    try {
        const QString office = currentOffice();
        const QString effective = readValue(effectiveDateName(office));
        if (effective.isEmpty()) {
            return false;
        }
        const QDate from = QDate::fromString(effective.trimmed(), QStringLiteral("d/M/yyyy"));
        // A date that cannot be read never stops a declaration.
        if (!from.isValid() || today() < from) {
            return false;
        }
        const QString noDeclaring = readValue(noDeclaringName(office));
        const QString name = officeName(office.trimmed());
        const QString crlf = QStringLiteral("\r\n");
        const QString first = QStringLiteral("T\u00f5 ng\u00b5y ") + effective
                              + QStringLiteral(" chi c\u00f4c H\u00b6i quan: ") + name + crlf;
        const QString common
            = QStringLiteral("B\u00b9n ph\u00b6i d\u00efng ph\u00c7n m\u00d2m ORIM phi\u00aan b\u00b6n 4 "
                             "c\u00f1a c\u00abng ty Morvane")
              + crlf
              + QStringLiteral(
                  "\u00ae\u00d3 khai b\u00b8o H\u00b6i quan cho th\u00abng t\u00ad 196-2012-TT-BTC")
              + crlf
              + QStringLiteral(
                  "B\u00b9n khai b\u00b8o s\u00cf kh\u00abng c\u00e3 k\u00d5t qu\u00b6 tr\u00b6 v\u00d2.")
              + crlf;
        const QString title = QStringLiteral("Th\u00abng b\u00b8o");
        if (noDeclaring == QStringLiteral("1")) {
            const QString text = first
                                 + QStringLiteral("\u00b8p d\u00f4ng th\u00abng t\u00ad 196/2012/TT-BTC cho "
                                                  "quy tr\u00d7nh H\u00b6i quan . ")
                                 + crlf + common + crlf;
            Dialogs::messageBox(text, MsgStyle::OkOnly | MsgStyle::Exclamation, title);
            if (hooks().showNotice) {
                hooks().showNotice(office.trimmed());
            }
            return true;
        }
        const QString question
            = first
              + QStringLiteral(
                  "\u00b8p d\u00f4ng th\u00abng t\u00ad 196/2012/TT-BTC cho quy tr\u00d7nh H\u00b6i quan. ")
              + crlf + common + QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n khai b\u00b8o kh\u00abng!");
        return Dialogs::messageBox(question, MsgStyle::YesNo | MsgStyle::Exclamation, title)
               != MsgResult::Yes;
    } catch (...) {
        return false;
    }
}

bool stopsDeclaring()
{
    RefreshHQV4();
    return IsStopKhaiBaoHQV4();
}

bool GetKeyHQV4(QString &office)
{
    try {
        if (!hooks().isOnline || !hooks().isOnline()) {
            return false;
        }
        SetMouseWait();
        if (office.isEmpty()) {
            office = configuredOffice();
        }
        const XmlDocument request = CreateKeyNodeHQ(office);
        const bool found = KQKeyProHQ(SendRequestHQ(request), office);
        SetMouseDefault();
        return found;
    } catch (const Error &e) {
        SetMouseDefault();
        ReportError(e, QStringLiteral("mdCheckHaiQuanV4\\Sub:GetKeyHQV4()\\"));
        return false;
    }
}

XmlDocument CreateKeyNodeHQ(const QString &office)
{
    XmlDocument doc;
    XmlNode root = doc.appendChild(doc.createElement(QStringLiteral("Root")));
    appendText(doc, root, QStringLiteral("Function"), QStringLiteral("GetDanhMuc"));
    appendText(doc, root, QStringLiteral("SanPham"), QStringLiteral("ORIM_X_") + settings().edition);
    appendText(doc, root, QStringLiteral("Version"), QStringLiteral("1.6.2.1 (79/Q\u00a7-TCHQ)"));
    appendText(doc, root, QStringLiteral("Demo"), QStringLiteral("No"));
    appendText(doc, root, QStringLiteral("PCName"), EncodeXMLText(GetPCIDPro::GetPCName()));
    appendText(doc, root, QStringLiteral("PCID"), EncodeXMLText(GetPCIDPro::GetMachineID()));
    appendText(doc, root, QStringLiteral("MaDN"), userInfo(QStringLiteral("Key_MADN")));
    appendText(doc, root, QStringLiteral("TenDN"), EncodeXMLText(userInfo(QStringLiteral("Key_TenDN"))));
    appendText(doc, root, QStringLiteral("DiaChi"), EncodeXMLText(userInfo(QStringLiteral("DiaChiDNGC"))));
    appendText(doc, root, QStringLiteral("DienThoai"), EncodeXMLText(userInfo(QStringLiteral("DTFAXDNGC"))));
    appendText(doc, root, QStringLiteral("Fax"), EncodeXMLText(userInfo(QStringLiteral("DTFAXDNGC"))));
    appendText(doc, root, QStringLiteral("Email"), EncodeXMLText(userInfo(QStringLiteral("Email"))));
    appendText(doc, root, QStringLiteral("NguoiLH"), EncodeXMLText(userInfo(QStringLiteral("NguoiLH"))));
    appendText(doc, root, QStringLiteral("DT_NLH"), EncodeXMLText(userInfo(QStringLiteral("DT_NLH"))));
    appendText(doc, root, QStringLiteral("MA_HQ"), EncodeXMLText(office));
    appendText(doc, root, QStringLiteral("REF"), EncodeXMLText(TaoGUID()));
    appendText(doc, root, QStringLiteral("TableName"), QStringLiteral("SHAIQUANV4"));
    XmlDocument request;
    request.loadXml(QStringLiteral("<?xml version='1.0'?>") + root.xml());
    return request;
}

QString SendRequestHQ(const XmlDocument &request)
{
    try {
        QString host = settings().serviceHost.trimmed();
        if (host.isEmpty()) {
            host = readValue(QStringLiteral("MakerHost")).trimmed();
        }
        if (host.isEmpty()) {
            return {};
        }
        QUrl url = QUrl::fromUserInput(host);
        url.setPath(QStringLiteral("/DanhMuc/DanhMucFunction.asp"));
        const QString folder
            = settings().programFolder.isEmpty() ? AppPaths::dataFolder() : settings().programFolder;
        {
            const PrivateFile::CreationScope privately;
            request.save(folder + QStringLiteral("/send1.xml"));
        }
        HttpRequest http;
        http.url = url;
        http.headers
            = {{"SOAPAction", "http://schemas.xmlsoap.org#PutHopDong"}, {"Content-Type", "text/xml"}};
        http.body = request.toUtf8();
        http.timeoutMs = settings().timeoutMs;
        return MakerSite::send(http, http.timeoutMs).text();
    } catch (...) {
        return {};
    }
}

bool KQKeyProHQ(const QString &reply, const QString &office)
{
    XmlDocument doc;
    if (reply.isEmpty() || !doc.loadXml(reply)) {
        return false;
    }
    bool found = false;
    try {
        const XmlNode list = doc.selectSingleNode(QStringLiteral("Root/SHAIQUANs"));
        if (list.isNull()) {
            throw Error(-1, QStringLiteral("mdCheckHaiQuanV4"), QStringLiteral("Root/SHAIQUANs"));
        }
        const QString code = office.trimmed();
        for (const XmlNode &child : list.childNodes()) {
            if (!child.isElement()) {
                continue;
            }
            const XmlNode ma = child.selectSingleNode(QStringLiteral("Data/Ma_HQ"));
            if (ma.isNull()) {
                throw Error(-1, QStringLiteral("mdCheckHaiQuanV4"), QStringLiteral("Data/Ma_HQ"));
            }
            if (ma.text().trimmed() != code) {
                continue;
            }
            QStringList values;
            for (const char *path : {"Data/Version", "Data/NgayTB", "Data/NgayHL", "Data/KhongKB"}) {
                const XmlNode node = child.selectSingleNode(QString::fromLatin1(path));
                if (node.isNull()) {
                    throw Error(-1, QStringLiteral("mdCheckHaiQuanV4"), QString::fromLatin1(path));
                }
                values.append(node.text());
            }
            if (values.at(0) != QStringLiteral("4")) {
                break;
            }
            writeValue(noticeDateName(office), values.at(1));
            writeValue(effectiveDateName(office), values.at(2));
            writeValue(noDeclaringName(office), values.at(3));
            found = true;
        }
    } catch (const Error &e) {
        ReportError(e, Location);
    }
    SetMouseDefault();
    return found;
}

} // namespace OfficeVersionCheck
