#include "UpdaterProgram.h"

#include "UpdaterIcon.h"
#include "common/update/CheckProcess.h"
#include "frmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/settings/ErrorLog.h"
#include "updater/core/ErrorProg.h"
#include "updater/core/Mouse.h"
#include "updater/core/TickClock.h"
#include "updater/core/constants.h"

#include <QApplication>
#include <QString>

namespace UpdaterProgram {

QString imageName()
{
#ifdef Q_OS_WIN
    return UpdaterText::programName + QStringLiteral(".exe");
#else
    return UpdaterText::programName;
#endif
}

std::unique_ptr<frmMain> start(Updater::TickClock &clock, const StartOptions &options)
{
    Updater::setPointerSteps([] { WaitCursor::set(); }, [] { WaitCursor::restore(); });
    Updater::installLog();
    ErrorLog::setMessageBox([](const QString &text) { Dialogs::messageBox(text); });
    // The window is never shown: closing the windows the menu opens must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(Updater::programIcon());
    auto window = std::make_unique<frmMain>(clock);
    const std::function<bool()> anotherCopyRuns = options.anotherCopyRuns ? options.anotherCopyRuns : [] {
        return CheckProcess::IsProcessRunningMoreThanOnce(imageName());
    };
    if (!window->Form_Load(anotherCopyRuns)) {
        return nullptr;
    }
    return window;
}

int run()
{
    Updater::TimerTickClock clock;
    std::unique_ptr<frmMain> window;
    try {
        window = start(clock);
    } catch (...) {
        // Nobody watches the updater: what stops it at start is in its log.
        Updater::ReportCurrentError(QStringLiteral("Module:UpdaterProgram\\Function:run()\\"));
        return 1;
    }
    if (!window) {
        return 0;
    }
    QObject::connect(window.get(), &frmMain::exitRequested, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return QApplication::exec();
}

} // namespace UpdaterProgram
