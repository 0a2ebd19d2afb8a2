#include "RowReader.h"

#include "SqlDialect.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <charconv>
#include <sqlite3.h>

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
        values[qsizetype(f)] = value(f);
    }
}

RowReader::Held RowReader::held(size_t f) const
{
    const Last &l = m_last[f];
    if (!m_direct) {
        return Held::Other;
    }
    if (l.cell == SQLITE_INTEGER && l.type == QMetaType::LongLong) {
        return Held::Whole;
    }
    if (l.cell == SQLITE_FLOAT && l.type == QMetaType::Double) {
        return Held::Real;
    }
    return Held::Other;
}

void RowReader::make(size_t f) const
{
    Last &l = m_last[f];
    l.pending = false;
    const int column = m_columns[f];
    // A number's raw value is made here unless the typing was shown it.
    QVariant raw;
    if (l.cell == SQLITE_INTEGER && !m_typing.byValue(int(f))) {
        raw = QVariant(qlonglong(l.whole));
    } else if (l.cell == SQLITE_FLOAT && !m_typing.byValue(int(f))) {
        raw = QVariant(l.real);
    } else {
        // The raw value stays for the rows that repeat it (a column may turn real under it).
        raw = m_raw[size_t(column)];
    }
    l.value = m_typing.value(std::move(raw), int(f));
}

void RowReader::read()
{
    const size_t n = m_columns.size();
    if (m_direct) {
        for (size_t f = 0; f < n; ++f) {
            const int column = m_columns[f];
            Last &l = m_last[f];
            // One look at the cell's type: a number or a Null repeated down the rows is known as
            // such, as a text is by its bytes, and makes no value again.
            const SqliteRows::Cell cell = m_direct->cell(column);
            switch (cell.type) {
            case SQLITE_TEXT:
                l.repeated = l.cell == SQLITE_TEXT && cell.text == l.text;
                break;
            case SQLITE_INTEGER:
                l.repeated = l.cell == SQLITE_INTEGER && cell.whole == l.whole;
                break;
            case SQLITE_FLOAT:
                l.repeated = l.cell == SQLITE_FLOAT
                             && std::bit_cast<quint64>(cell.real) == std::bit_cast<quint64>(l.real);
                break;
            case SQLITE_NULL:
                l.repeated = l.cell == SQLITE_NULL;
                break;
            default:
                l.repeated = false;
            }
            if (l.repeated) {
                continue;
            }
            l.cell = cell.type;
            l.whole = cell.whole;
            l.real = cell.real;
            if (cell.type == SQLITE_TEXT) {
                keep(l.text, cell.text);
            }
            // A number is made a value only when asked; a field typed by its values shows each
            // of them to the typing, which may turn it real.
            const bool number = cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT;
            if (!number || m_typing.byValue(int(f))) {
                m_raw[size_t(column)] = m_direct->value(column, cell);
            }
        }
        m_typing.widen(m_raw.data());
        for (size_t f = 0; f < n; ++f) {
            Last &l = m_last[f];
            const int type = m_typing.types().at(qsizetype(f)).id();
            l.same = l.repeated && l.type == type;
            if (!l.same) {
                l.type = type;
                l.pending = held(f) != Held::Other;
                if (!l.pending) {
                    make(f);
                }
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

QByteArrayView RowReader::stored(size_t f) const
{
    const Last &l = m_last[f];
    if (m_direct) {
        return l.cell == SQLITE_TEXT ? QByteArrayView(l.text) : QByteArrayView();
    }
    return l.known ? QByteArrayView(l.text) : QByteArrayView();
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
