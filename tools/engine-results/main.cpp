// engine-results: runs a settlement engine on a synthetic year's dossier and writes what the run
// left as canonical text, to compare two builds of an engine with diff.

#include "ClerkDialogs.h"
#include "EngineRunner.h"
#include "RunResults.h"
#include "SampleDatabase.h"
#include "common/core/ProgramConnections.h"
#include "database/DatabaseSetup.h"
#include "database/procedures/Procedures.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"
#include "settlement/engine/FirstEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <optional>

namespace {

const char *const kUsage
    = "Usage: engine-results [--engine 1|2] [--runs N] DATABASE OUT.txt\n"
      "\n"
      "Runs a settlement engine on the dossier of a year made by make-sample-data --settlement (its\n"
      "last dossier) and writes what the run left to OUT.txt as canonical text: every row the engine\n"
      "fills for the dossier, without the tables' generated keys, the declarations' settlement\n"
      "letters and the dossier's run states, the same text on SQLite and PostgreSQL (the rules are\n"
      "in tools/engine-results/RunResults.h). Compare the files of two builds with diff.\n"
      "\n"
      "  DATABASE    an SQLite database file, or a PostgreSQL connection text\n"
      "              \"host=... port=... dbname=... user=... [password=...]\" (the password may come\n"
      "              from PGPASSWORD instead)\n"
      "  --engine 1  the first engine: its chain of procedures as the dossier window runs it, from\n"
      "              the year before's stock, which is first copied to its running stock\n"
      "  --engine 2  the second engine (the default)\n"
      "  --runs N    runs N times (1 by default), deleting the run before each further one, and\n"
      "              checks that each further run leaves what the first left; the dump of one that\n"
      "              does not is written to OUT.txt.runN\n"
      "\n"
      "The run stays in the database: run the tool on a fresh year each time. It prints how long each\n"
      "run took. Exit status 0 when done, 1 for wrong arguments, 2 when the database cannot be used or a\n"
      "run or deletion fails, 3 when a further run left other results than the first.\n";

QString seconds(qint64 nanoseconds)
{
    return QString::number(nanoseconds / 1e9, 'f', 2) + QStringLiteral(" s");
}

struct Arguments
{
    int engine = 2;
    int runs = 1;
    QString database, out;
};

std::optional<Arguments> parse(QStringList args, QString *error)
{
    Arguments a;
    for (const auto &[option, value] : {std::pair{"--engine", &a.engine}, std::pair{"--runs", &a.runs}}) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        if (at < 0) {
            continue;
        }
        bool ok = false;
        *value = args.value(at + 1).toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("%1 needs a number.").arg(QLatin1String(option));
            return std::nullopt;
        }
        args.remove(at, 2);
    }
    if (a.engine != 1 && a.engine != 2) {
        *error = QStringLiteral("The engine is 1 or 2.");
        return std::nullopt;
    }
    if (a.runs < 1) {
        *error = QStringLiteral("The number of runs is 1 or more.");
        return std::nullopt;
    }
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--"))) {
        *error = QString::fromLatin1(kUsage);
        return std::nullopt;
    }
    a.database = args.at(0);
    a.out = args.at(1);
    return a;
}

} // namespace

int main(int argc, char *argv[])
{
    // The first engine's run goes through the dossier's operations, which may open windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList given = app.arguments().mid(1);
    if (given.contains(QLatin1String("--help"))) {
        out << kUsage;
        return 0;
    }
    QString error;
    const std::optional<Arguments> args = parse(given, &error);
    if (!args) {
        err << error << (error.endsWith(QLatin1Char('\n')) ? "" : "\n");
        return 1;
    }

    const std::optional<ConnectionSettings> settings = SampleDatabase::settings(args->database, &error);
    if (!settings) {
        err << error << '\n';
        return 1;
    }
    if (settings->kind == DatabaseKind::SQLite && !QFileInfo::exists(settings->file)) {
        err << "There is no database " << settings->file << ".\n";
        return 2;
    }
    // The program's folders and settings in a folder of their own: a run reads its settings there
    // (their defaults), never a user's.
    QTemporaryDir folder;
    AppPaths::setDataFolder(folder.path());
    Registry::setStorageFolder(folder.filePath(QStringLiteral("settings")));
    // Every question is answered as a clerk going on with the run would; what the boxes said
    // goes into the report of a failed run.
    ClerkDialogs::Scope dialogs;

    Connection connection;
    const DatabaseSetup::Result opened = DatabaseSetup::open(connection, *settings);
    if (opened.status != DatabaseSetup::Status::Current && opened.status != DatabaseSetup::Status::Upgraded) {
        err << opened.message << '\n' << SampleDatabase::errorsOf(connection) << '\n';
        return 2;
    }
    Procedures::registerAll();
    FirstEngine::installBodies();
    UseConnections(&connection, &connection);
    const int status = [&] {
        const auto failed = [&](const QString &what, const QString &text) {
            err << what << ": " << Tcvn3::toUnicode(text) << '\n';
            for (const QString &note : dialogs->messageTexts()) {
                err << "  " << Tcvn3::toUnicode(note) << '\n';
            }
            return 2;
        };
        const qint32 dossier = EngineRunner::lastDossier(connection);
        if (dossier == 0) {
            return failed(QStringLiteral("No dossier"),
                          QStringLiteral("the database holds no dossier (make-sample-data --settlement)."));
        }
        if (args->engine == 1 && !EngineRunner::carryStockToFirstEngine(connection, &error)) {
            return failed(QStringLiteral("Carrying the stock over"), error);
        }
        // As the benchmarks do after writing the year: plans from the statistics of what is there.
        if (connection.kind() == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            return failed(QStringLiteral("Analysing the database"), SampleDatabase::errorsOf(connection));
        }
        out << "Engine " << args->engine << " on dossier " << dossier << " of " << connection.displayName()
            << ":\n";
        out.flush();
        std::optional<RunResults> first;
        QElapsedTimer timer;
        for (int run = 1; run <= args->runs; ++run) {
            if (run > 1) {
                timer.start();
                const QString deleted = EngineRunner::deleteRun(connection, args->engine, dossier);
                if (!deleted.isEmpty()) {
                    return failed(QStringLiteral("Deleting run %1").arg(run - 1), deleted);
                }
                out << "  run " << run - 1 << " deleted in " << seconds(timer.nsecsElapsed()) << '\n';
            }
            timer.start();
            const QString text = EngineRunner::run(connection, args->engine, dossier);
            const qint64 ran = timer.nsecsElapsed();
            if (!text.isEmpty()) {
                return failed(QStringLiteral("Run %1").arg(run), text);
            }
            timer.start();
            std::optional<RunResults> results = RunResults::read(connection, args->engine, dossier, &error);
            if (!results) {
                return failed(QStringLiteral("Reading run %1").arg(run), error);
            }
            out << "  run " << run << " in " << seconds(ran) << ", " << results->rowCount()
                << " rows read in " << seconds(timer.nsecsElapsed()) << '\n';
            out.flush();
            if (!first) {
                if (!results->save(args->out, &error)) {
                    return failed(QStringLiteral("Writing the dump"), error);
                }
                for (const RunResults::Table &t : results->tables()) {
                    out << QStringLiteral("    %1 %2 rows\n").arg(t.name, -15).arg(t.rows.size(), 8);
                }
                out << "  written to " << args->out << " (" << QFileInfo(args->out).size() << " bytes)\n";
                first = std::move(results);
                continue;
            }
            const QString difference = RunResults::firstDifference(*first, *results);
            if (!difference.isEmpty()) {
                const QString again = args->out + QStringLiteral(".run") + QString::number(run);
                results->save(again, &error);
                err << "Run " << run << " left other results than run 1 (" << again << "):\n"
                    << Tcvn3::toUnicode(difference) << '\n';
                return 3;
            }
            out << "  run " << run << " left what run 1 left\n";
        }
        return 0;
    }();
    UseConnections(nullptr, nullptr);
    connection.close();
    return status;
}
