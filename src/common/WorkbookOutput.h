#pragma once

#include <QString>
#include <functional>

class WorkbookApplication;

/// Runs a workbook output the common way: the hourglass while `fill` writes into a fresh
/// application (showing what it wants shown); on a failure the half-filled workbook goes away
/// unseen, a file held open elsewhere gets the notice to close it first, and the error is reported
/// with `location`.
void RunWorkbookOutput(const QString &location, const std::function<void(WorkbookApplication &)> &fill);
