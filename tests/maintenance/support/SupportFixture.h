#pragma once

#include "MakerServicesDouble.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"

#include "maintenance/support/Install.h"
#include "maintenance/support/SupportDocument.h"
#include "platform/settings/RegPrg.h"

#include <QString>
#include <QTcpServer>
#include <QWidget>
#include <functional>

Q_DECLARE_METATYPE(MakerServicesDouble::SupportFailure)

/// What both sending windows say when a send fails.
namespace SupportTexts {
inline const QString SendFailed = QStringLiteral("\u00a7\u00b7 c\u00e3 l\u00e7i khi g\u00f6i th\u00abng tin");
inline const QString NotConnected = QStringLiteral(
    "B\u00b9n ch\u00ada k\u00d5t n\u00e8i INTERNET \u00ae\u00d3 g\u00f6i th\u00abng tin l\u00e7i");
} // namespace SupportTexts

/// A sandbox without a database whose support service is the maker's double on 127.0.0.1,
/// with the enterprise and customs office of a small fixture in the settings.
class SupportSandbox : public Sandbox
{
public:
    SupportSandbox()
    {
        maker.start();
        setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"), maker.hostAndPort());
        setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerTimeoutMs"), QStringLiteral("60000"));
        const SupportDocument::Sender s = sender();
        setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"), s.lastUpdate);
        setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("DateStartUse"), s.dateStartUse);
        setMachine(QStringLiteral("UserInfo"), QStringLiteral("Key_MADN"), s.maDN);
        setMachine(QStringLiteral("UserInfo"), QStringLiteral("Key_TenDN"), s.tenDN);
        setMachine(QStringLiteral("UserInfo"), QStringLiteral("DiaChiDNGC"), s.diaChi);
        setMachine(QStringLiteral("UserInfo"), QStringLiteral("DTFAXDNGC"), s.dienThoaiFax);
        setMachine(QStringLiteral("UserInfo"), QStringLiteral("Email"), s.email);
        setMachine(QStringLiteral("UserInfo"), QStringLiteral("NguoiLH"), s.nguoiLH);
        setMachine(QStringLiteral("UserInfo"), QStringLiteral("DT_NLH"), s.dtNLH);
        setMachine(QStringLiteral("HaiQuan"), QStringLiteral("MaHQ"), s.maHQ);
        setMachine(QStringLiteral("HaiQuan"), QStringLiteral("TenHQ"), s.tenHQ);
        // The sandbox starts with every hook cleared.
        installMaintenanceSupport();
    }

    static void setMachine(const QString &section, const QString &name, const QString &value)
    {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), section, name, value);
    }

    /// The fixture's enterprise: TCVN3 names, markup characters and an empty fax.
    static SupportDocument::Sender sender()
    {
        SupportDocument::Sender s;
        s.lastUpdate = QStringLiteral("05/04/2013");
        s.dateStartUse = QStringLiteral("01/02/2012");
        s.maDN = QStringLiteral("0101234567");
        // "Công ty May Hà Nội & <Cộng sự>"
        s.tenDN = QStringLiteral("C\u00abng ty May H\u00b5 N\u00e9i & <C\u00e9ng s\u00f9>");
        s.diaChi = QStringLiteral("12 \u00a7\u00b5o T\u00e5n");
        s.email = QStringLiteral("ketoan@maydn.vn");
        s.nguoiLH = QStringLiteral("Nguy\u00d4n V\u00a8n An");
        s.dtNLH = QStringLiteral("0912345678");
        s.maHQ = QStringLiteral("C01E");
        s.tenHQ = QStringLiteral("Chi c\u00f4c H\u00a7 Gia Th\u00f9y");
        return s;
    }

    QString errorPath() const { return QString::fromUtf16(MakerServicesDouble::ErrorReportPath); }
    QString commentPath() const { return QString::fromUtf16(MakerServicesDouble::CommentPath); }

    /// "127.0.0.1:port" of a port nothing listens on.
    static QString closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    }

    /// The support service failing so; not listening: nothing on its port at all.
    void failWith(MakerServicesDouble::SupportFailure failure, bool listening)
    {
        quickTimeOutFor(failure);
        if (!listening) {
            setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"), closedPort());
        }
        maker.setSupportFailure(failure);
    }

    /// A short wait where the service never answers; an answer keeps the generous one, so a
    /// slow machine never turns it into a time-out.
    static void quickTimeOutFor(MakerServicesDouble::SupportFailure failure)
    {
        if (failure == MakerServicesDouble::SupportFailure::NoAnswer) {
            setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerTimeoutMs"), QStringLiteral("400"));
        }
    }

    /// Whether any message shown thanked for a sending ("Đã gửi xong...").
    static bool thanked(const ScriptedDialogs &dialogs)
    {
        const QStringList shown = dialogs.messages();
        return std::any_of(shown.cbegin(), shown.cend(), [](const QString &message) {
            return message.contains(QStringLiteral("\u00a7\u00b7 g\u00f6i xong"));
        });
    }

    static QString contact(const QString &name)
    {
        return GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("SendError"), name);
    }

    MakerServicesDouble maker;
};

/// Runs drive inside the window of that class when it opens modally.
template<typename Window>
void driveModal(ScriptedDialogs &dialogs, const std::function<void(Window *)> &drive)
{
    dialogs.expectModal(
        [drive](QWidget *window) {
            drive(qobject_cast<Window *>(window));
            return 0;
        },
        QString::fromLatin1(Window::staticMetaObject.className()));
}
