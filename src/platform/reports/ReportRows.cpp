#include "ReportRows.h"

#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/data/SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <algorithm>
#include <bit>

namespace {

const QString errorSource = QStringLiteral("Report");
constexpr quint16 kNullBit = 0x8000;
// A value of a type without a compact form: its payload is its place in the pool.
constexpr quint16 kOther = 0x7fff;
// A text's payload for the null text, which the pool's look-up would take for the empty one.
constexpr quint64 kNullText = ~quint64(0);

} // namespace

namespace {

// The query run forward only, standing on its first row; the fields of `only` (all when empty)
// by their place in the query.
QSqlQuery runForward(Connection &connection, const QString &sql, const QVariantList &params,
                     const QStringList &only, QStringList *names, std::vector<int> *kept)
{
    QSqlQuery query(connection.database());
    // Row by row: neither driver keeps the rows already read.
    query.setForwardOnly(true);
    if (!connection.run(query, sql, params)) {
        throw connection.lastError(QStringLiteral("Reading the rows of the report"));
    }
    const QSqlRecord record = query.record();
    for (int f = 0; f < record.count(); ++f) {
        if (only.isEmpty() || only.contains(record.fieldName(f), Qt::CaseInsensitive)) {
            names->append(record.fieldName(f));
            kept->push_back(f);
        }
    }
    return query;
}

void checkEnd(Connection &connection, const QSqlError &error, const QString &sql)
{
    if (error.isValid()) {
        connection.recordError(error, sql);
        throw connection.lastError(QStringLiteral("Reading the rows of the report"));
    }
}

} // namespace

// The rows of a streamed query: the chunk being read and a few others in memory, the rest in a
// file of fixed-size chunks, each written once as it leaves memory.
struct ReportRows::Stream
{
    static constexpr int kChunkRows = 2048;
    static constexpr size_t kHeldChunks = 6;
    // A keyed query's pages grow to this: few statements for a long print, each still quick.
    static constexpr int kMostPageRows = 16 * kChunkRows;

    struct Chunk
    {
        int index = 0;
        quint64 used = 0;
        std::vector<quint16> types;
        std::vector<quint64> payloads;
    };

    Stream(Connection &c, QString s, QVariantList p, QStringList o, int n,
           std::optional<KeyedQuery> k = std::nullopt)
        : connection(c)
        , sql(std::move(s))
        , params(std::move(p))
        , only(std::move(o))
        , count(n)
        , keyed(std::move(k))
    {}

    Connection &connection;
    const QString sql;
    const QVariantList params;
    const QStringList only;
    const int count;
    const std::optional<KeyedQuery> keyed;
    // Where each key field is among the values read, the key of the last row read (empty before
    // the first), the rows the page asks for, and each field's type on the first page typing it.
    std::vector<int> keyAt;
    QVariantList lastKey;
    int pageRows = kChunkRows;
    std::vector<int> firstType;
    int fields = 0;
    std::optional<QSqlQuery> query;
    std::optional<RowReader> reader;
    bool more = false;
    int read = 0;
    int restartedAt = -1;
    std::vector<char> widened;
    Pool pool;
    std::vector<Chunk> held;
    quint64 clock = 0;
    QTemporaryFile file;
    std::vector<char> written;
    QVariantList values;

    void open(QStringList *names)
    {
        QStringList found;
        std::vector<int> kept;
        // The statement before goes first: PostgreSQL's driver, as it drops one, drops whichever
        // result is pending on the connection, the new statement's among them.
        reader.reset();
        query.reset();
        if (keyed) {
            openPage(&found, &kept);
        } else {
            query.emplace(runForward(connection, sql, params, only, &found, &kept));
        }
        if (names) {
            *names = found;
            fields = int(found.size());
            widened.assign(size_t(fields), 0);
            firstType.assign(size_t(fields), QMetaType::UnknownType);
        }
        values.resize(qsizetype(kept.size()));
        query->next();
        reader.emplace(connection.dialect(), *query, std::move(kept));
        more = reader->more();
        noteTypes();
    }

    // The keyed query's page after the last row read; its key fields are read beside the kept
    // ones where they are not among them.
    void openPage(QStringList *found, std::vector<int> *kept)
    {
        const QString key = keyed->key.join(QStringLiteral(", "));
        QString text = keyed->sql;
        QVariantList bound = keyed->params;
        if (!lastKey.isEmpty()) {
            QStringList marks;
            for (qsizetype i = 0; i < lastKey.size(); ++i) {
                marks.append(QStringLiteral("?"));
            }
            text += QStringLiteral(" AND (") + key + QStringLiteral(") > (")
                    + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            bound += lastKey;
        }
        text += QStringLiteral(" ORDER BY ") + key + QStringLiteral(" LIMIT ?");
        bound.append(pageRows);
        query.emplace(runForward(connection, text, bound, only, found, kept));
        const QSqlRecord record = query->record();
        keyAt.clear();
        for (const QString &name : keyed->keyFields) {
            const int at = record.indexOf(name);
            if (at < 0) {
                throw Error(ErrorNumber::ItemNotFound, errorSource,
                            QStringLiteral("The report's rows have no key field %1.").arg(name));
            }
            const auto it = std::find(kept->begin(), kept->end(), at);
            keyAt.push_back(int(it - kept->begin()));
            if (it == kept->end()) {
                kept->push_back(at);
            }
        }
    }

    // Each page types its fields by its own rows: a field whole on one page and real on another
    // is real throughout, as one statement reading them all makes it.
    void noteTypes()
    {
        if (!keyed || !reader) {
            return;
        }
        const QList<QMetaType> &types = reader->typing().types();
        for (int f = 0; f < fields && f < types.size(); ++f) {
            const int type = types.at(f).id();
            int &first = firstType[size_t(f)];
            if (first == QMetaType::UnknownType) {
                first = type;
            } else if (type != first && (type == QMetaType::Double || first == QMetaType::Double)
                       && (type == QMetaType::LongLong || first == QMetaType::LongLong)) {
                widened[size_t(f)] = 1;
            }
        }
    }

    void close()
    {
        reader.reset();
        query.reset();
        more = false;
    }

    size_t chunkBytes() const
    {
        return size_t(kChunkRows) * size_t(fields) * (sizeof(quint16) + sizeof(quint64));
    }

    Chunk &make(int index)
    {
        if (held.size() >= kHeldChunks) {
            // The least used one goes, never the one being read into.
            const int reading = read / kChunkRows;
            auto out = held.end();
            for (auto it = held.begin(); it != held.end(); ++it) {
                if (it->index != reading && (out == held.end() || it->used < out->used)) {
                    out = it;
                }
            }
            if (out != held.end()) {
                keep(*out);
                held.erase(out);
            }
        }
        Chunk c;
        c.index = index;
        c.used = ++clock;
        c.types.reserve(size_t(kChunkRows) * size_t(fields));
        c.payloads.reserve(size_t(kChunkRows) * size_t(fields));
        held.push_back(std::move(c));
        return held.back();
    }

    void keep(const Chunk &c)
    {
        if (size_t(c.index) < written.size() && written[size_t(c.index)]) {
            return;
        }
        if (!file.isOpen() && !file.open()) {
            throw Error(ErrorNumber::InvalidArgument, errorSource,
                        QStringLiteral("The report's rows cannot be kept aside: ") + file.errorString());
        }
        const qint64 typeBytes = qint64(c.types.size() * sizeof(quint16));
        const qint64 payloadBytes = qint64(c.payloads.size() * sizeof(quint64));
        if (!file.seek(qint64(c.index) * qint64(chunkBytes()))
            || file.write(reinterpret_cast<const char *>(c.types.data()), typeBytes) != typeBytes
            || file.write(reinterpret_cast<const char *>(c.payloads.data()), payloadBytes) != payloadBytes) {
            throw Error(ErrorNumber::InvalidArgument, errorSource,
                        QStringLiteral("The report's rows cannot be kept aside: ") + file.errorString());
        }
        if (written.size() <= size_t(c.index)) {
            written.resize(size_t(c.index) + 1, 0);
        }
        written[size_t(c.index)] = 1;
    }

    const Chunk &chunk(int index)
    {
        for (Chunk &c : held) {
            if (c.index == index) {
                c.used = ++clock;
                return c;
            }
        }
        const size_t values = size_t(std::min(kChunkRows, read - index * kChunkRows)) * size_t(fields);
        Chunk &c = make(index);
        c.types.resize(values);
        c.payloads.resize(values);
        const qint64 typeBytes = qint64(values * sizeof(quint16));
        const qint64 payloadBytes = qint64(values * sizeof(quint64));
        if (!file.seek(qint64(index) * qint64(chunkBytes()))
            || file.read(reinterpret_cast<char *>(c.types.data()), typeBytes) != typeBytes
            || file.read(reinterpret_cast<char *>(c.payloads.data()), payloadBytes) != payloadBytes) {
            throw Error(ErrorNumber::InvalidArgument, errorSource,
                        QStringLiteral("The report's rows kept aside cannot be read: ") + file.errorString());
        }
        return c;
    }

    // Reads the next row; false when the query has no more.
    bool readRow()
    {
        if (!more && read < count && restartedAt != read) {
            restartedAt = read;
            if (keyed) {
                // The next page, or the rest of one cut short: from the row after the last read.
                if (read > 0) {
                    pageRows = std::min(2 * pageRows, kMostPageRows);
                }
                open(nullptr);
            } else {
                // Cut short, or fewer rows than counted: once from the start, past the rows read.
                // A failure of the query itself comes again, and is told then.
                open(nullptr);
                QVariantList skipped(fields);
                for (int r = 0; r < read && more; ++r) {
                    // Read, not only passed: a column's type is widened by the rows it had.
                    reader->read(skipped);
                    more = reader->next();
                }
            }
        }
        if (!more || read >= count) {
            if (reader) {
                checkEnd(connection, reader->error(), sql);
            }
            close();
            return false;
        }
        reader->read(values);
        for (const int f : reader->typing().widened()) {
            if (f < fields) {
                widened[size_t(f)] = 1;
            }
        }
        if (keyed) {
            lastKey.resize(qsizetype(keyAt.size()));
            for (size_t k = 0; k < keyAt.size(); ++k) {
                lastKey[qsizetype(k)] = values.at(keyAt[k]);
            }
        }
        const int index = read / kChunkRows;
        Chunk *c = nullptr;
        for (Chunk &h : held) {
            if (h.index == index) {
                c = &h;
            }
        }
        if (!c) {
            c = &make(index);
        }
        const size_t base = c->types.size();
        for (int f = 0; f < fields; ++f) {
            const Cell above = base >= size_t(fields) ? Cell{c->types[base - size_t(fields) + size_t(f)],
                                                             c->payloads[base - size_t(fields) + size_t(f)]}
                                                      : Cell{};
            const Cell kept = pool.encode(values.at(f), base >= size_t(fields) ? &above : nullptr);
            c->types.push_back(kept.type);
            c->payloads.push_back(kept.payload);
        }
        ++read;
        if (read >= count) {
            // Every row counted is read: the statement goes, and with it what it holds.
            close();
        } else {
            more = reader->next();
        }
        return true;
    }

    Cell at(int row, int column)
    {
        while (row >= read && readRow()) {
        }
        if (row >= read) {
            return {};
        }
        const Chunk &c = chunk(row / kChunkRows);
        const size_t i = size_t(row % kChunkRows) * size_t(fields) + size_t(column);
        Cell cell{c.types[i], c.payloads[i]};
        // The whole numbers read before a column widened are reals too.
        if (cell.type == QMetaType::LongLong && widened[size_t(column)]) {
            cell = {QMetaType::Double, std::bit_cast<quint64>(double(qint64(cell.payload)))};
        }
        return cell;
    }
};

int ReportRows::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

ReportRows::Cell ReportRows::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0) {
        return {};
    }
    if (m_stream) {
        return column < columns.size() ? m_stream->at(row, column) : Cell{};
    }
    if (size_t(column) >= m_columns.size()) {
        return {};
    }
    const Column &c = m_columns[size_t(column)];
    return {c.type[size_t(row)], c.payload[size_t(row)]};
}

QVariant ReportRows::value(int row, int column) const
{
    return (m_stream ? m_stream->pool : m_pool).decode(cell(row, column));
}

std::optional<double> ReportRows::number(int row, int column) const
{
    const Cell c = cell(row, column);
    switch (c.type) {
    case QMetaType::Int:
        return double(int(qint64(c.payload)));
    case QMetaType::UInt:
        return double(uint(c.payload));
    case QMetaType::LongLong:
        return double(qint64(c.payload));
    case QMetaType::ULongLong:
        return double(c.payload);
    case QMetaType::Double:
        return std::bit_cast<double>(c.payload);
    default:
        return std::nullopt;
    }
}

QVariant ReportRows::Pool::decode(Cell cell) const
{
    const quint16 type = cell.type;
    const quint64 payload = cell.payload;
    if (type == kOther) {
        return others.at(qsizetype(payload));
    }
    if (type & kNullBit) {
        return QVariant(QMetaType(type & ~kNullBit));
    }
    switch (type) {
    case QMetaType::Bool:
        return QVariant(payload != 0);
    case QMetaType::Int:
        return QVariant(int(qint64(payload)));
    case QMetaType::UInt:
        return QVariant(uint(payload));
    case QMetaType::LongLong:
        return QVariant(qint64(payload));
    case QMetaType::ULongLong:
        return QVariant(quint64(payload));
    case QMetaType::Double:
        return QVariant(std::bit_cast<double>(payload));
    case QMetaType::QDate:
        return QVariant(QDate::fromJulianDay(qint64(payload)));
    case QMetaType::QString:
        return QVariant(payload == kNullText ? QString() : strings.at(qsizetype(payload)));
    default:
        return {};
    }
}

ReportRows::Cell ReportRows::Pool::encode(const QVariant &value, const Cell *previous)
{
    const int type = value.typeId();
    quint16 code = kOther;
    quint64 payload = 0;
    if (!value.isValid()) {
        code = QMetaType::UnknownType;
    } else if (value.isNull() && type < kOther) {
        code = quint16(type) | kNullBit;
    } else {
        switch (type) {
        case QMetaType::Bool:
            code = quint16(type);
            payload = value.toBool() ? 1 : 0;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            code = quint16(type);
            payload = quint64(value.toLongLong());
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            code = quint16(type);
            payload = value.toULongLong();
            break;
        case QMetaType::Double:
            code = quint16(type);
            payload = std::bit_cast<quint64>(value.toDouble());
            break;
        case QMetaType::QDate:
            code = quint16(type);
            payload = quint64(value.toDate().toJulianDay());
            break;
        case QMetaType::QString: {
            code = quint16(type);
            const QString text = value.toString();
            if (text.isNull()) {
                payload = kNullText;
                break;
            }
            // A column often repeats the text of the row above: no look-up for it.
            if (previous && previous->type == QMetaType::QString && previous->payload != kNullText
                && strings.at(qsizetype(previous->payload)) == text) {
                payload = previous->payload;
                break;
            }
            const auto it = stringIndex.constFind(text);
            if (it != stringIndex.constEnd()) {
                payload = it.value();
            } else {
                payload = quint64(strings.size());
                stringIndex.insert(text, quint32(payload));
                strings.append(text);
            }
            break;
        }
        case QMetaType::QDateTime: {
            // Days repeat as much as texts do: each moment (in its kind of time) kept once. Keyed
            // by its date and time as written: the instant of a local time asks the time-zone
            // rules, which cost a file look-up a row.
            const QDateTime moment = value.toDateTime();
            if (!moment.isValid() || moment.timeSpec() == Qt::TimeZone) {
                break;
            }
            const qint64 written
                = moment.date().toJulianDay() * qint64(86400000) + moment.time().msecsSinceStartOfDay();
            const int spec = moment.timeSpec() == Qt::OffsetFromUTC
                                 ? int(Qt::OffsetFromUTC) + 4 * moment.offsetFromUtc()
                                 : int(moment.timeSpec());
            const QPair<qint64, int> k{written, spec};
            const auto it = momentIndex.constFind(k);
            if (it != momentIndex.constEnd()) {
                return {kOther, it.value()};
            }
            momentIndex.insert(k, quint32(others.size()));
            break;
        }
        default:
            break;
        }
    }
    if (code == kOther) {
        payload = quint64(others.size());
        others.append(value);
    }
    return {code, payload};
}

void ReportRows::append(size_t column, const QVariant &value)
{
    Column &c = m_columns[column];
    const Cell above = c.type.empty() ? Cell{} : Cell{c.type.back(), c.payload.back()};
    const Cell kept = m_pool.encode(value, c.type.empty() ? nullptr : &above);
    c.type.push_back(kept.type);
    c.payload.push_back(kept.payload);
}

void ReportRows::appendRow(const QVariantList &values)
{
    if (m_columns.size() < size_t(columns.size())) {
        const size_t before = m_columns.size();
        m_columns.resize(size_t(columns.size()));
        for (size_t c = before; c < m_columns.size(); ++c) {
            m_columns[c].type.assign(size_t(m_rows), QMetaType::UnknownType);
            m_columns[c].payload.assign(size_t(m_rows), 0);
        }
    }
    for (size_t c = 0; c < m_columns.size(); ++c) {
        append(c, c < size_t(values.size()) ? values.at(qsizetype(c)) : QVariant());
    }
    ++m_rows;
}

std::shared_ptr<ReportRows> ReportRows::fromRecordset(const Recordset &recordset)
{
    if (!recordset.isOpen()) {
        throw Error(ErrorNumber::ObjectClosed, errorSource,
                    QStringLiteral("A recordset handed to the report is closed."));
    }
    auto rows = std::make_shared<ReportRows>();
    const int fields = recordset.fieldCount();
    for (int f = 0; f < fields; ++f) {
        rows->columns.append(recordset.fieldName(f));
    }
    const int count = recordset.recordCount();
    QVariantList values(fields);
    for (int position = 1; position <= count; ++position) {
        const int bookmark = recordset.bookmarkAt(position);
        for (int f = 0; f < fields; ++f) {
            values[f] = recordset.valueAt(bookmark, f);
        }
        rows->appendRow(values);
    }
    return rows;
}

const QVariant &ReportRows::ScannedRow::at(qsizetype field) const
{
    if (!m_read) {
        m_reader.read();
        m_read = true;
    }
    return m_reader.value(size_t(field));
}

std::optional<double> ReportRows::ScannedRow::number(qsizetype field) const
{
    return m_reader.number(size_t(field));
}

bool ReportRows::ScannedRow::isNull(qsizetype field) const
{
    return m_reader.isNull(size_t(field));
}

bool ReportRows::scan(Connection &connection, const QString &sql, const QVariantList &params,
                      const QStringList &only, const std::function<void(const QStringList &)> &columns,
                      const std::function<bool(const ScannedRow &)> &row)
{
    QStringList names;
    std::vector<int> kept;
    QSqlQuery query = runForward(connection, sql, params, only, &names, &kept);
    if (columns) {
        columns(names);
    }
    const qsizetype fields = qsizetype(kept.size());
    query.next();
    RowReader reader(connection.dialect(), query, std::move(kept));
    ScannedRow values(reader, fields);
    for (bool more = reader.more(); more; more = reader.next()) {
        values.m_read = false;
        if (!row(values)) {
            return false;
        }
    }
    checkEnd(connection, reader.error(), sql);
    return true;
}

std::shared_ptr<ReportRows> ReportRows::fromQuery(Connection &connection, const QString &sql,
                                                  const QVariantList &params, const QStringList &only,
                                                  const std::function<bool(int rows)> &going)
{
    QStringList names;
    std::vector<int> kept;
    QSqlQuery query = runForward(connection, sql, params, only, &names, &kept);
    auto rows = std::make_shared<ReportRows>();
    rows->columns = names;
    QVariantList values(qsizetype(kept.size()));
    query.next();
    RowReader reader(connection.dialect(), query, std::move(kept));
    for (bool more = reader.more(); more; more = reader.next()) {
        reader.read(values);
        rows->appendRow(values);
        if (going && rows->rowCount() % 1024 == 0 && !going(rows->rowCount())) {
            return nullptr;
        }
    }
    checkEnd(connection, reader.error(), sql);
    // The whole numbers read before a column widened are reals too.
    for (const int f : reader.typing().widened()) {
        Column &c = rows->m_columns[size_t(f)];
        for (size_t r = 0; r < c.type.size(); ++r) {
            if (c.type[r] == QMetaType::LongLong) {
                c.type[r] = QMetaType::Double;
                c.payload[r] = std::bit_cast<quint64>(double(qint64(c.payload[r])));
            }
        }
    }
    return rows;
}

std::shared_ptr<ReportRows> ReportRows::streamed(Connection &connection, const QString &sql,
                                                 const QVariantList &params, const QStringList &only,
                                                 int count)
{
    return streamed(std::make_shared<Stream>(connection, sql, params, only, std::max(0, count)));
}

std::shared_ptr<ReportRows> ReportRows::streamed(Connection &connection, const KeyedQuery &query,
                                                 const QStringList &only, int count)
{
    return streamed(
        std::make_shared<Stream>(connection, query.sql, query.params, only, std::max(0, count), query));
}

std::shared_ptr<ReportRows> ReportRows::streamed(std::shared_ptr<Stream> stream)
{
    auto rows = std::make_shared<ReportRows>();
    rows->m_stream = std::move(stream);
    rows->m_stream->open(&rows->columns);
    rows->m_rows = rows->m_stream->count;
    if (rows->m_rows == 0) {
        rows->m_stream->close();
    }
    return rows;
}
