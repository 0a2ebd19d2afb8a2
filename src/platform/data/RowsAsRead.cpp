#include "RowsAsRead.h"

#include "Connection.h"
#include "Recordset.h"
#include "SqlDialect.h"
#include "platform/core/ValueTypes.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <exception>

namespace {

const QString kAsReadSource = QStringLiteral("RowsAsRead");

bool holdsNumber(const QVariant &v)
{
    return ValueTypes::isNumber(v.typeId()) || v.typeId() == QMetaType::Bool;
}

// The same stored value read twice may come back as another type (a whole number kept in a real
// column on SQLite, a date with or without its time): values are compared by what they hold.
bool sameStoredValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    if (holdsNumber(a) && holdsNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x == y || std::abs(x - y) <= 1e-12 * std::max(std::abs(x), std::abs(y));
    }
    const auto dateOf = [](const QVariant &v) {
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    };
    if ((a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime)
        && (b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime)) {
        if (a.typeId() == b.typeId()) {
            return a == b;
        }
        return dateOf(a) == dateOf(b);
    }
    return a == b || a.toString() == b.toString();
}

QString keyTextOf(const RowsAsRead::Selection &selection)
{
    QStringList parts;
    for (qsizetype i = 0; i < selection.where.size() && i < selection.values.size(); ++i) {
        parts << selection.where.at(i) + QLatin1Char('=') + selection.values.at(i).toString();
    }
    return parts.join(QStringLiteral(", "));
}

QString rowSelect(const RowsAsRead::Selection &selection)
{
    QStringList where;
    for (const QString &column : selection.where) {
        where << column + QStringLiteral(" = ?");
    }
    return QStringLiteral("SELECT ") + selection.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
           + selection.table + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))
           + (selection.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + selection.order);
}

QList<QVariantList> rowsOf(const Recordset &rows, const QStringList &columns)
{
    QList<QVariantList> all;
    const RecordsetPtr walk = rows.clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        QVariantList values;
        for (const QString &column : columns) {
            values << walk->value(column);
        }
        all << values;
    }
    return all;
}

} // namespace

StaleRow::StaleRow(Kind kind, const QString &table, const QString &key)
    : Error(ErrorNumber::UpdateConflict, kAsReadSource,
            (kind == Kind::Deleted
                 ? QStringLiteral(
                     "The rows of table %1 with %2 were deleted by another user since they were read.")
                 : QStringLiteral(
                     "The rows of table %1 with %2 were changed by another user since they were read."))
                    .arg(table, key)
                + QStringLiteral(" Nothing was saved."))
    , m_kind(kind)
{}

QString StaleRow::refusalText(const Error &error)
{
    if (error.number() != ErrorNumber::UpdateConflict) {
        return {};
    }
    const auto *stale = dynamic_cast<const StaleRow *>(&error);
    if (stale && stale->kind() == Kind::Deleted) {
        return QStringLiteral(
            "Kh\u00abng ghi \u00ae\u00ad\u00eec: d\u00f7 li\u00d6u n\u00b5y \u00ae\u00b7 b\u00de m\u00b8y "
            "kh\u00b8c xo\u00b8 sau khi m\u00eb ra \u00eb \u00ae\u00a9y, kh\u00abng c\u00e3 g\u00d7 "
            "\u00ae\u00ad\u00eec ghi.");
    }
    return QStringLiteral(
        "Kh\u00abng ghi \u00ae\u00ad\u00eec: d\u00f7 li\u00d6u n\u00b5y \u00ae\u00b7 \u00ae\u00ad\u00eec "
        "m\u00b8y kh\u00b8c s\u00f6a v\u00b5 ghi sau khi m\u00eb ra \u00eb \u00ae\u00a9y, kh\u00abng "
        "c\u00e3 g\u00d7 \u00ae\u00ad\u00eec ghi. Nh\u00f7ng g\u00d7 \u00ae\u00b7 nh\u00cbp v\u00c9n "
        "c\u00dfn tr\u00aan m\u00b5n h\u00d7nh; h\u00b7y m\u00eb l\u00b9i \u00ae\u00d3 xem d\u00f7 "
        "li\u00d6u m\u00b8y kh\u00b8c \u00ae\u00b7 ghi r\u00e5i nh\u00cbp l\u00b9i thay \u00ae\u00e6i "
        "c\u00f1a m\u00d7nh.");
}

RowsAsRead RowsAsRead::of(const Recordset &rows, const Selection &selection)
{
    RowsAsRead read;
    read.m_selection = selection;
    read.m_rows = rowsOf(rows, selection.columns);
    return read;
}

RowsAsRead RowsAsRead::read(Connection &connection, const Selection &selection)
{
    return of(*Recordset::open(connection, rowSelect(selection), selection.values), selection);
}

bool RowsAsRead::isOf(const QVariantList &values) const
{
    if (!isTaken() || values.size() != m_selection.values.size()) {
        return false;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!sameStoredValue(values.at(i), m_selection.values.at(i))) {
            return false;
        }
    }
    return true;
}

void RowsAsRead::check(Connection &connection) const
{
    if (!isTaken()) {
        return;
    }
    const RecordsetPtr now = Recordset::open(
        connection, rowSelect(m_selection) + connection.dialect().forUpdate(), m_selection.values);
    const QList<QVariantList> stored = rowsOf(*now, m_selection.columns);
    if (stored.isEmpty() && !m_rows.isEmpty()) {
        throw StaleRow(StaleRow::Kind::Deleted, m_selection.table, keyTextOf(m_selection));
    }
    bool same = stored.size() == m_rows.size();
    for (qsizetype r = 0; same && r < stored.size(); ++r) {
        for (qsizetype c = 0; same && c < m_selection.columns.size(); ++c) {
            same = sameStoredValue(stored.at(r).at(c), m_rows.at(r).at(c));
        }
    }
    if (!same) {
        throw StaleRow(StaleRow::Kind::Changed, m_selection.table, keyTextOf(m_selection));
    }
}

void RowsAsRead::takeStored(Connection &connection, const QStringList &columns)
{
    if (!isTaken()) {
        return;
    }
    const QList<QVariantList> stored = rowsOf(
        *Recordset::open(connection, rowSelect(m_selection), m_selection.values), m_selection.columns);
    if (stored.size() != m_rows.size()) {
        return; // rows came or went meanwhile: the next save's check tells
    }
    for (const QString &column : columns) {
        const qsizetype c = m_selection.columns.indexOf(column);
        if (c < 0) {
            continue;
        }
        for (qsizetype r = 0; r < m_rows.size(); ++r) {
            m_rows[r][c] = stored.at(r).at(c);
        }
    }
}
