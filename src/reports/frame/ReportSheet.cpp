#include "ReportSheet.h"

#include "platform/core/FreedMemory.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/data/SqlDialect.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookFormula.h"

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

namespace ReportSheet {

namespace {
bool sameValue(const QVariant &a, const QVariant &b);
} // namespace

SourceRow::SourceRow(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    for (const auto &[name, value] : fields) {
        set(name, value);
    }
}

SourceRow::Names SourceRow::namesOf(const Recordset &rows)
{
    Names names;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        // A later field of a name wins, as set() does.
        names.insert(rows.fieldName(i).toUpper(), i);
    }
    return names;
}

SourceRow::SourceRow(const Names &names, QVariantList values)
    : m_names(names)
    , m_values(std::move(values))
{}

SourceRow::SourceRow(const Names &names, std::shared_ptr<PackedValues> store, Packed values)
    : m_names(names)
    , m_store(std::move(store))
    , m_packed(std::move(values))
{}

void SourceRow::unpackAll()
{
    if (!m_store) {
        return;
    }
    m_values.clear();
    m_values.reserve(qsizetype(m_packed.size()));
    for (const PackedValues::Value &v : m_packed) {
        m_values.append(m_store->unpack(v));
    }
    m_store.reset();
    m_packed = {};
}

SourceRow SourceRow::of(const Recordset &rows)
{
    QVariantList values;
    values.reserve(rows.fieldCount());
    for (int i = 0; i < rows.fieldCount(); ++i) {
        values.append(rows.value(i));
    }
    return SourceRow(namesOf(rows), std::move(values));
}

QVariant SourceRow::value(const QString &name) const
{
    return valueAt(position(name));
}

bool SourceRow::isNull(const QString &name) const
{
    return isNullAt(position(name));
}

double SourceRow::number(const QString &name) const
{
    return value(name).toDouble();
}

void SourceRow::set(const QString &name, const QVariant &value)
{
    unpackAll();
    const QString key = name.toUpper();
    const int i = m_names.value(key, -1);
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    m_names.insert(key, int(m_values.size()));
    m_values.append(value);
}

int SourceRow::position(const QString &name) const
{
    const auto find = [&] {
        // The forms ask by the upper-case names the rows keep: asked as it is first, a name is
        // made upper case only when it is not found.
        auto it = m_names.constFind(name);
        if (it == m_names.cend()) {
            it = m_names.constFind(name.toUpper());
        }
        return it == m_names.cend() ? -1 : it.value();
    };
    // A planner asks each row for the same few names, written in its code: such a name's place
    // among one result's names is kept, found by where the name's text lies and checked by its
    // text, so no other name ever takes it.
    if (name.data_ptr().isMutable()) {
        return find();
    }
    struct Known
    {
        SourceRow::Names names;
        const QChar *where = nullptr;
        // Its own copy: text handed over as it lies may change under it.
        QString name;
        int at = -1;
    };
    constexpr size_t kKnown = 64;
    thread_local std::array<Known, kKnown> known;
    Known &slot = known[(quintptr(name.constData()) / sizeof(QChar) + quintptr(name.size())) % kKnown];
    if (slot.where == name.constData() && m_names.isSharedWith(slot.names) && slot.name == name) {
        return slot.at;
    }
    slot = Known{m_names, name.constData(), QString(name.constData(), name.size()), find()};
    return slot.at;
}

QVariant SourceRow::valueAt(int at) const
{
    if (at < 0) {
        return {};
    }
    return m_store ? m_store->unpack(m_packed[size_t(at)]) : m_values.at(at);
}

bool SourceRow::isNullAt(int at) const
{
    if (at < 0) {
        return true;
    }
    return m_store ? m_store->isNull(m_packed[size_t(at)]) : m_values.at(at).isNull();
}

bool SourceRow::sameAt(const SourceRow &other, int at) const
{
    if (at < 0) {
        return true;
    }
    // Rows of one result mostly repeat a key as the very value packed before.
    if (m_store && m_store == other.m_store
        && PackedValues::identical(m_packed[size_t(at)], other.m_packed[size_t(at)])) {
        return true;
    }
    return sameValue(valueAt(at), other.valueAt(at));
}

Fields::Fields(QStringList names)
    : m_names(std::move(names))
{}

const std::vector<int> &Fields::places(const SourceRow &row) const
{
    if (!m_found || !row.hasNames(m_for)) {
        m_for = row.names();
        m_places.clear();
        for (const QString &name : m_names) {
            m_places.push_back(row.position(name));
        }
        m_found = true;
    }
    return m_places;
}

bool Fields::same(const SourceRow &a, const SourceRow &b) const
{
    if (!a.hasNames(b.names())) {
        return std::all_of(m_names.begin(), m_names.end(),
                           [&](const QString &field) { return sameValue(a.value(field), b.value(field)); });
    }
    const std::vector<int> &at = places(a);
    return std::all_of(at.begin(), at.end(), [&](int f) { return a.sameAt(b, f); });
}

SourceRows readAll(Recordset &rows)
{
    SourceRows all;
    all.reserve(rows.recordCount());
    const SourceRow::Names names = SourceRow::namesOf(rows);
    const int n = rows.fieldCount();
    // Packed: a year's rows take a third of the room they take as values.
    const auto store = std::make_shared<PackedValues>();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        SourceRow::Packed values;
        values.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            values.push_back(store->pack(rows.value(i)));
        }
        all.append(SourceRow(names, store, std::move(values)));
    }
    return all;
}

PackedValues::Value packField(const RowReader &reader, size_t f, PackedValues &store)
{
    switch (reader.held(f)) {
    case RowReader::Held::Whole:
        return PackedValues::whole(reader.whole(f));
    case RowReader::Held::Real:
        return PackedValues::real(reader.real(f));
    default:
        return store.pack(reader.value(f));
    }
}

RowsTyping eachRow(Connection &connection, const QString &sql, const QVariantList &params,
                   const QString &what, const std::function<void(const RowReader &row)> &each,
                   const std::function<void(const QSqlRecord &fields)> &fields)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!connection.runReusing(query, sql, params)) {
        throw connection.lastError(what);
    }
    const QSqlRecord record = query.record();
    if (fields) {
        fields(record);
    }
    std::vector<int> columns(size_t(record.count()));
    std::iota(columns.begin(), columns.end(), 0);
    query.next();
    RowReader reader(connection.dialect(), query, std::move(columns));
    for (qint64 read = 0; reader.more(); reader.next()) {
        if (++read % 4096 == 0 && !connection.going()) {
            throw connection.lastError(what);
        }
        reader.read();
        each(reader);
    }
    if (const QSqlError failure = reader.error(); failure.isValid()) {
        connection.recordError(failure, QString());
        throw connection.lastError(what);
    }
    connection.reuse(sql, query);
    return {reader.typing().widened(), reader.typing().types()};
}

SourceRows readRows(Connection &connection, const QString &sql, const QVariantList &params)
{
    SourceRow::Names names;
    size_t n = 0;
    const auto store = std::make_shared<PackedValues>();
    SourceRows all;
    // A value as in the row before is packed as it was then (a sorted listing repeats its keys,
    // names and units down the rows).
    SourceRow::Packed before;
    const RowsTyping typing = eachRow(
        connection, sql, params, QStringLiteral("Reading the rows of a report"),
        [&](const RowReader &reader) {
            SourceRow::Packed values(n);
            const bool follows = before.size() == n;
            for (size_t f = 0; f < n; ++f) {
                values[f] = follows && reader.repeated(f) ? before[f] : packField(reader, f, *store);
            }
            before = values;
            all.append(SourceRow(names, store, std::move(values)));
        },
        [&](const QSqlRecord &record) {
            for (int i = 0; i < record.count(); ++i) {
                // A later field of a name wins, as namesOf() has it.
                names.insert(record.fieldName(i).toUpper(), i);
            }
            n = size_t(record.count());
        });
    // The whole numbers read before a column turned real are reals too, as a recordset has them.
    for (const int i : typing.widened) {
        if (size_t(i) < n) {
            for (SourceRow &row : all) {
                PackedValues::widen(row.m_packed[size_t(i)]);
            }
        }
    }
    return all;
}

namespace {

// Numbers compare as numbers (an int and a double of one value are one key), texts trimmed.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        return a.isNull() && b.isNull();
    }
    const bool textA = a.typeId() == QMetaType::QString;
    const bool textB = b.typeId() == QMetaType::QString;
    // A key's parts mostly repeat as they are: equal as stored is equal trimmed too.
    if (textA && textB && a.toString() == b.toString()) {
        return true;
    }
    if (textA || textB) {
        return a.toString().trimmed() == b.toString().trimmed();
    }
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

int &limit()
{
    static int rows = 50000;
    return rows;
}

int &lastSheetRow()
{
    static int rows = WorkbookAddress::MaxRows;
    return rows;
}

} // namespace

bool sameKey(const SourceRow &a, const SourceRow &b, const QStringList &fields)
{
    // The forms ask with a few key lists of their own, each over many rows: the places of the
    // lists met last are kept.
    constexpr size_t kKept = 4;
    thread_local std::array<Fields, kKept> known;
    thread_local size_t next = 0;
    for (const Fields &kept : known) {
        if (kept.names().isSharedWith(fields)) {
            return kept.same(a, b);
        }
    }
    Fields &kept = known[next];
    next = (next + 1) % kKept;
    kept = Fields(fields);
    return kept.same(a, b);
}

QVariantList distinctTexts(const SourceRows &rows, const QString &field)
{
    QVariantList texts;
    QSet<QString> seen;
    const Fields fields({field});
    for (const SourceRow &row : rows) {
        const QVariant value = fields.value(row, 0);
        if (!value.isNull() && !seen.contains(value.toString())) {
            seen.insert(value.toString());
            texts << value.toString();
        }
    }
    return texts;
}

int columnNumber(const QString &letters)
{
    int column = 0;
    for (const QChar c : letters) {
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column;
}

QString columnLetters(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26) {
        letters.prepend(QChar('A' + (column - 1) % 26));
    }
    return letters;
}

int rowLimit()
{
    return limit();
}

void setRowLimit(int rows)
{
    limit() = rows;
}

int sheetRows()
{
    return lastSheetRow();
}

void setSheetRows(int rows)
{
    lastSheetRow() = rows > 0 ? rows : WorkbookAddress::MaxRows;
}

namespace {

enum Kind : quint8 { Invalid, Int, UInt, LongLong, ULongLong, Double, Bool, Text, Day, NullOf, Other, Bytes };

enum Mark : quint8 {
    Formula = 1,
    Unicode = 2,
    Untrimmed = 4,
    Bold = 8,
    Italic = 16,
    Middle = 32,
};
constexpr int kAlignShift = 6;

void split(quint64 bits, quint32 &low, quint32 &high)
{
    low = quint32(bits);
    high = quint32(bits >> 32);
}

quint64 joined(quint32 low, quint32 high)
{
    return quint64(low) | (quint64(high) << 32);
}

} // namespace

Cell &Cells::open(int sheet, int row, int column)
{
    if (m_pending == kOpen) {
        m_packed.push_back(pack(m_open[size_t(m_first)]));
        m_first = (m_first + 1) % kOpen;
        --m_pending;
    }
    // Each field set in place, not a fresh cell assigned first: a year's plan puts tens of
    // millions.
    Cell &cell = m_open[size_t((m_first + m_pending) % kOpen)];
    cell.sheet = sheet;
    cell.row = row;
    cell.column = column;
    cell.formula = false;
    cell.unicode = false;
    cell.untrimmed = false;
    cell.bold = false;
    cell.italic = false;
    cell.middle = false;
    cell.horizontal = Align::Template;
    ++m_pending;
    return cell;
}

Cell &Cells::push(int sheet, int row, int column, const QVariant &value)
{
    Cell &cell = open(sheet, row, column);
    cell.value = value;
    return cell;
}

Cell &Cells::push(int sheet, int row, int column, QVariant &&value)
{
    Cell &cell = open(sheet, row, column);
    cell.value = std::move(value);
    return cell;
}

void Cells::settle() const
{
    for (; m_pending > 0; --m_pending) {
        m_packed.push_back(pack(m_open[size_t(m_first)]));
        m_open[size_t(m_first)] = Cell();
        m_first = (m_first + 1) % kOpen;
    }
    m_first = 0;
}

Cells::const_iterator Cells::begin() const
{
    settle();
    return {this, 0};
}

Cell Cells::at(qsizetype i) const
{
    settle();
    return unpack(m_packed[size_t(i)]);
}

void Cells::clear()
{
    settle();
    m_packed.clear();
    m_packed.shrink_to_fit();
    m_values.clear();
    m_packedTexts = {};
}

PackedValues::Value PackedValues::pack(const QVariant &v, bool shared)
{
    Value p;
    const auto other = [&] {
        p.kind = Other;
        p.low = quint32(m_others.size());
        m_others.push_back(v);
    };
    const QMetaType meta = v.metaType();
    if (!meta.isValid()) {
        p.kind = Invalid;
        return p;
    }
    const int type = meta.id();
    if (v.isNull()) {
        switch (type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Bool:
        case QMetaType::QString:
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            p.kind = NullOf;
            p.low = quint32(type);
            break;
        default:
            other();
        }
        return p;
    }
    // Each value is read in place as the type it holds: no conversion is asked of it, a year's
    // plan packs tens of millions.
    const void *data = v.constData();
    switch (type) {
    case QMetaType::Int:
        p.kind = Int;
        p.low = quint32(*static_cast<const int *>(data));
        break;
    case QMetaType::UInt:
        p.kind = UInt;
        p.low = *static_cast<const uint *>(data);
        break;
    case QMetaType::LongLong:
        p.kind = LongLong;
        split(quint64(*static_cast<const qlonglong *>(data)), p.low, p.high);
        break;
    case QMetaType::ULongLong:
        p.kind = ULongLong;
        split(*static_cast<const qulonglong *>(data), p.low, p.high);
        break;
    case QMetaType::Double:
        p.kind = Double;
        split(std::bit_cast<quint64>(*static_cast<const double *>(data)), p.low, p.high);
        break;
    case QMetaType::Bool:
        p.kind = Bool;
        p.low = *static_cast<const bool *>(data) ? 1 : 0;
        break;
    case QMetaType::QDate:
        p.kind = Day;
        split(quint64(static_cast<const QDate *>(data)->toJulianDay()), p.low, p.high);
        break;
    case QMetaType::QString: {
        p.kind = Text;
        const QString &text = *static_cast<const QString *>(data);
        if (shared) {
            const auto known = m_shared.constFind(text);
            if (known != m_shared.cend()) {
                p.low = *known;
                break;
            }
        }
        const bool kept = shared && m_shared.size() < kMostShared;
        if (!kept && packBytes(text, p)) {
            break;
        }
        p.low = quint32(m_texts.size());
        m_texts.push_back(text);
        if (kept) {
            m_shared.insert(text, p.low);
        }
        break;
    }
    default:
        other();
    }
    return p;
}

bool PackedValues::packBytes(const QString &text, Value &value)
{
    // Empty texts keep whether they are null among the others.
    if (text.isEmpty()) {
        return false;
    }
    const quint32 length = quint32(text.size());
    const size_t need = sizeof length + length;
    if (m_bytes.empty() || m_bytes.back().capacity() - m_bytes.back().size() < need) {
        m_bytes.emplace_back().reserve(std::max(kBlockBytes, need));
    }
    std::vector<char> &block = m_bytes.back();
    const size_t at = block.size();
    block.resize(at + need);
    char *out = block.data() + at;
    std::memcpy(out, &length, sizeof length);
    out += sizeof length;
    for (const QChar c : text) {
        if (c.unicode() > 0xff) {
            // Not one byte a character: kept as the text it is.
            block.resize(at);
            return false;
        }
        *out++ = char(c.unicode());
    }
    value.kind = Bytes;
    value.low = quint32(m_bytes.size() - 1);
    value.high = quint32(at);
    return true;
}

QVariant PackedValues::unpack(quint8 kind, quint32 low, quint32 high) const
{
    switch (kind) {
    case Bytes: {
        const char *at = m_bytes[low].data() + high;
        quint32 length = 0;
        std::memcpy(&length, at, sizeof length);
        return QVariant(QString::fromLatin1(at + sizeof length, qsizetype(length)));
    }
    case Int:
        return QVariant(qint32(low));
    case UInt:
        return QVariant(low);
    case LongLong:
        return QVariant(qint64(joined(low, high)));
    case ULongLong:
        return QVariant(qulonglong(joined(low, high)));
    case Double:
        return QVariant(std::bit_cast<double>(joined(low, high)));
    case Bool:
        return QVariant(low != 0);
    case Text:
        return QVariant(m_texts[low]);
    case Day:
        return QVariant(QDate::fromJulianDay(qint64(joined(low, high))));
    case NullOf:
        return QVariant(QMetaType(int(low)));
    case Other:
        return m_others[low];
    default:
        return {};
    }
}

PackedValues::Value PackedValues::whole(qint64 n)
{
    Value p;
    p.kind = LongLong;
    split(quint64(n), p.low, p.high);
    return p;
}

PackedValues::Value PackedValues::real(double d)
{
    Value p;
    p.kind = Double;
    split(std::bit_cast<quint64>(d), p.low, p.high);
    return p;
}

void PackedValues::widen(Value &value)
{
    if (value.kind == LongLong) {
        value.kind = Double;
        split(std::bit_cast<quint64>(double(qint64(joined(value.low, value.high)))), value.low, value.high);
    }
}

bool PackedValues::isNull(const Value &value) const
{
    switch (value.kind) {
    case Invalid:
    case NullOf:
        return true;
    case Other:
        return m_others[value.low].isNull();
    default:
        return false;
    }
}

bool PackedValues::identical(const Value &a, const Value &b)
{
    if (a.kind != b.kind || a.low != b.low || a.high != b.high) {
        return false;
    }
    // Not a number is no key of itself; the rare other values compare as values.
    if (a.kind == Double) {
        return !std::isnan(std::bit_cast<double>(joined(a.low, a.high)));
    }
    return a.kind != Other;
}

namespace {

const QDateTime *momentOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime && !value.isNull()
               ? static_cast<const QDateTime *>(value.constData())
               : nullptr;
}

} // namespace

bool PackedValues::same(const Value &a, const Value &b) const
{
    if (identical(a, b)) {
        return true;
    }
    if (a.kind != Other || b.kind != Other) {
        return false;
    }
    const QDateTime *x = momentOf(m_others[a.low]);
    const QDateTime *y = momentOf(m_others[b.low]);
    if (!x || !y || x->date() != y->date() || x->time() != y->time() || x->timeSpec() != y->timeSpec()) {
        return false;
    }
    // A local moment's offset is worked out from the system's zone each time it is asked, twice
    // a line of a year's report: two local moments of one day and time have one offset when
    // they are one instant, which they compare as without it.
    return x->timeSpec() == Qt::LocalTime ? *x == *y : x->offsetFromUtc() == y->offsetFromUtc();
}

size_t PackedValues::hash(const Value &value) const
{
    if (value.kind == Other) {
        if (const QDateTime *moment = momentOf(m_others[value.low])) {
            return size_t(moment->date().toJulianDay()) * 7 + size_t(moment->time().msecsSinceStartOfDay());
        }
    }
    return size_t(value.low) * 7 + value.high + value.kind;
}

void PackedValues::clear()
{
    m_texts.clear();
    m_texts.shrink_to_fit();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_shared.clear();
    m_shared.squeeze();
    m_others.clear();
    m_others.shrink_to_fit();
}

Cells::Packed Cells::pack(const Cell &cell) const
{
    Packed p;
    p.row = cell.row;
    p.sheet = quint16(cell.sheet);
    p.column = quint16(cell.column);
    p.marks = quint8((cell.formula ? Formula : 0) | (cell.unicode ? Unicode : 0)
                     | (cell.untrimmed ? Untrimmed : 0) | (cell.bold ? Bold : 0) | (cell.italic ? Italic : 0)
                     | (cell.middle ? Middle : 0) | (quint8(cell.horizontal) << kAlignShift));
    // A formula is its row's own.
    PackedValues::Value v;
    if (!cell.formula && cell.value.typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(cell.value.constData());
        if (m_packedTexts.empty()) {
            m_packedTexts.resize(kPackedTexts);
        }
        PackedText &last = m_packedTexts[(quintptr(text.constData()) >> 4) % kPackedTexts];
        if (!text.isEmpty() && last.text.constData() == text.constData() && last.text.size() == text.size()) {
            v = last.value;
        } else {
            v = m_values.pack(cell.value, true);
            if (!text.isEmpty()) {
                last = {text, v};
            }
        }
    } else {
        v = m_values.pack(cell.value, !cell.formula);
    }
    p.kind = v.kind;
    p.low = v.low;
    p.high = v.high;
    return p;
}

Cell Cells::unpack(const Packed &p) const
{
    // Made whole, its value made in place: not made and then moved into the cell.
    return Cell{.sheet = p.sheet,
                .row = p.row,
                .column = p.column,
                .formula = (p.marks & Formula) != 0,
                .unicode = (p.marks & Unicode) != 0,
                .untrimmed = (p.marks & Untrimmed) != 0,
                .bold = (p.marks & Bold) != 0,
                .italic = (p.marks & Italic) != 0,
                .middle = (p.marks & Middle) != 0,
                .horizontal = Align(p.marks >> kAlignShift),
                .value = m_values.unpack(p.kind, p.low, p.high)};
}

namespace {

thread_local PlanningTicks *t_ticks = nullptr;

int &tickEvery()
{
    static int cells = 4096;
    return cells;
}

} // namespace

PlanningTicks::PlanningTicks(std::function<void()> tick)
    : m_tick(std::move(tick))
    , m_outer(t_ticks)
    , m_left(tickEvery())
{
    t_ticks = this;
}

PlanningTicks::~PlanningTicks()
{
    t_ticks = m_outer;
}

int PlanningTicks::every()
{
    return tickEvery();
}

void PlanningTicks::setEvery(int cells)
{
    tickEvery() = cells > 0 ? cells : 4096;
}

void PlanningTicks::count()
{
    PlanningTicks *ticks = t_ticks;
    if (ticks && --ticks->m_left <= 0) {
        ticks->m_left = tickEvery();
        if (ticks->m_tick) {
            ticks->m_tick();
        }
    }
}

Plan::Plan(int firstRow, int continuationRow)
    : m_firstRow(firstRow)
    , m_continuationRow(continuationRow > 0 ? continuationRow : firstRow)
    , m_row(firstRow)
{}

int Plan::line()
{
    if (m_row > rowLimit() && m_row > firstRow(m_sheet)) {
        newSheet();
    }
    return m_row;
}

int Plan::nextRow()
{
    return ++m_row;
}

void Plan::newSheet()
{
    end();
    ++m_sheet;
    m_row = m_continuationRow;
}

Cell &Plan::put(int row, int column, const QVariant &value)
{
    PlanningTicks::count();
    return m_cells.push(m_sheet, row, column, value);
}

namespace {

// Every cell of a report names its column by letters: read in place, no text made of them.
int columnOf(const char *letters)
{
    int number = 0;
    for (const char *c = letters; *c; ++c) {
        number = number * 26 + (QChar::toUpper(char16_t(uchar(*c))) - 'A' + 1);
    }
    return number;
}

} // namespace

Cell &Plan::put(int row, const char *column, const QVariant &value)
{
    return put(row, columnOf(column), value);
}

Cell &Plan::put(int row, int column, QVariant &&value)
{
    PlanningTicks::count();
    return m_cells.push(m_sheet, row, column, std::move(value));
}

Cell &Plan::put(int row, const char *column, QVariant &&value)
{
    return put(row, columnOf(column), std::move(value));
}

Cell &Plan::formula(int row, const char *column, const QString &text)
{
    Cell &cell = put(row, column, QVariant(text));
    cell.formula = true;
    return cell;
}

void Plan::merge(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    m_merges.append({m_sheet, firstRow, firstColumn, lastRow, lastColumn});
}

void Plan::mergeDown(int firstRow, int lastRow, const QList<int> &columns)
{
    if (lastRow <= firstRow) {
        return;
    }
    for (const int column : columns) {
        merge(firstRow, column, lastRow, column);
    }
}

void Plan::end()
{
    if (!m_ends.isEmpty() && m_ends.last().sheet == m_sheet) {
        m_ends.last().end = m_row;
    } else {
        m_ends.append({m_sheet, m_row});
    }
}

void giveBackFreed()
{
    FreedMemory::giveBack();
}

void Plan::releaseCells(const std::function<void(const Cell &cell)> &each)
{
    m_index.clear();
    m_indexed = 0;
    m_unpacked.clear();
    m_cells.settle();
    // Each block of cells is freed once handed, and given back now and then, so the plan
    // shrinks as the sheet grows: the sheet takes pieces of other sizes than the plan freed.
    constexpr qsizetype kGiveBackEvery = qsizetype(1) << 21;
    std::deque<Cells::Packed> &cells = m_cells.m_packed;
    for (qsizetype handed = 1; !cells.empty(); ++handed) {
        each(m_cells.unpack(cells.front()));
        cells.pop_front();
        if (handed % kGiveBackEvery == 0) {
            giveBackFreed();
        }
    }
    m_cells.clear();
    giveBackFreed();
}

const Cell *Plan::at(int sheet, int row, int column) const
{
    const auto key = [](int s, int r, int c) {
        return (quint64(quint32(s)) << 42) | (quint64(quint32(r)) << 21) | quint64(quint32(c) & 0x1fffff);
    };
    m_cells.settle();
    for (; m_indexed < m_cells.size(); ++m_indexed) {
        const Cells::Packed &c = m_cells.m_packed[size_t(m_indexed)];
        m_index.insert(key(c.sheet, c.row, c.column), m_indexed);
    }
    const auto found = m_index.constFind(key(sheet, row, column));
    if (found == m_index.cend()) {
        return nullptr;
    }
    Cell &unpacked = m_unpacked[*found];
    unpacked = m_cells.unpack(m_cells.m_packed[size_t(*found)]);
    return &unpacked;
}

// The last row each sheet uses: its cells, its merges and its block's end.
QList<int> Plan::usedRows() const
{
    const int planned = plannedSheets();
    QList<int> used(planned, 0);
    const auto use = [&](int sheet, int row) {
        if (sheet >= 0 && sheet < planned) {
            used[sheet] = std::max(used[sheet], row);
        }
    };
    m_cells.settle();
    for (const Cells::Packed &c : std::as_const(m_cells.m_packed)) {
        use(c.sheet, c.row);
    }
    for (const Merge &m : std::as_const(m_merges)) {
        use(m.sheet, std::max(m.firstRow, m.lastRow));
    }
    for (const SheetEnd &e : std::as_const(m_ends)) {
        use(e.sheet, e.end);
    }
    return used;
}

bool Plan::passes(int lastRow) const
{
    const QList<int> used = usedRows();
    return std::any_of(used.cbegin(), used.cend(), [lastRow](int row) { return row > lastRow; });
}

bool Plan::continueSheets(int lastRow)
{
    const int planned = plannedSheets();
    if (continued() || lastRow < std::max(m_firstRow, m_continuationRow)) {
        return false;
    }
    const QList<int> used = usedRows();
    if (std::none_of(used.cbegin(), used.cend(), [lastRow](int row) { return row > lastRow; })) {
        return false;
    }
    QList<Continued> continued(planned);
    int base = 0;
    for (int s = 0; s < planned; ++s) {
        Continued &c = continued[s];
        c.base = base;
        c.first = plannedFirstRow(s);
        if (used[s] > lastRow) {
            // joined[r]: a merge holds row r with the row above, so no sheet starts at r.
            std::vector<bool> joined(size_t(used[s]) + 2, false);
            for (const Merge &m : std::as_const(m_merges)) {
                if (m.sheet == s) {
                    for (int r = std::min(m.firstRow, m.lastRow) + 1; r <= std::max(m.firstRow, m.lastRow);
                         ++r) {
                        joined[size_t(r)] = true;
                    }
                }
            }
            const int rows = lastRow - c.first + 1;
            for (int start = c.first; used[s] > start + rows - 1;) {
                int cut = start + rows;
                while (cut > start + 1 && joined[size_t(cut)]) {
                    --cut;
                }
                // A merge taller than a sheet is cut where the sheet is full.
                if (joined[size_t(cut)]) {
                    cut = start + rows;
                }
                c.cuts.append(cut);
                start = cut;
            }
        }
        for (int k = 0; k <= c.cuts.size(); ++k) {
            m_origins.append(s);
            m_sheetFirstRows.append(c.first);
        }
        base += int(c.cuts.size()) + 1;
    }
    m_continued = std::move(continued);
    m_cells.settle();
    for (Cells::Packed &c : m_cells.m_packed) {
        const Place p = place(c.sheet, c.row);
        c.sheet = quint16(p.sheet);
        c.row = p.row;
    }
    QList<Merge> merges;
    merges.reserve(m_merges.size());
    for (const Merge &m : std::as_const(m_merges)) {
        const QList<Merge> parts = placedBlock(m);
        if (parts.size() == 1) {
            merges.append(parts.first());
            continue;
        }
        // Only a merge taller than a sheet is cut: each sheet merges its own part.
        for (const Merge &part : parts) {
            if (part.firstRow < part.lastRow || part.firstColumn < part.lastColumn) {
                merges.append(part);
            }
        }
    }
    m_merges = std::move(merges);
    // The last row of each continued sheet's parts.
    const auto partEnd = [this](int s, qsizetype k) { return place(s, m_continued[s].cuts[k] - 1).row; };
    QList<SheetEnd> ends;
    for (int s = 0; s < planned; ++s) {
        const Continued &c = m_continued[s];
        const auto own
            = std::find_if(m_ends.cbegin(), m_ends.cend(), [s](const SheetEnd &e) { return e.sheet == s; });
        for (qsizetype k = 0; k < c.cuts.size(); ++k) {
            ends.append({c.base + int(k), partEnd(s, k)});
        }
        if (own != m_ends.cend()) {
            const bool onLast = c.cuts.isEmpty() || own->end >= c.cuts.last();
            ends.append({c.base + int(c.cuts.size()), onLast ? place(s, own->end).row : c.first});
        }
    }
    m_ends = std::move(ends);
    // The cursor goes on on the last sheet, even when cells below it took further sheets.
    const Place cursor = place(m_sheet, m_row);
    const Continued &last = m_continued.last();
    m_sheet = last.base + int(last.cuts.size());
    m_row = cursor.sheet == m_sheet ? cursor.row : last.first;
    m_index.clear();
    m_indexed = 0;
    m_unpacked.clear();
    return true;
}

int Plan::continues(int sheet) const
{
    if (!continued() || sheet < 0 || sheet >= m_origins.size()) {
        return -1;
    }
    const int base = m_continued[m_origins[sheet]].base;
    return base == sheet ? -1 : base;
}

QList<Merge> Plan::placedBlock(const Merge &block) const
{
    const Place from = place(block.sheet, block.firstRow);
    const Place to = place(block.sheet, block.lastRow);
    if (from.sheet >= to.sheet) {
        return {{from.sheet, from.row, block.firstColumn, to.row, block.lastColumn}};
    }
    const Continued &c = m_continued[block.sheet];
    QList<Merge> parts;
    for (int p = from.sheet; p <= to.sheet; ++p) {
        const int first = p == from.sheet ? from.row : c.first;
        const int last = p == to.sheet ? to.row : place(block.sheet, c.cuts[p - c.base] - 1).row;
        parts.append({p, first, block.firstColumn, last, block.lastColumn});
    }
    return parts;
}

Place Plan::place(int sheet, int row) const
{
    if (!continued() || sheet < 0 || sheet >= m_continued.size()) {
        return {sheet, row};
    }
    const Continued &c = m_continued[sheet];
    const auto k = std::upper_bound(c.cuts.cbegin(), c.cuts.cend(), row) - c.cuts.cbegin();
    return {c.base + int(k), k == 0 ? row : c.first + (row - c.cuts[k - 1])};
}

std::optional<QString> Plan::placedFormula(const Cell &cell, const QStringList &names) const
{
    const QString text = cell.value.toString();
    if (!continued() || cell.sheet < 0 || cell.sheet >= m_origins.size()) {
        return text;
    }
    const int s = m_origins[cell.sheet];
    const Continued &c = m_continued[s];
    if (c.cuts.isEmpty()) {
        return text;
    }
    return WorkbookFormula::rowsPlaced(text, [&](int first, int last) {
        QList<WorkbookFormula::RowSpan> parts;
        const Place from = place(s, first);
        const Place to = place(s, last);
        for (int p = from.sheet; p <= to.sheet; ++p) {
            const int partFirst = p == from.sheet ? from.row : c.first;
            const int partLast = p == to.sheet ? to.row : place(s, c.cuts[p - c.base] - 1).row;
            parts.append({p == cell.sheet ? QString() : names.value(p), partFirst, partLast});
        }
        return parts;
    });
}

QVariant dateValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(value.toDateTime().date());
    case QMetaType::QString: {
        if (value.toString().trimmed().isEmpty()) {
            return {};
        }
        const QDateTime moment = SqlDialect::parseDateText(value.toString());
        return moment.isValid() ? QVariant(moment.date()) : value;
    }
    default:
        return value;
    }
}

QVariant numberValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString) {
        return value;
    }
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(number) : value;
}

QVariant clampToZero(const QVariant &value)
{
    if (value.isNull()) {
        return value;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number < 0 ? QVariant(0) : value;
}

void group(Plan &plan, int subRows, const std::function<void(int row)> &mainCells,
           const std::function<void(int row, int index)> &subCells, const QList<int> &mergedColumns)
{
    const int rows = std::max(subRows, 1);
    // A group crossing the limit starts the next sheet whole.
    if (plan.line() + rows - 1 > rowLimit() && plan.row() > plan.firstRow(plan.sheet())) {
        plan.newSheet();
    }
    const int first = plan.row();
    mainCells(first);
    for (int i = 0; i < subRows; ++i) {
        subCells(first + i, i);
    }
    plan.mergeDown(first, first + rows - 1, mergedColumns);
    plan.setRow(first + rows);
}

void Totals::add(int column, const QVariant &value)
{
    m_sums[column] += value.toDouble();
}

void Totals::write(Plan &plan, int row, bool bold)
{
    QList<int> columns = m_sums.keys();
    std::sort(columns.begin(), columns.end());
    for (const int column : columns) {
        plan.put(row, column, m_sums.value(column)).bold = bold;
    }
    m_sums.clear();
}

} // namespace ReportSheet
