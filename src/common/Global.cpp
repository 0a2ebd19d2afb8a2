#include "Global.h"

#include "ConnectionPro.h"
#include "ErrorReport.h"
#include "TablePro.h"
#include "common/core/CommonHooks.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/MdiHost.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QThread>

namespace {

QString fileMissingText(const QString &path)
{
    return QStringLiteral("Kh\u00abng t\u00e5n t\u00b9i file !") + QStringLiteral("\r")
           + QDir::toNativeSeparators(path);
}

void openExisting(const QString &path)
{
    if (!QFile::exists(path) || !Dialogs::openDocument(path)) {
        Dialogs::messageBox(fileMissingText(path), MsgStyle::Information, CommonText::notice);
    }
}

} // namespace

void SetMouseWait()
{
    WaitCursor::set();
}

void SetMouseDefault()
{
    WaitCursor::restore();
}

void WaitSeconds(qint16 count)
{
    if (count <= 0) {
        return;
    }
    int ticks = 0;
    int second = -1;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (ticks == count) {
            return;
        }
        const std::function<int()> &clock = waitSecondsClock();
        const int now = clock ? clock() : QTime::currentTime().second();
        if (second < 0) {
            // The count starts from the clock's next change of second.
            second = now;
        } else if (now != second) {
            second = now;
            ++ticks;
        }
        if (!clock) {
            QThread::msleep(10);
        }
    }
}

std::function<int()> &waitSecondsClock()
{
    static std::function<int()> clock;
    return clock;
}

void ShowHelpTopic(QWidget *window, int keyCode, const QString &topicFile)
{
    Q_UNUSED(window)
    if (keyCode != 112) {
        return;
    }
    guarded(QStringLiteral("module:Global\\Sub:ShowHelpTopic()\\"), [&] {
        // A topic kept as its own page in the Helps folder opens directly; else the help file.
        const QString helps = AppPaths::folder(AppPaths::Folder::Helps);
        const QString topic = helps + QLatin1Char('/') + topicFile;
        if (!topicFile.isEmpty() && !topicFile.contains(QLatin1String("..")) && QFile::exists(topic)) {
            openExisting(topic);
            return;
        }
        QString helpFile = Global::state().gsHelpFile;
        if (helpFile.isEmpty()) {
            helpFile = helps + QStringLiteral("/SXXK.chm");
        }
        openExisting(helpFile);
    });
}

double checkNullNum(const QVariant &value)
{
    if (value.isNull()) {
        return 0;
    }
    bool ok = false;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        number = QLocale().toDouble(text, &ok);
        if (!ok) {
            number = text.toDouble(&ok);
        }
    } else {
        number = value.toDouble(&ok);
    }
    if (!ok) {
        ReportError(QStringLiteral("13"), QStringLiteral("PARV_SX"),
                    QStringLiteral("module:Global\\Function:checkNull()\\Type mismatch: ")
                        + value.toString());
        return 0;
    }
    return number;
}

bool IsValidYearDate(const DateInput *input)
{
    if (!input || input->isEmpty()) {
        return true;
    }
    const int year = input->date().year();
    return year >= 1900 && year <= 3000;
}

void CenterForm(QWidget *window)
{
    MdiHost::centre(window);
}

qint32 LanDieuChinh(qint32 toKhaiMDID)
{
    try {
        QSet<qint32> seen;
        qint32 key = toKhaiMDID;
        qint32 depth = 0;
        // Walks back along the amendments: each step adds 1 to what the earlier declaration gives
        // (1 for one that amends none, 0 for a missing one or one without a channel).
        for (;;) {
            if (seen.contains(key)) {
                throw Error(
                    ErrorNumber::InvalidArgument, QStringLiteral("Global"),
                    QStringLiteral("The amendments of declaration %1 refer to each other.").arg(toKhaiMDID));
            }
            seen.insert(key);
            RecordsetPtr rs = OpenRs(
                QStringLiteral("SELECT PreTOKhaiID, PLUONG FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
            if (!rs) {
                return 0;
            }
            if (rs->eof()) {
                return depth;
            }
            const QVariant previous = rs->value(0);
            const bool noChannel = rs->isNull(QStringLiteral("PLUONG"));
            CloseTable(rs);
            if (previous.isNull()) {
                return depth + 1;
            }
            if (noChannel) {
                return depth;
            }
            ++depth;
            key = previous.toInt();
        }
    } catch (...) {
        ReportCurrentError(QStringLiteral("module:Global\\Function:LanDieuChinh()\\"));
        return 0;
    }
}

void OpenFileShell(QWidget *window, const QString &path)
{
    Q_UNUSED(window)
    openExisting(path);
}

bool ToiUu_CSDL()
{
    try {
        SetMouseWait();
        std::unique_ptr<Command> command = CreateCommand(QStringLiteral("ReindexAll"), true);
        command->setCommandTimeout(0);
        command->execute();
        SetMouseDefault();
        Dialogs::messageBox(CommonText::done + QLatin1Char('!'), MsgStyle::Information, CommonText::notice);
        return true;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Sub:ToiUu_CSDL\\"));
        return false;
    }
}

void RestoreSystemEnviroiment()
{
    guarded(QStringLiteral("module:Global\\Sub:RestoreSystemEnviroiment()\\"), [&] {
        const QString env = QStringLiteral("Env");
        if (GetSettingApp(env, QStringLiteral("No_Env")) == QLatin1String("1")) {
            return;
        }
        if (GetSettingApp(env, QStringLiteral("isBackupEnv")) == QLatin1String("1")) {
            if (auto &restore = CommonHooks::restoreEnvironment()) {
                restore();
            }
            SaveSettingApp(env, QStringLiteral("isBackupEnv"), QString());
        }
    });
}

QString OnlineHelpUrl()
{
    // The maker's site is a setting of the installation; only the page is the program's.
    QString site
        = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("Support"), QStringLiteral("SupportSite"),
                         QStringLiteral("https://support.parv.invalid"));
    while (site.endsWith(QLatin1Char('/'))) {
        site.chop(1);
    }
    return site + QStringLiteral("/default.asp?id=3");
}

void ShowOnlineHelp()
{
    const QString url = OnlineHelpUrl();
    if (auto &browser = CommonHooks::showBrowser()) {
        browser(url);
    } else {
        Dialogs::openDocument(url);
    }
}

void ShowSendComment()
{
    if (auto &comment = CommonHooks::sendComment()) {
        comment();
    }
}
