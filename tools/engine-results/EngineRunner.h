#pragma once

#include <QString>

class Connection;

/// Runs a settlement engine on a dossier of a synthetic year without a window, as the dossier
/// window runs it with every option unticked, and deletes the run again. The engines work on the
/// program's connection (UseConnections), which must be the connection given; texts they answer
/// are TCVN3.
namespace EngineRunner {

/// The dossier a year of make-sample-data --settlement holds: its last DLANTHANHLY row
/// (_DLanThanhLyID); 0 when there is none.
qint32 lastDossier(Connection &connection);

/// The year before's stock, which the year holds as the second engine's carried-over lines
/// (ENPLNHAP, IS_CHUYEN_TON = 1), copied into the first engine's running stock (DNPLNHAP), so
/// that both engines start the dossier from it. Leaves a running stock that holds carried-over
/// lines already as it is. False with the reason in `error`.
bool carryStockToFirstEngine(Connection &connection, QString *error);

/// Runs engine 1 (the chain of procedures, through the dossier's run operation) or engine 2
/// (ThanhLyE::E_Chay_TL) on the dossier, logged on as its enterprise at its office. The empty
/// text when it ran, else why not.
QString run(Connection &connection, int engine, qint32 dossierKey);

/// The same through the dossier window's run operation for either engine: the pre-run checks and
/// the price alignment first, which engine 2's run alone (run()) leaves out.
QString runThroughWindow(Connection &connection, int engine, qint32 dossierKey);

/// The year's dossier (lastDossier) run by engine 1 from the carried-over stock: its batch number
/// (LAN_TL); 0 with the reason in `error`.
int firstEngineBatch(Connection &connection, QString *error);

/// Takes the engine's run of the dossier back, with the settlement letters and the dossier's
/// state, in one transaction. The empty text when done, else why not.
QString deleteRun(Connection &connection, int engine, qint32 dossierKey);

} // namespace EngineRunner
