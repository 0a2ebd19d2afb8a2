#pragma once

#include "WorkbookData.h"

#include <QList>
#include <functional>
#include <optional>

/// A copied block of cells with everything a paste needs: contents, worked-out values,
/// formats (as formats, so they can go into another workbook), merged blocks, row heights and
/// column widths.
struct WorkbookClip
{
    struct Cell
    {
        int row = 0;    ///< 0-based within the block
        int column = 0; ///< 0-based within the block
        WorkbookCell cell;
        WorkbookCellStyle style;
        WorkbookValue value; ///< the value shown (formulas worked out), for pasting values
    };
    struct Line
    {
        int index = 0; ///< 0-based row or column within the block
        double size = -1;
        bool custom = false;
        bool hidden = false;
        std::optional<WorkbookCellStyle> style;
    };
    WorkbookRect source;
    int rowCount = 0;
    int columnCount = 0;
    bool entireRows = false;
    bool entireColumns = false;
    QList<Cell> cells;
    QList<WorkbookRect> merges; ///< 0-based within the block
    QList<Line> rows;
    QList<Line> columns;
};

/// Changes to a workbook's data that keep it consistent: formulas in every sheet follow inserted
/// and deleted rows and columns and renamed sheets; merged blocks, page breaks, print areas,
/// filters and selections move with their cells.
namespace WorkbookEdit {
/// Zones of a cell inside a block, for formats that differ at the edges (borders).
enum Zone { TopEdge = 1, BottomEdge = 2, LeftEdge = 4, RightEdge = 8 };
/// Changes the format of a cell; zone says which edges of the block the cell lies on.
using FormatChange = std::function<void(WorkbookCellStyle &style, int zone)>;

/// Applies a format change to every cell of the block (whole rows and columns change the
/// row's or column's own format and the cells they already hold). A change that is the same on
/// every cell, edges or not, may be named by `key`: its results are then kept with the formats.
void format(WorkbookData &data, int sheet, const WorkbookRect &block, const FormatChange &change,
            const QString &key = {});
/// The block grown until no merged block lies partly inside it.
WorkbookRect withMerges(const WorkbookSheetData &sheet, const WorkbookRect &block);

void insertRows(WorkbookData &data, int sheet, int at, int count);
void deleteRows(WorkbookData &data, int sheet, int at, int count);
void insertColumns(WorkbookData &data, int sheet, int at, int count);
void deleteColumns(WorkbookData &data, int sheet, int at, int count);
/// Moves the cells of the block's columns (down) or rows (right) to make room for the block.
void insertCells(WorkbookData &data, int sheet, const WorkbookRect &block, bool shiftDown);
/// Removes the block's cells and moves the cells below up (or those to the right left).
void deleteCells(WorkbookData &data, int sheet, const WorkbookRect &block, bool shiftUp);

/// Empties cells: contents, formats (and merged blocks), or both.
void clear(WorkbookData &data, int sheet, const WorkbookRect &block, bool contents, bool formats);

WorkbookClip copy(const WorkbookData &data, int sheet, const WorkbookRect &block);
/// Pastes at (row, column) what pasteType (xl::Paste...) says; raises Error 1004 when the block
/// would not fit on the sheet.
void paste(WorkbookData &data, int sheet, int row, int column, const WorkbookClip &clip, int pasteType);

/// Renames a sheet and the references to it in every formula.
void renameSheet(WorkbookData &data, int sheet, const QString &name);
/// Copies a sheet of one workbook into another (or the same) at a position; returns its index.
int copySheet(const WorkbookData &from, int sheet, WorkbookData &to, int position, const QString &name);

/// Calls visit for every cell the sheet holds inside the block.
void forEachCell(WorkbookSheetData &sheet, const WorkbookRect &block,
                 const std::function<void(int row, WorkbookCell &)> &visit);
} // namespace WorkbookEdit
