#pragma once

// A synthetic year after a settlement run, for test programs that link parv_engineresults and
// parv_sampledata: the run made once for all test programs of the build, as each test made it.

#include "EngineRunner.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "common/core/ProgramConnections.h"

namespace RunDossier {

/// How the run is started: as EngineRunner::run does, or through the dossier window's run
/// operation (EngineRunner::runThroughWindow).
enum class Way { Run, ThroughWindow };

/// A test database with the schema and that year, its last dossier run by `engine` (the first
/// engine from the carried-over stock). A run that fails fails every test that asks for it, with
/// the engine's answer.
inline TestDatabase::Template database(const SampleSettings &year, int engine, Way way = Way::Run)
{
    const TestDatabase::Template written = SmallYear::database(year);
    const QString name = written.name + QStringLiteral(" run by engine %1").arg(engine)
                         + (way == Way::ThroughWindow ? QStringLiteral(" through the window") : QString());
    return {name,
            [written, engine, way](Connection &connection, QString *error) {
                if (!written.fill(connection, error)) {
                    return false;
                }
                // In a sandbox of its own, logged on to the year, as the tests ran it.
                Sandbox box;
                UseConnections(&connection, &connection);
                ScriptedDialogs dialogs;
                SmallYear::logOn();
                const qint32 dossier = EngineRunner::lastDossier(connection);
                if (dossier <= 0) {
                    *error = QStringLiteral("the year has no dossier");
                    return false;
                }
                if (engine == 1 && !EngineRunner::carryStockToFirstEngine(connection, error)) {
                    return false;
                }
                *error = way == Way::ThroughWindow
                             ? EngineRunner::runThroughWindow(connection, engine, dossier)
                             : EngineRunner::run(connection, engine, dossier);
                if (!error->isEmpty()) {
                    *error = QStringLiteral("engine %1 failed: %2").arg(engine).arg(*error);
                    return false;
                }
                return true;
            },
            name};
}

/// The batch number (LAN_TL) of the year's run dossier (EngineRunner::lastDossier); 0 when there
/// is none.
inline int batch(Connection &connection)
{
    return connection
        .scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                {EngineRunner::lastDossier(connection)})
        .toInt();
}

} // namespace RunDossier
