#include "SummaryOrder.h"

#include "ReportRows.h"

#include "common/core/ProgramConnections.h"
#include "platform/data/RowReader.h"

#include <QSqlRecord>

#include <algorithm>
#include <bit>
#include <numeric>
#include <string>
#include <tuple>

using ReportSheet::PackedValues;
using ReportSheet::SourceRow;

namespace {

// The statement's places of the keys and the fields of the import declaration and the row.
enum At : size_t { Sotkn = 0, MaLhn = 1, Namdkn = 2, NgayThn = 5, MaNpl = 6, Sotkx = 11, NgayThx = 14 };
constexpr size_t kImport[] = {0, 1, 2, 3, 4, 5};
constexpr size_t kOwn[] = {6, 7, 8, 9, 10, 15, 16, 17, 18};
// The fields before the export declaration's own after the row's.
constexpr size_t kFixed = 19;

std::optional<double> numberOf(const RowReader &r, size_t f)
{
    switch (r.held(f)) {
    case RowReader::Held::Whole:
        return double(r.whole(f));
    case RowReader::Held::Real:
        return r.real(f);
    default:
        break;
    }
    const QVariant &v = r.value(f);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    default:
        return std::nullopt;
    }
}

void put(std::string &key, const void *data, size_t n)
{
    key.append(static_cast<const char *>(data), n);
}

// The fields as they are held: two rows of one key read the same values. The key lies in
// `buffer`, which keeps its room from row to row, so a row allocates nothing; it is copied
// where it is kept.
QByteArray keyOf(const RowReader &r, const std::vector<size_t> &fields, std::string &buffer)
{
    buffer.clear();
    for (const size_t f : fields) {
        const RowReader::Held held = r.held(f);
        if (held != RowReader::Held::Other) {
            const qint64 n = held == RowReader::Held::Whole ? r.whole(f) : std::bit_cast<qint64>(r.real(f));
            buffer += held == RowReader::Held::Whole ? 'w' : 'r';
            put(buffer, &n, sizeof n);
            continue;
        }
        const QByteArrayView stored = r.stored(f);
        const QVariant &v = r.value(f);
        // The stored bytes are taken as they lie; only a value with none is made a text.
        const QByteArray made = stored.isNull() ? v.toString().toUtf8() : QByteArray();
        const QByteArrayView text = stored.isNull() ? QByteArrayView(made) : stored;
        const qint32 length = v.isNull() ? -1 : qint32(text.size());
        buffer += stored.isNull() ? 'v' : 's';
        put(buffer, &length, sizeof length);
        put(buffer, text.data(), size_t(text.size()));
    }
    return QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size()));
}

bool allRepeated(const RowReader &r, const std::vector<size_t> &fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), [&r](size_t f) { return r.repeated(f); });
}

// Ranks from 0 in the order `less` gives, equal ones sharing theirs.
template<typename Less>
std::vector<quint32> ranks(size_t n, const Less &less)
{
    std::vector<quint32> order(n);
    std::iota(order.begin(), order.end(), quint32(0));
    std::sort(order.begin(), order.end(), less);
    std::vector<quint32> rank(n, 0);
    for (size_t i = 1; i < n; ++i) {
        rank[order[i]] = rank[order[i - 1]] + (less(order[i - 1], order[i]) ? 1 : 0);
    }
    return rank;
}

const std::vector<size_t> kImportFields(std::begin(kImport), std::end(kImport));

} // namespace

SummaryOrder::SummaryOrder(bool byTypeAndYear, QString extraName,
                           std::function<QVariant(const RowReader &row)> extra)
    : m_byTypeAndYear(byTypeAndYear)
    , m_extraName(std::move(extraName))
    , m_extra(std::move(extra))
    , m_store(std::make_shared<PackedValues>())
{}

bool SummaryOrder::read(const QString &sql, const QVariantList &params, const QString &what)
{
    ReportSheet::eachRow(
        gConn(), sql, params, what,
        [&](const RowReader &reader) {
            if (m_sure) {
                add(reader);
            }
        },
        [&](const QSqlRecord &record) {
            m_idAt = size_t(record.count()) - 1;
            m_exportFields = {11, 12, 13, 14};
            for (size_t f = kFixed; f < m_idAt; ++f) {
                m_exportFields.push_back(f);
            }
            // The row's key is the order's alone.
            for (size_t i = 0; i < m_idAt; ++i) {
                m_names.insert(record.fieldName(int(i)).toUpper(), int(i));
            }
            m_values = m_idAt;
            if (!m_extraName.isEmpty()) {
                m_names.insert(m_extraName, int(m_values++));
            }
        });
    if (m_sure) {
        rank();
    }
    if (!m_sure) {
        clear();
    }
    return m_sure;
}

void SummaryOrder::each(const std::function<void(SourceRow row)> &each)
{
    // Each row's places looked up once: the sort then compares plain numbers.
    struct Place
    {
        quint32 import;
        quint32 material;
        quint32 exported;
        quint32 row;
        qint64 id;
    };
    std::vector<Place> order;
    order.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        order.push_back({m_imports[r.import].rank, m_textRanks[r.material], m_exports[r.exported].rank,
                         quint32(i), r.id});
    }
    std::sort(order.begin(), order.end(), [](const Place &a, const Place &b) {
        return std::tie(a.import, a.material, a.exported, a.id)
               < std::tie(b.import, b.material, b.exported, b.id);
    });
    // Only the rows' order is kept while the caller plans them, not their places.
    std::vector<quint32> rows(order.size());
    std::transform(order.cbegin(), order.cend(), rows.begin(), [](const Place &p) { return p.row; });
    std::vector<Place>().swap(order);
    for (const quint32 i : rows) {
        const Row &row = m_rows[i];
        SourceRow::Packed values(m_values);
        const Declaration &import = m_imports[row.import];
        const Declaration &exported = m_exports[row.exported];
        for (size_t f = 0; f < std::size(kImport); ++f) {
            values[kImport[f]] = import.values[f];
        }
        for (size_t f = 0; f < m_exportFields.size(); ++f) {
            values[m_exportFields[f]] = exported.values[f];
        }
        if (!m_extraName.isEmpty()) {
            values[m_idAt] = exported.values[m_exportFields.size()];
        }
        for (size_t f = 0; f < kOwnFields; ++f) {
            values[kOwn[f]] = row.own[f];
        }
        each(SourceRow(m_names, m_store, std::move(values)));
    }
}

void SummaryOrder::clear()
{
    std::deque<Row>().swap(m_rows);
    m_imports = {};
    m_exports = {};
    m_importIndex = {};
    m_exportIndex = {};
    m_store = std::make_shared<PackedValues>();
}

quint32 SummaryOrder::textOf(const RowReader &r, size_t f)
{
    const QVariant &v = r.value(f);
    if (v.typeId() != QMetaType::QString || v.isNull()) {
        m_sure = false;
        return 0;
    }
    const QString &text = *static_cast<const QString *>(v.constData());
    auto found = m_textIndex.constFind(text);
    if (found == m_textIndex.constEnd()) {
        m_sure = m_sure && ReportRows::plainCode(text);
        found = m_textIndex.insert(text, quint32(m_texts.size()));
        m_texts.push_back(text);
    }
    return *found;
}

quint32 SummaryOrder::dayOf(const RowReader &r, size_t f)
{
    const std::optional<quint32> day = m_days.of(r, f);
    if (!day) {
        // A day SQLite holds as a number sorts before every text.
        m_sure = m_sure && r.stored(f).isNull() && r.value(f).isNull();
        return 0;
    }
    return *day + 1;
}

// A key as in the row before is that row's: a declaration's rows lie together.
quint32 SummaryOrder::importOf(const RowReader &r)
{
    if (!m_rows.empty() && allRepeated(r, kImportFields)) {
        return m_lastImport;
    }
    const QByteArray key = keyOf(r, kImportFields, m_key);
    auto found = m_importIndex.constFind(key);
    if (found == m_importIndex.constEnd()) {
        Declaration d;
        const std::optional<double> number = numberOf(r, Sotkn);
        const std::optional<double> year = m_byTypeAndYear ? numberOf(r, Namdkn) : std::optional<double>(0);
        // The statement leaves the place of a Null number to the database.
        if (!number || !year) {
            m_sure = false;
            return 0;
        }
        d.number = {true, *number};
        d.year = *year;
        d.day = dayOf(r, NgayThn);
        if (m_byTypeAndYear) {
            d.type = textOf(r, MaLhn);
        }
        for (const size_t f : kImport) {
            d.values.push_back(ReportSheet::packField(r, f, *m_store));
        }
        found = m_importIndex.insert(QByteArray(key.constData(), key.size()), quint32(m_imports.size()));
        m_imports.push_back(std::move(d));
    }
    m_lastImport = *found;
    return m_lastImport;
}

quint32 SummaryOrder::exportOf(const RowReader &r)
{
    if (!m_rows.empty() && allRepeated(r, m_exportFields)) {
        return m_lastExport;
    }
    const QByteArray key = keyOf(r, m_exportFields, m_key);
    auto found = m_exportIndex.constFind(key);
    if (found == m_exportIndex.constEnd()) {
        Declaration d;
        const bool exported = !r.value(Sotkx).isNull();
        const std::optional<double> number = exported ? numberOf(r, Sotkx) : std::optional<double>(0);
        if (!number) {
            m_sure = false;
            return 0;
        }
        d.number = {exported, *number};
        d.day = dayOf(r, NgayThx);
        for (const size_t f : m_exportFields) {
            d.values.push_back(ReportSheet::packField(r, f, *m_store));
        }
        if (m_extra) {
            d.values.push_back(m_store->pack(m_extra(r)));
        }
        found = m_exportIndex.insert(QByteArray(key.constData(), key.size()), quint32(m_exports.size()));
        m_exports.push_back(std::move(d));
    }
    m_lastExport = *found;
    return m_lastExport;
}

void SummaryOrder::add(const RowReader &r)
{
    Row row;
    const std::optional<double> id = numberOf(r, m_idAt);
    if (!id) {
        m_sure = false;
        return;
    }
    row.id = qint64(*id);
    row.import = importOf(r);
    row.exported = exportOf(r);
    row.material = !m_rows.empty() && r.repeated(MaNpl) ? m_rows.back().material : textOf(r, MaNpl);
    if (!m_sure) {
        return;
    }
    // A value as in the row before is packed as it was then.
    for (size_t f = 0; f < kOwnFields; ++f) {
        row.own[f] = !m_rows.empty() && r.repeated(kOwn[f]) ? m_rows.back().own[f]
                                                            : ReportSheet::packField(r, kOwn[f], *m_store);
    }
    m_rows.push_back(row);
}

// Texts by their characters, days by their moments; unsure where two stored days are one moment
// or their texts sort otherwise.
void SummaryOrder::rank()
{
    m_textRanks = ranks(m_texts.size(), [this](quint32 a, quint32 b) { return m_texts[a] < m_texts[b]; });
    const std::optional<std::vector<quint32>> days = m_days.ranks();
    if (!days) {
        m_sure = false;
        return;
    }
    // 0 for a Null day, first.
    std::vector<quint32> dayRank(days->size() + 1, 0);
    for (size_t i = 0; i < days->size(); ++i) {
        dayRank[i + 1] = (*days)[i] + 1;
    }
    const std::vector<quint32> imports = ranks(m_imports.size(), [&](quint32 x, quint32 y) {
        const Declaration &a = m_imports[x];
        const Declaration &b = m_imports[y];
        return std::tuple(dayRank[a.day], a.number, m_byTypeAndYear ? m_textRanks[a.type] : 0, a.year)
               < std::tuple(dayRank[b.day], b.number, m_byTypeAndYear ? m_textRanks[b.type] : 0, b.year);
    });
    for (size_t i = 0; i < m_imports.size(); ++i) {
        m_imports[i].rank = imports[i];
    }
    const std::vector<quint32> exports = ranks(m_exports.size(), [&](quint32 x, quint32 y) {
        const Declaration &a = m_exports[x];
        const Declaration &b = m_exports[y];
        return std::tuple(dayRank[a.day], a.number) < std::tuple(dayRank[b.day], b.number);
    });
    for (size_t i = 0; i < m_exports.size(); ++i) {
        m_exports[i].rank = exports[i];
    }
}
