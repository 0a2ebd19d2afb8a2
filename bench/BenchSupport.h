#pragma once

// What several benchmarks share.

#include "common/ConnectionPro.h"
#include "common/Install.h"
#include "common/WorkProgress.h"
#include "common/core/GlobalState.h"
#include "database/DatabaseSetup.h"
#include "platform/core/LocalTime.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"
#include "program/ProgramWiring.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace BenchSupport {

/// PARV_BENCH_SCALE when set to a positive number, else 1.
inline double yearScale()
{
    bool ok = false;
    const double value = qEnvironmentVariable("PARV_BENCH_SCALE").toDouble(&ok);
    return ok && value > 0 ? value : 1.0;
}

/// The character tables: beside the program, else in the source tree.
inline void findCharacterTables()
{
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/TCVNVowels.txt"))) {
        Tcvn3::setTableFolder(
            QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../resources")));
    }
}

/// Widgets need an application; the other benchmarks of this program run without one.
inline void ensureApplication()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        return;
    }
    LocalTime::keepSystemZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "parv_bench";
    static char *argv[] = {name, nullptr};
    // Never destroyed: a static application would go after the database registry and its
    // clean-up would find the registry gone.
    new QApplication(argc, argv);
    findCharacterTables();
}

/// The main of a benchmark program with widgets: an offscreen application around the run,
/// `setUp` once the application stands, and `cleanUp` (windows, connections, databases) done while
/// the application still stands.
inline int runWithApplication(int argc, char **argv, const std::function<void()> &cleanUp,
                              const std::function<void()> &setUp = {})
{
    // As the programs do.
    LocalTime::keepSystemZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    findCharacterTables();
    if (setUp) {
        setUp();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cleanUp();
    return 0;
}

/// runWithApplication for a program of windows over one fixture: the windows wired as the
/// program wires them; the windows, the program's connection and the fixture go, in that order,
/// before the application.
template<class Fixture>
int runWindowsOver(int argc, char **argv, std::unique_ptr<Fixture> &fixture)
{
    return runWithApplication(
        argc, argv,
        [&fixture] {
            Forms::reset();
            UseConnections(nullptr, nullptr);
            fixture.reset();
        },
        [] { ProgramWiring::install(); });
}

/// Stops the benchmark program: what could not be set up, with the connection's first error.
[[noreturn]] inline void fail(const char *benchmark, const char *what, const Connection *connection = nullptr)
{
    const QString error = connection && !connection->errors().isEmpty()
                              ? connection->errors().first().description
                              : QString();
    std::fprintf(stderr, "%s benchmark: %s%s%s\n", benchmark, what, error.isEmpty() ? "" : ": ",
                 qPrintable(error));
    std::exit(1);
}

/// The server of PARV_TEST_PG, connected to its maintenance database; nullopt when not set.
inline std::optional<ConnectionSettings> postgresServer()
{
    const QString text = qEnvironmentVariable("PARV_TEST_PG").trimmed();
    std::optional<ConnectionSettings> s;
    if (!text.isEmpty()) {
        s = ConnectionSettings::fromConnectionText(text);
    }
    if (s) {
        s->database = QStringLiteral("postgres");
    }
    return s;
}

/// The database a benchmark made for itself: a SQLite file in `dir`, or on the server of
/// PARV_TEST_PG a database `name`_<pid> made afresh and dropped again with this object. The
/// program's data folder and settings go in `dir`. `settings()` is where to open it.
class MadeDatabase
{
public:
    MadeDatabase(const QTemporaryDir &dir, DatabaseKind kind, const char *name)
    {
        AppPaths::setDataFolder(dir.path());
        Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
        if (kind == DatabaseKind::SQLite) {
            m_settings.file = dir.filePath(QStringLiteral("%1.sqlite").arg(QLatin1String(name)));
            return;
        }
        m_server = postgresServer();
        if (!m_server) {
            fail(name, "PostgreSQL runs need PARV_TEST_PG");
        }
        m_made = QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
        m_settings = *m_server;
        m_settings.database = m_made;
        Connection admin;
        if (!admin.open(*m_server) || !admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_made)
            || !admin.execute(QStringLiteral("CREATE DATABASE ") + m_made)) {
            fail(name, "making the PostgreSQL database", &admin);
        }
    }
    ~MadeDatabase()
    {
        if (m_server) {
            Connection admin;
            if (admin.open(*m_server)) {
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_made);
            }
        }
    }
    MadeDatabase(const MadeDatabase &) = delete;
    MadeDatabase &operator=(const MadeDatabase &) = delete;

    const ConnectionSettings &settings() const { return m_settings; }

private:
    std::optional<ConnectionSettings> m_server;
    QString m_made;
    ConnectionSettings m_settings;
};

/// A fixture for each database kind, made at first use with its kind: on SQLite always, on
/// PostgreSQL when PARV_TEST_PG names a server (else none). Made into the program's own (`use()`)
/// each time it is handed out; reset before the application object goes.
template<class Fixture>
class PerKind
{
public:
    Fixture *get(DatabaseKind kind)
    {
        std::unique_ptr<Fixture> &slot = kind == DatabaseKind::SQLite ? m_sqlite : m_postgres;
        if (!slot && (kind == DatabaseKind::SQLite || postgresServer())) {
            slot = std::make_unique<Fixture>(kind);
        }
        if (slot) {
            slot->use();
        }
        return slot.get();
    }
    void reset()
    {
        m_sqlite.reset();
        m_postgres.reset();
    }

private:
    std::unique_ptr<Fixture> m_sqlite;
    std::unique_ptr<Fixture> m_postgres;
};

/// The one fixture of a benchmark program, made at first use; the program drops it (reset) before
/// the application object, which the database needs.
template<class Fixture>
Fixture &madeOnce(std::unique_ptr<Fixture> &slot)
{
    if (!slot) {
        slot = std::make_unique<Fixture>();
    }
    return *slot;
}

/// Every message is answered at once, as a clerk pressing OK; nothing opens.
class OkDialogs : public DialogService
{
public:
    int messageBox(const QString &, int, const QString &) override { return MsgResult::Ok; }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    int showModal(QWidget *) override { return 0; }
    bool openDocument(const QString &) override { return false; }
    bool choosePrinter(QPrinter *) override { return false; }
};

/// Every finished workbook counts as opened; nothing is shown.
class CountingDialogs : public OkDialogs
{
public:
    bool openDocument(const QString &) override
    {
        ++opened;
        return true;
    }
    int opened = 0;
};

/// A new program database (SQLite file `fileName`) in `dir`, with the program's data folder and
/// settings there too. True when it was created.
inline bool createProgramDatabase(const QTemporaryDir &dir, Connection &connection, const QString &fileName)
{
    AppPaths::setDataFolder(dir.path());
    Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
    ConnectionSettings settings;
    settings.kind = DatabaseKind::SQLite;
    settings.file = dir.filePath(fileName);
    return DatabaseSetup::open(connection, settings).status == DatabaseSetup::Status::Created;
}

/// The program database of a benchmark on one enterprise and office: made in `dir` (the program
/// stops when it cannot be), used as the program's connection, with the common services wired and
/// every message answered OK.
inline void openEnterpriseDatabase(const QTemporaryDir &dir, Connection &connection, const char *benchmark,
                                   const QString &enterprise = QStringLiteral("0100100100"),
                                   const QString &office = QStringLiteral("C34C"))
{
    ensureApplication();
    if (!createProgramDatabase(dir, connection, QStringLiteral("bench.db"))) {
        fail(benchmark, "the database could not be made");
    }
    UseConnections(&connection, &connection);
    Dialogs::install(std::make_unique<OkDialogs>());
    installCommon();
    Global::state().Key_MADNCurr = enterprise;
    Global::state().MaHQ = office;
}

/// The program database of a report benchmark: made in `dir` as `fileName` with the generated
/// templates `templates` in its template folder (the program stops when either fails), used as the
/// program's connection for `enterprise` at `office`, with the common services wired. Answers the
/// dialogs, which count the reports.
inline CountingDialogs *openReportDatabase(const QTemporaryDir &dir, Connection &connection,
                                           const QString &fileName, const char *benchmark,
                                           std::initializer_list<const char *> templates,
                                           const QString &enterprise, const QString &office)
{
    ensureApplication();
    if (!createProgramDatabase(dir, connection, fileName)) {
        fail(benchmark, "no database");
    }
    const QDir generated(QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/templates"));
    const QDir folder(AppPaths::folder(AppPaths::Folder::Template));
    QDir().mkpath(folder.path());
    for (const char *name : templates) {
        if (!QFile::copy(generated.filePath(QLatin1String(name)), folder.filePath(QLatin1String(name)))) {
            fail(benchmark, "no generated template");
        }
    }
    UseConnections(&connection, &connection);
    Global::state().Key_MADNCurr = enterprise;
    Global::state().Key_TenDNCurr = QStringLiteral("C\u00abng ty May M\u00c9u");
    Global::state().MaHQ = office;
    auto service = std::make_unique<CountingDialogs>();
    CountingDialogs *counting = service.get();
    Dialogs::install(std::move(service));
    // A finished workbook reaches the dialogs as the program hands it over.
    installCommon();
    return counting;
}

/// A benchmark's program database on one enterprise and office (see openEnterpriseDatabase).
struct EnterpriseDatabase
{
    QTemporaryDir dir;
    Connection connection;

    explicit EnterpriseDatabase(const char *benchmark) { openEnterpriseDatabase(dir, connection, benchmark); }
};

/// What a clerk waits for once he asks for long work: the time until its progress window shows
/// (with its own delay), or until the work is through when it shows none by then.
class ProgressShownClock
{
public:
    ProgressShownClock()
    {
        WorkProgress::shownHook() = [this](QProgressDialog *) {
            if (m_shownAt < 0) {
                m_shownAt = m_clock.nsecsElapsed();
            }
        };
    }
    ~ProgressShownClock() { WorkProgress::shownHook() = {}; }
    ProgressShownClock(const ProgressShownClock &) = delete;
    ProgressShownClock &operator=(const ProgressShownClock &) = delete;

    void start()
    {
        m_shownAt = -1;
        m_clock.start();
    }
    /// The work is through: its iteration's time is set to the wait, and `wholeMs` is the work's.
    void stop(benchmark::State &state, double *wholeMs) const
    {
        const qint64 whole = m_clock.nsecsElapsed();
        state.SetIterationTime(double(m_shownAt < 0 ? whole : m_shownAt) / 1e9);
        *wholeMs = double(whole) / 1e6;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_shownAt = -1;
};

} // namespace BenchSupport
