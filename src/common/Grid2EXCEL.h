#pragma once

#include <QString>
#include <functional>

class DataGrid;
class WorkbookApplication;

/// Copies everything a list grid holds into a new workbook and shows it to the user: the
/// captions in the first row, then each grid row, every column in grid order (hidden ones
/// too), in the standard font ".vntime" 12 on white, dates right-aligned as day-first dates,
/// everything else as it is under the text format; the block bordered and its columns fitted.
/// The grid's current row ends on its last row. A failure shows nothing but the error (and,
/// for a file still open elsewhere, the notice to close it first).
void Grid2EXCEL(DataGrid &grid);

/// Runs a workbook output the common way: the hourglass while `fill` writes into a fresh
/// application (showing what it wants shown); on a failure the half-filled workbook goes away
/// unseen, a file held open elsewhere gets the notice to close it first, and the error is reported
/// with `location`.
void RunWorkbookOutput(const QString &location, const std::function<void(WorkbookApplication &)> &fill);
