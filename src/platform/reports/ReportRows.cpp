#include "ReportRows.h"

#include "platform/core/Error.h"
#include "platform/data/ColumnTyping.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <bit>

namespace {

const QString errorSource = QStringLiteral("Report");
constexpr quint16 kNullBit = 0x8000;
// A value of a type without a compact form: its payload is its place in the pool.
constexpr quint16 kOther = 0x7fff;
// A text's payload for the null text, which the pool's look-up would take for the empty one.
constexpr quint64 kNullText = ~quint64(0);

} // namespace

int ReportRows::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QVariant ReportRows::value(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || size_t(column) >= m_columns.size()) {
        return {};
    }
    const Column &c = m_columns[size_t(column)];
    const quint16 type = c.type[size_t(row)];
    const quint64 payload = c.payload[size_t(row)];
    if (type == kOther) {
        return m_others.at(qsizetype(payload));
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
        return QVariant(payload == kNullText ? QString() : m_strings.at(qsizetype(payload)));
    default:
        return {};
    }
}

std::optional<double> ReportRows::number(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || size_t(column) >= m_columns.size()) {
        return std::nullopt;
    }
    const Column &c = m_columns[size_t(column)];
    const quint64 payload = c.payload[size_t(row)];
    switch (c.type[size_t(row)]) {
    case QMetaType::Int:
        return double(int(qint64(payload)));
    case QMetaType::UInt:
        return double(uint(payload));
    case QMetaType::LongLong:
        return double(qint64(payload));
    case QMetaType::ULongLong:
        return double(payload);
    case QMetaType::Double:
        return std::bit_cast<double>(payload);
    default:
        return std::nullopt;
    }
}

void ReportRows::append(size_t column, const QVariant &value)
{
    Column &c = m_columns[column];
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
            if (!c.type.empty() && c.type.back() == QMetaType::QString && c.payload.back() != kNullText
                && m_strings.at(qsizetype(c.payload.back())) == text) {
                payload = c.payload.back();
                break;
            }
            const auto it = m_stringIndex.constFind(text);
            if (it != m_stringIndex.constEnd()) {
                payload = it.value();
            } else {
                payload = quint64(m_strings.size());
                m_stringIndex.insert(text, quint32(payload));
                m_strings.append(text);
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
            const auto it = m_momentIndex.constFind(k);
            if (it != m_momentIndex.constEnd()) {
                code = kOther;
                c.type.push_back(code);
                c.payload.push_back(it.value());
                return;
            }
            m_momentIndex.insert(k, quint32(m_others.size()));
            break;
        }
        default:
            break;
        }
    }
    if (code == kOther) {
        payload = quint64(m_others.size());
        m_others.append(value);
    }
    c.type.push_back(code);
    c.payload.push_back(payload);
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

std::shared_ptr<ReportRows> ReportRows::fromQuery(Connection &connection, const QString &sql,
                                                  const QVariantList &params, const QStringList &only,
                                                  const std::function<bool(int rows)> &going)
{
    QSqlQuery query(connection.database());
    // Row by row: neither driver keeps the rows already read.
    query.setForwardOnly(true);
    if (!connection.run(query, sql, params)) {
        throw connection.lastError(QStringLiteral("Reading the rows of the report"));
    }
    auto rows = std::make_shared<ReportRows>();
    const QSqlRecord record = query.record();
    // The fields kept, by their place in the query.
    std::vector<int> kept;
    for (int f = 0; f < record.count(); ++f) {
        if (only.isEmpty() || only.contains(record.fieldName(f), Qt::CaseInsensitive)) {
            rows->columns.append(record.fieldName(f));
            kept.push_back(f);
        }
    }
    const int fields = int(kept.size());
    // The values typed as a recordset of the same query types them, so a report reads the same
    // either way.
    bool more = query.next();
    ColumnTyping typing(connection.dialect(), query, std::move(kept));
    QVariantList values(fields);
    while (more) {
        typing.widen(query);
        for (int f = 0; f < fields; ++f) {
            values[f] = typing.value(query, f);
        }
        rows->appendRow(values);
        if (going && rows->rowCount() % 1024 == 0 && !going(rows->rowCount())) {
            return nullptr;
        }
        more = query.next();
    }
    if (query.lastError().isValid()) {
        connection.recordError(query.lastError(), sql);
        throw connection.lastError(QStringLiteral("Reading the rows of the report"));
    }
    // The whole numbers read before a column widened are reals too.
    for (const int f : typing.widened()) {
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
