#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class Connection;
class Recordset;
class RowReader;
class QSqlRecord;

/// The rows a settlement report writes, planned apart from the workbook: each form turns its
/// procedure rows into a plan of typed cells, merges and formulas, which the report frame then
/// puts on the template's sheets. Plans are plain values, so a form's layout is tested without a
/// database or a workbook.
namespace ReportSheet {

/// Values kept in twelve bytes each: their kind and the number, day or index of a text, each text
/// held once in the store however often it comes. A value comes back of the type it went in as
/// (an int stays an int, a typed Null a typed Null).
class PackedValues
{
public:
    struct Value
    {
        quint8 kind = 0;
        quint32 low = 0;
        quint32 high = 0;
    };

    /// `shared`: the text is looked for among those held (a formula is its row's own).
    Value pack(const QVariant &value, bool shared = true);
    QVariant unpack(quint8 kind, quint32 low, quint32 high) const;
    QVariant unpack(const Value &value) const { return unpack(value.kind, value.low, value.high); }
    /// Whether the value unpacks as Null, without unpacking it.
    bool isNull(const Value &value) const;
    /// Whether two values of this store are surely one: the same number, day, Null or held text.
    static bool identical(const Value &a, const Value &b);
    /// identical(), or two date-times kept among the other values with the same day, time and
    /// zone (a moment is kept apart each time it is read).
    bool same(const Value &a, const Value &b) const;
    /// A hash that same() values share.
    size_t hash(const Value &value) const;
    void clear();
    /// A whole number as the real it is, in place: a column that turned real after its first rows.
    static void widen(Value &value);
    /// A whole number and a real as pack() packs them, without a value made of them.
    static Value whole(qint64 n);
    static Value real(double d);

private:
    std::vector<QString> m_texts;
    // The texts met once (formulas, a row's own texts) of one byte a character, each behind its
    // length in blocks of bytes: half the room of a text of its own, and no allocation each.
    std::vector<std::vector<char>> m_bytes;
    static constexpr size_t kBlockBytes = size_t(1) << 20;
    bool packBytes(const QString &text, Value &value);
    // Past this many the texts are mostly each a row's own.
    static constexpr qsizetype kMostShared = 200000;
    QHash<QString, quint32> m_shared;
    // The rare values that are none of the kinds packed.
    std::vector<QVariant> m_others;
};

class SourceRow;
using SourceRows = QList<SourceRow>;

/// One row of a report procedure. Fields are found by name whatever their case; a missing field
/// reads as Null.
class SourceRow
{
public:
    SourceRow() = default;
    /// Field names and values; later names win over earlier ones of the same name.
    SourceRow(std::initializer_list<std::pair<QString, QVariant>> fields);

    /// The current row of a recordset.
    static SourceRow of(const Recordset &rows);

    /// Field names (upper case) by position, shared by the rows of one result.
    using Names = QHash<QString, int>;
    static Names namesOf(const Recordset &rows);
    /// A row of a result: `values` in the order of `names`.
    SourceRow(const Names &names, QVariantList values);

    /// A row of packed `values` in the order of `names`, their texts in `store`.
    using Packed = std::vector<PackedValues::Value>;
    SourceRow(const Names &names, std::shared_ptr<PackedValues> store, Packed values);

    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const;
    /// The value as a number, a Null counting 0.
    double number(const QString &name) const;
    void set(const QString &name, const QVariant &value);

    /// The place of a field among the row's values, -1 when it has none: the same for every row
    /// of the same names.
    int position(const QString &name) const;
    /// The value at a place position() gave (Null for -1).
    QVariant valueAt(int at) const;
    bool isNullAt(int at) const;
    /// Whether the row's names are those of `names` (the rows of one result share theirs).
    bool hasNames(const Names &names) const { return m_names.isSharedWith(names); }
    const Names &names() const { return m_names; }
    /// Whether the values at `at` of two rows of the same names are one key, as sameKey() has it.
    bool sameAt(const SourceRow &other, int at) const;
    /// The store of a row kept packed (null for a row kept as values): equal packed values of one
    /// store are one value.
    const std::shared_ptr<PackedValues> &store() const { return m_store; }
    /// The packed value at `at` of a row kept packed; at must be a place of the row.
    const PackedValues::Value &packedAt(int at) const { return m_packed[size_t(at)]; }

private:
    friend SourceRows readAll(Recordset &rows);
    friend SourceRows readRows(Connection &connection, const QString &sql, const QVariantList &params);
    /// A packed row as values, to be changed.
    void unpackAll();

    // The names are shared by all rows of a result: a large report holds hundreds of thousands.
    Names m_names;
    QVariantList m_values;
    // A row read from the database keeps its values packed, their texts in its result's store.
    std::shared_ptr<PackedValues> m_store;
    Packed m_packed;
};

/// Every row of a recordset from the first.
SourceRows readAll(Recordset &rows);
/// Every row of a statement, read forward and typed as a recordset types them, never held twice
/// while they are read. Throws on a failure.
SourceRows readRows(Connection &connection, const QString &sql, const QVariantList &params = {});

/// Field f of the reader's current row packed into `store`: a number as it was read.
PackedValues::Value packField(const RowReader &reader, size_t f, PackedValues &store);

/// What eachRow() learnt of a statement's fields as it read them.
struct RowsTyping
{
    /// The fields whose whole numbers turned real after the first rows: the caller widens them in
    /// what it kept.
    std::vector<int> widened;
    QList<QMetaType> types;
};
/// Hands each row of the statement to `each` as it is read, forward and typed as a recordset
/// types it, so a year's rows are never held as values; `fields` first gets the statement's
/// fields. `what` names the reading in a failure, which throws.
RowsTyping eachRow(Connection &connection, const QString &sql, const QVariantList &params,
                   const QString &what, const std::function<void(const RowReader &row)> &each,
                   const std::function<void(const QSqlRecord &fields)> &fields = {});

/// Fields asked of many rows by name, each name found once for the names the rows of one result
/// share rather than once a row. Keeps what it found: one per planner, never shared by threads.
class Fields
{
public:
    explicit Fields(QStringList names = {});

    const QStringList &names() const { return m_names; }
    /// The place in `row` of the i-th name, -1 when the row has no such field.
    int at(const SourceRow &row, int i) const { return places(row)[size_t(i)]; }
    QVariant value(const SourceRow &row, int i) const { return row.valueAt(at(row, i)); }
    bool isNull(const SourceRow &row, int i) const { return row.isNullAt(at(row, i)); }
    /// The value as a number, a Null counting 0.
    double number(const SourceRow &row, int i) const { return value(row, i).toDouble(); }
    /// Whether two rows agree on every field, as sameKey() compares them.
    bool same(const SourceRow &a, const SourceRow &b) const;

private:
    const std::vector<int> &places(const SourceRow &row) const;

    QStringList m_names;
    mutable SourceRow::Names m_for;
    mutable std::vector<int> m_places;
    mutable bool m_found = false;
};

/// Whether two rows agree on every named field, each compared as its own value (a declaration's
/// number, type, year and office, never a text joining them).
bool sameKey(const SourceRow &a, const SourceRow &b, const QStringList &fields);

/// The texts of `field` over `rows`, each once and in the order first met; Nulls left out.
QVariantList distinctTexts(const SourceRows &rows, const QString &field);

/// Column number of letters ("A" is 1, "AA" 27) and back.
int columnNumber(const QString &letters);
QString columnLetters(int column);

enum class Align : quint8 { Template, Left, Centre, Right };

/// One cell of the plan. A text is TCVN3 (the frame writes it in Unicode), a number a number, a
/// date a date shown DD/MM/YYYY; Null leaves the cell as the template has it. A formula is
/// written as a formula and nothing else ever is.
struct Cell
{
    int sheet = 0;
    int row = 0;
    int column = 0;
    // The marks packed beside the address: a year's plan holds millions of cells.
    bool formula : 1 = false;
    /// A text already in Unicode (the catalogue's Unicode names).
    bool unicode : 1 = false;
    /// A text written as it stands, its leading blanks kept (its trailing ones still dropped).
    bool untrimmed : 1 = false;
    bool bold : 1 = false;
    bool italic : 1 = false;
    bool middle : 1 = false; // centred vertically
    Align horizontal = Align::Template;
    QVariant value;
};

/// The cells of a plan in the order they were put. A year's plan holds tens of millions, so they
/// are kept packed: the address and marks beside a typed number, day or text, each text held once
/// however many cells show it. A cell is unpacked as it is read; the cells put last stay unpacked
/// a while, so the one put() returns can still be marked.
class Cells
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Cell;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Cell;

        const_iterator() = default;
        Cell operator*() const { return m_cells->at(m_at); }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_at;
            return was;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }

    private:
        friend class Cells;
        const_iterator(const Cells *cells, qsizetype at)
            : m_cells(cells)
            , m_at(at)
        {}
        const Cells *m_cells = nullptr;
        qsizetype m_at = 0;
    };

    const_iterator begin() const;
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    qsizetype size() const { return qsizetype(m_packed.size()) + m_pending; }
    bool isEmpty() const { return size() == 0; }
    Cell at(qsizetype i) const;
    Cell operator[](qsizetype i) const { return at(i); }
    Cell first() const { return at(0); }
    Cell constFirst() const { return at(0); }
    Cell last() const { return at(size() - 1); }
    Cell constLast() const { return at(size() - 1); }

private:
    friend class Plan;

    // 20 bytes: the address, the marks, the kind of value and the value or its index.
    struct Packed
    {
        qint32 row = 0;
        quint16 sheet = 0;
        quint16 column = 0;
        quint8 marks = 0;
        quint8 kind = 0;
        quint16 spare = 0;
        quint32 low = 0;
        quint32 high = 0;
    };

    Cell &push(int sheet, int row, int column, const QVariant &value);
    Cell &push(int sheet, int row, int column, QVariant &&value);
    /// The open slot the next cell takes, its address set and its marks cleared.
    Cell &open(int sheet, int row, int column);
    /// Packs the cells still open.
    void settle() const;
    Packed pack(const Cell &cell) const;
    Cell unpack(const Packed &packed) const;
    void clear();

    // Mutable: reading the cells settles those put last, which changes no cell.
    mutable std::deque<Packed> m_packed;
    static constexpr int kOpen = 16;
    mutable std::array<Cell, kOpen> m_open{};
    mutable int m_first = 0;
    mutable int m_pending = 0;
    mutable PackedValues m_values;
    // The texts packed last, by where their characters are: a plan puts the very same text of a
    // read row into cell after cell. Each keeps its text, so its place is never another's.
    struct PackedText
    {
        QString text;
        PackedValues::Value value;
    };
    static constexpr size_t kPackedTexts = 256;
    mutable std::vector<PackedText> m_packedTexts;
};

struct Merge
{
    int sheet = 0;
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

/// Where a sheet's rows ended: the block is ruled from the form's first row to the larger of
/// `end` and the form's least last row.
struct SheetEnd
{
    int sheet = 0;
    int end = 0;
};

/// Gives the memory let go so far back to the system: what a year's rows and plan took, freed
/// in small pieces, is not all taken again by the sheet that follows, and would stay the
/// report's all the same.
void giveBackFreed();

/// The longest a sheet's data may grow before the rows go on in a sheet like the template's
/// (50,000 unless a test lowers it).
int rowLimit();
void setRowLimit(int rows);

/// The last row a report's sheet holds (the workbook's last row unless a test lowers it).
int sheetRows();
void setSheetRows(int rows);

/// While one lives, every plan being filled on this thread calls `tick` once every so many cells
/// put: the report's progress, which keeps the window painted and throws once the clerk stops,
/// also where a form plans from rows it read itself.
class PlanningTicks
{
public:
    explicit PlanningTicks(std::function<void()> tick);
    ~PlanningTicks();
    PlanningTicks(const PlanningTicks &) = delete;
    PlanningTicks &operator=(const PlanningTicks &) = delete;

    /// Cells put between two ticks (4,096 unless a test lowers it).
    static int every();
    static void setEvery(int cells);
    /// One more cell put.
    static void count();

private:
    std::function<void()> m_tick;
    PlanningTicks *m_outer;
    int m_left;
};

/// Where a planned row went once the rows past a sheet's last row went on onto continuation
/// sheets.
struct Place
{
    int sheet = 0;
    int row = 0;
};

class Plan
{
public:
    /// `firstRow`: where each sheet's data start; `continuationRow`, when given, where they
    /// start on the sheets after the first.
    explicit Plan(int firstRow = 10, int continuationRow = 0);

    int firstRow() const { return m_firstRow; }
    int firstRow(int sheet) const
    {
        return m_sheetFirstRows.isEmpty() ? plannedFirstRow(sheet)
                                          : m_sheetFirstRows.value(sheet, m_firstRow);
    }
    /// Where a sheet's data start as the form planned its sheets, continuation sheets aside.
    int plannedFirstRow(int sheet) const { return sheet > 0 ? m_continuationRow : m_firstRow; }
    /// The sheet and row the next line goes to.
    int sheet() const { return m_sheet; }
    int row() const { return m_row; }
    /// The row a new line goes to: the cursor, or once the cursor is past the row limit the
    /// first row of a new sheet.
    int line();
    /// Moves the cursor to the next row and returns it.
    int nextRow();
    /// Closes the current sheet's data at the cursor and goes on at the first row of the next.
    void newSheet();
    /// Sets the cursor on the current sheet.
    void setRow(int row) { m_row = row; }

    Cell &put(int row, int column, const QVariant &value);
    Cell &put(int row, const char *column, const QVariant &value);
    /// The same, the value taken over rather than copied: most cells are put from a value made
    /// for them.
    Cell &put(int row, int column, QVariant &&value);
    Cell &put(int row, const char *column, QVariant &&value);
    Cell &formula(int row, const char *column, const QString &text);
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn);
    /// Each column merged on its own from `firstRow` to `lastRow` (nothing when they are equal).
    void mergeDown(int firstRow, int lastRow, const QList<int> &columns);

    /// Closes the data of the current sheet at the cursor.
    void end();

    const Cells &cells() const { return m_cells; }
    /// Hands each cell over once, in order, each let go as soon as it is handed: a year's plan
    /// holds millions, which the sheet holds after it.
    void releaseCells(const std::function<void(const Cell &cell)> &each);
    const QList<Merge> &merges() const { return m_merges; }
    /// Lets the merges go once the sheet holds them: a year's report has millions. The plan is
    /// then not continued or measured again.
    void releaseMerges() { m_merges = QList<Merge>(); }
    const QList<SheetEnd> &ends() const { return m_ends; }
    int sheets() const { return m_sheet + 1; }

    /// Carries the rows each sheet holds past `lastRow` on to continuation sheets, each a copy of
    /// the sheet it continues placed after it, its data from the same first row: a sheet is cut
    /// only between rows no merge joins, unless one merge is taller than a sheet. The cells,
    /// merges and ends then name the sheets and rows they went to; formulas are placed as they
    /// are written (placedFormula). Whether a sheet was continued.
    bool continueSheets(int lastRow);
    /// Whether a sheet's cells, merges or block pass `lastRow`.
    bool passes(int lastRow) const;
    /// Whether continueSheets carried rows on.
    bool continued() const { return !m_continued.isEmpty(); }
    /// The sheets as the form planned them.
    int plannedSheets() const { return m_continued.isEmpty() ? sheets() : int(m_continued.size()); }
    /// The sheet a continuation sheet copies (the first of its run), or -1 for a planned sheet.
    int continues(int sheet) const;
    /// Where the row a form planned on a sheet went.
    Place place(int sheet, int row) const;
    /// A block of planned rows (`Merge::sheet` the planned sheet) as its part on each sheet its
    /// rows went to.
    QList<Merge> placedBlock(const Merge &block) const;
    /// The text of a formula cell with its references carried to the rows they went to, `names`
    /// the sheets' names; nothing when a range spanning sheets stands where it cannot be split.
    std::optional<QString> placedFormula(const Cell &cell, const QStringList &names) const;
    /// The cell written last at an address, or null.
    const Cell *at(int sheet, int row, int column) const;
    const Cell *at(int row, const char *column) const
    {
        return at(0, row, columnNumber(QLatin1String(column)));
    }

private:
    int m_firstRow;
    int m_continuationRow;
    int m_sheet = 0;
    int m_row;
    Cells m_cells;
    // Where the last cell of each address is, built as at() is asked: the tests ask cell by cell.
    mutable QHash<quint64, qsizetype> m_index;
    mutable qsizetype m_indexed = 0;
    // The cells at() unpacked, by their place: what it returns stays put until the cells move.
    mutable std::unordered_map<qsizetype, Cell> m_unpacked;
    QList<Merge> m_merges;
    QList<SheetEnd> m_ends;
    // After continueSheets: each planned sheet's first sheet, first row and the planned rows at
    // which its continuation sheets start; each sheet's planned sheet and first row.
    struct Continued
    {
        int base = 0;
        int first = 0;
        QList<int> cuts;
    };
    QList<Continued> m_continued;
    QList<int> m_origins;
    QList<int> m_sheetFirstRows;

    QList<int> usedRows() const;
};

/// A value a procedure gives as a date (a date, a date-time, or the text SQLite keeps a computed
/// date as) as the date it is; an empty text as Null; anything else as it comes.
QVariant dateValue(const QVariant &value);
/// A number a driver gives as text (PostgreSQL's numeric) as that number; anything else as it
/// comes.
QVariant numberValue(const QVariant &value);

/// A value below zero shown as 0 (the forms never print a negative stock or tax); Null stays.
QVariant clampToZero(const QVariant &value);

/// A main row with its sub-rows from the plan's cursor: `mainCells(row)` fills the first row of
/// the group, `subCells(row, i)` one row per sub-row (none when `subRows` is 0, the group then
/// taking one row), and `mergedColumns` are merged over the group's rows. The cursor ends on the
/// row below the group. A group is never split across sheets.
void group(Plan &plan, int subRows, const std::function<void(int row)> &mainCells,
           const std::function<void(int row, int index)> &subCells, const QList<int> &mergedColumns);

/// Sums kept per column for a control-break totals row; Nulls count 0.
class Totals
{
public:
    void add(int column, const QVariant &value);
    double sum(int column) const { return m_sums.value(column); }
    /// Writes each summed column into `row`, bold, and starts again from zero.
    void write(Plan &plan, int row, bool bold = true);
    void clear() { m_sums.clear(); }

private:
    QHash<int, double> m_sums;
};

} // namespace ReportSheet
