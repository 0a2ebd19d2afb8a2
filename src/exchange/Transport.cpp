#include "Transport.h"

#include "OfficeVersionCheck.h"

#include "CustomsAccount.h"
#include "frmVanAcount.h"
#include "platform/forms/Forms.h"

#include "MessageId.h"
#include "MessageLog.h"
#include "frmVAN_KB.h"
#include "frmVAN_KB_NEW.h"
#include "frmVAN_KB_WAIT.h"

#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/ExchangeGuards.h"
#include "common/Global.h"
#include "common/XMLMsgPro.h"
#include "common/clsMD5.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"
#include "platform/web/HttpClient.h"
#include "platform/web/SoapClient.h"
#include "shell/frmThietLapThongSoKB.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>

namespace {

const QString Title = QStringLiteral("Th\u00abng b\u00b8o");
const QString DirectPath = QStringLiteral("/SXXKService/SXXKService.asmx?WSDL");
const QString QueuePath = QStringLiteral("/KDTService/KDTService.asmx");
const QString NoPassword = QStringLiteral("Ch\u00ada c\u00e3 m\u00cbt kh\u00c8u");
const QString BadReply = QStringLiteral("M\u00a9u tr\u00b6 v\u00d2 kh\u00abng \u00ae\u00f3ng");

struct TransportState
{
    TransportHooks hooks;
    TransportSettings settings;
    QString digest;
    bool fallbackDone = false;
    bool settingsLoaded = false;
};

void defaultWaitWindow(WaitWindow kind);

TransportState freshState()
{
    TransportState s;
    s.hooks.showWaitWindow = defaultWaitWindow;
    s.hooks.showAccountWindow = [] { Forms::instance<frmVanAcount>()->showModal(); };
    s.hooks.showConnectionSettings = [] { Forms::instance<frmThietLapThongSoKB>()->showModal(); };
    s.hooks.officeStopsDeclaring = OfficeVersionCheck::stopsDeclaring;
    return s;
}

TransportState &state()
{
    static TransportState s = freshState();
    return s;
}

GlobalState &g()
{
    return Global::state();
}

void showWait(WaitWindow kind)
{
    if (state().hooks.showWaitWindow) {
        state().hooks.showWaitWindow(kind);
    }
}

// Whatever the account window did, the caller looks at the password afterwards.
bool ensurePassword()
{
    if (CustomsAccount::hasPassword()) {
        return true;
    }
    SetMouseDefault();
    if (state().hooks.showAccountWindow) {
        state().hooks.showAccountWindow();
    }
    return CustomsAccount::hasPassword();
}

void refreshDigest()
{
    state().digest = Transport::credentialDigest(Transport::accountUserName(), CustomsAccount::password());
}

QString descriptionPath(const QString &file)
{
    const QString folder = Transport::settings().descriptionFolder.isEmpty()
                               ? QCoreApplication::applicationDirPath()
                               : Transport::settings().descriptionFolder;
    return QDir(folder).filePath(file);
}

// A host may be given with its scheme (https:// is then used with TLS).
QUrl endpoint(const QString &host, const QString &path)
{
    const QString h = host.trimmed();
    if (h.contains(QLatin1String("://"))) {
        return QUrl(h + path);
    }
    return QUrl(QStringLiteral("http://") + h + path);
}

// The customs host names a server; told, naming the setting and where it is set, when it does
// not ("http:///SXXKService..." came back in English from the network layer).
bool hostUsable(const QString &host)
{
    const QUrl url = endpoint(host, DirectPath);
    if (!host.trimmed().isEmpty() && url.isValid() && !url.host().isEmpty()) {
        return true;
    }
    Dialogs::messageBox(
        Tcvn3::fromUnicode(QStringLiteral(u"Địa chỉ máy chủ Hải quan (IPServer) ")
                           + (host.trimmed().isEmpty()
                                  ? QStringLiteral(u"chưa được nhập")
                                  : QStringLiteral(u"không dùng được: ") + host.trimmed())
                           + QStringLiteral(u".\r\nHãy nhập ở Hệ thống > 1. Thiết lập thông số "
                                            u"khai báo.")),
        MsgStyle::Exclamation, Title);
    return false;
}

void applyProxy(SoapClient &client)
{
    if (g().gsIsProxy == QLatin1String("Yes")) {
        client.setProxy(HttpProxy::manual(g().gsProxyAdd, g().gsProxyPort.toUShort(), g().gsProxyUser,
                                          g().gsProxyPassWord));
    }
}

Error located(const Error &e, const QString &location)
{
    return Error(e.number(), e.source(), location + e.description());
}

QString officeName()
{
    return g().TenHQ;
}

bool confirmSend(const QString &lead)
{
    SetMouseDefault();
    const QString text = lead + officeName() + QStringLiteral("\r\n") + QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben kh\u00abng?")
                         + QStringLiteral("\r") + QStringLiteral("Ch\u00e4n [Yes] \u00a7\u00d3 th\u00f9c hi\u00d6n") + QStringLiteral("\r")
                         + QStringLiteral("Ch\u00e4n [No] Kh\u00abng th\u00f9c hi\u00d6n");
    return Dialogs::messageBox(text, MsgStyle::YesNo + MsgStyle::Information, Title) == MsgResult::Yes;
}

void showRefusal(const QString &lead, const QString &text)
{
    SetMouseDefault();
    Dialogs::messageBox(lead + QStringLiteral("\r") + text + QStringLiteral("\r") + QStringLiteral("---------------------")
                            + QStringLiteral("\r") + QStringLiteral("M\u00f8c l\u00e7i: ") + QStringLiteral("H\u00d6 th\u00e8ng ti\u00d5p nh\u00cbn"),
                        MsgStyle::Information, Title);
}

// The answer of a call of the customs services; nullopt when it is larger than the transport
// reads, which the user is told as of any answer that cannot be read.
std::optional<QString> cappedCall(SoapClient &client, const QString &operation, const QStringList &arguments)
{
    client.setMaxReplyBytes(Transport::settings().maxReplyBytes);
    try {
        return client.call(operation, arguments);
    } catch (const Error &e) {
        if (e.number() != HttpError::TooLarge) {
            throw;
        }
        Dialogs::messageBox(BadReply, MsgStyle::Information, Title);
        return std::nullopt;
    }
}

XmlNode answerRoot(const XmlDocument &answer)
{
    return answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root"));
}

bool isRefusal(const QString &err)
{
    return err == QLatin1String("yes") || err == QLatin1String("yes:system");
}

// Runs work on a worker thread while the event thread keeps painting.
template<class Work>
void runOffEventThread(Work work)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (!thread->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    thread->wait();
}

void serverFallback()
{
    const QString office = g().MaHQ.trimmed();
    if (office.mid(1, 2) != QLatin1String("02") || state().fallbackDone) {
        return;
    }
    QStringList hosts{g().IPServer};
    hosts += Transport::settings().fallbackHosts;
    for (const QString &host : std::as_const(hosts)) {
        if (host.trimmed().isEmpty()) {
            continue;
        }
        if (!Transport::KDT_KiemTraKetNoi(host).isEmpty()) {
            g().IPServer = host;
            state().fallbackDone = true;
            return;
        }
    }
}

void defaultWaitWindow(WaitWindow kind)
{
    switch (kind) {
    case WaitWindow::Sending: {
        frmVAN_KB window;
        Dialogs::showModal(&window);
        break;
    }
    case WaitWindow::Connecting: {
        frmVAN_KB_NEW window;
        Dialogs::showModal(&window);
        break;
    }
    case WaitWindow::Waiting: {
        frmVAN_KB_WAIT window;
        Dialogs::showModal(&window);
        break;
    }
    }
}

} // namespace

ExchangeModel currentExchangeModel()
{
    return g().gsKDTMode == QLatin1String("Mode1") ? ExchangeModel::Direct : ExchangeModel::Queue;
}

namespace Transport {

TransportHooks &hooks()
{
    return state().hooks;
}

TransportSettings &settings()
{
    // Read at first use, after the settings folder of the run is known.
    if (!state().settingsLoaded) {
        loadSettings();
    }
    return state().settings;
}

void loadSettings()
{
    state().settingsLoaded = true;
    const auto read = [](const char *name, const QString &def) {
        return Registry::read(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"), QStringLiteral("KDTService"),
                              QString::fromLatin1(name), def);
    };
    TransportSettings &s = state().settings;
    s.probeTimeoutMs = read("ProbeTimeoutMs", QString::number(s.probeTimeoutMs)).toInt();
    if (s.probeTimeoutMs <= 0) {
        s.probeTimeoutMs = TransportSettings{}.probeTimeoutMs;
    }
    bool megabytes = false;
    const qint64 largest = read("MaxReplyMB", {}).trimmed().toLongLong(&megabytes);
    s.maxReplyBytes = megabytes && largest > 0 && largest <= 4096 ? largest * 1024 * 1024
                                                                  : TransportSettings{}.maxReplyBytes;
    s.fallbackHosts.clear();
    for (int i = 1; i <= 5; ++i) {
        s.fallbackHosts.append(read(("FallbackHost" + std::to_string(i)).c_str(), {}));
    }
    // The key customs expects: the product word and a letter, then the program key.
    s.applicationKey = read("ApplicationKey", QStringLiteral("parvx") + g().gsCipherKey);
}

void reset()
{
    state() = freshState();
}

QString accountPassword()
{
    return CustomsAccount::password();
}

void setAccountPassword(const QString &password)
{
    CustomsAccount::setPassword(password);
}

QString accountUserName()
{
    return g().VanUserName;
}

QString credentialDigest(const QString &userName, const QString &password)
{
    return CustomsAccount::digestOf(userName, password);
}

QString lastCredentialDigest()
{
    return state().digest;
}

bool serverFallbackDone()
{
    return state().fallbackDone;
}

std::optional<XmlDocument> RemoteFunc(const QString &message)
{
    if (!ensurePassword()) {
        return std::nullopt;
    }
    try {
        SetMouseWait();
        refreshDigest();
        // A message that is not XML is not sent at all.
        const QString normalised = ChuanMSGXML(message);
        if (normalised.isEmpty() || !hostUsable(g().IPServer)) {
            return std::nullopt;
        }
        showWait(WaitWindow::Sending);
        AppPaths::folder(AppPaths::Folder::Tempts);
        SoapClient client;
        applyProxy(client);
        client.initFromFile(descriptionPath(QStringLiteral("VAN.WSDL")), QStringLiteral("SXXKService"));
        client.setEndpoint(endpoint(g().IPServer, DirectPath));
        client.setTimeout(Transport::settings().callTimeoutMs);
        const std::optional<QString> reply
            = cappedCall(client, QStringLiteral("DataProcess"),
                         {normalised, Transport::settings().applicationKey, state().digest});
        if (!reply) {
            return std::nullopt;
        }
        XmlDocument doc;
        if (doc.loadXml(*reply)) {
            return doc;
        }
        Dialogs::messageBox(BadReply, MsgStyle::Information, Title);
        WriteErrorHTML(*reply);
        return std::nullopt;
    } catch (const Error &e) {
        if (e.description() == NoPassword) {
            throw Error(e.number(), {}, NoPassword);
        }
        throw located(e, QStringLiteral("Module:WebsevicePro\\Function:RemoteFunc()\\"));
    }
}

QString ChuanMSGXML(const QString &message)
{
    try {
        XmlDocument first;
        if (!first.loadXml(message)) {
            Dialogs::messageBox(QStringLiteral("T\u00b9o msg kh\u00abng th\u00b5nh c\u00abng"), MsgStyle::Information, Title);
            WriteMsgErrorXML(message);
            return {};
        }
        const QString text = first.xml().replace(apostrophePlaceholder(), QStringLiteral("'"));
        XmlDocument second;
        return second.loadXml(text) ? second.xml() : QString();
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:KDT_Message\\Sub:ChuanMSGXML()\\"));
        return {};
    }
}

QString Envelope_DN_To_HQ_KDT(const QString &reference, const QString &content, int type, int function)
{
    try {
        const QString messageId = GetMessageID();
        if (messageId.isEmpty()) {
            return {};
        }
        const bool agent = g().LaDaiLy == QLatin1String("1");
        const QString senderName = agent ? g().Key_TenDN : g().Key_TenDNCurr;
        const QString senderCode = agent ? g().Key_MADN : g().Key_MADNCurr;
        QString out;
        out += QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");
        out += QStringLiteral("<Envelope xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>");
        out += QStringLiteral("<Header><Reference><version>1.00</version><messageId>") + messageId
               + QStringLiteral("</messageId><VAN>VAN</VAN></Reference>");
        out += QStringLiteral("<From><name>") + EncodeXMLText(senderName) + QStringLiteral("</name><identity>")
               + senderCode.trimmed() + QStringLiteral("</identity></From>");
        out += QStringLiteral("<To><name>") + EncodeXMLText(officeName()) + QStringLiteral("</name><identity>")
               + g().MaHQ.trimmed() + QStringLiteral("</identity></To>");
        out += QStringLiteral("<Subject><type>") + QString::number(type) + QStringLiteral("</type><function>")
               + QString::number(function) + QStringLiteral("</function><reference>") + reference
               + QStringLiteral("</reference><sendApplication>ORIM_KD</sendApplication>"
                                "<receiveApplication>HQ-TQDT2005</receiveApplication></Subject></Header>");
        out += QStringLiteral("<Body><Content>") + content + QStringLiteral("</Content></Body></Envelope>");
        return out;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:KDT_Message\\Sub:Envelope_DN_To_HQ_KDT()\\"));
        return {};
    }
}

std::optional<XmlDocument> RemoteFunc_KDT(const QString &envelope, bool confirm, bool skipOfficeCheck)
{
    if (!CheckQuyenKetNoiHQ()) {
        return std::nullopt;
    }
    if (g().IPServer.isEmpty()) {
        if (state().hooks.showConnectionSettings) {
            state().hooks.showConnectionSettings();
        }
        return std::nullopt;
    }
    if (!hostUsable(g().IPServer)) {
        return std::nullopt;
    }
    if (!skipOfficeCheck && state().hooks.officeStopsDeclaring && state().hooks.officeStopsDeclaring()) {
        SetMouseDefault();
        return std::nullopt;
    }
    if (confirm && !confirmSend(QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i t\u00edi: "))) {
        return std::nullopt;
    }
    if (!ensurePassword()) {
        return std::nullopt;
    }
    try {
        SetMouseWait();
        refreshDigest();
        XmlDocument outgoing;
        if (envelope.isEmpty() || !outgoing.loadXml(envelope)) {
            // Never send what could not be built.
            Dialogs::messageBox(QStringLiteral("T\u00b9o msg kh\u00abng th\u00b5nh c\u00abng"), MsgStyle::Information, Title);
            WriteMsgErrorXML(envelope);
            return std::nullopt;
        }
        showWait(WaitWindow::Connecting);
        AppPaths::folder(AppPaths::Folder::Tempts);
        if (g().Key_log == QLatin1String("1")) {
            MessageLog::writeFile(outgoing);
        }
        serverFallback();
        SoapClient client;
        applyProxy(client);
        client.initFromFile(descriptionPath(QStringLiteral("KDT.WSDL")), QStringLiteral("KDTService"));
        client.setEndpoint(endpoint(g().IPServer, QueuePath));
        client.setTimeout(Transport::settings().callTimeoutMs);
        const std::optional<QString> sent
            = cappedCall(client, QStringLiteral("send"), {envelope, state().digest});
        if (!sent) {
            return std::nullopt;
        }
        const QString &answer = *sent;
        XmlDocument doc;
        if (!doc.loadXml(answer)) {
            doc = XmlDocument();
            if (!doc.loadXml(repairAmpersands(answer))) {
                Dialogs::messageBox(QStringLiteral("M\u00c9u tr\u00b6 v\u00d2 kh\u00abng \u00ae\u00f3ng") + QStringLiteral("\r\n")
                                        + QStringLiteral("Ki\u00d3m tra file ") + errorHtmlPath(),
                                    MsgStyle::Information, Title);
                WriteErrorHTML(answer);
                return std::nullopt;
            }
        }
        if (KDT_XuLy_SaiMatKhau(doc)) {
            return std::nullopt;
        }
        return doc;
    } catch (const Error &e) {
        state().fallbackDone = false;
        throw located(e, QStringLiteral("Module:KDT_Services\\Function:RemoteFunc_KDT()\\"));
    }
}

QString repairAmpersands(const QString &text)
{
    static const QRegularExpression loose(
        QStringLiteral("&(?!(?:[A-Za-z_:][A-Za-z0-9_.:-]*|#[0-9]+|#x[0-9A-Fa-f]+);)"));
    QString out = text;
    return out.replace(loose, QStringLiteral("&amp;"));
}

bool KDT_XuLy_KQ_GuiTT(const std::optional<XmlDocument> &answer)
{
    if (!answer) {
        return false;
    }
    try {
        const XmlNode root = answerRoot(*answer);
        if (root.isNull() || !root.hasAttribute(QStringLiteral("Err"))
            || !root.hasAttribute(QStringLiteral("TrangThai"))) {
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("KDT_Message"),
                        QStringLiteral("Th\u00abng tin tr\u00b6 v\u00d2 thi\u00d5u th\u00b5nh ph\u00c7n b\u00bet bu\u00e9c"));
        }
        const QString err = root.attribute(QStringLiteral("Err"));
        const QString status = root.attribute(QStringLiteral("TrangThai"));
        if (isRefusal(err)) {
            showRefusal(QStringLiteral("Th\u00f9c hi\u00d6n kh\u00abng th\u00b5nh c\u00abng do l\u00e7i sau:"), ConvertToTCVN3(root.text()));
            return false;
        }
        if (err == QLatin1String("no")) {
            if (status == QLatin1String("yes")) {
                return true;
            }
            if (status == QLatin1String("no")) {
                showRefusal(QStringLiteral("G\u00f6i th\u00abng tin kh\u00abng th\u00b5nh c\u00abng do l\u00e7i sau:"), ConvertToTCVN3(root.text()));
            }
            return false;
        }
        Dialogs::messageBox(QStringLiteral("Th\u00abng tin tr\u00b6 v\u00aa kh\u00abng x\u00b8c \u00ae\u00denh"), MsgStyle::Information, Title);
        return false;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:KDT_Message\\Sub:KDT_XuLy_KQ_GuiTT()\\"));
        return false;
    }
}

bool KDT_XuLy_SaiMatKhau(const std::optional<XmlDocument> &answer)
{
    if (!answer) {
        return false;
    }
    try {
        const XmlNode root = answerRoot(*answer);
        if (root.isNull()) {
            return false;
        }
        if (!isRefusal(root.attribute(QStringLiteral("Err")))) {
            return false;
        }
        SetMouseDefault();
        // Customs writes in Unicode; the marker is compared in the program's own code page.
        const QString text = ConvertToTCVN3(root.text());
        if (!text.contains(QStringLiteral("Sai m\u00cbt kh\u00c8u ho\u00c6c"))) {
            return false;
        }
        showRefusal(QStringLiteral("Th\u00f9c hi\u00d6n kh\u00abng th\u00b5nh c\u00abng do l\u00e7i sau:"), text);
        if (state().hooks.showAccountWindow) {
            state().hooks.showAccountWindow();
        }
        return true;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:KDT_Message\\Sub:KDT_XuLy_SaiMatKhau()\\"));
        return false;
    }
}

QString KDT_Create_MSG_LAYPH(const QString &reference)
{
    try {
        return QStringLiteral("<Root type='LAYPH'><THONG_TIN><DON_VI_GUI MA_DV='") + g().Key_MADNCurr
               + QStringLiteral("' TEN_DV='") + EncodeXMLText(g().Key_TenDNCurr) + QStringLiteral("'/><HQ_NHAN MA_HQ='")
               + g().MaHQ + QStringLiteral("' TEN_HQ='") + EncodeXMLText(g().TenHQ)
               + QStringLiteral("'/></THONG_TIN><DU_LIEU REFERENSE='") + reference + QStringLiteral("'/></Root>");
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:KDT_Message\\Function:KDT_Create_MSG_LAYPH()\\"));
        return {};
    }
}

std::optional<XmlDocument> KDT_LayPhanHoi(const QString &reference)
{
    try {
        const QString content = KDT_Create_MSG_LAYPH(reference);
        if (content.isEmpty()) {
            return std::nullopt;
        }
        const QString envelope = ChuanMSGXML(Envelope_DN_To_HQ_KDT(reference, content, 11, 5));
        if (envelope.isEmpty()) {
            return std::nullopt;
        }
        return RemoteFunc_KDT(envelope, false, true);
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:KDT_Message\\Function:KDT_LayPhanHoi()\\"));
        return std::nullopt;
    }
}

std::optional<XmlDocument> RemoteFunc_Reqest(const QString &envelope, bool confirm)
{
    if (!hostUsable(g().IPServer)) {
        return std::nullopt;
    }
    if (confirm && !confirmSend(QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i t\u00edi:"))) {
        return std::nullopt;
    }
    if (!ensurePassword()) {
        return std::nullopt;
    }
    try {
        SetMouseWait();
        refreshDigest();
        showWait(WaitWindow::Connecting);
        AppPaths::folder(AppPaths::Folder::Tempts);
        SoapClient client;
        applyProxy(client);
        client.initFromFile(descriptionPath(QStringLiteral("KDT.WSDL")), QStringLiteral("KDTService"));
        client.setEndpoint(endpoint(g().IPServer, QueuePath + QStringLiteral("?WSDL")));
        client.setTimeout(Transport::settings().callTimeoutMs);
        const std::optional<QString> requested
            = cappedCall(client, QStringLiteral("Request"), {envelope, state().digest});
        if (!requested) {
            return std::nullopt;
        }
        const QString &answer = *requested;
        XmlDocument doc;
        if (doc.loadXml(answer)) {
            return doc;
        }
        Dialogs::messageBox(BadReply, MsgStyle::Information, Title);
        WriteErrorHTML(answer);
        return std::nullopt;
    } catch (const Error &e) {
        throw located(e, QStringLiteral("Module:KDT_Services\\Function:RemoteFunc_Reqest()\\"));
    }
}

QString KDT_KiemTraKetNoi(const QString &host)
{
    // Everything the worker needs is read here, on the event thread.
    const QString content = KDT_Create_MSG_LAYPH(Transport::settings().probeValue);
    const QString envelope = Envelope_DN_To_HQ_KDT(Transport::settings().probeValue, content, 11, 5);
    const QString wsdl = descriptionPath(QStringLiteral("KDT.WSDL"));
    const QUrl url = endpoint(host, QueuePath);
    const int timeout = Transport::settings().probeTimeoutMs;
    const QString probe = Transport::settings().probeValue;
    const bool proxy = g().gsIsProxy == QLatin1String("Yes");
    const HttpProxy proxySettings = HttpProxy::manual(g().gsProxyAdd, g().gsProxyPort.toUShort(), g().gsProxyUser,
                                                      g().gsProxyPassWord);
    if (envelope.isEmpty()) {
        return {};
    }
    bool answered = false;
    const qint64 largest = Transport::settings().maxReplyBytes;
    runOffEventThread([&] {
        try {
            SoapClient client;
            if (proxy) {
                client.setProxy(proxySettings);
            }
            client.initFromFile(wsdl);
            client.setEndpoint(url);
            client.setTimeout(timeout);
            client.setMaxReplyBytes(largest);
            client.call(QStringLiteral("send"), {envelope, probe});
            answered = true;
        } catch (...) {
            answered = false;
        }
    });
    return answered ? host : QString();
}

TransportReply judgeReplyAnswer(const XmlDocument &answer, const QString &reference)
{
    TransportReply out;
    out.reference = reference;
    out.document = answer;
    const XmlNode root = answerRoot(answer);
    if (root.isNull()) {
        out.outcome = TransportReply::Outcome::Unreadable;
        return out;
    }
    if (!root.firstChildElement(QStringLiteral("SXXK")).isNull()) {
        // Moved, not written out and parsed again: a large reply was held three times over.
        XmlDocument business;
        business.setDocumentElement(root);
        out.document = business;
        out.outcome = TransportReply::Outcome::Answered;
        return out;
    }
    out.outcome = isRefusal(root.attribute(QStringLiteral("Err"))) ? TransportReply::Outcome::Refused
                                                                   : TransportReply::Outcome::NoReplyYet;
    return out;
}

TransportReply send(const QString &message, ExchangeModel model, int type, int function, const QString &reference,
                    bool confirm, bool checkOffice)
{
    TransportReply out;
    if (model == ExchangeModel::Direct) {
        const std::optional<XmlDocument> reply = RemoteFunc(message);
        if (reply) {
            out.document = *reply;
            out.outcome = TransportReply::Outcome::Answered;
        }
        return out;
    }
    out.reference = reference.isEmpty() ? TaoGUID() : reference;
    const QString content = ChuanMSGXML(message);
    if (content.isEmpty()) {
        return out;
    }
    const QString envelope = Envelope_DN_To_HQ_KDT(out.reference, content, type, function);
    if (envelope.isEmpty()) {
        return out;
    }
    const std::optional<XmlDocument> answer = RemoteFunc_KDT(envelope, confirm, !checkOffice);
    if (!answer) {
        return out;
    }
    out.document = *answer;
    out.outcome = KDT_XuLy_KQ_GuiTT(answer) ? TransportReply::Outcome::Accepted : TransportReply::Outcome::Refused;
    return out;
}

TransportReply requestReply(const QString &reference)
{
    const std::optional<XmlDocument> answer = KDT_LayPhanHoi(reference);
    if (!answer) {
        TransportReply out;
        out.reference = reference;
        return out;
    }
    return judgeReplyAnswer(*answer, reference);
}

void ThongBaoLoiKetNoi(const Error &error)
{
    if (error.number() != HttpError::CannotConnect) {
        return;
    }
    Dialogs::messageBox(QStringLiteral("\u00a7\u00b7 c\u00e3 l\u00e7i khi k\u00d5t n\u00e8i, h\u00b7y ki\u00d3m tra l\u00b9i \u00ae\u00ad\u00eang truy\u00d2n v\u00b5 th\u00f9c hi\u00d6n l\u00b9i thao t\u00b8c.")
                            + QStringLiteral("\r\n") + QStringLiteral("1. \u00a7\u00b6m b\u00b6o b\u00b9n \u00aeang k\u00d5t n\u00e8i INTERNET")
                            + QStringLiteral("\r\n")
                            + QStringLiteral("2. H\u00b7y ki\u00d3m tra l\u00b9i n\u00d5u m\u00b8y t\u00ddnh c\u00f1a b\u00b9n c\u00e3 c\u00b5i t\u00ad\u00eang l\u00f6a (FIREWALL)")
                            + QStringLiteral("\r\n") + QStringLiteral("\r\n") + error.description(),
                        MsgStyle::Information, Title);
}

QString ConvertToTCVN3(const QString &text)
{
    return UnicodeToTCVN3(text);
}

QString ChuanSQLStr(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace Transport
