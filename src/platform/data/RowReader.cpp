#include "RowReader.h"

#include "SqlDialect.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <charconv>

namespace {

// The text kept in the buffer it already has: a new allocation per changed cell costs as much as
// the conversion it saves.
void keep(QByteArray &kept, QByteArrayView text)
{
    kept.resize(text.size());
    std::copy(text.begin(), text.end(), kept.data());
}

} // namespace

RowReader::RowReader(const SqlDialect &dialect, QSqlQuery &query, std::vector<int> columns)
    : m_query(query)
    , m_dialect(dialect)
    , m_columns(columns)
    , m_more(query.isActive() && query.at() == 0)
    , m_typing(dialect, query, std::move(columns))
    , m_direct(m_more ? SqliteRows::of(query) : std::nullopt)
    , m_raw(size_t(query.record().count()))
    , m_last(m_columns.size())
{}

void RowReader::read(QVariantList &values)
{
    read();
    for (size_t f = 0; f < m_last.size(); ++f) {
        values[qsizetype(f)] = m_last[f].value;
    }
}

void RowReader::read()
{
    const size_t n = m_columns.size();
    if (m_direct) {
        for (size_t f = 0; f < n; ++f) {
            const int column = m_columns[f];
            Last &l = m_last[f];
            const QByteArrayView text = m_direct->text(column);
            l.repeated = !text.isNull() && l.known && text == l.text;
            if (l.repeated) {
                continue;
            }
            l.known = !text.isNull();
            if (l.known) {
                keep(l.text, text);
                m_raw[size_t(column)] = m_direct->textValue(column, text);
            } else {
                m_raw[size_t(column)] = m_direct->value(column);
            }
        }
        m_typing.widen(m_raw.data());
        for (size_t f = 0; f < n; ++f) {
            Last &l = m_last[f];
            const int type = m_typing.types().at(qsizetype(f)).id();
            l.same = l.repeated && l.type == type;
            if (!l.same) {
                // A text's value stays for the rows that repeat it; the others are used once.
                QVariant &raw = m_raw[size_t(m_columns[f])];
                l.value = m_typing.value(l.known ? raw : std::move(raw), int(f));
                l.type = type;
            }
        }
        return;
    }
    m_typing.widen(m_query);
    const bool sent = serverCells();
    for (size_t f = 0; f < n; ++f) {
        const int column = m_columns[f];
        Last &l = m_last[f];
        const QByteArrayView cell
            = sent && size_t(column) < m_cells.size() ? m_cells[size_t(column)] : QByteArrayView();
        if (cell.isNull()) {
            l.known = false;
            l.same = false;
            l.value = m_typing.value(m_query, int(f));
            continue;
        }
        const int type = m_typing.types().at(qsizetype(f)).id();
        l.same = l.known && l.type == type && cell == l.text;
        if (!l.same) {
            l.value = m_typing.value(m_query, int(f), cell);
            l.type = type;
            l.known = true;
            keep(l.text, cell);
        }
    }
}

bool RowReader::next()
{
    m_more = m_direct ? m_direct->next() : m_query.next();
    ++m_row;
    return m_more;
}

bool RowReader::serverCells()
{
    if (m_cellsRow != m_row) {
        m_sent = m_dialect.serverTexts(m_query, m_cells);
        m_cellsRow = m_row;
    }
    return m_sent;
}

std::optional<double> RowReader::number(size_t f)
{
    const int column = m_columns[f];
    // Only a field typed as a number: a day or a truth value kept as one is read as a value.
    switch (m_typing.types().at(qsizetype(f)).id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        break;
    default:
        return std::nullopt;
    }
    if (m_direct) {
        return m_direct->number(column);
    }
    // The text the server sent is the number's exact decimal form.
    if (!serverCells() || size_t(column) >= m_cells.size() || m_cells[size_t(column)].isNull()) {
        return std::nullopt;
    }
    const QByteArrayView cell = m_cells[size_t(column)];
    double n = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
    if (error != std::errc() || end != cell.data() + cell.size()) {
        return std::nullopt;
    }
    return n;
}

bool RowReader::isNull(size_t f)
{
    const int column = m_columns[f];
    if (m_direct) {
        return m_direct->isNull(column);
    }
    if (serverCells() && size_t(column) < m_cells.size()) {
        return m_cells[size_t(column)].isNull();
    }
    return m_query.isNull(column);
}

QSqlError RowReader::error() const
{
    return m_direct ? m_direct->error() : m_query.lastError();
}
