#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Connection;
class QProgressDialog;

/// Long work (a settlement run or its deletion, a big import) calls this just before it opens
/// its transaction. On PostgreSQL, while other workstations hold the tables it is about to write,
/// a window says who holds them, on what and since when, with a stop; the work goes on once they
/// have finished. Nothing is written while it waits.
namespace TableWait {

/// False when the clerk stopped; true when the tables are free (at once on SQLite).
bool waitForTables(Connection &connection, const QStringList &tables);

/// Called with the waiting window as it is shown and each time its text changes; tests set it to
/// read the text and press the stop.
std::function<void(QProgressDialog *)> &shownHook();

} // namespace TableWait
