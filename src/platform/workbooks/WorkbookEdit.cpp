#include "WorkbookEdit.h"

#include "WorkbookConstants.h"
#include "platform/core/Error.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

using WorkbookAddress::MaxColumns;
using WorkbookAddress::MaxRows;

namespace {

const QString errorSource = QStringLiteral("Class:Range");
// Blocks larger than this are refused rather than filled cell by cell. A settlement report
// rules its every sheet whole, down to the sheet's last row when its rows go on onto the next:
// a sheet's rows of 38 columns pass (BC18 and BC19 on one sheet rule 31).
constexpr qint64 maxCells = qint64(MaxRows) * 38;
// Blocks of at least this many cells keep their missing cells as the block's formats.
constexpr qint64 kKeptBlock = 512;

Error tooLarge()
{
    return Error(WorkbookError::ApplicationDefined, errorSource,
                 QStringLiteral("The block is too large for this operation."));
}

bool shiftRect(WorkbookRect &rect, bool rows, int at, int count)
{
    if (rows && rect.isEntireColumns()) {
        return true;
    }
    if (!rows && rect.isEntireRows()) {
        return true;
    }
    int &first = rows ? rect.top : rect.left;
    int &last = rows ? rect.bottom : rect.right;
    if (!WorkbookAddress::shiftSpan(first, last, at, count)) {
        return false;
    }
    const int max = rows ? MaxRows : MaxColumns;
    if (first > max) {
        return false;
    }
    last = std::min(last, max);
    return true;
}

// Page breaks start pages at a line: they move with it and go with it.
void shiftBreaks(QList<int> &breaks, int at, int count)
{
    QList<int> kept;
    for (int line : std::as_const(breaks)) {
        int first = line;
        int last = line;
        if (WorkbookAddress::shiftSpan(first, last, at, count) && first > 1 && !kept.contains(first)) {
            kept.append(first);
        }
    }
    std::sort(kept.begin(), kept.end());
    breaks = kept;
}

// Everything of a sheet that is kept by place, other than cells: merged blocks, breaks, print
// area and titles, filter, selection.
void shiftPlaces(WorkbookSheetData &sheet, bool rows, int at, int count)
{
    QList<WorkbookRect> merges;
    for (WorkbookRect merge : std::as_const(sheet.merges)) {
        if (shiftRect(merge, rows, at, count) && merge.cellCount() > 1) {
            merges.append(merge);
        }
    }
    sheet.merges = merges;
    sheet.mergesChanged();
    shiftBreaks(rows ? sheet.rowBreaks : sheet.columnBreaks, at, count);
    WorkbookPageSetupData &page = sheet.pageSetup;
    if (page.printArea && !shiftRect(*page.printArea, rows, at, count)) {
        page.printArea.reset();
    }
    auto &titles = rows ? page.printTitleRows : page.printTitleColumns;
    if (titles && !WorkbookAddress::shiftSpan(titles->first, titles->second, at, count)) {
        titles.reset();
    }
    if (sheet.autoFilter && !shiftRect(*sheet.autoFilter, rows, at, count)) {
        sheet.autoFilter.reset();
    }
    if (!shiftRect(sheet.selection, rows, at, count)) {
        sheet.selection = {1, 1, 1, 1};
    }
    int &active = rows ? sheet.activeRow : sheet.activeColumn;
    int activeLast = active;
    if (!WorkbookAddress::shiftSpan(active, activeLast, at, count)
        || active > (rows ? MaxRows : MaxColumns)) {
        active = rows ? sheet.selection.top : sheet.selection.left;
    }
}

// Every formula of the workbook (and every defined name) after lines of one sheet moved.
void shiftFormulas(WorkbookData &data, int changed, bool rows, int at, int count,
                   std::optional<std::pair<int, int>> band = std::nullopt)
{
    const QString changedName = data.sheets[size_t(changed)]->name;
    for (const auto &sheet : data.sheets) {
        sheet->updateRows([&](int, WorkbookRowData &rowData) {
            bool changed = false;
            for (WorkbookCell &cell : rowData.cells) {
                if (!cell.hasFormula()) {
                    continue;
                }
                cell.setFormula(rows ? WorkbookFormula::rowsShifted(cell.formula(), sheet->name, changedName,
                                                                    at, count, band)
                                     : WorkbookFormula::columnsShifted(cell.formula(), sheet->name,
                                                                       changedName, at, count, band));
                changed = true;
            }
            return changed;
        });
    }
    for (WorkbookDefinedName &name : data.names) {
        name.formula
            = rows ? WorkbookFormula::rowsShifted(name.formula, QString(), changedName, at, count, band)
                   : WorkbookFormula::columnsShifted(name.formula, QString(), changedName, at, count, band);
    }
}

int internInto(WorkbookData &to, const WorkbookCellStyle &style, QHash<int, int> *memo = nullptr,
               int from = -1)
{
    if (memo && from >= 0) {
        if (const auto it = memo->constFind(from); it != memo->cend()) {
            return it.value();
        }
    }
    const int index = to.styles.intern(style);
    if (memo && from >= 0) {
        memo->insert(from, index);
    }
    return index;
}

void dropEmptyRows(WorkbookSheetData &sheet, int top = 1, int bottom = MaxRows)
{
    for (auto it = sheet.rows.lower_bound(top); it != sheet.rows.end() && it->first <= bottom;) {
        it = it->second.isDefault() ? sheet.rows.erase(it) : std::next(it);
    }
}

// Cells of the block's columns from its top down (down) or of its rows from its left on move by
// the block's height (width): away from the block when inserting, over it when deleting.
void moveBand(WorkbookData &data, int sheetIndex, const WorkbookRect &block, bool down, bool insert)
{
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    const int count = down ? block.rowCount() : block.columnCount();
    const int step = insert ? count : -count;
    const WorkbookRect band = down ? WorkbookRect{block.top, block.left, MaxRows, block.right}
                                   : WorkbookRect{block.top, block.left, block.bottom, MaxColumns};
    sheet.realizeBlockFormats(band);
    for (const WorkbookRect &merge : std::as_const(sheet.merges)) {
        if (merge.intersects(band) && !band.contains(merge)) {
            throw Error(WorkbookError::ApplicationDefined, errorSource,
                        QStringLiteral("Cells of a merged block cannot be shifted apart."));
        }
    }
    QList<std::pair<int, WorkbookCell>> moved;
    WorkbookEdit::forEachCell(sheet, band, [&moved](int row, WorkbookCell &cell) {
        moved.append({row, cell});
    });
    for (const auto &[row, cell] : std::as_const(moved)) {
        sheet.removeCell(row, cell.column);
    }
    for (auto [row, cell] : std::as_const(moved)) {
        if (!insert && block.contains(row, cell.column)) {
            continue;
        }
        int column = cell.column;
        (down ? row : column) += step;
        if (row <= MaxRows && column <= MaxColumns) {
            cell.column = quint16(column);
            sheet.obtainCell(row, column) = cell;
        }
    }
    QList<WorkbookRect> merges;
    for (WorkbookRect merge : std::as_const(sheet.merges)) {
        if (!insert && block.intersects(merge)) {
            continue;
        }
        if (band.contains(merge)) {
            (down ? merge.top : merge.left) += step;
            (down ? merge.bottom : merge.right) += step;
        }
        merges.append(merge);
    }
    sheet.merges = merges;
    sheet.mergesChanged();
    const auto lines
        = down ? std::make_pair(block.left, block.right) : std::make_pair(block.top, block.bottom);
    shiftFormulas(data, sheetIndex, down, down ? block.top : block.left, step, lines);
}

} // namespace

void WorkbookEdit::forEachCell(WorkbookSheetData &sheet, const WorkbookRect &block,
                               const std::function<void(int row, WorkbookCell &)> &visit)
{
    sheet.unpackRows(block.top, block.bottom);
    for (auto it = sheet.rows.lower_bound(block.top); it != sheet.rows.end() && it->first <= block.bottom;
         ++it) {
        auto &cells = it->second.cells;
        auto cell = std::lower_bound(cells.begin(), cells.end(), block.left,
                                     [](const WorkbookCell &c, int column) { return c.column < column; });
        for (; cell != cells.end() && cell->column <= block.right; ++cell) {
            visit(it->first, *cell);
        }
    }
}

WorkbookRect WorkbookEdit::withMerges(const WorkbookSheetData &sheet, const WorkbookRect &block)
{
    // A report formats its cells one at a time: a cell outside every merged block is its own
    // block, with no list of blocks made to say so.
    if (block.top == block.bottom && block.left == block.right && !sheet.mergeAt(block.top, block.left)) {
        return block;
    }
    WorkbookRect grown = block;
    bool changed = true;
    while (changed) {
        changed = false;
        for (const int i : sheet.mergesIn(grown)) {
            const WorkbookRect &merge = sheet.merges.at(i);
            if (!grown.contains(merge)) {
                grown = grown.united(merge);
                changed = true;
            }
        }
    }
    return grown;
}

namespace {

// The format a cell takes from its old one and its place on the block's edges: each pair
// worked out once.
class ChangedFormats
{
public:
    ChangedFormats(WorkbookData &data, const WorkbookEdit::FormatChange &change, const QString &named)
        : m_data(data)
        , m_change(change)
        , m_named(named)
    {}

    int operator()(int old, int zone)
    {
        const qint64 key = (qint64(old) << 4) | zone;
        // Neighbouring cells mostly share their format and edge: the last answer is tried first.
        if (key == m_lastKey) {
            return m_lastIndex;
        }
        m_lastKey = key;
        if (const auto it = m_memo.constFind(key); it != m_memo.cend()) {
            m_lastIndex = it.value();
            return m_lastIndex;
        }
        if (!m_named.isEmpty()) {
            // A report sets one format on each of a million cells, one cell a call.
            m_lastIndex = m_data.styles.derived(old, m_named,
                                                [&](WorkbookCellStyle &style) { m_change(style, zone); });
        } else {
            WorkbookCellStyle style = m_data.styles.at(old);
            m_change(style, zone);
            m_lastIndex = m_data.styles.intern(style);
        }
        if (m_named.isEmpty()) {
            m_memo.insert(key, m_lastIndex);
        }
        return m_lastIndex;
    }

private:
    WorkbookData &m_data;
    const WorkbookEdit::FormatChange &m_change;
    const QString &m_named;
    QHash<qint64, int> m_memo;
    qint64 m_lastKey = -1;
    int m_lastIndex = 0;
};

int zoneOf(const WorkbookRect &block, int row, int column)
{
    int zone = 0;
    if (row == block.top) {
        zone |= WorkbookEdit::TopEdge;
    }
    if (row == block.bottom) {
        zone |= WorkbookEdit::BottomEdge;
    }
    if (column == block.left) {
        zone |= WorkbookEdit::LeftEdge;
    }
    if (column == block.right) {
        zone |= WorkbookEdit::RightEdge;
    }
    return zone;
}

// Whole rows and columns change the cells the sheet holds, and the lines' own formats.
void formatLines(WorkbookSheetData &sheet, const WorkbookRect &block, ChangedFormats &changed)
{
    const bool entireRows = block.isEntireRows();
    const bool entireColumns = block.isEntireColumns();
    sheet.realizeBlockFormats(block);
    if (entireRows && !entireColumns) {
        for (int r = block.top; r <= block.bottom; ++r) {
            WorkbookRowData &row = sheet.rows[r];
            row.style = changed(std::max(row.style, 0), zoneOf(block, r, 0));
        }
    }
    if (entireColumns && !entireRows) {
        for (int c = block.left; c <= block.right; ++c) {
            WorkbookColumnData &column = sheet.columns[c];
            column.style = changed(std::max(column.style, 0), zoneOf(block, 0, c));
        }
    }
    WorkbookEdit::forEachCell(sheet, block, [&](int row, WorkbookCell &cell) {
        cell.style = changed(cell.style, zoneOf(block, row, cell.column));
    });
}

// A block of cells formatted row by row, in order.
class BlockFormat
{
public:
    BlockFormat(WorkbookSheetData &sheet, const WorkbookRect &block, ChangedFormats &changed)
        : m_sheet(sheet)
        , m_block(block)
        , m_changed(changed)
        , m_width(size_t(block.right - block.left + 1))
        , m_byColumn(m_width)
    {
        // A large block's missing cells are kept as the block's formats, not made: a ruled
        // listing of a year is mostly empty bordered cells. The formats are worked out in the
        // same order as when the cells are made, so the workbook's formats are numbered alike.
        if (block.cellCount() >= kKeptBlock) {
            m_kept.emplace();
            m_kept->rect = block;
            m_kept->top.assign(m_width, -1);
            m_kept->inside.assign(m_width, -1);
            m_kept->bottom.assign(m_width, -1);
        }
    }

    void run()
    {
        // The rows are walked in order: a column of a long listing spent most of its formatting
        // in looking each row up in the sheet's map.
        auto rowIt = m_sheet.rows.lower_bound(m_block.top);
        for (int r = m_block.top; r <= m_block.bottom; ++r) {
            while (rowIt != m_sheet.rows.end() && rowIt->first < r) {
                ++rowIt;
            }
            const bool held = rowIt != m_sheet.rows.end() && rowIt->first == r;
            // A packed row (a report's ruled listing, framed once written) takes its formats
            // packed: its cells are not made for it.
            if (held && rowIt->second.isPacked()) {
                m_sheet.viewsOf(rowIt->second, m_views);
                if (m_kept && rowIt->second.style < 0) {
                    // The cells to make are of columns the row lacks, in column order: they go
                    // in among the held ones, which are in order too.
                    const auto held = qsizetype(m_views.size());
                    for (const auto &[c, style] : keepCells(r, &m_views)) {
                        WorkbookCellView &blank = m_views.emplace_back();
                        blank.column = quint16(c);
                        blank.style = style;
                    }
                    if (qsizetype(m_views.size()) > held) {
                        std::inplace_merge(m_views.begin(), m_views.begin() + held, m_views.end(),
                                           [](const WorkbookCellView &a, const WorkbookCellView &b) {
                                               return a.column < b.column;
                                           });
                    }
                } else {
                    formatCells(r, rowIt->second.style, m_views);
                }
                m_sheet.restyle(rowIt->second, m_views);
                continue;
            }
            if (m_kept && (!held || rowIt->second.style < 0)) {
                keepRow(r, rowIt, held);
            } else {
                if (!held) {
                    rowIt = m_sheet.rows.emplace_hint(rowIt, r, WorkbookRowData());
                }
                formatCells(r, rowIt->second.style, rowIt->second.cells);
            }
        }
        if (m_kept) {
            m_sheet.addBlockFormat(std::move(*m_kept));
        }
    }

private:
    // The rows of a ruled listing repeat their columns' formats: each column keeps its last
    // answer, so a cell like the one above it asks nothing.
    struct Last
    {
        int old = -1;
        int zone = -1;
        int index = 0;
    };

    int columnStyle(int c) const
    {
        const auto it = m_sheet.columns.find(c);
        return it != m_sheet.columns.end() && it->second.style >= 0 ? it->second.style : 0;
    }

    int changedAt(int r, int c, int old)
    {
        const int zone = zoneOf(m_block, r, c);
        Last &last = m_byColumn[size_t(c - m_block.left)];
        if (last.old != old || last.zone != zone) {
            last = {old, zone, m_changed(old, zone)};
        }
        return last.index;
    }

    // A row without a format of its own: the cells it holds change, its missing ones are kept
    // as the block's formats where they can be.
    void keepRow(int r, std::map<int, WorkbookRowData>::iterator &rowIt, bool held)
    {
        std::vector<WorkbookCell> *cells = held ? &rowIt->second.cells : nullptr;
        const std::vector<std::pair<int, int>> made = keepCells(r, cells);
        if (made.empty()) {
            return;
        }
        if (!held) {
            rowIt = m_sheet.rows.emplace_hint(rowIt, r, WorkbookRowData());
        }
        for (const auto &[c, style] : made) {
            WorkbookCell &cell = rowIt->second.cells.emplace_back();
            cell.column = c;
            cell.style = style;
        }
        rowIt->second.putInOrder();
    }

    // The row's cells of the block change; its missing ones are kept as the block's formats
    // where they can be, else given back (column and format) to be made.
    template<typename Cells>
    std::vector<std::pair<int, int>> keepCells(int r, Cells *cells)
    {
        std::vector<int> &line = r == m_block.top      ? m_kept->top
                                 : r == m_block.bottom ? m_kept->bottom
                                                       : m_kept->inside;
        std::vector<std::pair<int, int>> made;
        size_t at = 0;
        if (cells) {
            at = size_t(lowerBound(*cells, m_block.left) - cells->begin());
        }
        for (int c = m_block.left; c <= m_block.right; ++c) {
            if (cells && at < cells->size() && (*cells)[at].column == c) {
                auto &cell = (*cells)[at++];
                cell.style = changedAt(r, c, cell.style);
                continue;
            }
            givenFor(r);
            const int older = m_given[size_t(c - m_block.left)];
            const int style = changedAt(r, c, older >= 0 ? older : columnStyle(c));
            int &place = line[size_t(c - m_block.left)];
            // Under another kept block the cell is made, and so is one that its place would
            // show otherwise; a merge's emptied cells the block covers as any missing cell.
            if ((older < 0 || !m_inBlocks[size_t(c - m_block.left)]) && (place < 0 || place == style)) {
                place = style;
            } else {
                made.emplace_back(c, style);
            }
        }
        return made;
    }

    // A row whose every cell of the block is made and changed.
    template<typename Cell>
    void formatCells(int r, int rowStyle, std::vector<Cell> &cells)
    {
        const size_t first = size_t(lowerBound(cells, m_block.left) - cells.begin());
        const size_t end
            = size_t(std::lower_bound(cells.begin() + qsizetype(first), cells.end(), m_block.right + 1,
                                      [](const Cell &cell, int c) { return cell.column < c; })
                     - cells.begin());
        if (end - first < m_width) {
            // The block's missing cells are made in one pass over the row: made one at a time,
            // each moved the row's later cells along.
            std::vector<Cell> filled;
            filled.reserve(cells.size() + m_width - (end - first));
            std::move(cells.begin(), cells.begin() + qsizetype(first), std::back_inserter(filled));
            size_t at = first;
            for (int c = m_block.left; c <= m_block.right; ++c) {
                if (at < end && cells[at].column == c) {
                    filled.push_back(std::move(cells[at++]));
                    continue;
                }
                givenFor(r);
                int style = m_given[size_t(c - m_block.left)];
                if (style < 0) {
                    style = rowStyle >= 0 ? rowStyle : columnStyle(c);
                }
                Cell &blank = filled.emplace_back();
                blank.column = c;
                blank.style = style;
            }
            std::move(cells.begin() + qsizetype(end), cells.end(), std::back_inserter(filled));
            cells = std::move(filled);
        }
        for (int c = m_block.left; c <= m_block.right; ++c) {
            Cell &cell = cells[first + size_t(c - m_block.left)];
            cell.style = changedAt(r, c, cell.style);
        }
    }

    // What formatted blocks and merges give the row's places, looked for once a row and only
    // for a row with places missing: a sheet of many merges has many to look through.
    void givenFor(int r)
    {
        if (m_givenRow != r) {
            m_givenRow = r;
            m_sheet.blockStyles({r, m_block.left, r, m_block.right}, m_given, &m_inBlocks);
        }
    }

    template<typename Cell>
    static auto lowerBound(std::vector<Cell> &cells, int column)
    {
        return std::lower_bound(cells.begin(), cells.end(), column,
                                [](const Cell &cell, int c) { return cell.column < c; });
    }

    WorkbookSheetData &m_sheet;
    const WorkbookRect &m_block;
    ChangedFormats &m_changed;
    const size_t m_width;
    std::vector<Last> m_byColumn;
    std::optional<WorkbookBlockFormat> m_kept;
    // A packed row's cells, one row at a time.
    std::vector<WorkbookCellView> m_views;
    int m_givenRow = 0;
    std::vector<int> m_given;
    std::vector<char> m_inBlocks;
};

} // namespace

void WorkbookEdit::format(WorkbookData &data, int sheetIndex, const WorkbookRect &block,
                          const FormatChange &change, const QString &named)
{
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    ChangedFormats changed(data, change, named);
    if (block.isEntireRows() || block.isEntireColumns()) {
        formatLines(sheet, block, changed);
        return;
    }
    if (block.cellCount() > maxCells) {
        throw tooLarge();
    }
    BlockFormat(sheet, block, changed).run();
}

void WorkbookEdit::insertRows(WorkbookData &data, int sheetIndex, int at, int count)
{
    if (count <= 0) {
        return;
    }
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    // The row above gives the new rows its formats.
    sheet.realizeBlockFormats({std::max(at - 1, 1), 1, MaxRows, MaxColumns});
    std::map<int, WorkbookRowData> rows;
    for (auto &[row, rowData] : sheet.rows) {
        const int target = row >= at ? row + count : row;
        if (target <= MaxRows) {
            rows.emplace(target, std::move(rowData));
        }
    }
    // New rows take the formats (and height) of the row above.
    if (const auto above = rows.find(at - 1); above != rows.end()) {
        sheet.unpack(above->second);
        for (int r = at; r < at + count && r <= MaxRows; ++r) {
            WorkbookRowData fresh;
            fresh.height = above->second.height;
            fresh.customHeight = above->second.customHeight;
            fresh.style = above->second.style;
            for (const WorkbookCell &cell : above->second.cells) {
                if (cell.style != 0) {
                    fresh.obtain(cell.column, cell.style);
                }
            }
            if (!fresh.isDefault()) {
                rows.emplace(r, std::move(fresh));
            }
        }
    }
    sheet.rows = std::move(rows);
    shiftPlaces(sheet, true, at, count);
    shiftFormulas(data, sheetIndex, true, at, count);
}

void WorkbookEdit::deleteRows(WorkbookData &data, int sheetIndex, int at, int count)
{
    if (count <= 0) {
        return;
    }
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    sheet.realizeBlockFormats({at, 1, MaxRows, MaxColumns});
    std::map<int, WorkbookRowData> rows;
    for (auto &[row, rowData] : sheet.rows) {
        if (row >= at && row < at + count) {
            continue;
        }
        rows.emplace(row >= at + count ? row - count : row, std::move(rowData));
    }
    sheet.rows = std::move(rows);
    shiftPlaces(sheet, true, at, -count);
    shiftFormulas(data, sheetIndex, true, at, -count);
}

void WorkbookEdit::insertColumns(WorkbookData &data, int sheetIndex, int at, int count)
{
    if (count <= 0) {
        return;
    }
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    sheet.realizeBlockFormats({1, std::max(at - 1, 1), MaxRows, MaxColumns});
    sheet.unpackRows(1, MaxRows);
    for (auto &[row, rowData] : sheet.rows) {
        // New columns take the formats of the column to their left.
        const WorkbookCell *left = rowData.find(at - 1);
        const int leftStyle = left ? left->style : 0;
        std::vector<WorkbookCell> cells;
        cells.reserve(rowData.cells.size() + size_t(count));
        bool inserted = false;
        auto addNew = [&]() {
            if (inserted) {
                return;
            }
            inserted = true;
            for (int c = at; leftStyle != 0 && c < at + count && c <= MaxColumns; ++c) {
                WorkbookCell fresh;
                fresh.column = c;
                fresh.style = leftStyle;
                cells.push_back(fresh);
            }
        };
        for (WorkbookCell &cell : rowData.cells) {
            if (cell.column >= at) {
                addNew();
                cell.column += count;
                if (cell.column > MaxColumns) {
                    continue;
                }
            }
            cells.push_back(std::move(cell));
        }
        addNew();
        rowData.cells = std::move(cells);
    }
    std::map<int, WorkbookColumnData> columns;
    for (auto &[column, columnData] : sheet.columns) {
        const int target = column >= at ? column + count : column;
        if (target <= MaxColumns) {
            columns.emplace(target, columnData);
        }
    }
    if (const auto left = columns.find(at - 1); left != columns.end()) {
        for (int c = at; c < at + count && c <= MaxColumns; ++c) {
            columns.emplace(c, left->second);
        }
    }
    sheet.columns = std::move(columns);
    shiftPlaces(sheet, false, at, count);
    shiftFormulas(data, sheetIndex, false, at, count);
}

void WorkbookEdit::deleteColumns(WorkbookData &data, int sheetIndex, int at, int count)
{
    if (count <= 0) {
        return;
    }
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    sheet.realizeBlockFormats({1, at, MaxRows, MaxColumns});
    sheet.unpackRows(1, MaxRows);
    for (auto &[row, rowData] : sheet.rows) {
        std::vector<WorkbookCell> cells;
        cells.reserve(rowData.cells.size());
        for (WorkbookCell &cell : rowData.cells) {
            if (cell.column >= at && cell.column < at + count) {
                continue;
            }
            if (cell.column >= at + count) {
                cell.column -= count;
            }
            cells.push_back(std::move(cell));
        }
        rowData.cells = std::move(cells);
    }
    dropEmptyRows(sheet);
    std::map<int, WorkbookColumnData> columns;
    for (auto &[column, columnData] : sheet.columns) {
        if (column >= at && column < at + count) {
            continue;
        }
        columns.emplace(column >= at + count ? column - count : column, columnData);
    }
    sheet.columns = std::move(columns);
    shiftPlaces(sheet, false, at, -count);
    shiftFormulas(data, sheetIndex, false, at, -count);
}

void WorkbookEdit::insertCells(WorkbookData &data, int sheetIndex, const WorkbookRect &block, bool shiftDown)
{
    moveBand(data, sheetIndex, block, shiftDown, true);
}

void WorkbookEdit::deleteCells(WorkbookData &data, int sheetIndex, const WorkbookRect &block, bool shiftUp)
{
    moveBand(data, sheetIndex, block, shiftUp, false);
}

void WorkbookEdit::clear(WorkbookData &data, int sheetIndex, const WorkbookRect &block, bool contents,
                         bool formats)
{
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    if (formats) {
        sheet.realizeBlockFormats(block);
    }
    forEachCell(sheet, block, [&](int, WorkbookCell &cell) {
        if (contents) {
            cell.clearContent();
        }
        if (formats) {
            cell.style = 0;
        }
    });
    if (formats) {
        // A block pasted over plain cells leaves the merged index as it is.
        if (sheet.merges.removeIf([&block](const WorkbookRect &merge) { return block.intersects(merge); })
            > 0) {
            sheet.mergesChanged();
        }
        if (block.isEntireRows()) {
            for (auto it = sheet.rows.lower_bound(block.top);
                 it != sheet.rows.end() && it->first <= block.bottom; ++it) {
                it->second.style = -1;
            }
        }
        if (block.isEntireColumns()) {
            for (auto it = sheet.columns.lower_bound(block.left);
                 it != sheet.columns.end() && it->first <= block.right; ++it) {
                it->second.style = -1;
            }
        }
    }
    // Cells left with nothing are dropped.
    for (auto it = sheet.rows.lower_bound(block.top); it != sheet.rows.end() && it->first <= block.bottom;) {
        auto &cells = it->second.cells;
        cells.erase(std::remove_if(cells.begin(), cells.end(),
                                   [&](const WorkbookCell &cell) {
                                       return block.contains(it->first, cell.column) && !cell.hasContent()
                                              && cell.style == 0;
                                   }),
                    cells.end());
        it = it->second.isDefault() ? sheet.rows.erase(it) : std::next(it);
    }
}

WorkbookClip WorkbookEdit::copy(const WorkbookData &data, int sheetIndex, const WorkbookRect &block)
{
    const WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    WorkbookClip clip;
    clip.source = block;
    clip.rowCount = block.rowCount();
    clip.columnCount = block.columnCount();
    clip.entireRows = block.isEntireRows();
    clip.entireColumns = block.isEntireColumns();
    WorkbookData::Evaluation evaluation(data);
    auto add = [&](int row, const WorkbookCell &cell) {
        WorkbookClip::Cell copied;
        copied.row = row - block.top;
        copied.column = cell.column - block.left;
        copied.cell = cell;
        copied.style = data.styles.at(cell.style);
        copied.value = evaluation.value(sheetIndex, row, cell.column);
        clip.cells.append(copied);
    };
    if (clip.entireRows || clip.entireColumns) {
        // Made cells show what the block's formats showed: nothing a reader sees changes.
        const_cast<WorkbookSheetData &>(sheet).realizeBlockFormats(block);
        forEachCell(const_cast<WorkbookSheetData &>(sheet), block,
                    [&](int row, WorkbookCell &cell) { add(row, cell); });
    } else {
        if (block.cellCount() > maxCells) {
            throw tooLarge();
        }
        for (int r = block.top; r <= block.bottom; ++r) {
            for (int c = block.left; c <= block.right; ++c) {
                if (const WorkbookCell *cell = sheet.cell(r, c)) {
                    add(r, *cell);
                } else if (const int style = sheet.styleAt(r, c); style != 0 || sheet.inMergeFill(r, c)) {
                    WorkbookCell blank;
                    blank.column = c;
                    blank.style = style;
                    add(r, blank);
                }
            }
        }
    }
    for (const WorkbookRect &merge : sheet.merges) {
        if (block.contains(merge)) {
            clip.merges.append({merge.top - block.top, merge.left - block.left, merge.bottom - block.top,
                                merge.right - block.left});
        }
    }
    if (clip.entireRows) {
        for (auto it = sheet.rows.lower_bound(block.top); it != sheet.rows.end() && it->first <= block.bottom;
             ++it) {
            WorkbookClip::Line line;
            line.index = it->first - block.top;
            line.size = it->second.height;
            line.custom = it->second.customHeight;
            line.hidden = it->second.hidden;
            if (it->second.style >= 0) {
                line.style = data.styles.at(it->second.style);
            }
            clip.rows.append(line);
        }
    }
    // Column widths go with every copy (pasted only when asked, or with whole columns).
    const int lastColumn = clip.entireRows ? MaxColumns : block.right;
    for (auto it = sheet.columns.lower_bound(block.left);
         it != sheet.columns.end() && it->first <= lastColumn; ++it) {
        WorkbookClip::Line line;
        line.index = it->first - block.left;
        line.size = it->second.width;
        line.hidden = it->second.hidden;
        if (it->second.style >= 0) {
            line.style = data.styles.at(it->second.style);
        }
        clip.columns.append(line);
    }
    return clip;
}

void WorkbookEdit::paste(WorkbookData &data, int sheetIndex, int row, int column, const WorkbookClip &clip,
                         int pasteType)
{
    WorkbookSheetData &sheet = *data.sheets[size_t(sheetIndex)];
    if (clip.entireRows) {
        column = 1;
    }
    if (clip.entireColumns) {
        row = 1;
    }
    const WorkbookRect target{row, column, row + clip.rowCount - 1, column + clip.columnCount - 1};
    if (target.bottom > MaxRows || target.right > MaxColumns) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("The copied block does not fit on the sheet at %1.")
                        .arg(WorkbookAddress::cellName(row, column)));
    }
    const int rowOffset = row - clip.source.top;
    const int columnOffset = column - clip.source.left;
    if (pasteType == xl::PasteColumnWidths) {
        for (const WorkbookClip::Line &line : clip.columns) {
            sheet.columns[column + line.index].width = line.size;
        }
        return;
    }
    const bool contents = pasteType == xl::PasteAll || pasteType == xl::PasteValues
                          || pasteType == xl::PasteFormulas || pasteType == xl::PasteAllExceptBorders;
    const bool formats = pasteType == xl::PasteAll || pasteType == xl::PasteFormats
                         || pasteType == xl::PasteAllExceptBorders;
    if (!contents && !formats) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("The paste kind %1 is not known.").arg(pasteType));
    }
    clear(data, sheetIndex, target, contents, formats);
    QHash<int, int> memo;
    auto styleOf = [&](const WorkbookCellStyle &style, int sourceIndex) {
        if (pasteType == xl::PasteAllExceptBorders) {
            WorkbookCellStyle withoutBorders = style;
            withoutBorders.border = {};
            return internInto(data, withoutBorders, &memo, sourceIndex);
        }
        return internInto(data, style, &memo, sourceIndex);
    };
    for (const WorkbookClip::Cell &copied : clip.cells) {
        const int r = row + copied.row;
        const int c = column + copied.column;
        const bool hasContent = copied.cell.hasContent();
        if (!formats && !hasContent) {
            continue;
        }
        WorkbookCell &cell = sheet.obtainCell(r, c);
        if (formats) {
            cell.style = styleOf(copied.style, copied.cell.style);
        }
        if (!contents) {
            continue;
        }
        if (pasteType == xl::PasteValues) {
            cell.clearContent();
            switch (copied.value.kind) {
            case WorkbookValue::Kind::Number:
                cell.kind = WorkbookCell::Kind::Number;
                break;
            case WorkbookValue::Kind::Text:
                cell.kind = WorkbookCell::Kind::Text;
                break;
            case WorkbookValue::Kind::Boolean:
                cell.kind = WorkbookCell::Kind::Boolean;
                break;
            case WorkbookValue::Kind::Error:
                cell.kind = WorkbookCell::Kind::Error;
                break;
            case WorkbookValue::Kind::Empty:
                break;
            }
            cell.number = copied.value.number;
            cell.setText(copied.value.text);
            continue;
        }
        const int style = cell.style;
        cell = copied.cell;
        cell.column = c;
        cell.style = style;
        if (cell.hasFormula()) {
            cell.setFormula(WorkbookFormula::moved(cell.formula(), rowOffset, columnOffset));
        }
    }
    if (formats) {
        // Each block is added to the merged index as it is: a report pasting row blocks down a
        // sheet would otherwise have the index built again for the next look-up.
        for (const WorkbookRect &merge : clip.merges) {
            sheet.merges.append(
                {row + merge.top, column + merge.left, row + merge.bottom, column + merge.right});
            sheet.mergeAppended();
        }
        for (const WorkbookClip::Line &line : clip.rows) {
            WorkbookRowData &rowData = sheet.rows[row + line.index];
            rowData.height = line.size;
            rowData.customHeight = line.custom;
            rowData.hidden = line.hidden;
            rowData.style = line.style ? internInto(data, *line.style) : -1;
        }
        if (clip.entireColumns) {
            for (const WorkbookClip::Line &line : clip.columns) {
                WorkbookColumnData &columnData = sheet.columns[column + line.index];
                columnData.width = line.size;
                columnData.hidden = line.hidden;
                columnData.style = line.style ? internInto(data, *line.style) : -1;
            }
        }
    }
    // Only the target's rows changed.
    dropEmptyRows(sheet, target.top, target.bottom);
}

void WorkbookEdit::renameSheet(WorkbookData &data, int sheetIndex, const QString &name)
{
    const QString old = data.sheets[size_t(sheetIndex)]->name;
    for (const auto &sheet : data.sheets) {
        sheet->updateRows([&](int, WorkbookRowData &rowData) {
            bool changed = false;
            for (WorkbookCell &cell : rowData.cells) {
                if (cell.hasFormula()) {
                    cell.setFormula(WorkbookFormula::sheetRenamed(cell.formula(), old, name));
                    changed = true;
                }
            }
            return changed;
        });
    }
    for (WorkbookDefinedName &definedName : data.names) {
        definedName.formula = WorkbookFormula::sheetRenamed(definedName.formula, old, name);
    }
    data.sheets[size_t(sheetIndex)]->name = name;
}

int WorkbookEdit::copySheet(const WorkbookData &from, int sheetIndex, WorkbookData &to, int position,
                            const QString &name)
{
    auto copy = std::make_unique<WorkbookSheetData>(*from.sheets[size_t(sheetIndex)]);
    copy->name = name;
    if (&from != &to) {
        // The formats go over cell by cell, in the order of the cells.
        copy->realizeBlockFormats({1, 1, MaxRows, MaxColumns});
        copy->unpackRows(1, MaxRows);
        QHash<int, int> memo;
        auto mapped = [&](int style) {
            return style < 0 ? style : internInto(to, from.styles.at(style), &memo, style);
        };
        for (auto &[row, rowData] : copy->rows) {
            rowData.style = mapped(rowData.style);
            for (WorkbookCell &cell : rowData.cells) {
                cell.style = mapped(cell.style);
            }
        }
        for (auto &[column, columnData] : copy->columns) {
            columnData.style = mapped(columnData.style);
        }
    }
    position = std::clamp(position, 0, int(to.sheets.size()));
    to.sheets.insert(to.sheets.begin() + position, std::move(copy));
    return position;
}
