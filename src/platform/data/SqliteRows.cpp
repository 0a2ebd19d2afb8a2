#include "SqliteRows.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlResult>
#include <sqlite3.h>

std::optional<SqliteRows> SqliteRows::of(const QSqlQuery &query)
{
    // The driver's floats follow the precision policy; only the default one is read here.
    if (!query.isForwardOnly() || query.at() != 0 || !query.result()
        || (query.numericalPrecisionPolicy() != QSql::LowPrecisionDouble
            && query.numericalPrecisionPolicy() != QSql::HighPrecision)) {
        return std::nullopt;
    }
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) {
        return std::nullopt;
    }
    sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
    if (!stmt || !sqlite3_stmt_busy(stmt)) {
        return std::nullopt;
    }
    return SqliteRows(stmt);
}

SqliteRows::Cell SqliteRows::cell(int column) const
{
    Cell c;
    c.type = sqlite3_column_type(m_stmt, column);
    switch (c.type) {
    case SQLITE_INTEGER:
        c.whole = sqlite3_column_int64(m_stmt, column);
        break;
    case SQLITE_FLOAT:
        c.real = sqlite3_column_double(m_stmt, column);
        break;
    case SQLITE_TEXT: {
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        c.text = QByteArrayView(utf8 ? utf8 : "", sqlite3_column_bytes(m_stmt, column));
        break;
    }
    default:
        break;
    }
    return c;
}

QVariant SqliteRows::value(int column, const Cell &cell) const
{
    switch (cell.type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(cell.whole));
    case SQLITE_FLOAT:
        return QVariant(cell.real);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_TEXT:
        return textValue(column, cell.text);
    default:
        return value(column);
    }
}

QVariant SqliteRows::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return textValue(column, text(column));
    }
}

QVariant SqliteRows::textValue(int column, QByteArrayView text) const
{
    // SQLite's own conversion decides what a malformed text or a byte order mark becomes.
    if (!text.startsWith("\xEF\xBB\xBF") && text.isValidUtf8()) {
        return QVariant(QString::fromUtf8(text));
    }
    const auto *utf16 = static_cast<const QChar *>(sqlite3_column_text16(m_stmt, column));
    return QVariant(QString(utf16, sqlite3_column_bytes16(m_stmt, column) / qsizetype(sizeof(QChar))));
}

std::optional<double> SqliteRows::number(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    default:
        return std::nullopt;
    }
}

bool SqliteRows::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QByteArrayView SqliteRows::text(int column) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT) {
        return {};
    }
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(utf8 ? utf8 : "", sqlite3_column_bytes(m_stmt, column));
}

bool SqliteRows::next()
{
    const int res = sqlite3_step(m_stmt);
    if (res == SQLITE_ROW) {
        return true;
    }
    // As the driver reports a failed fetch; a generic error gets its detail from the reset.
    const int code = sqlite3_reset(m_stmt);
    if (res != SQLITE_DONE) {
        sqlite3 *db = sqlite3_db_handle(m_stmt);
        m_error = QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                            QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(db))),
                            QSqlError::ConnectionError,
                            QString::number(res == SQLITE_ERROR || res == SQLITE_CONSTRAINT ? code : res));
    }
    return false;
}
