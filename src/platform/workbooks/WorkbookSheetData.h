#pragma once

#include "WorkbookAddress.h"
#include "WorkbookConstants.h"
#include "WorkbookStyle.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QVarLengthArray>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

/// One cell as stored: a constant or a formula, and its format.
///
/// A sheet may hold millions of cells, most of them numbers: a number cell is kept in 24 bytes,
/// and what fewer cells need (a text, a formula with the result its file saved) lives in a side
/// part made only for them, which cells showing one text of a file share.
struct WorkbookCell
{
    enum class Kind : quint8 { Empty, Number, Text, Boolean, Error };
    double number = 0; ///< numbers, dates (serial) and booleans (0/1)
    int style = 0;
    /// 1 to WorkbookAddress::MaxColumns; a column moved past it is dropped by whoever moves it.
    quint16 column = 0;
    Kind kind = Kind::Empty;

    WorkbookCell();
    WorkbookCell(const WorkbookCell &other);
    WorkbookCell &operator=(const WorkbookCell &other);
    WorkbookCell(WorkbookCell &&other) noexcept;
    WorkbookCell &operator=(WorkbookCell &&other) noexcept;
    ~WorkbookCell();

    /// Texts and error codes ("#REF!").
    const QString &text() const;
    void setText(const QString &text);
    /// Takes the other cell's text, kept once for both (a text many cells of a file show).
    void shareText(const WorkbookCell &other);
    /// A1 formula without "=", empty for a constant.
    const QString &formula() const;
    void setFormula(const QString &formula);
    /// Takes the other cell's formula and text, kept once for both (a packed row's formula).
    void shareFormula(const WorkbookCell &other);
    /// Makes the cell a formula without text or kept result and gives its formula to be
    /// written, not empty when done: the cell's own room is used again.
    QString &formulaToFill();
    /// The result a file kept for its formula (used only when the formula cannot be worked out here).
    Kind cachedKind() const;
    double cachedNumber() const;
    const QString &cachedText() const;
    void setCached(Kind kind, double number, const QString &text);

    bool hasFormula() const { return m_hasFormula; }
    /// Neither a formula nor a result kept for one: all the cell holds is its value.
    bool isPlainConstant() const { return !formulaPart(); }
    bool hasContent() const { return kind != Kind::Empty || hasFormula(); }
    void clearContent();

private:
    struct Formula;
    struct Side;
    Side &side();
    void dropEmptySide();
    const Formula *formulaPart() const;

    // Kept in the cell (beside its kind): each pass over a sheet asks every cell, most of which
    // have no side part.
    bool m_hasFormula = false;
    QSharedDataPointer<Side> m_side;
};

struct WorkbookRowData
{
    double height = -1; ///< points; -1 for the sheet's default
    bool customHeight = false;
    bool hidden = false;
    int style = -1;                  ///< the row's own format, -1 for none
    std::vector<WorkbookCell> cells; ///< sorted by column; empty while the row is packed
    /// The cells of a finished row in its sheet's compact form (WorkbookSheetData::packRows);
    /// empty while `cells` holds them.
    QByteArray packed;

    /// The cell of a column, nullptr when the row holds none.
    WorkbookCell *find(int column);
    const WorkbookCell *find(int column) const;
    /// The cell of a column, added (with the given format) when missing.
    WorkbookCell &obtain(int column, int style);
    /// Sorts cells appended out of column order; of a column listed twice, the later cell stays.
    void putInOrder();
    bool isPacked() const { return !packed.isEmpty(); }
    bool isDefault() const { return height < 0 && !hidden && style < 0 && cells.empty() && !isPacked(); }
};

/// A cell as the passes over a finished sheet see it (its place, format and constant), read from
/// a packed row without making the cell. Only its format may change; a view of a column the row
/// does not hold stands for a blank cell the pass adds.
struct WorkbookCellView
{
    double number = 0;
    /// The text of a text or error cell, kept by the sheet or the cell; nullptr for none.
    const QString *text = nullptr;
    int style = 0;
    quint16 column = 0;
    WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
    bool formula = false;
    /// Where a packed row keeps the cell, for WorkbookSheetData::peekCell(); NotPacked for a
    /// cell of a plain row or one the pass added.
    quint32 packedAt = NotPacked;
    static constexpr quint32 NotPacked = ~quint32(0);

    bool hasContent() const { return kind != WorkbookCell::Kind::Empty || formula; }
};

struct WorkbookColumnData
{
    double width = -1; ///< characters; -1 for the sheet's default
    bool hidden = false;
    int style = -1;
    bool isDefault() const { return width < 0 && !hidden && style < 0; }
    bool operator==(const WorkbookColumnData &) const = default;
};

struct WorkbookPageSetupData
{
    // Margins in inches, as files keep them.
    double left = 0.75;
    double right = 0.75;
    double top = 1;
    double bottom = 1;
    double header = 0.5;
    double footer = 0.5;
    int orientation = 0; ///< 0 default, 1 portrait, 2 landscape
    int paperSize = 0;   ///< 0 default; 9 A4
    int scale = 100;
    bool fitToPage = false;
    int fitToWidth = 1;  ///< 0: as many as needed
    int fitToHeight = 1; ///< 0: as many as needed
    bool centerHorizontally = false;
    bool centerVertically = false;
    bool printGridlines = false;
    int firstPageNumber = 0; ///< 0: automatic
    QString headerText;      ///< header codes as files keep them ("&L...&C...&R...")
    QString footerText;
    std::optional<WorkbookRect> printArea;
    std::optional<std::pair<int, int>> printTitleRows;    ///< first and last row
    std::optional<std::pair<int, int>> printTitleColumns; ///< first and last column
};

/// A block formatted whole: a cell of it that the sheet does not hold shows the format of its
/// column in the block's top, inner or bottom row, without being made. A report's ruled block is
/// mostly empty cells; a cell made later (a value written, a format of its own) wins.
struct WorkbookBlockFormat
{
    WorkbookRect rect;
    /// Against the merges' emptied cells (WorkbookMergeFill) over the same places: the later shows.
    quint64 order = 0;
    /// By column from rect.left; -1 where no cell of that place was missing.
    std::vector<int> top;
    std::vector<int> inside;
    std::vector<int> bottom;

    /// The format of the place, -1 for none.
    int styleAt(int row, int column) const
    {
        const std::vector<int> &line = row == rect.top ? top : row == rect.bottom ? bottom : inside;
        return line[size_t(column - rect.left)];
    }
};

/// The cells a merge emptied that the sheet did not hold, kept as the block and the one format
/// they show instead of being made: a report merges a column over each group of its rows. The
/// block's first cell keeps its own. A cell made later wins, as with a formatted block.
struct WorkbookMergeFill
{
    WorkbookRect rect;
    int style = 0;
    quint64 order = 0; ///< against the formatted blocks over the same places: the later shows

    bool gives(int row, int column) const
    {
        return rect.contains(row, column) && (row != rect.top || column != rect.left);
    }
};

/// Everything a worksheet holds; the object model (WorkbookSheet) works on it.
struct WorkbookSheetData
{
    enum class Visibility { Visible, Hidden, VeryHidden };

    QString name;
    Visibility visibility = Visibility::Visible;
    std::map<int, WorkbookRowData> rows;
    std::map<int, WorkbookColumnData> columns;
    /// Merged blocks. Whoever changes the list calls mergesChanged().
    QList<WorkbookRect> merges;
    double defaultRowHeight = 12.75;
    double defaultColumnWidth = 8.43;
    WorkbookPageSetupData pageSetup;
    QList<int> rowBreaks;    ///< a page starts at each of these rows
    QList<int> columnBreaks; ///< a page starts at each of these columns
    std::optional<WorkbookRect> autoFilter;
    WorkbookColor tabColor;
    bool showGridLines = true;
    int zoom = 100;
    /// How a window shows the sheet (xl::NormalView, xl::PageBreakPreview, xl::PageLayoutView).
    int view = xl::NormalView;
    /// Page breaks drawn on the sheet in the normal view; the file does not keep it.
    bool displayPageBreaks = false;
    int frozenRows = 0;
    int frozenColumns = 0;
    WorkbookRect selection; ///< the selected block
    int activeRow = 1;      ///< the active cell, inside the selection
    int activeColumn = 1;

    /// The cell, its row unpacked first when packed.
    const WorkbookCell *cell(int row, int column) const;
    WorkbookCell *cell(int row, int column);
    /// The cell, read without unpacking its row: a packed row's cell is copied into `scratch`.
    const WorkbookCell *peekCell(int row, int column, WorkbookCell &scratch) const;
    /// As peekCell(row, column, scratch), for a row heldRow() gave.
    const WorkbookCell *peekCell(const WorkbookRowData &rowData, int column, WorkbookCell &scratch) const;
    /// As peekCell(rowData, view.column, scratch) for a view viewsOf() gave of the row as it
    /// is: a packed row's cell is read at its place, not looked for.
    const WorkbookCell *peekCell(const WorkbookRowData &rowData, const WorkbookCellView &view,
                                 WorkbookCell &scratch) const;
    /// For a formula's view viewsOf() gave of a packed row, kept by its references' steps from
    /// the row it gives in `formRow`: the place of that kept form (the cells of a column filled
    /// down share one), -1 for any other cell. formulaOfPacked() gives the formula.
    int packedRowForm(const WorkbookRowData &rowData, const WorkbookCellView &view, int &formRow) const;
    /// The formula of the kept form `form` for `formRow`, as peekCell() gives it.
    void formulaOfPacked(int form, int formRow, QString &formula) const;
    /// The row as held (packed or not), nullptr when the sheet holds none.
    const WorkbookRowData *heldRow(int row) const;
    /// The cell, added when missing with the format a new cell of that place takes (row's or
    /// column's own format, else the default).
    WorkbookCell &obtainCell(int row, int column);
    /// As obtainCell(row, column), for a row the caller already holds (one of `rows`).
    WorkbookCell &obtainCell(int row, WorkbookRowData &rowData, int column);
    /// Keeps the cells of the rows first to last in a compact form, a few bytes a cell: the
    /// rows a report has finished writing. A row with a result kept from a file stays as it
    /// is. Whatever
    /// changes a packed row's cells or points into them unpacks the row first (cell(),
    /// obtainCell(), the edits); pointers into the rows packed do not stay valid.
    void packRows(int first, int last);
    /// Makes the packed rows among first to last plain rows again.
    void unpackRows(int first, int last);
    /// Makes the row (one of `rows`) a plain row again when packed.
    void unpack(WorkbookRowData &rowData) const;
    /// How many packed rows were made plain rows again so far: rows a caller packed are all
    /// still packed while it stays the same, and are not walked again to be packed.
    quint64 unpackedRows() const { return m_unpackedRows; }
    /// Every row the sheet holds, in order, a packed row unpacked for the visit into a row the
    /// walk reuses (the cells only formatted blocks give are not made).
    void forEachHeldRow(const std::function<void(int row, const WorkbookRowData &data)> &visit) const;
    /// As forEachHeldRow, for visits that change a row's cells in place or its settings: a
    /// packed row whose visit says it changed it is packed again.
    void updateRows(const std::function<bool(int row, WorkbookRowData &data)> &visit);
    /// The cells of the row (one of `rows`, packed or not) as views, in column order.
    void viewsOf(const WorkbookRowData &rowData, std::vector<WorkbookCellView> &views) const;
    /// As viewsOf(rowData, views), only the cells of columns first to last: a total down a
    /// column or a merge over a block reads a few cells of each row, not the whole row.
    void viewsOf(const WorkbookRowData &rowData, int first, int last,
                 std::vector<WorkbookCellView> &views) const;
    /// Gives the row's cells the formats of `views` (as viewsOf() gave them, formats changed,
    /// blank cells of other columns added among them in column order); a packed row stays
    /// packed, its values as they are but for the cells whose views were made blank (no kind,
    /// no formula), which are emptied.
    void restyle(WorkbookRowData &rowData, const std::vector<WorkbookCellView> &views);
    /// As restyle(rowData, views), for views of columns first to last only (as the viewsOf()
    /// of those columns gave them): the row's other cells stay as they are.
    void restyle(WorkbookRowData &rowData, int first, int last, const std::vector<WorkbookCellView> &views);
    /// The format of the cell of `column` in the packed row `row` (one of `rows`), -1 when the
    /// row holds none. The row's places are kept for the edits after: a report's merges read and
    /// empty one cell of each row they cover, column after column.
    int packedStyleAt(int row, const WorkbookRowData &rowData, int column) const;
    /// Empties the cell of `column` that the packed row `row` holds and gives it `style`, as
    /// restyle() does a view made blank; the row's other cells stay as they are.
    void emptyPackedCell(int row, WorkbookRowData &rowData, int column, int style);
    /// Every row the sheet holds, in order, its cells as views whose formats the visit may
    /// change: a row whose visit says it changed them takes them (restyle()). The row given is
    /// the sheet's own: the visit may change its settings (height, not its cells).
    void restyleRows(const std::function<bool(int row, WorkbookRowData &data,
                                              std::vector<WorkbookCellView> &cells)> &visit);
    /// The format a cell of that place shows (its own, else its formatted block's, its row's or
    /// its column's).
    int styleAt(int row, int column) const;
    /// As styleAt(row, column), for the row as heldRow() gives it (nullptr for none).
    int styleAt(int row, int column, const WorkbookRowData *held) const;
    void removeCell(int row, int column);
    /// Formatted blocks whose missing cells were not made, in the order they were formatted.
    const std::vector<WorkbookBlockFormat> &blockFormats() const { return m_blockFormats; }
    void addBlockFormat(WorkbookBlockFormat block);
    /// The format a formatted block or a merge's emptied cells give a cell the sheet does not
    /// hold; -1 for none.
    int blockStyle(int row, int column) const;
    /// Whether a formatted block (not a merge's emptied cells) gives the place a format.
    bool inBlockFormat(int row, int column) const;
    /// blockStyle() of every place of `area`, row after row, and in `inBlocks` (when given)
    /// inBlockFormat() of each: the blocks over a block of many places looked for once.
    void blockStyles(const WorkbookRect &area, std::vector<int> &styles,
                     std::vector<char> *inBlocks = nullptr) const;
    /// Keeps the missing cells of a merged block, all but its first, as showing `style`.
    void addMergeFill(const WorkbookRect &rect, int style);
    /// Whether a merge emptied the place without making its cell: it stands for a cell even
    /// when it shows the default format.
    bool inMergeFill(int row, int column) const
    {
        return (!m_fills.empty() || !m_tallFills.empty()) && fillAt(row, column);
    }
    /// Makes the missing cells of every formatted block and merge's emptied cells that share a
    /// cell with `area`, as if the blocks had been formatted cell by cell: for edits that move,
    /// copy or clear cells.
    void realizeBlockFormats(const WorkbookRect &area);
    /// Every row with cells or settings, in order, with its cells in column order: those the
    /// sheet holds and those its formatted blocks give (a row only blocks give has no settings).
    void forEachRow(const std::function<void(int row, const WorkbookRowData &data)> &visit) const;
    /// As forEachRow, the cells as views, a packed row's read as it is kept (its settings are
    /// the row's, its cells not made): for a save.
    void forEachRowView(const std::function<void(int row, const WorkbookRowData &data,
                                                 const std::vector<WorkbookCellView> &cells)> &visit) const;
    /// The block of every cell with content or a format of its own; nothing for an empty sheet.
    std::optional<WorkbookRect> usedRect() const;
    /// usedRect() from the block of the cells with content or a format of their own, as a walk
    /// over every row's cells found it (nothing for none): a pass that reads them all anyway
    /// spares the save its own walk.
    std::optional<WorkbookRect> usedRect(std::optional<WorkbookRect> ofCells) const;
    /// The first and last row of usedRect(), found without reading the rows between.
    std::optional<std::pair<int, int>> usedRows() const;
    /// The merged block that holds the cell, if any.
    const WorkbookRect *mergeAt(int row, int column) const;
    /// Positions in `merges` of the blocks that share a cell with `block`, in list order.
    QList<int> mergesIn(const WorkbookRect &block) const;
    void mergesChanged() { ++m_mergeEdits; }
    /// One block appended to `merges`: the index takes it without being built again.
    void mergeAppended();
    double rowHeight(int row) const;
    double columnWidth(int column) const;

private:
    // Blocks by their top row, each with the lowest row it or a block above it reaches, so a
    // sheet of many thousand merged blocks is not searched whole for each cell; the tall ones
    // apart, so that one of them does not make every cell search the blocks above. Rebuilt
    // after a change.
    struct MergeIndex
    {
        struct Entry
        {
            int top;
            int bottom;
            int index;
        };
        quint64 edits = ~quint64(0);
        qsizetype size = -1;
        // Entries moved by blocks inserted above others since the index was last asked: past the
        // index's size, building it again once costs less.
        size_t moved = 0;
        std::vector<Entry> byTop;
        std::vector<int> byTopReached;
        std::vector<Entry> tall;
        std::vector<int> tallReached;
    };
    const MergeIndex &mergeIndex() const;
    // The corners by which formatted blocks, merges and their emptied cells widen usedRect().
    void forEachUsedCorner(const std::function<void(int row, int column)> &add) const;
    // The fill that shows at the place, nullptr for none.
    const WorkbookMergeFill *fillAt(int row, int column) const;
    template<typename Cell>
    void walkRows(const std::function<void(int row, const WorkbookRowData &data,
                                           const std::vector<Cell> &cells)> &visit) const;
    // The formatted block that gives the place a format, nullptr for none.
    const WorkbookBlockFormat *blockAt(int row, int column) const;
    bool packInto(QByteArray &out, const std::vector<WorkbookCell> &cells, int row);
    void unpackInto(std::vector<WorkbookCell> &cells, const QByteArray &packed) const;
    /// A packed row's settings and cells into `copy`.
    void unpackCopy(const WorkbookRowData &rowData, WorkbookRowData &copy) const;
    quint64 m_mergeEdits = 0;
    mutable quint64 m_unpackedRows = 0;
    mutable MergeIndex m_mergeIndex;
    std::vector<WorkbookBlockFormat> m_blockFormats;
    // By top row; those of many rows apart, so that a cell's are found among a few.
    std::vector<WorkbookMergeFill> m_fills;
    std::vector<WorkbookMergeFill> m_tallFills;
    // The lowest row each fill or one above it reaches.
    std::vector<int> m_fillsReached;
    std::vector<int> m_tallFillsReached;
    quint64 m_formatOrder = 0;
    // The texts of packed rows' cells, each once, as cells whose text a cell unpacked shares.
    std::vector<WorkbookCell> m_packedTexts;
    QHash<QString, int> m_packedTextIndex;
    // Their formulas likewise.
    std::vector<WorkbookCell> m_packedFormulas;
    QHash<QString, int> m_packedFormulaIndex;
    // By column, the places of the text and formula its cell packed last had; -1 for none.
    struct LastPacked
    {
        int text = -1;
        int formula = -1;
    };
    std::vector<LastPacked> m_lastPacked;
    // A formula's row form as it is packed, kept for the next.
    QVarLengthArray<char16_t, 512> m_rowForm;
    QByteArray m_restyled;
    // Where restyle() puts a packed row's new formats over its old ones, and the formats.
    std::vector<std::pair<quint32, quint32>> m_restyledAt;
    // The places of the cells of the packed row peekCell() read last.
    struct PeekedRow
    {
        QByteArray row;
        std::vector<quint16> columns;
        std::vector<quint32> offsets;
    };
    mutable PeekedRow m_peeked;
    // The places of the packed rows the merges read last, by row.
    mutable std::vector<PeekedRow> m_placedRows;
    const PeekedRow &placesOf(int row, const WorkbookRowData &rowData) const;
};
