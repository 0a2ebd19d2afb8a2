#include "WorkbookSheetData.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

auto lowerBound(std::vector<WorkbookCell> &cells, int column)
{
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const WorkbookCell &cell, int c) { return cell.column < c; });
}

} // namespace

namespace {

// A packed cell: a byte of its kind and what follows, the column as the step from the cell
// before, the format, the number (none for 0, a whole number in a few bytes, else its eight),
// the places of its text and formula among those the sheet keeps once for its packed rows.
constexpr quint8 kKindBits = 0x07;
constexpr quint8 kHasText = 0x08;
constexpr quint8 kWholeNumber = 0x10;
constexpr quint8 kOtherNumber = 0x20;
constexpr quint8 kFormula = 0x40;
// The formula is kept with its rows counted from the cell's, the cell's row after its place: a
// listing's formulas are each a text of their own, but few once counted from their rows.
constexpr quint8 kRelative = 0x80;
// Around a row so counted.
constexpr char16_t kRowFrom = 0xFDD0;
constexpr char16_t kRowEnd = 0xFDD1;
// Whole numbers up to 2^53 are kept exactly by a double.
constexpr double kLargestWhole = 9007199254740992.0;

// The most bytes a packed cell takes: its head, its column's step, its format, a whole number,
// the places of its text and formula and its row.
constexpr qsizetype kMostCellBytes = 1 + 3 + 5 + 10 + 5 + 5 + 5;

// Writes a packed row into room made for it at once: a row of millions of cells is not asked
// for room byte by byte.
class PackedWriter
{
public:
    /// Room in `out` for `most` bytes; finish() cuts it to those written.
    PackedWriter(QByteArray &out, qsizetype most)
        : m_out(out)
    {
        out.resize(most);
        m_first = out.data();
        m_at = m_first;
    }
    void put(char byte) { *m_at++ = byte; }
    void put(const char *bytes, qsizetype size)
    {
        std::memcpy(m_at, bytes, size_t(size));
        m_at += size;
    }
    void putVarint(quint64 value)
    {
        while (value >= 0x80) {
            *m_at++ = char(quint8(value) | 0x80);
            value >>= 7;
        }
        *m_at++ = char(value);
    }
    void finish() { m_out.resize(m_at - m_first); }

private:
    QByteArray &m_out;
    char *m_first = nullptr;
    char *m_at = nullptr;
};

int varintBytes(quint64 value)
{
    int bytes = 1;
    for (; value >= 0x80; value >>= 7) {
        ++bytes;
    }
    return bytes;
}

// Writes `value` into exactly the `bytes` it takes (varintBytes()).
void putVarintAt(char *at, quint64 value)
{
    while (value >= 0x80) {
        *at++ = char(quint8(value) | 0x80);
        value >>= 7;
    }
    *at = char(value);
}

quint64 takeVarint(const char *&at)
{
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 byte = quint8(*at++);
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            return value;
        }
    }
}

// Writes the digits of a row into `at`, returning the end.
char16_t *putRow(char16_t *at, qint64 row)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, row);
    for (const char *d = digits; d != written.ptr; ++d) {
        *at++ = char16_t(*d);
    }
    return at;
}

// The formula of a cell of `row` from its row's form, into `formula`: a text of its own keeps
// its room for the next.
void formulaOfRow(const QString &rowForm, int row, QString &formula)
{
    const char16_t *in = reinterpret_cast<const char16_t *>(rowForm.utf16());
    const char16_t *const end = in + rowForm.size();
    // A row of seven digits at most where its step took three characters at least.
    formula.resize(rowForm.size() * 3);
    char16_t *at = reinterpret_cast<char16_t *>(formula.data());
    char16_t *const first = at;
    while (in != end) {
        if (*in != kRowFrom) {
            *at++ = *in++;
            continue;
        }
        ++in;
        const bool negative = *in == u'-';
        in += negative ? 1 : 0;
        qint64 offset = 0;
        for (; *in != kRowEnd; ++in) {
            offset = offset * 10 + (*in - u'0');
        }
        ++in;
        at = putRow(at, qint64(row) + (negative ? -offset : offset));
    }
    formula.resize(at - first);
}

bool asciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool asciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A formula's row form: each run of digits after a letter (a reference's row) as its step from
// `row` between marks, written into `out`; false when there is no such run. A run of a leading
// 0 or past a sheet's rows stays as it is, so the digits written back are always the formula's
// own.
bool rowFormOf(const QString &formula, int row, QVarLengthArray<char16_t, 512> &out)
{
    const char16_t *in = reinterpret_cast<const char16_t *>(formula.utf16());
    const char16_t *const end = in + formula.size();
    // A run after a letter, two characters at least, becomes at most eleven: the letter, the
    // step of eight and the two marks.
    out.resize(formula.size() * 6 + 16);
    char16_t *at = out.data();
    char16_t *const first = at;
    bool counted = false;
    char16_t before = 0;
    while (in != end) {
        const char16_t c = *in;
        if (c == kRowFrom || c == kRowEnd) {
            return false;
        }
        if (!asciiDigit(c) || !asciiLetter(before)) {
            *at++ = c;
            before = c;
            ++in;
            continue;
        }
        const char16_t *run = in;
        while (run != end && asciiDigit(*run)) {
            ++run;
        }
        if (run - in > 7 || c == u'0') {
            while (in != run) {
                *at++ = *in++;
            }
        } else {
            qint64 value = 0;
            for (; in != run; ++in) {
                value = value * 10 + (*in - u'0');
            }
            *at++ = kRowFrom;
            at = putRow(at, value - row);
            *at++ = kRowEnd;
            counted = true;
        }
        before = u'0';
    }
    out.resize(at - first);
    return counted;
}

// Reads a packed row cell by cell: the place and format first, the value only when asked.
class PackedCells
{
public:
    explicit PackedCells(const QByteArray &packed)
        : m_at(packed.constData())
        , m_end(m_at + packed.size())
    {}
    /// From the cell kept at `at` (an offset() of the row), whose column is `column`.
    PackedCells(const QByteArray &packed, quint32 at, int column)
        : m_at(packed.constData() + at)
        , m_end(packed.constData() + packed.size())
        , m_column(column)
        , m_fixedColumn(true)
    {}

    bool next()
    {
        if (m_valuePending) {
            skipValue();
        }
        if (m_at >= m_end) {
            return false;
        }
        m_headAt = m_at;
        m_head = quint8(*m_at++);
        const int step = int(takeVarint(m_at));
        m_column = m_fixedColumn ? m_column : m_column + step;
        m_fixedColumn = false;
        m_styleAt = m_at;
        m_style = int(quint32(takeVarint(m_at)));
        m_styleBytes = int(m_at - m_styleAt);
        m_valuePending = true;
        return true;
    }
    int column() const { return m_column; }
    /// Where the cell after those read is kept in its row, from the row's start.
    quint32 nextOffset(const QByteArray &packed)
    {
        if (m_valuePending) {
            skipValue();
        }
        return quint32(m_at - packed.constData());
    }
    /// Where the cell's format is kept in its row, and in how many bytes.
    qsizetype styleOffset(const QByteArray &packed) const { return m_styleAt - packed.constData(); }
    int styleBytes() const { return m_styleBytes; }
    /// Where the cell is kept in its row, from the row's start.
    quint32 offset(const QByteArray &packed) const { return quint32(m_headAt - packed.constData()); }
    int style() const { return m_style; }
    bool hasContent() const
    {
        return WorkbookCell::Kind(m_head & kKindBits) != WorkbookCell::Kind::Empty || (m_head & kFormula);
    }
    /// The cell into `cell`, whatever it held before: a cell read into again and again (a
    /// scratch cell) keeps the room of its formula for the next.
    void take(WorkbookCell &cell, const std::vector<WorkbookCell> &texts,
              const std::vector<WorkbookCell> &formulas)
    {
        if (!(m_head & kRelative)) {
            cell.clearContent();
        }
        cell.kind = WorkbookCell::Kind(m_head & kKindBits);
        cell.column = quint16(m_column);
        cell.style = m_style;
        cell.number = takeNumber();
        // A cell counted from its row has no text (packInto()).
        if (m_head & kHasText) {
            cell.shareText(texts[size_t(takeVarint(m_at))]);
        }
        if (m_head & kFormula) {
            const WorkbookCell &kept = formulas[size_t(takeVarint(m_at))];
            if (m_head & kRelative) {
                formulaOfRow(kept.formula(), int(takeVarint(m_at)), cell.formulaToFill());
            } else {
                cell.shareFormula(kept);
            }
        }
        m_valuePending = false;
    }
    /// For a formula kept by its references' steps from its row: the kept form's place and the
    /// row it is read for; false for any other cell.
    bool rowForm(int &form, int &formRow)
    {
        if (!(m_head & kRelative)) {
            return false;
        }
        takeNumber();
        if (m_head & kHasText) {
            takeVarint(m_at);
        }
        form = int(takeVarint(m_at));
        formRow = int(takeVarint(m_at));
        m_valuePending = false;
        return true;
    }
    /// The cell's value as a view's; its column and format too.
    void view(WorkbookCellView &cell, const std::vector<WorkbookCell> &texts)
    {
        cell.kind = WorkbookCell::Kind(m_head & kKindBits);
        cell.column = quint16(m_column);
        cell.style = m_style;
        cell.formula = (m_head & kFormula) != 0;
        cell.number = takeNumber();
        cell.text = (m_head & kHasText) ? &texts[size_t(takeVarint(m_at))].text() : nullptr;
        if (m_head & kFormula) {
            takeVarint(m_at);
        }
        if (m_head & kRelative) {
            takeVarint(m_at);
        }
        m_valuePending = false;
    }
    /// The cell as packed with another format: its head, its column `step` from the one before
    /// in `out`, the format, its value's bytes as they are.
    void copyRestyled(PackedWriter &out, int step, int style)
    {
        out.put(char(m_head));
        out.putVarint(quint64(step));
        out.putVarint(quint32(style));
        const char *const value = m_at;
        skipValue();
        out.put(value, m_at - value);
    }

private:
    double takeNumber()
    {
        double number = 0;
        if (m_head & kWholeNumber) {
            const quint64 zigzag = takeVarint(m_at);
            number = double(qint64(zigzag >> 1) ^ -qint64(zigzag & 1));
        } else if (m_head & kOtherNumber) {
            std::memcpy(&number, m_at, sizeof number);
            m_at += sizeof number;
        }
        return number;
    }
    void skipValue()
    {
        if (m_head & kWholeNumber) {
            takeVarint(m_at);
        } else if (m_head & kOtherNumber) {
            m_at += sizeof(double);
        }
        if (m_head & kHasText) {
            takeVarint(m_at);
        }
        if (m_head & kFormula) {
            takeVarint(m_at);
        }
        if (m_head & kRelative) {
            takeVarint(m_at);
        }
        m_valuePending = false;
    }

    const char *m_at;
    const char *m_end;
    const char *m_headAt = nullptr;
    const char *m_styleAt = nullptr;
    int m_styleBytes = 0;
    quint8 m_head = 0;
    int m_column = 0;
    // The first cell's column is given, not stepped to.
    bool m_fixedColumn = false;
    int m_style = 0;
    bool m_valuePending = false;
};

} // namespace

// The result a file kept for a formula: only cells read from a file have one.
struct WorkbookCachedResult
{
    WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
    double number = 0;
    QString text;
};

struct WorkbookCell::Formula
{
    QString formula;
    std::unique_ptr<WorkbookCachedResult> cached;

    Formula() = default;
    Formula(const Formula &other)
        : formula(other.formula)
        , cached(other.cached ? std::make_unique<WorkbookCachedResult>(*other.cached) : nullptr)
    {}
};

// Shared by cells that show one text (a file's shared texts); a cell that changes it takes
// its own copy first.
struct WorkbookCell::Side : QSharedData
{
    QString text;
    std::unique_ptr<Formula> formula;

    Side() = default;
    Side(const Side &other)
        : QSharedData(other)
        , text(other.text)
        , formula(other.formula ? std::make_unique<Formula>(*other.formula) : nullptr)
    {}
};

namespace {

const QString &noText()
{
    static const QString none;
    return none;
}

} // namespace

WorkbookCell::WorkbookCell() = default;
WorkbookCell::WorkbookCell(const WorkbookCell &other) = default;
WorkbookCell &WorkbookCell::operator=(const WorkbookCell &other) = default;
WorkbookCell::WorkbookCell(WorkbookCell &&other) noexcept = default;
WorkbookCell &WorkbookCell::operator=(WorkbookCell &&other) noexcept = default;
WorkbookCell::~WorkbookCell() = default;

WorkbookCell::Side &WorkbookCell::side()
{
    if (!m_side) {
        m_side = new Side;
    }
    return *m_side.data();
}

void WorkbookCell::dropEmptySide()
{
    const Side *part = m_side.constData();
    if (part && part->text.isEmpty() && !part->formula) {
        m_side.reset();
    }
}

const WorkbookCell::Formula *WorkbookCell::formulaPart() const
{
    const Side *part = m_side.constData();
    return part ? part->formula.get() : nullptr;
}

const QString &WorkbookCell::text() const
{
    const Side *part = m_side.constData();
    return part ? part->text : noText();
}

void WorkbookCell::setText(const QString &text)
{
    if (text.isEmpty() && !m_side) {
        return;
    }
    side().text = text;
    dropEmptySide();
}

void WorkbookCell::shareText(const WorkbookCell &other)
{
    if (!m_side && !other.formulaPart()) {
        m_side = other.m_side;
    } else {
        setText(other.text());
    }
}

void WorkbookCell::shareFormula(const WorkbookCell &other)
{
    m_side = other.m_side;
    m_hasFormula = other.m_hasFormula;
}

const QString &WorkbookCell::formula() const
{
    const Formula *part = formulaPart();
    return part ? part->formula : noText();
}

QString &WorkbookCell::formulaToFill()
{
    // A part shared with other cells is left to them.
    if (!m_side || m_side.constData()->ref.loadRelaxed() != 1) {
        m_side = new Side;
    }
    Side &part = *m_side.data();
    part.text = QString();
    if (!part.formula) {
        part.formula = std::make_unique<Formula>();
    }
    part.formula->cached.reset();
    m_hasFormula = true;
    return part.formula->formula;
}

void WorkbookCell::setFormula(const QString &formula)
{
    if (formula.isEmpty() && !formulaPart()) {
        return;
    }
    Side &part = side();
    if (!part.formula) {
        part.formula = std::make_unique<Formula>();
    }
    part.formula->formula = formula;
    m_hasFormula = !formula.isEmpty();
}

WorkbookCell::Kind WorkbookCell::cachedKind() const
{
    const Formula *part = formulaPart();
    return part && part->cached ? part->cached->kind : Kind::Empty;
}

double WorkbookCell::cachedNumber() const
{
    const Formula *part = formulaPart();
    return part && part->cached ? part->cached->number : 0;
}

const QString &WorkbookCell::cachedText() const
{
    const Formula *part = formulaPart();
    return part && part->cached ? part->cached->text : noText();
}

void WorkbookCell::setCached(Kind kind, double number, const QString &text)
{
    if (kind == Kind::Empty && text.isEmpty() && !formulaPart()) {
        return;
    }
    Side &part = side();
    if (!part.formula) {
        part.formula = std::make_unique<Formula>();
    }
    if (!part.formula->cached) {
        part.formula->cached = std::make_unique<WorkbookCachedResult>();
    }
    *part.formula->cached = {kind, number, text};
}

void WorkbookCell::clearContent()
{
    kind = Kind::Empty;
    number = 0;
    m_side.reset();
    m_hasFormula = false;
}

WorkbookCell *WorkbookRowData::find(int column)
{
    // Rows are mostly filled left to right: the last cell is the usual answer, and a column
    // past it is none.
    if (!cells.empty() && cells.back().column <= column) {
        return cells.back().column == column ? &cells.back() : nullptr;
    }
    const auto it = lowerBound(cells, column);
    return it != cells.end() && it->column == column ? &*it : nullptr;
}

const WorkbookCell *WorkbookRowData::find(int column) const
{
    return const_cast<WorkbookRowData *>(this)->find(column);
}

WorkbookCell &WorkbookRowData::obtain(int column, int style)
{
    if (cells.empty() || cells.back().column < column) {
        cells.push_back({});
        cells.back().column = column;
        cells.back().style = style;
        return cells.back();
    }
    const auto it = lowerBound(cells, column);
    if (it != cells.end() && it->column == column) {
        return *it;
    }
    WorkbookCell cell;
    cell.column = column;
    cell.style = style;
    return *cells.insert(it, cell);
}

void WorkbookRowData::putInOrder()
{
    std::stable_sort(cells.begin(), cells.end(),
                     [](const WorkbookCell &a, const WorkbookCell &b) { return a.column < b.column; });
    std::vector<WorkbookCell> kept;
    kept.reserve(cells.size());
    for (WorkbookCell &cell : cells) {
        if (!kept.empty() && kept.back().column == cell.column) {
            kept.back() = std::move(cell);
        } else {
            kept.push_back(std::move(cell));
        }
    }
    cells = std::move(kept);
}

namespace {

// A report writes its rows downwards past the template's last one: the row asked is mostly the
// last of the sheet, or a new one after it, found without walking the map.
template<typename Rows>
auto findRow(Rows &rows, int row)
{
    if (!rows.empty()) {
        const auto last = std::prev(rows.end());
        if (last->first == row) {
            return last;
        }
        if (last->first < row) {
            return rows.end();
        }
    }
    return rows.find(row);
}

} // namespace

const WorkbookCell *WorkbookSheetData::cell(int row, int column) const
{
    const auto it = findRow(rows, row);
    if (it == rows.end()) {
        return nullptr;
    }
    unpack(const_cast<WorkbookRowData &>(it->second));
    return it->second.find(column);
}

WorkbookCell *WorkbookSheetData::cell(int row, int column)
{
    const auto it = findRow(rows, row);
    if (it == rows.end()) {
        return nullptr;
    }
    unpack(it->second);
    return it->second.find(column);
}

const WorkbookCell *WorkbookSheetData::peekCell(int row, int column, WorkbookCell &scratch) const
{
    const WorkbookRowData *held = heldRow(row);
    return held ? peekCell(*held, column, scratch) : nullptr;
}

const WorkbookRowData *WorkbookSheetData::heldRow(int row) const
{
    const auto it = findRow(rows, row);
    return it == rows.end() ? nullptr : &it->second;
}

const WorkbookCell *WorkbookSheetData::peekCell(const WorkbookRowData &rowData, int column,
                                                WorkbookCell &scratch) const
{
    if (!rowData.isPacked()) {
        return rowData.find(column);
    }
    // A formula's results are looked for cell by cell along its row: the row's places are
    // found once. Its bytes are held, so a row that shares them is that row as it was.
    PeekedRow &peeked = m_peeked;
    if (peeked.row.constData() != rowData.packed.constData() || peeked.row.size() != rowData.packed.size()) {
        peeked.row = rowData.packed;
        peeked.columns.clear();
        peeked.offsets.clear();
        for (PackedCells read(rowData.packed); read.next();) {
            peeked.columns.push_back(quint16(read.column()));
            peeked.offsets.push_back(read.offset(rowData.packed));
        }
    }
    const auto at = std::lower_bound(peeked.columns.begin(), peeked.columns.end(), column);
    if (at == peeked.columns.end() || *at != column) {
        return nullptr;
    }
    PackedCells read(rowData.packed, peeked.offsets[size_t(at - peeked.columns.begin())], column);
    read.next();
    read.take(scratch, m_packedTexts, m_packedFormulas);
    return &scratch;
}

const WorkbookCell *WorkbookSheetData::peekCell(const WorkbookRowData &rowData, const WorkbookCellView &view,
                                                WorkbookCell &scratch) const
{
    if (!rowData.isPacked() || view.packedAt == WorkbookCellView::NotPacked) {
        return peekCell(rowData, view.column, scratch);
    }
    PackedCells read(rowData.packed, view.packedAt, view.column);
    if (!read.next()) {
        return nullptr;
    }
    read.take(scratch, m_packedTexts, m_packedFormulas);
    return &scratch;
}

int WorkbookSheetData::packedRowForm(const WorkbookRowData &rowData, const WorkbookCellView &view,
                                     int &formRow) const
{
    if (!rowData.isPacked() || view.packedAt == WorkbookCellView::NotPacked || !view.formula) {
        return -1;
    }
    PackedCells read(rowData.packed, view.packedAt, view.column);
    int form = -1;
    if (!read.next() || !read.rowForm(form, formRow)) {
        return -1;
    }
    return form;
}

void WorkbookSheetData::formulaOfPacked(int form, int formRow, QString &formula) const
{
    formulaOfRow(m_packedFormulas[size_t(form)].formula(), formRow, formula);
}

WorkbookCell &WorkbookSheetData::obtainCell(int row, int column)
{
    if (rows.empty() || std::prev(rows.end())->first < row) {
        // A report writes row after row of one width: a row after two of the same width has its
        // cells grown once, to that width (a packed row gave its cells up). Rows of changing
        // widths grow as they go, which holds no more than they need.
        size_t width = 0;
        if (rows.size() >= 2) {
            const auto last = std::prev(rows.end());
            width = last->second.cells.size();
            width = std::prev(last)->second.cells.size() == width ? width : 0;
        }
        WorkbookRowData &added = rows.emplace_hint(rows.end(), row, WorkbookRowData())->second;
        added.cells.reserve(width);
        return obtainCell(row, added, column);
    }
    const auto it = findRow(rows, row);
    return obtainCell(row, it != rows.end() ? it->second : rows[row], column);
}

WorkbookCell &WorkbookSheetData::obtainCell(int row, WorkbookRowData &rowData, int column)
{
    unpack(rowData);
    if (WorkbookCell *found = rowData.find(column)) {
        return *found;
    }
    int style = blockStyle(row, column);
    if (style >= 0) {
        return rowData.obtain(column, style);
    }
    style = 0;
    if (rowData.style >= 0) {
        style = rowData.style;
    } else if (const auto it = columns.find(column); it != columns.end() && it->second.style >= 0) {
        style = it->second.style;
    }
    return rowData.obtain(column, style);
}

int WorkbookSheetData::styleAt(int row, int column) const
{
    const auto rowIt = findRow(rows, row);
    return styleAt(row, column, rowIt != rows.end() ? &rowIt->second : nullptr);
}

int WorkbookSheetData::styleAt(int row, int column, const WorkbookRowData *held) const
{
    if (held && held->isPacked()) {
        // Only the format is read: the cell is not made.
        if (const int style = packedStyleAt(row, *held, column); style >= 0) {
            return style;
        }
    } else if (const WorkbookCell *found = held ? held->find(column) : nullptr) {
        return found->style;
    }
    if (const int style = blockStyle(row, column); style >= 0) {
        return style;
    }
    if (held && held->style >= 0) {
        return held->style;
    }
    if (const auto it = columns.find(column); it != columns.end() && it->second.style >= 0) {
        return it->second.style;
    }
    return 0;
}

void WorkbookSheetData::removeCell(int row, int column)
{
    const auto rowIt = rows.find(row);
    if (rowIt == rows.end()) {
        return;
    }
    unpack(rowIt->second);
    auto &cells = rowIt->second.cells;
    const auto it = lowerBound(cells, column);
    if (it != cells.end() && it->column == column) {
        cells.erase(it);
    }
    if (rowIt->second.isDefault()) {
        rows.erase(rowIt);
    }
}

namespace {

// Whether the row holds a cell with content or a format of its own.
bool holdsUsedCell(const WorkbookRowData &data)
{
    for (const WorkbookCell &c : data.cells) {
        if (c.hasContent() || c.style != 0) {
            return true;
        }
    }
    for (PackedCells read(data.packed); read.next();) {
        if (read.hasContent() || read.style() != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void WorkbookSheetData::forEachUsedCorner(const std::function<void(int row, int column)> &add) const
{
    for (const WorkbookBlockFormat &block : m_blockFormats) {
        // The columns whose missing cells the block formats.
        for (int c = block.rect.left; c <= block.rect.right; ++c) {
            const size_t at = size_t(c - block.rect.left);
            for (const std::vector<int> *line : {&block.top, &block.inside, &block.bottom}) {
                if ((*line)[at] > 0) {
                    add(block.rect.top, c);
                    add(block.rect.bottom, c);
                    break;
                }
            }
        }
    }
    for (const WorkbookRect &merge : merges) {
        add(merge.top, merge.left);
        add(merge.bottom, merge.right);
    }
    // A merge's emptied cells, all but the first of its block.
    for (const std::vector<WorkbookMergeFill> *fills : {&m_fills, &m_tallFills}) {
        for (const WorkbookMergeFill &f : *fills) {
            if (f.style != 0) {
                const WorkbookRect &r = f.rect;
                add(r.top == r.bottom ? r.top : r.top + (r.left == r.right ? 1 : 0),
                    r.top == r.bottom ? r.left + 1 : r.left);
                add(r.bottom, r.right);
            }
        }
    }
}

std::optional<WorkbookRect> WorkbookSheetData::usedRect() const
{
    std::optional<WorkbookRect> used;
    // Asked of every cell at each saving and finish: the bounds are kept as plain numbers.
    bool found = false;
    int top = 0;
    int bottom = 0;
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (const auto &[row, data] : rows) {
        bool any = false;
        const auto take = [&](bool used, int column) {
            if (used) {
                any = true;
                left = std::min(left, column);
                right = std::max(right, column);
            }
        };
        for (const WorkbookCell &c : data.cells) {
            take(c.hasContent() || c.style != 0, c.column);
        }
        for (PackedCells read(data.packed); read.next();) {
            take(read.hasContent() || read.style() != 0, read.column());
        }
        if (any) {
            top = found ? top : row;
            bottom = row;
            found = true;
        }
    }
    if (found) {
        used = WorkbookRect{top, left, bottom, right};
    }
    return usedRect(used);
}

std::optional<WorkbookRect> WorkbookSheetData::usedRect(std::optional<WorkbookRect> ofCells) const
{
    std::optional<WorkbookRect> used = ofCells;
    forEachUsedCorner([&used](int row, int column) {
        const WorkbookRect one{row, column, row, column};
        used = used ? used->united(one) : one;
    });
    return used;
}

std::optional<std::pair<int, int>> WorkbookSheetData::usedRows() const
{
    // Only the first and the last row with a used cell are looked for, not every cell.
    std::optional<std::pair<int, int>> used;
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [](const auto &entry) { return holdsUsedCell(entry.second); });
    if (first != rows.end()) {
        const auto last = std::find_if(rows.rbegin(), rows.rend(),
                                       [](const auto &entry) { return holdsUsedCell(entry.second); });
        used = std::pair(first->first, last->first);
    }
    forEachUsedCorner([&used](int row, int) {
        used
            = used ? std::pair(std::min(used->first, row), std::max(used->second, row)) : std::pair(row, row);
    });
    return used;
}

namespace {

// Blocks of more rows are listed apart: a cell's blocks are looked for this many rows up.
constexpr int kTallMerge = 64;

// For items in order of their top rows: the lowest row any item up to each one reaches, from
// position `from` on.
template<class Items, class BottomOf>
void reachFrom(const Items &items, std::vector<int> &reached, size_t from, const BottomOf &bottomOf)
{
    reached.resize(items.size());
    int lowest = from > 0 ? reached[from - 1] : std::numeric_limits<int>::min();
    for (size_t i = from; i < items.size(); ++i) {
        lowest = std::max(lowest, bottomOf(items[i]));
        reached[i] = lowest;
    }
}

// Visits, of items in order of their top rows, those that begin at or above `last` and may
// reach `first`: from the nearest up, until no item above reaches that far. A report's blocks
// follow each other down the sheet, so a cell's are among the last few visited, however many
// tall blocks the sheet holds.
template<class Items, class TopOf, class Visit>
void forEachReaching(const Items &items, const std::vector<int> &reached, int first, int last,
                     const TopOf &topOf, const Visit &visit)
{
    // Mostly asked about the rows of the last items: the list is not searched for them.
    const auto end = items.empty() || topOf(items.back()) <= last
                         ? items.end()
                         : std::upper_bound(items.begin(), items.end(), last,
                                            [&topOf](int r, const auto &item) { return r < topOf(item); });
    for (auto i = size_t(end - items.begin()); i-- > 0 && reached[i] >= first;) {
        visit(items[i]);
    }
}

// Inserts `item` after those of its top row or above and keeps what they reach; answers its place.
template<class Item, class TopOf, class BottomOf>
size_t insertByTop(std::vector<Item> &items, std::vector<int> &reached, const Item &item, const TopOf &topOf,
                   const BottomOf &bottomOf)
{
    const int top = topOf(item);
    const auto at = items.empty() || topOf(items.back()) <= top
                        ? items.end()
                        : std::upper_bound(items.begin(), items.end(), top,
                                           [&topOf](int t, const Item &i) { return t < topOf(i); });
    const auto from = size_t(at - items.begin());
    items.insert(at, item);
    reachFrom(items, reached, from, bottomOf);
    return from;
}

const auto entryTop = [](const auto &e) { return e.top; };
const auto entryBottom = [](const auto &e) { return e.bottom; };
const auto fillTop = [](const WorkbookMergeFill &f) { return f.rect.top; };
const auto fillBottom = [](const WorkbookMergeFill &f) { return f.rect.bottom; };

} // namespace

const WorkbookRect *WorkbookSheetData::mergeAt(int row, int column) const
{
    // Asked for every cell a report writes and finishes: no list is made for the answer. Of
    // blocks that overlap (a file may hold such), the first listed wins, as mergesIn() orders.
    if (merges.isEmpty()) {
        return nullptr;
    }
    const MergeIndex &index = mergeIndex();
    // A report's rows go on below the template's blocks, which reach no row of them.
    if ((index.byTopReached.empty() || index.byTopReached.back() < row)
        && (index.tallReached.empty() || index.tallReached.back() < row)) {
        return nullptr;
    }
    int first = -1;
    const auto take = [&](const MergeIndex::Entry &e) {
        if ((first < 0 || e.index < first) && e.bottom >= row && merges.at(e.index).contains(row, column)) {
            first = e.index;
        }
    };
    forEachReaching(index.byTop, index.byTopReached, row, row, entryTop, take);
    forEachReaching(index.tall, index.tallReached, row, row, entryTop, take);
    return first < 0 ? nullptr : &merges.at(first);
}

const WorkbookSheetData::MergeIndex &WorkbookSheetData::mergeIndex() const
{
    MergeIndex &index = m_mergeIndex;
    index.moved = 0;
    if (index.edits == m_mergeEdits && index.size == merges.size()) {
        return index;
    }
    index.byTop.clear();
    index.tall.clear();
    for (int i = 0; i < merges.size(); ++i) {
        const WorkbookRect &m = merges.at(i);
        (m.bottom - m.top >= kTallMerge ? index.tall : index.byTop).push_back({m.top, m.bottom, i});
    }
    for (auto *entries : {&index.byTop, &index.tall}) {
        std::stable_sort(
            entries->begin(), entries->end(),
            [](const MergeIndex::Entry &a, const MergeIndex::Entry &b) { return a.top < b.top; });
        entries->shrink_to_fit();
    }
    reachFrom(index.byTop, index.byTopReached, 0, entryBottom);
    reachFrom(index.tall, index.tallReached, 0, entryBottom);
    index.edits = m_mergeEdits;
    index.size = merges.size();
    return index;
}

void WorkbookSheetData::mergeAppended()
{
    MergeIndex &index = m_mergeIndex;
    const bool current = index.edits == m_mergeEdits && index.size == merges.size() - 1;
    ++m_mergeEdits;
    if (!current) {
        return;
    }
    const int i = int(merges.size() - 1);
    const WorkbookRect &m = merges.at(i);
    const MergeIndex::Entry entry{m.top, m.bottom, i};
    if (m.bottom - m.top >= kTallMerge) {
        insertByTop(index.tall, index.tallReached, entry, entryTop, entryBottom);
    } else if (index.byTop.empty() || index.byTop.back().top <= m.top) {
        // A report merges its blocks top to bottom: the index stays in order as it grows.
        index.byTop.push_back(entry);
        reachFrom(index.byTop, index.byTopReached, index.byTop.size() - 1, entryBottom);
    } else if (index.moved > index.byTop.size()) {
        return;
    } else {
        // A block above those merged already (a signature under a page's rows): put in its
        // place after the blocks of its top row, where building the index again would put it.
        const size_t at = insertByTop(index.byTop, index.byTopReached, entry, entryTop, entryBottom);
        index.moved += index.byTop.size() - 1 - at;
    }
    index.edits = m_mergeEdits;
    index.size = merges.size();
}

QList<int> WorkbookSheetData::mergesIn(const WorkbookRect &block) const
{
    QList<int> found;
    if (merges.isEmpty()) {
        return found;
    }
    const MergeIndex &index = mergeIndex();
    const auto take = [&](const MergeIndex::Entry &e) {
        if (merges.at(e.index).intersects(block)) {
            found.append(e.index);
        }
    };
    forEachReaching(index.byTop, index.byTopReached, block.top, block.bottom, entryTop, take);
    forEachReaching(index.tall, index.tallReached, block.top, block.bottom, entryTop, take);
    std::sort(found.begin(), found.end());
    return found;
}

void WorkbookSheetData::addBlockFormat(WorkbookBlockFormat block)
{
    block.order = ++m_formatOrder;
    m_blockFormats.push_back(std::move(block));
}

void WorkbookSheetData::addMergeFill(const WorkbookRect &rect, int style)
{
    const WorkbookMergeFill fill{rect, style, ++m_formatOrder};
    // Merged top to bottom, the fills are appended in order.
    if (rect.bottom - rect.top >= kTallMerge) {
        insertByTop(m_tallFills, m_tallFillsReached, fill, fillTop, fillBottom);
    } else {
        insertByTop(m_fills, m_fillsReached, fill, fillTop, fillBottom);
    }
}

const WorkbookMergeFill *WorkbookSheetData::fillAt(int row, int column) const
{
    const WorkbookMergeFill *found = nullptr;
    const auto take = [&](const WorkbookMergeFill &f) {
        if ((!found || f.order > found->order) && f.gives(row, column)) {
            found = &f;
        }
    };
    forEachReaching(m_fills, m_fillsReached, row, row, fillTop, take);
    forEachReaching(m_tallFills, m_tallFillsReached, row, row, fillTop, take);
    return found;
}

const WorkbookBlockFormat *WorkbookSheetData::blockAt(int row, int column) const
{
    // The blocks never overlap each other (a block formatted over another makes the other's
    // cells there): the later wins all the same.
    for (auto it = m_blockFormats.rbegin(); it != m_blockFormats.rend(); ++it) {
        if (it->rect.contains(row, column) && it->styleAt(row, column) >= 0) {
            return &*it;
        }
    }
    return nullptr;
}

bool WorkbookSheetData::inBlockFormat(int row, int column) const
{
    return blockAt(row, column) != nullptr;
}

int WorkbookSheetData::blockStyle(int row, int column) const
{
    const WorkbookBlockFormat *block = blockAt(row, column);
    const WorkbookMergeFill *fill = m_fills.empty() && m_tallFills.empty() ? nullptr : fillAt(row, column);
    if (fill && (!block || fill->order > block->order)) {
        return fill->style;
    }
    return block ? block->styleAt(row, column) : -1;
}

void WorkbookSheetData::blockStyles(const WorkbookRect &area, std::vector<int> &styles,
                                    std::vector<char> *inBlocks) const
{
    const size_t width = size_t(area.right - area.left + 1);
    const size_t places = width * size_t(area.bottom - area.top + 1);
    styles.assign(places, -1);
    if (inBlocks) {
        inBlocks->assign(places, 0);
    }
    // Of a formatted block and a merge's emptied cells over one place the later shows, as with
    // blockStyle(): each place keeps the order of what gives it.
    // Asked for each of a report's many small merged blocks: their room is kept for the next.
    thread_local std::vector<quint64> kept;
    std::vector<quint64> own;
    std::vector<quint64> &orders = places <= 4096 ? kept : own;
    orders.assign(places, 0);
    const auto give = [&](const WorkbookRect &rect, quint64 order, const auto &styleAt, bool block) {
        const int top = std::max(rect.top, area.top);
        const int bottom = std::min(rect.bottom, area.bottom);
        const int left = std::max(rect.left, area.left);
        const int right = std::min(rect.right, area.right);
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                const int style = styleAt(r, c);
                if (style < 0) {
                    continue;
                }
                const size_t at = size_t(r - area.top) * width + size_t(c - area.left);
                if (block && inBlocks) {
                    (*inBlocks)[at] = 1;
                }
                if (order > orders[at]) {
                    orders[at] = order;
                    styles[at] = style;
                }
            }
        }
    };
    for (const WorkbookBlockFormat &block : m_blockFormats) {
        if (block.rect.intersects(area)) {
            give(
                block.rect, block.order, [&block](int r, int c) { return block.styleAt(r, c); }, true);
        }
    }
    const auto take = [&](const WorkbookMergeFill &f) {
        if (f.rect.intersects(area)) {
            give(
                f.rect, f.order, [&f](int r, int c) { return f.gives(r, c) ? f.style : -1; }, false);
        }
    };
    forEachReaching(m_fills, m_fillsReached, area.top, area.bottom, fillTop, take);
    forEachReaching(m_tallFills, m_tallFillsReached, area.top, area.bottom, fillTop, take);
}

namespace {

// A cell a formatted block or a merge's emptied cells give a row: its column and format.
struct GivenCell
{
    int column;
    int style;
};

// What the formatted blocks and the fills `over` the row give its places, by column, whether
// the row holds them or not: with no fill, each block's places in turn (a place two blocks give
// twice); with fills, the latest block's or fill's of each place. Gives the last row from `row`
// on that gets the same while the fills over it stay: a block's top and bottom rows give their
// own, and a fill gives nothing at the first cell of its top row.
int placesGiven(const std::vector<WorkbookBlockFormat> &blocks,
                const std::vector<const WorkbookMergeFill *> &over, int row, std::vector<GivenCell> &out)
{
    int through = std::numeric_limits<int>::max();
    for (const WorkbookBlockFormat &block : blocks) {
        if (block.rect.top > row) {
            through = std::min(through, block.rect.top - 1);
        } else if (block.rect.bottom >= row) {
            through = std::min(through, row == block.rect.top ? row : block.rect.bottom - 1);
        }
    }
    out.clear();
    if (over.empty()) {
        for (const WorkbookBlockFormat &block : blocks) {
            if (block.rect.top <= row && block.rect.bottom >= row) {
                for (int c = block.rect.left; c <= block.rect.right; ++c) {
                    if (const int style = block.styleAt(row, c); style >= 0) {
                        out.push_back({c, style});
                    }
                }
            }
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const GivenCell &a, const GivenCell &b) { return a.column < b.column; });
        return std::max(through, row);
    }
    // Blocks and fills may overlap: each place shows the later's format.
    struct Given
    {
        int column;
        quint64 order;
        int style;
    };
    thread_local std::vector<Given> given;
    given.clear();
    for (const WorkbookBlockFormat &block : blocks) {
        if (block.rect.top <= row && block.rect.bottom >= row) {
            for (int c = block.rect.left; c <= block.rect.right; ++c) {
                if (const int style = block.styleAt(row, c); style >= 0) {
                    given.push_back({c, block.order, style});
                }
            }
        }
    }
    for (const WorkbookMergeFill *f : over) {
        if (f->rect.top == row) {
            through = row;
        }
        for (int c = f->rect.left; c <= f->rect.right; ++c) {
            if (f->gives(row, c)) {
                given.push_back({c, f->order, f->style});
            }
        }
    }
    std::sort(given.begin(), given.end(), [](const Given &a, const Given &b) {
        return a.column != b.column ? a.column < b.column : a.order > b.order;
    });
    for (const Given &g : given) {
        if (out.empty() || out.back().column != g.column) {
            out.push_back({g.column, g.style});
        }
    }
    return std::max(through, row);
}

// The row's `held` cells with the `given` places it does not hold put in among them, into
// `out`; false, `out` untouched, where the row holds every place given.
template<typename Cell>
bool withGiven(const std::vector<Cell> &held, const std::vector<GivenCell> &given, std::vector<Cell> &out)
{
    auto cell = held.cbegin();
    auto place = given.cbegin();
    for (; place != given.cend(); ++place) {
        while (cell != held.cend() && cell->column < place->column) {
            ++cell;
        }
        if (cell == held.cend() || cell->column != place->column) {
            break;
        }
    }
    if (place == given.cend()) {
        return false;
    }
    out.clear();
    out.reserve(held.size() + given.size());
    cell = held.cbegin();
    for (place = given.cbegin(); place != given.cend(); ++place) {
        for (; cell != held.cend() && cell->column < place->column; ++cell) {
            out.push_back(*cell);
        }
        if (cell != held.cend() && cell->column == place->column) {
            continue;
        }
        Cell &made = out.emplace_back();
        made.column = quint16(place->column);
        made.style = place->style;
    }
    out.insert(out.end(), cell, held.cend());
    return true;
}

} // namespace

void WorkbookSheetData::realizeBlockFormats(const WorkbookRect &area)
{
    std::vector<WorkbookRect> realized;
    for (const WorkbookBlockFormat &block : m_blockFormats) {
        if (block.rect.intersects(area)) {
            realized.push_back(block.rect);
        }
    }
    const auto meets = [&area](const WorkbookMergeFill &f) { return f.rect.intersects(area); };
    for (const std::vector<WorkbookMergeFill> *fills : {&m_fills, &m_tallFills}) {
        for (const WorkbookMergeFill &f : *fills) {
            if (meets(f)) {
                realized.push_back(f.rect);
            }
        }
    }
    if (realized.empty()) {
        return;
    }
    // Each place is made with what it shows while every block is still there: of a merge's
    // emptied cells and a block formatted over them, the later's format.
    std::vector<WorkbookCell> made;
    std::vector<WorkbookCellView> views;
    std::vector<WorkbookCellView> withMade;
    for (const WorkbookRect &rect : realized) {
        auto rowIt = rows.lower_bound(rect.top);
        for (int r = rect.top; r <= rect.bottom; ++r) {
            while (rowIt != rows.end() && rowIt->first < r) {
                ++rowIt;
            }
            const bool held = rowIt != rows.end() && rowIt->first == r;
            if (held && rowIt->second.isPacked()) {
                // A packed row takes its made cells packed: a block over a year's sheet
                // unpacked every row of it for a few cells each.
                viewsOf(rowIt->second, rect.left, rect.right, views);
                withMade.clear();
                auto view = views.begin();
                for (int c = rect.left; c <= rect.right; ++c) {
                    if (view != views.end() && view->column == c) {
                        withMade.push_back(*view++);
                        continue;
                    }
                    if (const int style = blockStyle(r, c); style >= 0) {
                        WorkbookCellView &given = withMade.emplace_back();
                        given.column = quint16(c);
                        given.style = style;
                    }
                }
                if (withMade.size() > views.size()) {
                    restyle(rowIt->second, rect.left, rect.right, withMade);
                }
                continue;
            }
            static const std::vector<WorkbookCell> none;
            const std::vector<WorkbookCell> &cells = held ? rowIt->second.cells : none;
            auto at = std::lower_bound(cells.begin(), cells.end(), rect.left,
                                       [](const WorkbookCell &cell, int c) { return cell.column < c; });
            made.clear();
            for (int c = rect.left; c <= rect.right; ++c) {
                while (at != cells.end() && at->column < c) {
                    ++at;
                }
                if (at != cells.end() && at->column == c) {
                    continue;
                }
                if (const int style = blockStyle(r, c); style >= 0) {
                    WorkbookCell &given = made.emplace_back();
                    given.column = quint16(c);
                    given.style = style;
                }
            }
            if (made.empty()) {
                continue;
            }
            if (!held) {
                rowIt = rows.emplace_hint(rowIt, r, WorkbookRowData());
            }
            std::move(made.begin(), made.end(), std::back_inserter(rowIt->second.cells));
            rowIt->second.putInOrder();
        }
    }
    std::erase_if(m_blockFormats, [&area](const WorkbookBlockFormat &b) { return b.rect.intersects(area); });
    std::erase_if(m_fills, meets);
    std::erase_if(m_tallFills, meets);
    reachFrom(m_fills, m_fillsReached, 0, fillBottom);
    reachFrom(m_tallFills, m_tallFillsReached, 0, fillBottom);
}

void WorkbookSheetData::forEachRow(
    const std::function<void(int row, const WorkbookRowData &data)> &visit) const
{
    walkRows<WorkbookCell>([&visit](int row, const WorkbookRowData &data, const std::vector<WorkbookCell> &) {
        visit(row, data);
    });
}

void WorkbookSheetData::forEachRowView(
    const std::function<void(int row, const WorkbookRowData &data,
                             const std::vector<WorkbookCellView> &cells)> &visit) const
{
    walkRows<WorkbookCellView>(visit);
}

template<typename Cell>
void WorkbookSheetData::walkRows(const std::function<void(int row, const WorkbookRowData &data,
                                                          const std::vector<Cell> &cells)> &visit) const
{
    constexpr bool views = std::is_same_v<Cell, WorkbookCellView>;
    auto it = rows.begin();
    int next = 1;
    WorkbookRowData merged;
    WorkbookRowData unpacked;
    std::vector<WorkbookCellView> heldViews;
    std::vector<WorkbookCellView> mergedViews;
    // The merges' emptied cells by their top rows, and those over the row being visited.
    std::vector<const WorkbookMergeFill *> fills;
    fills.reserve(m_fills.size() + m_tallFills.size());
    for (const std::vector<WorkbookMergeFill> *kept : {&m_fills, &m_tallFills}) {
        for (const WorkbookMergeFill &f : *kept) {
            fills.push_back(&f);
        }
    }
    if (!m_tallFills.empty()) {
        std::stable_sort(
            fills.begin(), fills.end(),
            [](const WorkbookMergeFill *a, const WorkbookMergeFill *b) { return a->rect.top < b->rect.top; });
    }
    size_t nextFill = 0;
    std::vector<const WorkbookMergeFill *> overRow;
    // What the blocks and fills over the row give it, by column, kept for the rows after while
    // it stays the same: until `givenThrough`, or the fills over the row change. A report's
    // formatted blocks and merged groups cover most rows of its year alike.
    std::vector<GivenCell> given;
    bool givenKept = false;
    int givenThrough = 0;
    for (;;) {
        const int fromMap = it != rows.end() ? it->first : std::numeric_limits<int>::max();
        int fromBlocks = std::numeric_limits<int>::max();
        for (const WorkbookBlockFormat &block : m_blockFormats) {
            if (block.rect.bottom >= next) {
                fromBlocks = std::min(fromBlocks, std::max(block.rect.top, next));
            }
        }
        if (std::erase_if(overRow, [next](const WorkbookMergeFill *f) { return f->rect.bottom < next; })
            > 0) {
            givenKept = false;
        }
        int fromFills = std::numeric_limits<int>::max();
        if (!overRow.empty()) {
            fromFills = next;
        } else {
            while (nextFill < fills.size() && fills[nextFill]->rect.bottom < next) {
                ++nextFill;
            }
            if (nextFill < fills.size()) {
                fromFills = std::max(fills[nextFill]->rect.top, next);
            }
        }
        const int row = std::min({fromMap, fromBlocks, fromFills});
        if (row == std::numeric_limits<int>::max()) {
            return;
        }
        for (; nextFill < fills.size() && fills[nextFill]->rect.top <= row; ++nextFill) {
            if (fills[nextFill]->rect.bottom >= row) {
                overRow.push_back(fills[nextFill]);
                givenKept = false;
            }
        }
        static const WorkbookRowData none;
        const WorkbookRowData *heldRow = row == fromMap ? &it->second : &none;
        const std::vector<Cell> *heldCells = nullptr;
        if constexpr (views) {
            // A packed row is read as it is kept.
            viewsOf(*heldRow, heldViews);
            heldCells = &heldViews;
        } else {
            if (heldRow->isPacked()) {
                unpackCopy(*heldRow, unpacked);
                heldRow = &unpacked;
            }
            heldCells = &heldRow->cells;
        }
        const WorkbookRowData &held = *heldRow;
        const std::vector<Cell> &cells = *heldCells;
        if (row == fromMap) {
            ++it;
        }
        next = row + 1;
        const bool covered = row == fromBlocks
                             || std::any_of(m_blockFormats.begin(), m_blockFormats.end(),
                                            [row](const WorkbookBlockFormat &block) {
                                                return block.rect.top <= row && block.rect.bottom >= row;
                                            });
        if (!covered && overRow.empty()) {
            visit(row, held, cells);
            continue;
        }
        if (!givenKept || row > givenThrough) {
            givenThrough = placesGiven(m_blockFormats, overRow, row, given);
            givenKept = true;
        }
        std::vector<Cell> *out = nullptr;
        if constexpr (views) {
            out = &mergedViews;
        } else {
            out = &merged.cells;
        }
        if (!withGiven(cells, given, *out)) {
            visit(row, held, cells);
            continue;
        }
        merged.height = held.height;
        merged.customHeight = held.customHeight;
        merged.hidden = held.hidden;
        merged.style = held.style;
        visit(row, merged, *out);
    }
}

bool WorkbookSheetData::packInto(QByteArray &out, const std::vector<WorkbookCell> &cells, int row)
{
    PackedWriter write(out, qsizetype(cells.size()) * kMostCellBytes);
    if (!cells.empty() && m_lastPacked.size() <= cells.back().column) {
        m_lastPacked.resize(size_t(cells.back().column) + 1);
    }
    int previous = 0;
    for (const WorkbookCell &cell : cells) {
        if (cell.column <= previous) {
            return false;
        }
        quint8 head = quint8(cell.kind) & kKindBits;
        const QString &text = cell.text();
        if (!text.isEmpty()) {
            head |= kHasText;
        }
        if (!cell.isPlainConstant()) {
            // A formula's text is kept once for its cells; a result kept from a file is not.
            if (cell.cachedKind() != WorkbookCell::Kind::Empty || !cell.cachedText().isEmpty()
                || (cell.hasFormula() && !text.isEmpty())) {
                return false;
            }
            if (cell.hasFormula()) {
                head |= kFormula;
            }
        }
        const bool relative = (head & kFormula) && rowFormOf(cell.formula(), row, m_rowForm);
        if (relative) {
            head |= kRelative;
        }
        const double number = cell.number;
        const bool zero = std::bit_cast<quint64>(number) == 0;
        const bool whole = !zero && std::fabs(number) < kLargestWhole && std::trunc(number) == number
                           && !(number == 0 && std::signbit(number));
        head |= zero ? 0 : whole ? kWholeNumber : kOtherNumber;
        write.put(char(head));
        write.putVarint(quint64(cell.column - previous));
        previous = cell.column;
        write.putVarint(quint32(cell.style));
        if (whole) {
            const qint64 n = qint64(number);
            write.putVarint((quint64(n) << 1) ^ quint64(n >> 63));
        } else if (!zero) {
            write.put(reinterpret_cast<const char *>(&number), sizeof number);
        }
        // A column mostly shows the text or formula of the row before: that one is tried first,
        // before the text is hashed and looked for.
        LastPacked &last = m_lastPacked[cell.column];
        if (!text.isEmpty()) {
            if (last.text < 0 || m_packedTexts[size_t(last.text)].text() != text) {
                auto known = m_packedTextIndex.constFind(text);
                if (known == m_packedTextIndex.cend()) {
                    WorkbookCell &kept = m_packedTexts.emplace_back();
                    kept.shareText(cell);
                    known = m_packedTextIndex.insert(text, int(m_packedTexts.size() - 1));
                }
                last.text = *known;
            }
            write.putVarint(quint32(last.text));
        }
        if (head & kFormula) {
            const QStringView kept = relative ? QStringView(m_rowForm.constData(), m_rowForm.size())
                                              : QStringView(cell.formula());
            if (last.formula < 0 || QStringView(m_packedFormulas[size_t(last.formula)].formula()) != kept) {
                const QString key = kept.toString();
                auto known = m_packedFormulaIndex.constFind(key);
                if (known == m_packedFormulaIndex.cend()) {
                    WorkbookCell &keeper = m_packedFormulas.emplace_back();
                    if (relative) {
                        keeper.setFormula(key);
                    } else {
                        keeper.shareFormula(cell);
                    }
                    known = m_packedFormulaIndex.insert(key, int(m_packedFormulas.size() - 1));
                }
                last.formula = *known;
            }
            write.putVarint(quint32(last.formula));
            if (relative) {
                write.putVarint(quint32(row));
            }
        }
    }
    write.finish();
    return true;
}

void WorkbookSheetData::unpackInto(std::vector<WorkbookCell> &cells, const QByteArray &packed) const
{
    cells.clear();
    for (PackedCells read(packed); read.next();) {
        WorkbookCell &cell = cells.emplace_back();
        read.take(cell, m_packedTexts, m_packedFormulas);
    }
}

void WorkbookSheetData::packRows(int first, int last)
{
    QByteArray packed;
    for (auto it = rows.lower_bound(first); it != rows.end() && it->first <= last; ++it) {
        WorkbookRowData &rowData = it->second;
        if (rowData.isPacked() || rowData.cells.empty() || !packInto(packed, rowData.cells, it->first)) {
            continue;
        }
        rowData.packed = QByteArray(packed.constData(), packed.size());
        std::vector<WorkbookCell>().swap(rowData.cells);
    }
}

void WorkbookSheetData::unpackRows(int first, int last)
{
    for (auto it = rows.lower_bound(first); it != rows.end() && it->first <= last; ++it) {
        unpack(it->second);
    }
}

void WorkbookSheetData::unpack(WorkbookRowData &rowData) const
{
    if (rowData.isPacked()) {
        unpackInto(rowData.cells, rowData.packed);
        rowData.packed = QByteArray();
        ++m_unpackedRows;
    }
}

void WorkbookSheetData::unpackCopy(const WorkbookRowData &rowData, WorkbookRowData &copy) const
{
    copy.height = rowData.height;
    copy.customHeight = rowData.customHeight;
    copy.hidden = rowData.hidden;
    copy.style = rowData.style;
    unpackInto(copy.cells, rowData.packed);
}

void WorkbookSheetData::forEachHeldRow(
    const std::function<void(int row, const WorkbookRowData &data)> &visit) const
{
    WorkbookRowData unpacked;
    for (const auto &[row, rowData] : rows) {
        if (!rowData.isPacked()) {
            visit(row, rowData);
            continue;
        }
        unpackCopy(rowData, unpacked);
        visit(row, unpacked);
    }
}

void WorkbookSheetData::updateRows(const std::function<bool(int row, WorkbookRowData &data)> &visit)
{
    WorkbookRowData unpacked;
    QByteArray packed;
    for (auto &[row, rowData] : rows) {
        if (!rowData.isPacked()) {
            visit(row, rowData);
            continue;
        }
        unpackCopy(rowData, unpacked);
        if (!visit(row, unpacked)) {
            continue;
        }
        rowData.height = unpacked.height;
        rowData.customHeight = unpacked.customHeight;
        rowData.hidden = unpacked.hidden;
        rowData.style = unpacked.style;
        if (packInto(packed, unpacked.cells, row)) {
            rowData.packed = QByteArray(packed.constData(), packed.size());
        } else {
            rowData.packed = QByteArray();
            rowData.cells = std::move(unpacked.cells);
            ++m_unpackedRows;
        }
    }
}

namespace {

WorkbookCellView viewOf(const WorkbookCell &cell)
{
    WorkbookCellView view;
    view.kind = cell.kind;
    view.column = cell.column;
    view.style = cell.style;
    view.formula = cell.hasFormula();
    view.number = cell.number;
    const QString &text = cell.text();
    view.text = text.isEmpty() ? nullptr : &text;
    return view;
}

} // namespace

void WorkbookSheetData::viewsOf(const WorkbookRowData &rowData, std::vector<WorkbookCellView> &views) const
{
    views.clear();
    if (!rowData.isPacked()) {
        views.reserve(rowData.cells.size());
        for (const WorkbookCell &cell : rowData.cells) {
            views.push_back(viewOf(cell));
        }
        return;
    }
    for (PackedCells read(rowData.packed); read.next();) {
        WorkbookCellView &view = views.emplace_back();
        view.packedAt = read.offset(rowData.packed);
        read.view(view, m_packedTexts);
    }
}

void WorkbookSheetData::viewsOf(const WorkbookRowData &rowData, int first, int last,
                                std::vector<WorkbookCellView> &views) const
{
    views.clear();
    if (!rowData.isPacked()) {
        auto cell = std::lower_bound(rowData.cells.cbegin(), rowData.cells.cend(), first,
                                     [](const WorkbookCell &c, int column) { return c.column < column; });
        for (; cell != rowData.cells.cend() && cell->column <= last; ++cell) {
            views.push_back(viewOf(*cell));
        }
        return;
    }
    for (PackedCells read(rowData.packed); read.next() && read.column() <= last;) {
        if (read.column() < first) {
            continue;
        }
        WorkbookCellView &view = views.emplace_back();
        view.packedAt = read.offset(rowData.packed);
        read.view(view, m_packedTexts);
    }
}

void WorkbookSheetData::restyle(WorkbookRowData &rowData, const std::vector<WorkbookCellView> &views)
{
    if (!rowData.isPacked()) {
        std::vector<WorkbookCell> &cells = rowData.cells;
        if (views.size() == cells.size()) {
            for (size_t k = 0; k < cells.size(); ++k) {
                cells[k].style = views[k].style;
                if (!views[k].hasContent() && cells[k].hasContent()) {
                    cells[k].clearContent();
                }
            }
            return;
        }
        // Blank cells added: the row is made again in one pass.
        std::vector<WorkbookCell> made;
        made.reserve(views.size());
        auto held = cells.begin();
        for (const WorkbookCellView &view : views) {
            if (held != cells.end() && held->column == view.column) {
                made.push_back(std::move(*held++));
                if (!view.hasContent() && made.back().hasContent()) {
                    made.back().clearContent();
                }
            } else {
                made.emplace_back().column = view.column;
            }
            made.back().style = view.style;
        }
        cells = std::move(made);
        return;
    }
    // Mostly each cell keeps its place and content and its new format takes as many bytes as
    // its old: the formats are put in over the old ones, the row not made again.
    std::vector<std::pair<quint32, quint32>> &patches = m_restyledAt;
    patches.clear();
    bool inPlace = true;
    {
        PackedCells read(rowData.packed);
        for (const WorkbookCellView &view : views) {
            if (!read.next() || read.column() != view.column || (!view.hasContent() && read.hasContent())
                || varintBytes(quint32(view.style)) != read.styleBytes()) {
                inPlace = false;
                break;
            }
            if (view.style != read.style()) {
                patches.emplace_back(quint32(read.styleOffset(rowData.packed)), quint32(view.style));
            }
        }
        inPlace = inPlace && !read.next();
    }
    if (inPlace) {
        if (!patches.empty()) {
            // The row peekCell() holds is let go first: the formats are put in over the row's
            // own bytes, not over a copy made of them.
            if (m_peeked.row.constData() == rowData.packed.constData()) {
                m_peeked.row = QByteArray();
            }
            char *bytes = rowData.packed.data();
            for (const auto &[at, style] : patches) {
                putVarintAt(bytes + at, style);
            }
        }
        return;
    }
    restyle(rowData, 0, std::numeric_limits<int>::max(), views);
}

void WorkbookSheetData::restyle(WorkbookRowData &rowData, int first, int last,
                                const std::vector<WorkbookCellView> &views)
{
    if (!rowData.isPacked()) {
        std::vector<WorkbookCellView> all;
        viewsOf(rowData, all);
        std::erase_if(all, [&](const WorkbookCellView &v) { return v.column >= first && v.column <= last; });
        const auto at = std::lower_bound(all.begin(), all.end(), first,
                                         [](const WorkbookCellView &v, int c) { return v.column < c; });
        all.insert(at, views.begin(), views.end());
        restyle(rowData, all);
        return;
    }
    // The bytes of the cells before the columns and after them are kept as they are; only the
    // first cell after them is written again, its step from the cell before being another. Made
    // in a buffer kept for the next row: the row takes bytes of its own only when they changed.
    const QByteArray &packed = rowData.packed;
    QByteArray &out = m_restyled;
    // A cell's head, step and format take up to nine bytes, its value as it was.
    PackedWriter write(out, packed.size() + qsizetype(views.size() + 1) * 9);
    PackedCells read(packed);
    bool more = read.next();
    int previous = 0;
    while (more && read.column() < first) {
        previous = read.column();
        more = read.next();
    }
    write.put(packed.constData(), more ? read.offset(packed) : packed.size());
    for (const WorkbookCellView &view : views) {
        if (more && read.column() == view.column && (view.hasContent() || !read.hasContent())) {
            read.copyRestyled(write, view.column - previous, view.style);
            more = read.next();
        } else {
            more = more && read.column() == view.column ? read.next() : more;
            // A blank cell: its kind (empty) and nothing after its format.
            write.put(char(quint8(WorkbookCell::Kind::Empty)));
            write.putVarint(quint64(view.column - previous));
            write.putVarint(quint32(view.style));
        }
        previous = view.column;
    }
    if (more) {
        read.copyRestyled(write, read.column() - previous, read.style());
        const quint32 rest = read.nextOffset(packed);
        write.put(packed.constData() + rest, packed.size() - rest);
    }
    write.finish();
    if (out != packed) {
        rowData.packed = QByteArray(out.constData(), out.size());
    }
}

namespace {

// Rows whose places are kept for the merges: more than a report's group has.
constexpr size_t kPlacedRows = 256;

} // namespace

const WorkbookSheetData::PeekedRow &WorkbookSheetData::placesOf(int row, const WorkbookRowData &rowData) const
{
    if (m_placedRows.empty()) {
        m_placedRows.resize(kPlacedRows);
    }
    // Its bytes are held, as peekCell() holds its row's: a row that shares them is that row as it was.
    PeekedRow &placed = m_placedRows[size_t(row) % kPlacedRows];
    if (placed.row.constData() != rowData.packed.constData() || placed.row.size() != rowData.packed.size()) {
        placed.row = rowData.packed;
        placed.columns.clear();
        placed.offsets.clear();
        for (PackedCells read(rowData.packed); read.next();) {
            placed.columns.push_back(quint16(read.column()));
            placed.offsets.push_back(read.offset(rowData.packed));
        }
    }
    return placed;
}

int WorkbookSheetData::packedStyleAt(int row, const WorkbookRowData &rowData, int column) const
{
    const PeekedRow &placed = placesOf(row, rowData);
    const auto at = std::lower_bound(placed.columns.begin(), placed.columns.end(), column);
    if (at == placed.columns.end() || *at != column) {
        return -1;
    }
    PackedCells read(rowData.packed, placed.offsets[size_t(at - placed.columns.begin())], column);
    read.next();
    return read.style();
}

void WorkbookSheetData::emptyPackedCell(int row, WorkbookRowData &rowData, int column, int style)
{
    PeekedRow &placed = const_cast<PeekedRow &>(placesOf(row, rowData));
    const auto at = std::lower_bound(placed.columns.begin(), placed.columns.end(), column);
    if (at == placed.columns.end() || *at != column) {
        return;
    }
    const size_t k = size_t(at - placed.columns.begin());
    const QByteArray &packed = rowData.packed;
    const quint32 from = placed.offsets[k];
    const quint32 to = k + 1 < placed.offsets.size() ? placed.offsets[k + 1] : quint32(packed.size());
    PackedCells read(packed, from, column);
    read.next();
    // The cell as restyle() writes it: a cell with content becomes a blank one, head, step and
    // format; a blank one keeps its head and what follows its format. The cell after keeps its step.
    const bool blanked = read.hasContent();
    const qsizetype styleAt = read.styleOffset(packed);
    const qsizetype valueAt = styleAt + read.styleBytes();
    char cell[kMostCellBytes];
    char *end = cell;
    *end++ = blanked ? char(quint8(WorkbookCell::Kind::Empty)) : packed.at(from);
    std::memcpy(end, packed.constData() + from + 1, size_t(styleAt - from - 1));
    end += styleAt - from - 1;
    putVarintAt(end, quint32(style));
    end += varintBytes(quint32(style));
    if (!blanked) {
        std::memcpy(end, packed.constData() + valueAt, size_t(to - valueAt));
        end += to - valueAt;
    }
    const qsizetype size = end - cell;
    if (size == qsizetype(to - from)) {
        if (std::memcmp(cell, packed.constData() + from, size_t(size)) == 0) {
            return;
        }
        // Put in over the row's own bytes: those held for the places and by peekCell() are let
        // go first, not copied.
        placed.row = QByteArray();
        if (m_peeked.row.constData() == packed.constData()) {
            m_peeked.row = QByteArray();
        }
        std::memcpy(rowData.packed.data() + from, cell, size_t(size));
        placed.row = rowData.packed;
        return;
    }
    // The row takes bytes of its own, no more than it needs, as restyle() gives it.
    QByteArray made(packed.size() - (to - from) + size, Qt::Uninitialized);
    char *out = made.data();
    std::memcpy(out, packed.constData(), from);
    std::memcpy(out + from, cell, size_t(size));
    std::memcpy(out + from + size, packed.constData() + to, size_t(packed.size() - to));
    rowData.packed = made;
    placed.row = rowData.packed;
    const qint64 moved = size - qint64(to - from);
    for (size_t i = k + 1; i < placed.offsets.size(); ++i) {
        placed.offsets[i] = quint32(qint64(placed.offsets[i]) + moved);
    }
}

void WorkbookSheetData::restyleRows(
    const std::function<bool(int row, WorkbookRowData &data, std::vector<WorkbookCellView> &cells)> &visit)
{
    std::vector<WorkbookCellView> views;
    for (auto &[row, rowData] : rows) {
        viewsOf(rowData, views);
        if (visit(row, rowData, views)) {
            restyle(rowData, views);
        }
    }
}

double WorkbookSheetData::rowHeight(int row) const
{
    const auto it = findRow(rows, row);
    return it != rows.end() && it->second.height >= 0 ? it->second.height : defaultRowHeight;
}

double WorkbookSheetData::columnWidth(int column) const
{
    const auto it = columns.find(column);
    return it != columns.end() && it->second.width >= 0 ? it->second.width : defaultColumnWidth;
}

// A sheet of a million numbers must stay a few tens of megabytes.
static_assert(sizeof(WorkbookCell) <= 24, "a number cell is kept in 24 bytes");
