#pragma once

// The synthetic year (its settlement dossier) run by the first engine, or the second, for the
// benches of what reads that engine's results. Links parv_sampledata and parv_engineresults.

#include "BenchSupport.h"
#include "EngineRunner.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/Install.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "settlement/engine/DossierKey.h"
#include "settlement/engine/FirstEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace BenchSupport {

struct FirstEngineYearOptions
{
    const char *program; // names the database made for the run
    const char *bench;   // names the bench in failures
    double scale = 1.0;
    bool analyse = false;    // ANALYZE on PostgreSQL before the run
    QStringList templates{}; // generated templates the bench writes into
    int engine = 1;          // the engine that runs the dossier
};

/// The year written into a database of its own, its last dossier run by the engine (the first from
/// the year before's stock), logged on as its enterprise at its office.
struct FirstEngineYear
{
    QTemporaryDir dir;
    MadeDatabase made;
    Connection connection;
    qint32 batch = 0;

    /// The run dossier, of the year's enterprise and office, named as the log-on names them.
    DossierKey dossier() const
    {
        const GlobalState &g = Global::state();
        return {.enterprise = SampleYear::enterpriseCode(),
                .office = SampleYear::officeCode(),
                .number = batch,
                .enterpriseName = g.Key_TenDNCurr,
                .enterpriseAddress = g.DiaChiDNGCCurr,
                .officeName = g.TenHQ};
    }

    FirstEngineYear(DatabaseKind kind, const FirstEngineYearOptions &o)
        : made(dir, kind, o.program)
    {
        QString error;
        if (!openYear(connection, made.settings(), SampleSettings{.scale = o.scale, .settlement = true},
                      &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(o.bench, "writing the year", &connection);
        }
        if (o.analyse && kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            fail(o.bench, "analysing the year", &connection);
        }
        const qint32 dossier = EngineRunner::lastDossier(connection);
        if (o.engine == 1 && !EngineRunner::carryStockToFirstEngine(connection, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(o.bench, "carrying the stock to the first engine", &connection);
        }
        use();
        const QString text = EngineRunner::run(connection, o.engine, dossier);
        if (!text.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            fail(o.bench, "running the engine", &connection);
        }
        batch = connection
                    .scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                            {dossier})
                    .toInt();
        if (!o.templates.isEmpty()) {
            const QDir generated(QCoreApplication::applicationDirPath()
                                 + QStringLiteral("/../resources/templates"));
            const QDir folder(AppPaths::folder(AppPaths::Folder::Template));
            QDir().mkpath(folder.path());
            QDir().mkpath(AppPaths::folder(AppPaths::Folder::Tempts));
            for (const QString &name : o.templates) {
                if (!folder.exists(name) && !QFile::copy(generated.filePath(name), folder.filePath(name))) {
                    fail(o.bench, "copying the generated templates", &connection);
                }
            }
        }
    }
    ~FirstEngineYear() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
};

/// The main of a report bench over these years: its dialogs counted, the procedures and the first
/// engine's bodies in place, the program's common hooks installed; the program's connection, then
/// the years, go before the application.
template<class Years>
int runReportBench(int argc, char **argv, Years &years)
{
    Dialogs::install(std::make_unique<CountingDialogs>());
    Procedures::registerAll();
    FirstEngine::installBodies();
    return runWithApplication(
        argc, argv,
        [&years] {
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] { installCommon(); });
}

} // namespace BenchSupport
