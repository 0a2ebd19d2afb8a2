// report-set: writes every settlement report of a database's run dossier into a folder, as a
// clerk writes them from the dossier window, to look at or compare.

#include "ClerkDialogs.h"
#include "EngineRunner.h"
#include "ReportSet.h"
#include "SampleDatabase.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/DatabaseSetup.h"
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
#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <optional>

namespace {

const char *const kUsage
    = "Usage: report-set [--engine 1|2] DATABASE FOLDER\n"
      "\n"
      "Writes every settlement report of the dossier of a year made by make-sample-data --settlement\n"
      "(its last dossier) into FOLDER, as a clerk writes them from the dossier window: each report\n"
      "button of the engine's report tabs, each report of the extended windows they open (named\n"
      "OPENER.BUTTON), a paged report whole, a report by raw-material groups from the first group to\n"
      "the last, the reports whose box beside them chooses another layout once more with it ticked\n"
      "(BUTTON+BOX), and the first engine's run prints BC01-BC15 as PDF. Each goes to\n"
      "FOLDER/<control>.xlsx (or .pdf); a line per report tells the file and the seconds it took, or\n"
      "what stopped it.\n"
      "\n"
      "  DATABASE    an SQLite database file, or a PostgreSQL connection text\n"
      "              \"host=... port=... dbname=... user=... [password=...]\"\n"
      "  --engine 1  the first engine's reports\n"
      "  --engine 2  the second engine's reports (the default)\n"
      "\n"
      "When the engine has not run the dossier yet the tool runs it first, as engine-results does (the\n"
      "run then stays in the database). Every question is answered as a clerk going on would. Exit\n"
      "status 0 when every report was written, 1 for wrong arguments, 2 when the database cannot be\n"
      "used or the run fails, 3 when some report wrote nothing.\n";

struct Arguments
{
    int engine = 2;
    QString database, folder;
};

std::optional<Arguments> parse(QStringList args, QString *error)
{
    Arguments a;
    const qsizetype at = args.indexOf(QStringLiteral("--engine"));
    if (at >= 0) {
        a.engine = args.value(at + 1).toInt();
        args.remove(at, 2);
        if (a.engine != 1 && a.engine != 2) {
            *error = QStringLiteral("The engine is 1 or 2.");
            return std::nullopt;
        }
    }
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--"))) {
        *error = QString::fromLatin1(kUsage);
        return std::nullopt;
    }
    a.database = args.at(0);
    a.folder = args.at(1);
    return a;
}

// The templates built beside the tool, where the program looks for them.
void copyTemplates()
{
    const QDir built(QCoreApplication::applicationDirPath() + QStringLiteral("/Template"));
    const QDir templates(AppPaths::folder(AppPaths::Folder::Template));
    for (const QString &name : built.entryList(QDir::Files)) {
        QFile::copy(built.filePath(name), templates.filePath(name));
    }
}

// Logged on as the dossier's enterprise at its office, with their names for the headings.
bool logOn(Connection &connection, qint32 dossier)
{
    std::optional<QSqlQuery> q = connection.select(
        QStringLiteral(
            "SELECT d.MA_DV, d.MA_HQ, (SELECT MIN(v.TEN_DV) FROM SDONVI v WHERE v.MA_DV = d.MA_DV), "
            "(SELECT MIN(h.TEN_HQ) FROM SHAIQUAN h WHERE h.MA_HQ = d.MA_HQ) "
            "FROM DLANTHANHLY d WHERE d._DLanThanhLyID = ?"),
        {dossier});
    if (!q || !q->next()) {
        return false;
    }
    GlobalState &g = Global::state();
    g.Key_MADNCurr = q->value(0).toString().trimmed();
    g.MaHQ = q->value(1).toString().trimmed();
    g.Key_TenDNCurr = q->value(2).toString();
    g.TenHQ = q->value(3).toString();
    return true;
}

// The engine's state of the dossier: 0 before its run.
int runState(Connection &connection, int engine, qint32 dossier)
{
    return connection
        .scalar(engine == 1 ? QStringLiteral("SELECT COALESCE(TRANG_THAI, 0) FROM DLANTHANHLY "
                                             "WHERE _DLanThanhLyID = ?")
                            : QStringLiteral("SELECT COALESCE(TRANG_THAI_V2, 0) FROM DLANTHANHLY "
                                             "WHERE _DLanThanhLyID = ?"),
                {dossier})
        .toInt();
}

QString oneLine(const QString &tcvn3)
{
    return Tcvn3::toUnicode(tcvn3).simplified();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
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
    if (!QDir().mkpath(args->folder)) {
        err << "The folder " << args->folder << " cannot be made.\n";
        return 2;
    }
    const QString folder = QFileInfo(args->folder).absoluteFilePath();

    // The program's folders and settings in a folder of their own, never a user's.
    QTemporaryDir data;
    AppPaths::setDataFolder(data.path());
    Registry::setStorageFolder(data.filePath(QStringLiteral("settings")));
    copyTemplates();
    ClerkDialogs::Scope dialogs;
    ProgramWiring::install();

    Connection connection;
    const DatabaseSetup::Result opened = DatabaseSetup::open(connection, *settings);
    if (opened.status != DatabaseSetup::Status::Current && opened.status != DatabaseSetup::Status::Upgraded) {
        err << opened.message << '\n' << SampleDatabase::errorsOf(connection) << '\n';
        return 2;
    }
    UseConnections(&connection, &connection);
    const int status = [&] {
        const auto failed = [&](const QString &what, const QString &text) {
            err << what << ": " << Tcvn3::toUnicode(text) << '\n';
            for (const QString &message : dialogs->messageTexts()) {
                err << "  " << Tcvn3::toUnicode(message) << '\n';
            }
            return 2;
        };
        const qint32 dossier = EngineRunner::lastDossier(connection);
        if (dossier == 0) {
            return failed(QStringLiteral("No dossier"),
                          QStringLiteral("the database holds no dossier (make-sample-data --settlement)."));
        }
        if (runState(connection, args->engine, dossier) == 0) {
            out << "Engine " << args->engine << " has not run dossier " << dossier << "; running it.\n";
            out.flush();
            if (args->engine == 1 && !EngineRunner::carryStockToFirstEngine(connection, &error)) {
                return failed(QStringLiteral("Carrying the stock over"), error);
            }
            QElapsedTimer timer;
            timer.start();
            const QString text = EngineRunner::run(connection, args->engine, dossier);
            if (!text.isEmpty()) {
                return failed(QStringLiteral("The run"), text);
            }
            out << "  run in " << QString::number(timer.nsecsElapsed() / 1e9, 'f', 2) << " s\n";
        }
        if (!logOn(connection, dossier)) {
            return failed(QStringLiteral("Logging on"), QStringLiteral("the dossier cannot be read."));
        }
        out << "Reports of engine " << args->engine << " on dossier " << dossier << " of "
            << connection.displayName() << " into " << folder << ":\n";
        out.flush();
        int missing = 0;
        const auto line = [&](const ReportSet::Written &w) {
            QStringList files;
            for (const QString &file : w.files) {
                files << QFileInfo(file).fileName();
            }
            out << QStringLiteral("  %1 ").arg(w.control, -36);
            if (!w.window.isEmpty()) {
                out << "(window " << w.window << ")";
            } else if (!files.isEmpty()) {
                out << QStringLiteral("%1 %2 s")
                           .arg(files.join(QLatin1Char(' ')), -44)
                           .arg(w.seconds, 7, 'f', 2);
            }
            if (!w.failure.isEmpty()) {
                ++missing;
                out << QStringLiteral("%1 s  ").arg(w.seconds, 7, 'f', 2) << oneLine(w.failure);
            } else if (!w.messages.isEmpty()) {
                out << "  told: " << oneLine(w.messages.join(QStringLiteral(" / ")));
            }
            out << '\n';
            out.flush();
        };
        const QList<ReportSet::Written> written
            = ReportSet::writeAll(args->engine, dossier, folder, dialogs.dialogs(), line);
        out << written.size() << " reports, " << missing << " without a file.\n";
        return missing == 0 ? 0 : 3;
    }();
    Forms::reset();
    UseConnections(nullptr, nullptr);
    connection.close();
    return status;
}
