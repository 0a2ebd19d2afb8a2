#pragma once

class DataGrid;

/// Copies everything a list grid holds into a new workbook and shows it to the user: the
/// captions in the first row, then each grid row, every column in grid order (hidden ones
/// too), in the program's text font 12 on white, texts in Unicode, dates right-aligned as
/// day-first dates, everything else as it is under the text format; the block bordered and its
/// columns fitted.
/// The grid's current row ends on its last row. A failure shows nothing but the error (and,
/// for a file still open elsewhere, the notice to close it first).
void Grid2EXCEL(DataGrid &grid);
