#pragma once

#include <QString>

/// Running processes found by their image name (the program's file name with its extension
/// where the platform has one), ended and counted. Ending is a request: nobody waits for the
/// process to be gone.
namespace CheckProcess {

/// Ends the process of that id; answers whether the platform took the request. A window handle
/// other than 0 would name the process by its window, which this platform cannot tell: it is
/// left alone and the id is used as given.
bool KillProcessByID(qint64 &processId, qint64 &windowHandle);
/// Ends the last listed process of that image name; nothing happens when none runs.
void KillProcessByName(const QString &name);
/// Whether at least one process of that image name runs.
bool IsProcessRunning(const QString &name);
/// Whether two or more processes of that image name run (the caller's own process counts).
bool IsProcessRunningMoreThanOnce(const QString &name);

/// The ids of the processes of that image name, in the order the platform lists them.
QList<qint64> processesNamed(const QString &name);

} // namespace CheckProcess
