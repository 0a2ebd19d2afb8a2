#pragma once

#include <QString>

class DataGrid;
class Recordset;
class clsToKhaiNhapForm;
class clsToKhaiXuatForm;

/// The goods list workbook of either declaration window: the goods grid as it stands (lines
/// not yet stored included) copied into "ExportHangEXCEL.xls" under the template's headings of
/// row 5, one sheet row per line from row 6, and shown framed as a table.
namespace GoodsList {

/// What a window's grid puts into the cells.
enum class Cells {
    /// The values the grid holds: numbers as numbers, texts (and the names a code column shows)
    /// as texts.
    Values,
    /// The texts the grid shows, read as typed entries (a text that reads as a number lands as one).
    Texts,
};

/// How one window's goods list is written.
struct Layout
{
    /// Trailing grid columns that never reach the sheet.
    int leftOut = 0;
    Cells cells = Cells::Values;
    /// Error location text of the window's goods list.
    QString location;
};

/// The import window's (all but the last seven columns, values) and the export window's (all
/// but the last three, shown texts).
Layout importLayout();
Layout exportLayout();

/// Column letters of a zero-based column index: 0 "A", 16 "Q", 25 "Z", 26 "AA".
QString columnLetters(int index);

/// Writes every line of the grid into a copy of the template and shows it. When `lines` (the
/// window's goods recordset) holds no record, only the no-data notice is shown. True when shown.
bool write(DataGrid &grid, const Recordset *lines, const Layout &layout);

/// The windows' goods list commands.
bool InHangAsEXCEL(clsToKhaiNhapForm &form);
bool InHangAsEXCEL(clsToKhaiXuatForm &form);

/// Registers the windows' goods list command ("InHangAsEXCEL").
void installLinks();
} // namespace GoodsList
