// make-sample-data: fills a database with a synthetic year of one enterprise.

#include "SampleDatabase.h"
#include "SampleDossiers.h"
#include "SampleOpeningStock.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "database/DatabaseSetup.h"
#include "platform/settings/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <optional>

namespace {

const char *const kUsage
    = "Usage: make-sample-data [--settlement [--dossiers N]] [--program-folder FOLDER [--customs-host "
      "HOST]]\n"
      "                        [--opening-stock FOLDER] [--no-amendments] [--undeclared]\n"
      "                        [--first-engine]\n"
      "                        DATABASE SEED [SCALE]\n"
      "\n"
      "Fills a new database with a synthetic year of one enterprise: raw materials, products and\n"
      "their norms, import and export declarations with their goods lines, some with a bill of\n"
      "lading of 1 to 30 containers; registered declarations with their inspected and taxed lines\n"
      "and adjustment set 0; amended versions of some registered declarations. One seed always\n"
      "gives the same year.\n"
      "\n"
      "  DATABASE  an SQLite database file (created when missing), or a PostgreSQL connection text\n"
      "            \"host=... port=... dbname=... user=... [password=...]\"; the database must exist,\n"
      "            and the password may come from PGPASSWORD instead\n"
      "  SEED      a whole number from 0 to 4294967295\n"
      "  SCALE     size of the year, a number above 0; 1 (the default) is about 2,000 import and\n"
      "            5,000 export declarations with 100,000 goods lines\n"
      "  --settlement  adds stock carried over from the year before, business imports, re-exports\n"
      "            and exports for processing, a revised norm, and dossier 1 holding the year's\n"
      "            declarations in BK01/BK02 with rows in BK03-BK09, ready for a settlement run\n"
      "  --undeclared  with --settlement: leaves the dossier's schedules undeclared, as before the\n"
      "            clerk declares them (else they are declared, with their receipt numbers)\n"
      "  --first-engine  with --settlement: the enterprise settles with the first engine (no version\n"
      "            row; the carried-over stock in the first engine's table as well)\n"
      "  --dossiers  with --settlement: the year's settlement in N dossiers, the exports by date\n"
      "            (see SampleDossiers::split)\n"
      "  --program-folder  also writes the machine settings of PARV_SX in that folder (the program's\n"
      "            data folder) so that the program starts as this year's enterprise at its office\n"
      "  --customs-host  with --program-folder: the customs host sending goes to (\"127.0.0.1:8701\")\n"
      "  --opening-stock  also writes NPLTon_mau1.xlsx and NPLTon_mau2.xlsx in that folder: the\n"
      "            year's raw materials held before its first settlement, as the opening-stock\n"
      "            window imports them (layouts 1 and 2, about 200 goods lines each)\n"
      "  --no-amendments  leaves out the amended declarations, so the year's lists of declarations\n"
      "            are those the tests' small years have\n";

// Takes "--name VALUE" out of the arguments; false when the name is there without a value.
bool takeOption(QStringList &args, const QString &name, QString &value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0) {
        return true;
    }
    if (at + 1 >= args.size()) {
        return false;
    }
    value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

// The registered enterprise, its office and the customs host, as the program's settings keep them.
bool writeProgramSettings(const QString &folder, const QString &customsHost, QString *error)
{
    Registry::setStorageFolder(folder);
    const QString app = QStringLiteral("PARV_SX");
    const struct
    {
        const char *section;
        const char *name;
        QString value;
    } values[] = {
        {"UserInfo", "Key_MADN", SampleYear::enterpriseCode()},
        {"UserInfo", "Key_TenDN", SampleYear::enterpriseName()},
        {"UserInfo", "DiaChiDNGC", SampleYear::enterpriseAddress()},
        {"HaiQuan", "MaHQ", SampleYear::officeCode()},
        {"HaiQuan", "TenHQ", SampleYear::officeName()},
        {"DialUp", "IPServer", customsHost},
    };
    for (const auto &v : values) {
        if (v.value.isEmpty()) {
            continue;
        }
        if (!Registry::write(Registry::Hive::LocalMachine, app, QString::fromLatin1(v.section),
                             QString::fromLatin1(v.name), v.value)) {
            *error = Registry::lastError();
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    SampleSettings settings;
    settings.settlement = args.removeAll(QStringLiteral("--settlement")) > 0;
    settings.amendments = args.removeAll(QStringLiteral("--no-amendments")) == 0;
    settings.declaredSchedules = args.removeAll(QStringLiteral("--undeclared")) == 0;
    settings.engine = args.removeAll(QStringLiteral("--first-engine")) > 0 ? 1 : 2;
    if ((!settings.declaredSchedules || settings.engine == 1) && !settings.settlement) {
        err << kUsage;
        return 1;
    }
    QString programFolder;
    QString customsHost;
    QString openingStockFolder;
    QString dossiers;
    if (!takeOption(args, QStringLiteral("--dossiers"), dossiers)
        || (!dossiers.isEmpty() && (!settings.settlement || dossiers.toInt() < 1))) {
        err << kUsage;
        return 1;
    }
    if (!takeOption(args, QStringLiteral("--program-folder"), programFolder)
        || !takeOption(args, QStringLiteral("--customs-host"), customsHost)
        || !takeOption(args, QStringLiteral("--opening-stock"), openingStockFolder)
        || (!customsHost.isEmpty() && programFolder.isEmpty())) {
        err << kUsage;
        return 1;
    }
    if (args.size() < 2 || args.size() > 3 || args.contains(QLatin1String("--help"))) {
        err << kUsage;
        return args.contains(QLatin1String("--help")) ? 0 : 1;
    }

    bool ok = false;
    settings.seed = args.at(1).toUInt(&ok);
    if (!ok) {
        err << "The seed must be a whole number from 0 to 4294967295.\n";
        return 1;
    }
    if (args.size() == 3) {
        settings.scale = args.at(2).toDouble(&ok);
        if (!ok || !(settings.scale > 0) || !std::isfinite(settings.scale)) {
            err << "The scale must be a number above 0.\n";
            return 1;
        }
    }

    QString error;
    const std::optional<ConnectionSettings> connectionSettings = SampleDatabase::settings(args.at(0), &error);
    if (!connectionSettings) {
        err << error << '\n';
        return 1;
    }

    Connection connection;
    const DatabaseSetup::Result opened = DatabaseSetup::open(connection, *connectionSettings);
    switch (opened.status) {
    case DatabaseSetup::Status::Created:
    case DatabaseSetup::Status::Current:
    case DatabaseSetup::Status::Upgraded:
        break;
    default:
        err << opened.message << '\n' << SampleDatabase::errorsOf(connection) << '\n';
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    const SampleYear year(settings);
    const qint64 generated = timer.elapsed();
    if (!SampleWriter::write(connection, year, &error)) {
        err << error << '\n';
        return 2;
    }
    if (!dossiers.isEmpty() && !SampleDossiers::split(connection, dossiers.toInt(), &error)) {
        err << error << '\n';
        return 2;
    }
    const qint64 written = timer.elapsed();

    const std::optional<QList<SampleWriter::TableSummary>> summary
        = SampleWriter::summary(connection, &error);
    if (!summary) {
        err << error << '\n';
        return 2;
    }
    out << "Sample year " << SampleYear::kYear << " of enterprise " << SampleYear::enterpriseCode()
        << " at office " << SampleYear::officeCode() << " (seed " << settings.seed << ", scale "
        << settings.scale << ") in " << connection.displayName() << ":\n";
    for (const SampleWriter::TableSummary &t : *summary) {
        out << QStringLiteral("  %1 %2 rows  %3\n").arg(t.table, -12).arg(t.rows, 7).arg(t.checksum);
    }
    out << QStringLiteral("Built in %1 s, written in %2 s.\n")
               .arg(generated / 1000.0, 0, 'f', 2)
               .arg((written - generated) / 1000.0, 0, 'f', 2);
    if (!openingStockFolder.isEmpty()) {
        const auto unitName = [&connection](const QString &code) {
            std::optional<QSqlQuery> query
                = connection.select(QStringLiteral("SELECT Ten_DVT FROM SDVT WHERE Ma_DVT = ?"), {code});
            return query && query->next() ? query->value(0).toString() : code;
        };
        QDir().mkpath(openingStockFolder);
        for (const int layout : {1, 2}) {
            const QString path
                = QDir(openingStockFolder).filePath(QStringLiteral("NPLTon_mau%1.xlsx").arg(layout));
            if (!SampleOpeningStock::save(SampleOpeningStock::fromYear(year, layout, 200, unitName), path,
                                          &error)) {
                err << "The opening-stock workbook " << path << " cannot be written: " << error << '\n';
                return 2;
            }
            out << "Opening-stock workbook of layout " << layout << " written in " << path << ".\n";
        }
    }
    if (!programFolder.isEmpty()) {
        if (!writeProgramSettings(programFolder, customsHost, &error)) {
            err << "The program's settings cannot be written in " << programFolder << ": " << error << '\n';
            return 2;
        }
        out << "Settings of PARV_SX written in " << programFolder << ".\n";
    }
    return 0;
}
