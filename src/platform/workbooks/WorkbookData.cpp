#include "WorkbookData.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Blocks narrower than this many columns are read from packed rows column by column, wider
// ones by making the views of each row.
constexpr int narrowBlock = 8;

// Formulas that read formulas are worked out directly up to this depth; deeper cells are worked
// out first, one after another, so long chains (a running balance down 50,000 rows) need no
// deep stack.
constexpr int directDepth = 40;
// The same for the nesting of the formulas on that chain: deep formulas reading deep formulas
// could otherwise outgrow the stack before the depth above is reached.
constexpr int directLevels = 200;

quint64 keyOf(int sheet, int row, int column)
{
    return (quint64(quint32(sheet)) << 48) | (quint64(quint32(row)) << 16) | quint64(quint32(column));
}

WorkbookValue constantOf(const WorkbookCell &cell, bool cached)
{
    const WorkbookCell::Kind kind = cached ? cell.cachedKind() : cell.kind;
    const double number = cached ? cell.cachedNumber() : cell.number;
    const QString &text = cached ? cell.cachedText() : cell.text();
    switch (kind) {
    case WorkbookCell::Kind::Number:
        return WorkbookValue::fromNumber(number);
    case WorkbookCell::Kind::Text:
        return WorkbookValue::fromText(text);
    case WorkbookCell::Kind::Boolean:
        return WorkbookValue::fromBoolean(number != 0);
    case WorkbookCell::Kind::Error:
        return WorkbookValue::error(text);
    case WorkbookCell::Kind::Empty:
        break;
    }
    return {};
}

WorkbookValue constantOf(const WorkbookCellView &view)
{
    switch (view.kind) {
    case WorkbookCell::Kind::Number:
        return WorkbookValue::fromNumber(view.number);
    case WorkbookCell::Kind::Text:
        return WorkbookValue::fromText(view.text ? *view.text : QString());
    case WorkbookCell::Kind::Boolean:
        return WorkbookValue::fromBoolean(view.number != 0);
    case WorkbookCell::Kind::Error:
        return WorkbookValue::error(view.text ? *view.text : QString());
    case WorkbookCell::Kind::Empty:
        break;
    }
    return {};
}

// Raised when a formula needs a cell that is to be worked out first.
struct Pending
{
    quint64 key;
};

} // namespace

struct WorkbookData::Evaluation::State
{
    // A formula's result, or the mark that it is being worked out: its number kept in place, a
    // text or an error's code among `texts`, so that a year's million results stay small.
    struct Result
    {
        int column;
        bool running;
        quint8 kind;
        double number;
        int text; // in `texts`, -1 for none
        int next; // the row's result added before, -1 for none
    };
    // A sheet's results in the order they were added, each row's chained from its last: a
    // report has a formula on most of its rows, and a list of its own for each row cost an
    // allocation a row.
    struct SheetResults
    {
        std::vector<int> lastOfRow; // by row, -1 for none
        std::vector<Result> all;
    };

    const WorkbookData &data;
    // By sheet, then row: a report's formulas run to a million, and one hash of them all spent
    // most of its look-ups missing the cache.
    std::vector<SheetResults> results;
    QHash<int, std::optional<WorkbookRect>> used; // per sheet, for whole rows and columns
    // Sheets by the names formulas give: a range on another sheet names it once per cell, and
    // the workbook finds a name by comparing it with every sheet's.
    QHash<QString, int> named;
    std::vector<QString> texts;
    // The row read last: a formula mostly reads cells of its own row, and a year's sheet is a
    // long tree to search for each. Kept for one value() only, in which the sheets do not change.
    int heldSheet = -1;
    int heldRowNumber = 0;
    const WorkbookRowData *heldRow = nullptr;
    // The held row's cells as viewsOf() gave them, when the caller has them: the constants a
    // formula reads of its own row are taken from them, the row not read again.
    const std::vector<WorkbookCellView> *heldViews = nullptr;
    // By sheet, then kept form: the series of a packed column's formulas and the row of its
    // first, so that a row's formula is worked out without its text made again.
    struct Series
    {
        bool made = false;
        int first = 0;
        std::shared_ptr<const WorkbookFormula::RowSeries> series;
    };
    std::vector<std::vector<Series>> series;

    const Series &seriesOf(int sheet, int form, int formRow)
    {
        if (series.size() <= size_t(sheet)) {
            series.resize(size_t(sheet) + 1);
        }
        std::vector<Series> &ofSheet = series[size_t(sheet)];
        if (ofSheet.size() <= size_t(form)) {
            ofSheet.resize(size_t(form) + 1);
        }
        Series &known = ofSheet[size_t(form)];
        if (!known.made) {
            const WorkbookSheetData &sheetData = *data.sheets[size_t(sheet)];
            QString formula;
            QString below;
            sheetData.formulaOfPacked(form, formRow, formula);
            sheetData.formulaOfPacked(form, formRow + 1, below);
            known = {true, formRow, WorkbookFormula::rowSeries(formula, below)};
        }
        return known;
    }

    void hold(int sheet, int row, const WorkbookRowData &rowData,
              const std::vector<WorkbookCellView> *views = nullptr)
    {
        heldSheet = sheet;
        heldRowNumber = row;
        heldRow = &rowData;
        heldViews = views;
    }

    const WorkbookCell *peek(int sheet, int row, int column, WorkbookCell &scratch)
    {
        if (sheet != heldSheet || row != heldRowNumber) {
            heldSheet = sheet;
            heldRowNumber = row;
            heldRow = data.sheets[size_t(sheet)]->heldRow(row);
            heldViews = nullptr;
        }
        return heldRow ? data.sheets[size_t(sheet)]->peekCell(*heldRow, column, scratch) : nullptr;
    }

    void store(Result &r, const WorkbookValue &value)
    {
        r.kind = quint8(value.kind);
        r.number = value.number;
        if (value.text.isEmpty()) {
            r.text = -1;
        } else if (r.text >= 0) {
            texts[size_t(r.text)] = value.text;
        } else {
            r.text = int(texts.size());
            texts.push_back(value.text);
        }
    }
    WorkbookValue load(const Result &r) const
    {
        return {WorkbookValue::Kind(r.kind), r.number, r.text >= 0 ? texts[size_t(r.text)] : QString()};
    }

    int sheetNamed(const QString &name)
    {
        auto it = named.constFind(name);
        if (it == named.constEnd()) {
            it = named.insert(name, data.sheetIndex(name));
        }
        return it.value();
    }

    Result *find(int sheet, int row, int column)
    {
        if (size_t(sheet) >= results.size() || size_t(row) >= results[size_t(sheet)].lastOfRow.size()) {
            return nullptr;
        }
        SheetResults &kept = results[size_t(sheet)];
        for (int at = kept.lastOfRow[size_t(row)]; at >= 0; at = kept.all[size_t(at)].next) {
            if (kept.all[size_t(at)].column == column) {
                return &kept.all[size_t(at)];
            }
        }
        return nullptr;
    }

    // Valid until the next result is added.
    Result &obtain(int sheet, int row, int column)
    {
        if (Result *r = find(sheet, row, column)) {
            return *r;
        }
        if (results.size() <= size_t(sheet)) {
            results.resize(size_t(sheet) + 1);
        }
        SheetResults &kept = results[size_t(sheet)];
        if (kept.lastOfRow.size() <= size_t(row)) {
            kept.lastOfRow.resize(size_t(row) + 1, -1);
        }
        int &last = kept.lastOfRow[size_t(row)];
        kept.all.push_back(Result{column, false, quint8(WorkbookValue::Kind::Empty), 0, -1, last});
        last = int(kept.all.size() - 1);
        return kept.all.back();
    }

    // The result's place stays unused.
    void forget(int sheet, int row, int column)
    {
        const Result *r = find(sheet, row, column);
        if (!r) {
            return;
        }
        SheetResults &kept = results[size_t(sheet)];
        const int at = int(r - kept.all.data());
        int *link = &kept.lastOfRow[size_t(row)];
        while (*link != at) {
            link = &kept.all[size_t(*link)].next;
        }
        *link = r->next;
    }

    std::optional<WorkbookRect> usedRect(int sheet)
    {
        if (sheet < 0 || sheet >= int(data.sheets.size())) {
            return std::nullopt;
        }
        auto it = used.find(sheet);
        if (it == used.end()) {
            it = used.insert(sheet, data.sheets[size_t(sheet)]->usedRect());
        }
        return it.value();
    }

    // The cells a block's rows hold, in order, as compute() gives them: a total over a column
    // of a year's report walks its rows instead of looking each up.
    bool visitBlock(int sheet, const WorkbookRect &block, int depth,
                    const std::function<void(const WorkbookValue &)> &visit)
    {
        if (sheet < 0 || sheet >= int(data.sheets.size())) {
            return false;
        }
        const WorkbookSheetData &sheetData = *data.sheets[size_t(sheet)];
        std::vector<WorkbookCellView> views;
        for (auto it = sheetData.rows.lower_bound(block.top);
             it != sheetData.rows.end() && it->first <= block.bottom; ++it) {
            const int row = it->first;
            const WorkbookRowData &rowData = it->second;
            if (!rowData.isPacked()) {
                auto cell
                    = std::lower_bound(rowData.cells.cbegin(), rowData.cells.cend(), block.left,
                                       [](const WorkbookCell &c, int column) { return c.column < column; });
                for (; cell != rowData.cells.cend() && cell->column <= block.right; ++cell) {
                    visit(cell->hasFormula() ? compute(sheet, row, cell->column, depth)
                                             : constantOf(*cell, false));
                }
                continue;
            }
            if (block.left == block.right) {
                // A total down a column mostly sums formulas worked out as the walk passed their
                // rows: their results are taken without reading the packed row at all.
                if (const Result *known = find(sheet, row, block.left); known && !known->running) {
                    visit(load(*known));
                    continue;
                }
            }
            // Only the block's cells of the row are read: a total down a column of packed rows
            // would otherwise read each row whole.
            sheetData.viewsOf(rowData, block.left, block.right, views);
            if (block.right - block.left < narrowBlock) {
                // The results worked out before are taken as they are; a column the row does
                // not hold reads as a blank cell.
                auto view = views.cbegin();
                for (int column = block.left; column <= block.right; ++column) {
                    if (view == views.cend() || view->column != column) {
                        visit({});
                        continue;
                    }
                    const WorkbookCellView &cell = *view++;
                    if (!cell.formula) {
                        visit(constantOf(cell));
                        continue;
                    }
                    if (const Result *known = find(sheet, row, column); known && !known->running) {
                        visit(load(*known));
                        continue;
                    }
                    hold(sheet, row, rowData);
                    visit(compute(sheet, row, column, depth, &cell));
                }
                continue;
            }
            for (const WorkbookCellView &view : views) {
                visit(view.formula ? compute(sheet, row, view.column, depth) : constantOf(view));
            }
        }
        return true;
    }

    // `view`, when given, is the cell as viewsOf() gave it of the row held.
    WorkbookValue compute(int sheet, int row, int column, int depth, const WorkbookCellView *view = nullptr)
    {
        if (sheet < 0 || sheet >= int(data.sheets.size())) {
            return WorkbookValue::error(QStringLiteral("#REF!"));
        }
        // Only formulas have results: one worked out already is not read again (a packed
        // row's formula is made afresh for each read).
        if (const Result *known = find(sheet, row, column)) {
            // Still running: a circular reference.
            return known->running ? WorkbookValue::error(QStringLiteral("#VALUE!")) : load(*known);
        }
        if (!view && heldViews && sheet == heldSheet && row == heldRowNumber) {
            const auto at = std::lower_bound(heldViews->cbegin(), heldViews->cend(), column,
                                             [](const WorkbookCellView &v, int c) { return v.column < c; });
            if (at == heldViews->cend() || at->column != column) {
                return {};
            }
            if (!at->formula) {
                return constantOf(*at);
            }
            view = &*at;
        }
        // A packed column's formula is worked out from its row, its text not made again.
        const WorkbookFormula::RowSeries *inSeries = nullptr;
        int steps = 0;
        if (view) {
            int formRow = 0;
            if (const int form = data.sheets[size_t(sheet)]->packedRowForm(*heldRow, *view, formRow);
                form >= 0) {
                const Series &known = seriesOf(sheet, form, formRow);
                steps = formRow - known.first;
                if (known.series && WorkbookFormula::covers(*known.series, steps)) {
                    inSeries = known.series.get();
                }
            }
        }
        // Read without unpacking: a total reads a whole column of a report's packed rows.
        WorkbookCell scratch;
        const WorkbookCell *cell = nullptr;
        if (!inSeries) {
            cell = view ? data.sheets[size_t(sheet)]->peekCell(*heldRow, *view, scratch)
                        : peek(sheet, row, column, scratch);
            if (!cell) {
                return {};
            }
            if (!cell->hasFormula()) {
                return constantOf(*cell, false);
            }
        }
        if (depth > directDepth || WorkbookFormula::levelsInUse() > directLevels) {
            throw Pending{keyOf(sheet, row, column)};
        }
        obtain(sheet, row, column).running = true;
        WorkbookFormula::CellReader reader;
        reader.value = [this, sheet, depth](const QString &name, int r, int c) {
            return compute(name.isEmpty() ? sheet : sheetNamed(name), r, c, depth + 1);
        };
        reader.usedRect = [this, sheet](const QString &name) {
            return usedRect(name.isEmpty() ? sheet : sheetNamed(name));
        };
        reader.block = [this, sheet, depth](const QString &name, const WorkbookRect &block,
                                            const std::function<void(const WorkbookValue &)> &visit) {
            return visitBlock(name.isEmpty() ? sheet : sheetNamed(name), block, depth + 1, visit);
        };
        std::optional<WorkbookValue> result;
        try {
            result = inSeries ? WorkbookFormula::evaluate(*inSeries, steps, reader)
                              : WorkbookFormula::evaluate(cell->formula(), reader);
        } catch (const Pending &) {
            forget(sheet, row, column);
            throw;
        }
        WorkbookValue value;
        if (result) {
            value = *result;
        } else if (cell && cell->cachedKind() != WorkbookCell::Kind::Empty) {
            value = constantOf(*cell, true);
        } else {
            value = WorkbookValue::error(QStringLiteral("#NAME?"));
        }
        Result &stored = obtain(sheet, row, column);
        stored.running = false;
        store(stored, value);
        return value;
    }
};

WorkbookData::Evaluation::Evaluation(const WorkbookData &data)
    : d(new State{data, {}, {}, {}, {}, -1, 0, nullptr, nullptr, {}})
{}

WorkbookData::Evaluation::~Evaluation() = default;

WorkbookValue WorkbookData::Evaluation::value(int sheet, int row, int column)
{
    return valueOf(sheet, row, column, nullptr, nullptr, nullptr);
}

WorkbookValue WorkbookData::Evaluation::value(int sheet, int row, const WorkbookRowData &held,
                                              const WorkbookCellView &cell,
                                              const std::vector<WorkbookCellView> *views)
{
    if (sheet < 0 || sheet >= int(d->data.sheets.size())) {
        return value(sheet, row, cell.column);
    }
    return valueOf(sheet, row, cell.column, &held, &cell, views);
}

WorkbookValue WorkbookData::Evaluation::valueOf(int sheet, int row, int column, const WorkbookRowData *held,
                                                const WorkbookCellView *cell,
                                                const std::vector<WorkbookCellView> *views)
{
    // Cells that a chain reaches too deep are worked out first, the deepest first.
    QList<quint64> waiting;
    d->heldSheet = -1;
    d->heldViews = nullptr;
    while (true) {
        try {
            if (!waiting.isEmpty()) {
                const quint64 key = waiting.back();
                d->compute(int(key >> 48), int((key >> 16) & 0xFFFFFFFF), int(key & 0xFFFF), 0);
                waiting.removeLast();
                continue;
            }
            if (held) {
                // The cells worked out first held rows of their own.
                d->hold(sheet, row, *held, views);
            }
            return d->compute(sheet, row, column, 0, cell);
        } catch (const Pending &pending) {
            if (waiting.contains(pending.key)) {
                State::Result &stored = d->obtain(
                    int(pending.key >> 48), int((pending.key >> 16) & 0xFFFFFFFF), int(pending.key & 0xFFFF));
                stored.running = false;
                d->store(stored, WorkbookValue::error(QStringLiteral("#VALUE!")));
            } else {
                waiting.append(pending.key);
            }
        }
    }
}

std::optional<WorkbookRect> WorkbookData::Evaluation::usedRect(int sheet)
{
    return d->usedRect(sheet);
}

void WorkbookData::Evaluation::knowUsedRect(int sheet, std::optional<WorkbookRect> ofCells)
{
    if (sheet >= 0 && sheet < int(d->data.sheets.size()) && !d->used.contains(sheet)) {
        d->used.insert(sheet, d->data.sheets[size_t(sheet)]->usedRect(ofCells));
    }
}

int WorkbookData::sheetIndex(const QString &name) const
{
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i]->name.compare(name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

WorkbookValue WorkbookData::value(int sheet, int row, int column) const
{
    return Evaluation(*this).value(sheet, row, column);
}
