#include "ColumnTyping.h"

#include "SqlDialect.h"

#include <QSqlQuery>

#include <charconv>
#include <cmath>

namespace {

// A cache of converted dates stays small whatever the rows hold.
constexpr qsizetype kMostDates = 4096;

} // namespace

ColumnTyping::ColumnTyping(const SqlDialect &dialect, const QSqlQuery &query, std::vector<int> columns)
    : m_dialect(dialect)
    , m_columns(std::move(columns))
    , m_isByValue(m_columns.size())
    , m_dateTexts(m_columns.size())
    , m_serverDates(m_columns.size())
    , m_utf8Texts(dialect.serverTextsAreUtf8(query))
{
    for (size_t f = 0; f < m_columns.size(); ++f) {
        m_types.append(dialect.columnType(query, m_columns[f]));
        if (dialect.columnTypedByValue(query, m_columns[f])) {
            m_byValue.push_back(int(f));
            m_isByValue[f] = true;
        }
    }
}

void ColumnTyping::widen(const QSqlQuery &query)
{
    for (const int f : m_byValue) {
        widen(f, query.value(m_columns[size_t(f)]));
    }
}

void ColumnTyping::widen(const QVariant *raw)
{
    for (const int f : m_byValue) {
        widen(f, raw[m_columns[size_t(f)]]);
    }
}

void ColumnTyping::widen(int f, const QVariant &raw)
{
    const QMetaType was = m_types.at(f);
    // Only a whole number widens (to a real): a column of texts is not looked at again for
    // every row.
    if (was.isValid() && was.id() != QMetaType::LongLong) {
        return;
    }
    const QMetaType now = SqlDialect::widerType(was, raw);
    if (now != was) {
        if (was.isValid()) {
            m_widened.push_back(f);
        }
        m_types[f] = now;
    }
}

QVariant ColumnTyping::value(const QSqlQuery &query, int f)
{
    const int column = m_columns[size_t(f)];
    const QMetaType type = m_types.at(f);
    if (type.id() == QMetaType::QDateTime) {
        if (const char *text = m_dialect.serverText(query, column)) {
            QHash<QByteArray, QVariant> &cache = m_serverDates[size_t(f)];
            auto it = cache.constFind(QByteArray::fromRawData(text, qsizetype(qstrlen(text))));
            if (it == cache.constEnd()) {
                if (cache.size() > kMostDates) {
                    cache.clear();
                }
                it = cache.insert(QByteArray(text), m_dialect.readValue(query.value(column), type));
            }
            return *it;
        }
    }
    return value(query.value(column), f);
}

QVariant ColumnTyping::value(const QSqlQuery &query, int f, QByteArrayView text)
{
    // The driver makes a variant of every cell through its own look-ups before the dialect types
    // it: on big listings that cost as much as the rest of the reading. Anything but a plain
    // number in range or a text goes the driver's way.
    const char *first = text.data();
    const char *last = first + text.size();
    switch (m_types.at(f).id()) {
    case QMetaType::LongLong: {
        qlonglong n = 0;
        const auto [end, failed] = std::from_chars(first, last, n);
        if (failed == std::errc() && end == last) {
            return QVariant(n);
        }
        break;
    }
    case QMetaType::Double: {
        double d = 0;
        const auto [end, failed] = std::from_chars(first, last, d);
        if (failed == std::errc() && end == last && std::isfinite(d)) {
            return QVariant(d);
        }
        break;
    }
    case QMetaType::QString:
        if (m_utf8Texts) {
            return QVariant(QString::fromUtf8(text));
        }
        break;
    default:
        break;
    }
    return value(query, f);
}

QVariant ColumnTyping::value(QVariant raw, int f)
{
    const QMetaType type = m_types.at(f);
    if (!raw.isNull() && raw.metaType() == type) {
        return raw; // already what the dialect hands back
    }
    if (type.id() == QMetaType::QDateTime && raw.typeId() == QMetaType::QString && !raw.isNull()) {
        QHash<QString, QVariant> &cache = m_dateTexts[size_t(f)];
        const QString text = raw.toString();
        auto it = cache.constFind(text);
        if (it == cache.constEnd()) {
            if (cache.size() > kMostDates) {
                cache.clear();
            }
            it = cache.insert(text, m_dialect.readValue(raw, type));
        }
        return *it;
    }
    return m_dialect.readValue(raw, type);
}
