// The start of the program up to its log-on window, and one log-on attempt with the password
// digests as the program stores them, on the embedded database, offscreen.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"
#include "shell/UserPassword.h"
#include "shell/frmLogon.h"
#include "shell/mdMain.h"
#include "shell/mdShell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// A machine that has started once: its settings, its embedded database with the administrator.
struct Installation
{
    QTemporaryDir dir;

    Installation()
    {
        use();
        Registry::write(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"), QStringLiteral("HaiQuan"),
                        QStringLiteral("MaHQ"), QStringLiteral("01B1"));
        Registry::write(Registry::Hive::CurrentUser, QStringLiteral("PARV_SX"), QStringLiteral("Login"),
                        QStringLiteral("gsUserName"), QStringLiteral("root"));
        ConnectionSettings settings;
        settings.kind = DatabaseKind::SQLite;
        settings.file = AppPaths::databaseFile(QStringLiteral("SXXK"));
        Connection connection;
        const bool made
            = DatabaseSetup::open(connection, settings).status == DatabaseSetup::Status::Created
              && connection.execute(
                  QStringLiteral("INSERT INTO SYSAPPUSER (UserName, Leve, PassWord, FullName, Isactive) "
                                 "VALUES ('root', 'C0', ?, 'root', 1)"),
                  {UserPassword::hashPassword(QStringLiteral("pw"))});
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "start-up benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
    }
    // Other benchmarks of the program point the folders elsewhere.
    void use()
    {
        AppPaths::setDataFolder(dir.filePath(QStringLiteral("data")));
        Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
    }
};

// Answers the start-up's dialogs: the log-on window is shown, painted and left, which ends the
// part of the start that is measured.
class LogonWindowReached : public DialogService
{
public:
    bool reached = false;

    int messageBox(const QString &, int, const QString &) override { return MsgResult::Ok; }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    bool openDocument(const QString &) override { return false; }
    bool choosePrinter(QPrinter *) override { return false; }
    int showModal(QWidget *window) override
    {
        if (window && window->objectName() == QLatin1String("frmLogon")) {
            window->show();
            benchmark::DoNotOptimize(window->grab());
            reached = true;
            window->close();
        }
        return 0;
    }
};

Installation &installation()
{
    static Installation machine;
    machine.use();
    return machine;
}

void freshProgram()
{
    Forms::reset();
    UseConnections(nullptr, nullptr);
    Global::reset();
    mdShell::setProgramEnding(false);
}

void BM_StartToLogonWindow(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    installation();
    auto *dialogs = new LogonWindowReached;
    auto previous = Dialogs::install(std::unique_ptr<DialogService>(dialogs));
    for (auto _ : state) {
        state.PauseTiming();
        freshProgram();
        dialogs->reached = false;
        state.ResumeTiming();
        mdMain::Main();
        QElapsedTimer waited;
        waited.start();
        while (!dialogs->reached && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        state.PauseTiming();
        if (!dialogs->reached) {
            state.SkipWithError("the log-on window was not shown");
        }
        state.ResumeTiming();
    }
    freshProgram();
    Dialogs::install(std::move(previous));
}
BENCHMARK(BM_StartToLogonWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// One right password at the log-on window, the digest stored with the program's own strength.
void BM_LogOnAttempt(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    installation();
    auto previous = Dialogs::install(std::make_unique<LogonWindowReached>());
    freshProgram();
    mdMain::LoadSettings();
    frmLogon *logon = Forms::instance<frmLogon>();
    for (auto _ : state) {
        VnText::setText(logon->txtUserName(), QStringLiteral("root"));
        VnText::setText(logon->txtPassWord(), QStringLiteral("pw"));
        logon->cmdChapNhan()->click();
        state.PauseTiming();
        if (!logon->objForm->LogonSucceeded) {
            state.SkipWithError("the log-on failed");
        }
        state.ResumeTiming();
    }
    freshProgram();
    Dialogs::install(std::move(previous));
}
BENCHMARK(BM_LogOnAttempt)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
