#include "SqlDialect.h"

#include "BoundText.h"
#include "Connection.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <libpq-fe.h>
#include <sqlite3.h>

// What differs between the two databases as plain values; the few look-ups that need more than
// a value branch on the kind below, inside this file only.
struct SqlDialectBehaviour
{
    QLatin1String driver;
    QLatin1String source;
    QLatin1String nullSafeEqual; // %1: column
    QLatin1String identityKey;
    QLatin1String int16, int32, int64, real, decimal, date, dateTime, bit, binary;
    bool datesAsText; // dates stored as canonical text, read back by declared type
    bool fillFactor;  // tables take a fill factor (WITH (fillfactor = n))
    bool updateWritesNewRow; // an updated row is a new row version with new index entries
    bool groupsBySorting;    // GROUP BY sorts every row it groups; it has no hashed grouping
};

namespace {

const SqlDialectBehaviour *behaviourFor(DatabaseKind kind);

const QLatin1String kCanonicalFormat("yyyy-MM-dd HH:mm:ss");

QDateTime toSeconds(const QDateTime &dt)
{
    const QTime t = dt.time();
    return QDateTime(dt.date(), QTime(t.hour(), t.minute(), t.second()), dt.timeSpec());
}

// Type of an SQLite declared column type, by the same kind of name matching SQLite uses for
// its affinities (plus the date names, which SQLite itself does not know).
QMetaType sqliteDeclaredType(const QByteArray &declared)
{
    const QByteArray t = declared.toUpper();
    if (t.contains("DATE") || t.contains("TIME")) {
        return QMetaType::fromType<QDateTime>();
    }
    if (t.contains("INT") || t.contains("BIT") || t.contains("BOOL")) {
        return QMetaType::fromType<qlonglong>();
    }
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB")) {
        return QMetaType::fromType<QString>();
    }
    if (t.contains("BLOB") || t.contains("IMAGE") || t.contains("BINARY") || t.contains("BYTEA")) {
        return QMetaType::fromType<QByteArray>();
    }
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUMERIC")
        || t.contains("DECIMAL") || t.contains("MONEY")) {
        return QMetaType::fromType<double>();
    }
    return QMetaType::fromType<QString>();
}

// Type of a value whose column has no declared type (an expression).
QMetaType valueType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return QMetaType::fromType<qlonglong>();
    case QMetaType::Double:
    case QMetaType::Float:
        return QMetaType::fromType<double>();
    case QMetaType::QByteArray:
        return QMetaType::fromType<QByteArray>();
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QMetaType::fromType<QDateTime>();
    case QMetaType::QString: {
        static const QRegularExpression canonical(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        if (canonical.match(value.toString()).hasMatch()
            && QDateTime::fromString(value.toString(), kCanonicalFormat).isValid()) {
            return QMetaType::fromType<QDateTime>();
        }
        return QMetaType::fromType<QString>();
    }
    default:
        return value.metaType();
    }
}

// The result types callers get on every database.
QMetaType normalisedType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QMetaType::fromType<qlonglong>();
    case QMetaType::Float:
        return QMetaType::fromType<double>();
    case QMetaType::QDate:
        return QMetaType::fromType<QDateTime>();
    default:
        return type;
    }
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &query)
{
    if (!query.result()) {
        return nullptr;
    }
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        return *static_cast<sqlite3_stmt *const *>(handle.constData());
    }
    return nullptr;
}

QStringList firstColumn(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QStringList names;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning("catalogue look-up failed: %s", qPrintable(q.lastError().text()));
        return names;
    }
    for (const QVariant &p : params) {
        q.addBindValue(p);
    }
    if (!q.exec()) {
        qWarning("catalogue look-up failed: %s", qPrintable(q.lastError().text()));
        return names;
    }
    while (q.next()) {
        names.append(q.value(0).toString());
    }
    return names;
}

const SqlDialectBehaviour kSqlite{
    QLatin1String("QSQLITE"),
    QLatin1String("SQLite"),
    QLatin1String("%1 IS ?"),
    QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"),
    QLatin1String("SMALLINT"),
    QLatin1String("INTEGER"),
    QLatin1String("BIGINT"),
    QLatin1String("DOUBLE"),
    QLatin1String("DECIMAL"),
    QLatin1String("DATE"),
    QLatin1String("DATETIME"),
    QLatin1String("BIT"),
    QLatin1String("BLOB"),
    true,
    false,
    false,
    true,
};

const SqlDialectBehaviour kPostgres{
    QLatin1String("QPSQL"),
    QLatin1String("PostgreSQL"),
    QLatin1String("%1 IS NOT DISTINCT FROM ?"),
    QLatin1String("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"),
    QLatin1String("SMALLINT"),
    QLatin1String("INTEGER"),
    QLatin1String("BIGINT"),
    QLatin1String("DOUBLE PRECISION"),
    QLatin1String("NUMERIC"),
    QLatin1String("TIMESTAMP(0)"), // whole seconds, as bound values and SQLite keep them
    QLatin1String("TIMESTAMP(0)"),
    QLatin1String("SMALLINT"),
    QLatin1String("BYTEA"),
    false,
    true,
    true,
    false,
};

const SqlDialectBehaviour *behaviourFor(DatabaseKind kind)
{
    return kind == DatabaseKind::SQLite ? &kSqlite : &kPostgres;
}

} // namespace

SqlDialect::SqlDialect(DatabaseKind kind)
    : m_b(*behaviourFor(kind))
{}

SqlDialect::~SqlDialect() = default;

QString SqlDialect::driverName() const
{
    return m_b.driver;
}

QString SqlDialect::sourceName() const
{
    return m_b.source;
}

QVariant SqlDialect::bindValue(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid()) {
            return QVariant(m_b.datesAsText ? QMetaType::fromType<QString>() : QMetaType::fromType<QDate>());
        }
        return m_b.datesAsText ? QVariant(canonicalDateText(d.startOfDay())) : QVariant(d);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) {
            return QVariant(m_b.datesAsText ? QMetaType::fromType<QString>()
                                            : QMetaType::fromType<QDateTime>());
        }
        // Both keep whole seconds, so a value reads back the same on either database.
        return m_b.datesAsText ? QVariant(canonicalDateText(dt)) : QVariant(toSeconds(dt));
    }
    case QMetaType::QString:
        return BoundText::withoutControls(value);
    default:
        return value;
    }
}

QVariant SqlDialect::bindParameter(const QVariant &value) const
{
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        static const QRegularExpression dayFirst(
            QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4}(\\s+\\d{1,2}:\\d{2}(:\\d{2})?)?\\s*$"));
        const QString text = value.toString();
        // Most texts have no slash: a cheap test spares them the expression.
        if (text.contains(QLatin1Char('/')) && dayFirst.match(text).hasMatch()) {
            const QDateTime dt = parseDateText(text);
            if (dt.isValid()) {
                return QVariant(canonicalDateText(dt));
            }
        }
    }
    return bindValue(value);
}

int SqlDialect::columnSize(const QSqlQuery &query, int column) const
{
    if (m_b.datesAsText) {
        sqlite3_stmt *stmt = sqliteStatement(query);
        const char *declared = stmt && column >= 0 && column < sqlite3_column_count(stmt)
                                   ? sqlite3_column_decltype(stmt, column)
                                   : nullptr;
        if (!declared || sqliteDeclaredType(QByteArray(declared)).id() != QMetaType::QString) {
            return 0;
        }
        static const QRegularExpression length(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const QRegularExpressionMatch m = length.match(QString::fromLatin1(declared));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    const QSqlField field = query.record().field(column);
    return field.metaType().id() == QMetaType::QString && field.length() > 0 ? field.length() : 0;
}

QStringList SqlDialect::columnTables(const QSqlQuery &query) const
{
    const QSqlRecord record = query.record();
    QStringList tables;
    for (int i = 0; i < record.count(); ++i) {
        tables.append(record.field(i).tableName().toLower());
    }
    // The PostgreSQL driver leaves the table names empty; the result knows the table's oid. No
    // query may run here: the rows of `query` may still be arriving.
    if (m_b.datesAsText || !query.result()) {
        return tables;
    }
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_result*") != 0) {
        return tables;
    }
    const PGresult *result = *static_cast<PGresult *const *>(handle.constData());
    for (int i = 0; result && i < tables.size() && i < PQnfields(result); ++i) {
        const Oid oid = PQftable(result, i);
        if (oid != InvalidOid) {
            tables[i] = QString::number(oid);
        }
    }
    return tables;
}

QString SqlDialect::tableIdentity(const QSqlDatabase &db, const QString &table) const
{
    const QString bare = table.mid(table.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (m_b.datesAsText) {
        return bare;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT to_regclass(?)::oid"));
    q.addBindValue(table.toLower());
    return q.exec() && q.next() && !q.isNull(0) ? QString::number(q.value(0).toLongLong()) : bare;
}

QMetaType SqlDialect::columnType(const QSqlQuery &query, int column) const
{
    if (m_b.datesAsText) {
        if (sqlite3_stmt *stmt = sqliteStatement(query)) {
            if (column >= 0 && column < sqlite3_column_count(stmt)) {
                if (const char *declared = sqlite3_column_decltype(stmt, column)) {
                    return sqliteDeclaredType(QByteArray(declared));
                }
            }
        }
        if (query.isValid()) {
            const QVariant v = query.value(column);
            if (!v.isNull()) {
                return valueType(v);
            }
        }
        return QMetaType();
    }
    return normalisedType(query.record().field(column).metaType());
}

bool SqlDialect::columnTypedByValue(const QSqlQuery &query, int column) const
{
    if (!m_b.datesAsText) {
        return false;
    }
    sqlite3_stmt *stmt = sqliteStatement(query);
    return stmt && column >= 0 && column < sqlite3_column_count(stmt)
           && sqlite3_column_decltype(stmt, column) == nullptr;
}

QMetaType SqlDialect::widerType(QMetaType type, const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        return type;
    }
    const QMetaType own = valueType(value);
    if (!type.isValid()) {
        return own;
    }
    if (type.id() == QMetaType::LongLong && own.id() == QMetaType::Double) {
        return own;
    }
    return type;
}

QVariant SqlDialect::readValue(const QVariant &raw, QMetaType type) const
{
    if (!type.isValid()) {
        if (raw.isNull()) {
            return QVariant();
        }
        type = valueType(raw);
    }
    if (raw.isNull() || !raw.isValid()) {
        return QVariant(type);
    }
    switch (type.id()) {
    case QMetaType::QDateTime:
        switch (raw.typeId()) {
        case QMetaType::QDateTime:
            return raw;
        case QMetaType::QDate:
            return QVariant(raw.toDate().startOfDay());
        case QMetaType::QString: {
            const QDateTime dt = parseDateText(raw.toString());
            // A text that is no date at all is handed back as it is rather than lost.
            return dt.isValid() ? QVariant(dt) : raw;
        }
        default:
            return raw;
        }
    case QMetaType::LongLong: {
        // A real is never rounded into a whole number (SQLite keeps what it was given).
        if (raw.typeId() == QMetaType::Double || raw.typeId() == QMetaType::Float) {
            const double d = raw.toDouble();
            if (d != std::trunc(d) || !std::isfinite(d) || std::fabs(d) >= 9.2e18) {
                return QVariant(d);
            }
            return QVariant(qlonglong(d));
        }
        bool ok = false;
        const qlonglong n = raw.toLongLong(&ok);
        if (ok) {
            return QVariant(n);
        }
        // A real number in an integer column (SQLite keeps what it was given).
        const double d = raw.toDouble(&ok);
        return ok ? QVariant(d) : raw;
    }
    case QMetaType::Double: {
        bool ok = false;
        const double d = raw.toDouble(&ok);
        return ok ? QVariant(d) : raw;
    }
    case QMetaType::QString:
        return raw.typeId() == QMetaType::QByteArray ? raw : QVariant(raw.toString());
    case QMetaType::QByteArray:
        return QVariant(raw.toByteArray());
    default:
        return raw;
    }
}

QVariant SqlDialect::readColumn(const QSqlQuery &query, int column) const
{
    return readValue(query.value(column), columnType(query, column));
}

namespace {

// A forward-only query holds one row at a time, as the result's row 0 (as the driver reads it).
const PGresult *serverRow(const QSqlQuery &query, int *row)
{
    if (!query.result() || !query.isValid()) {
        return nullptr;
    }
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_result*") != 0) {
        return nullptr;
    }
    const PGresult *result = *static_cast<const PGresult *const *>(handle.constData());
    *row = query.isForwardOnly() ? 0 : query.at();
    return result && *row >= 0 && *row < PQntuples(result) ? result : nullptr;
}

} // namespace

const char *SqlDialect::serverText(const QSqlQuery &query, int column) const
{
    int row = 0;
    const PGresult *result = m_b.datesAsText ? nullptr : serverRow(query, &row);
    if (!result || column < 0 || column >= PQnfields(result) || PQgetisnull(result, row, column)) {
        return nullptr;
    }
    return PQgetvalue(result, row, column);
}

bool SqlDialect::serverTexts(const QSqlQuery &query, std::vector<QByteArrayView> &cells) const
{
    cells.clear();
    int row = 0;
    const PGresult *result = m_b.datesAsText ? nullptr : serverRow(query, &row);
    if (!result) {
        return false;
    }
    const int n = PQnfields(result);
    cells.resize(size_t(n));
    for (int column = 0; column < n; ++column) {
        if (!PQgetisnull(result, row, column)) {
            cells[size_t(column)]
                = QByteArrayView(PQgetvalue(result, row, column), PQgetlength(result, row, column));
        }
    }
    return true;
}

bool SqlDialect::serverTextsAreUtf8(const QSqlQuery &query) const
{
    if (m_b.datesAsText || !query.driver()) {
        return false;
    }
    const QVariant handle = query.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0) {
        return false;
    }
    const PGconn *connection = *static_cast<PGconn *const *>(handle.constData());
    const char *encoding = connection ? PQparameterStatus(connection, "client_encoding") : nullptr;
    // The driver asks for "UNICODE", which the server reports as asked; "UTF8" is the same.
    return encoding && (qstricmp(encoding, "UNICODE") == 0 || qstricmp(encoding, "UTF8") == 0);
}

QString SqlDialect::nativeSql(const QString &sql) const
{
    if (!m_b.datesAsText) {
        // PostgreSQL reserves the names of its system columns; the program has a column CTID, so
        // the name is quoted (upper case) wherever it stands unquoted.
        static const QRegularExpression systemName(
            QStringLiteral("(?<![\\w$@\"])(ctid|xmin|xmax|cmin|cmax|tableoid)(?![\\w$\"])"),
            QRegularExpression::CaseInsensitiveOption);
        // A search pattern ignores the case of ASCII letters, as on SQLite. The "C" collation folds
        // nothing else: TCVN3 letters above 127 are not case pairs of one another.
        static const QRegularExpression likeParameter(QStringLiteral("(?<![\\w$@\"])LIKE(\\s+)\\?"),
                                                      QRegularExpression::CaseInsensitiveOption);
        const bool hasName = sql.contains(systemName);
        const bool hasLike = sql.contains(likeParameter);
        if (!hasName && !hasLike) {
            return sql;
        }
        return mapCode(sql, [hasName, hasLike](const QString &code) {
            QString out = code;
            if (hasName) {
                QString result;
                qsizetype last = 0;
                for (const QRegularExpressionMatch &m : systemName.globalMatch(out)) {
                    result += out.mid(last, m.capturedStart() - last);
                    result += QLatin1Char('"') + m.captured(1).toUpper() + QLatin1Char('"');
                    last = m.capturedEnd();
                }
                result += out.mid(last);
                out = result;
            }
            if (hasLike) {
                out.replace(likeParameter, QStringLiteral("ILIKE\\1? COLLATE \"C\""));
            }
            return out;
        });
    }
    static const QRegularExpression keywordCall(QStringLiteral("(?<![\\w.$@])(LEFT|RIGHT|ISNULL)(?=\\s*\\()"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(keywordCall)) {
        return sql;
    }
    return mapCode(sql, [](const QString &code) {
        QString out = code;
        return out.replace(keywordCall, QStringLiteral("\"\\1\""));
    });
}

QString SqlDialect::mapCode(const QString &sql, const std::function<QString(const QString &)> &code)
{
    QString out;
    out.reserve(sql.size());
    qsizetype start = 0; // start of the current code stretch
    qsizetype i = 0;
    const qsizetype n = sql.size();
    const auto flush = [&](qsizetype end) {
        if (end > start) {
            out += code(sql.mid(start, end - start));
        }
    };
    while (i < n) {
        const QChar c = sql.at(i);
        qsizetype end = -1; // end (exclusive) of a literal, quoted name or comment starting at i
        if (c == u'\'' || c == u'"') {
            end = i + 1;
            while (end < n) {
                if (sql.at(end) == c) {
                    if (end + 1 < n && sql.at(end + 1) == c) { // doubled quote inside
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == u'$' && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u'_'))) {
            // PostgreSQL dollar quoting: $$...$$ or $tag$...$tag$
            const qsizetype close = sql.indexOf(u'$', i + 1);
            if (close > 0) {
                const QString tag = sql.mid(i, close - i + 1);
                static const QRegularExpression tagForm(QStringLiteral("^\\$[A-Za-z_]*\\$$"));
                if (tagForm.match(tag).hasMatch()) {
                    const qsizetype last = sql.indexOf(tag, close + 1);
                    end = last < 0 ? n : last + tag.size();
                }
            }
        }
        if (end < 0) {
            ++i;
            continue;
        }
        flush(i);
        out += sql.mid(i, end - i);
        i = end;
        start = end;
    }
    flush(n);
    return out;
}

QString SqlDialect::nullSafeEqual(const QString &column) const
{
    return QString(m_b.nullSafeEqual).arg(column);
}

QStringList SqlDialect::primaryKey(const QSqlDatabase &db, const QString &table) const
{
    if (m_b.datesAsText) {
        return firstColumn(
            db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {table});
    }
    return firstColumn(db,
                       QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a"
                                      " ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey)"
                                      " WHERE i.indrelid = to_regclass(?) AND i.indisprimary"
                                      " ORDER BY array_position(i.indkey::int2[], a.attnum)"),
                       {table});
}

QStringList SqlDialect::tableColumns(const QSqlDatabase &db, const QString &table) const
{
    if (m_b.datesAsText) {
        return firstColumn(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    }
    return firstColumn(db,
                       QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?)"
                                      " AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                       {table});
}

QList<std::pair<QString, QString>> SqlDialect::columnDeclarations(const QSqlDatabase &db,
                                                                  const QString &table) const
{
    QList<std::pair<QString, QString>> columns;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(m_b.datesAsText
                  ? QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid")
                  : QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute"
                                   " WHERE attrelid = to_regclass(?) AND attnum > 0 AND NOT attisdropped"
                                   " ORDER BY attnum"));
    q.addBindValue(table);
    if (!q.exec()) {
        qWarning("catalogue look-up failed: %s", qPrintable(q.lastError().text()));
        return columns;
    }
    while (q.next()) {
        columns.append({q.value(0).toString(), q.value(1).toString()});
    }
    return columns;
}

QStringList SqlDialect::tables(const QSqlDatabase &db) const
{
    if (m_b.datesAsText) {
        return firstColumn(db,
                           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"
                                          " AND name NOT LIKE 'sqlite^_%' ESCAPE '^' ORDER BY name"),
                           {});
    }
    return firstColumn(
        db,
        QStringLiteral("SELECT tablename::text FROM pg_tables WHERE schemaname = current_schema()"
                       " ORDER BY tablename"),
        {});
}

QString SqlDialect::forUpdate() const
{
    return m_b.datesAsText ? QString() : QStringLiteral(" FOR UPDATE");
}

QString SqlDialect::refreshStatistics(const QString &table) const
{
    return m_b.datesAsText ? QString() : QStringLiteral("ANALYZE ") + table;
}

QList<qint64> SqlDialect::takeIdentityKeys(const QSqlDatabase &db, const QString &table,
                                           const QString &column, int count) const
{
    QList<qint64> keys;
    if (m_b.datesAsText || count <= 0) {
        return keys;
    }
    // Names in the DDL are never quoted, so the catalogue holds the column folded to lower case.
    // The sequence is looked up once: as an argument of nextval it was looked up again for every
    // key, nine tenths of the statement's time.
    const QStringList values = firstColumn(
        db,
        QStringLiteral("SELECT nextval(s.id) FROM (SELECT pg_get_serial_sequence(?, ?)::regclass AS id"
                       " OFFSET 0) s CROSS JOIN generate_series(1, ?)"),
        {table, column.toLower(), count});
    for (const QString &value : values) {
        bool ok = false;
        const qint64 key = value.toLongLong(&ok);
        if (!ok) {
            return {};
        }
        keys.append(key);
    }
    return keys.size() == count ? keys : QList<qint64>();
}

bool SqlDialect::tableExists(const QSqlDatabase &db, const QString &table) const
{
    if (m_b.datesAsText) {
        return !firstColumn(db,
                            QStringLiteral(
                                "SELECT name FROM (SELECT name FROM sqlite_temp_master WHERE type = 'table'"
                                " UNION ALL SELECT name FROM sqlite_master WHERE type = 'table')"
                                " WHERE lower(name) = lower(?)"),
                            {table})
                    .isEmpty();
    }
    return !firstColumn(db, QStringLiteral("SELECT relname FROM pg_class WHERE oid = to_regclass(?)"),
                        {table})
                .isEmpty();
}

QString SqlDialect::returningClause(const QString &columns) const
{
    return QStringLiteral(" RETURNING ") + columns;
}

QString SqlDialect::typeName(SqlType type, int size, int scale) const
{
    switch (type) {
    case SqlType::Text:
        return size > 0 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("TEXT");
    case SqlType::Int16:
        return m_b.int16;
    case SqlType::Int32:
        return m_b.int32;
    case SqlType::Int64:
        return m_b.int64;
    case SqlType::Double:
        return m_b.real;
    case SqlType::Decimal:
        return size > 0 ? QString(m_b.decimal) + QStringLiteral("(%1,%2)").arg(size).arg(scale)
                        : QString(m_b.decimal);
    case SqlType::Date:
        return m_b.date;
    case SqlType::DateTime:
        return m_b.dateTime;
    case SqlType::Bit:
        return m_b.bit;
    case SqlType::Binary:
        return m_b.binary;
    }
    return QStringLiteral("TEXT");
}

QString SqlDialect::columnDefinition(const SqlColumn &column) const
{
    if (column.identity) {
        return column.name + QLatin1Char(' ') + m_b.identityKey;
    }
    QString def = column.name + QLatin1Char(' ') + typeName(column.type, column.size, column.scale);
    if (!column.defaultValue.isEmpty()) {
        def += QStringLiteral(" DEFAULT ") + column.defaultValue;
    }
    if (column.notNull) {
        def += QStringLiteral(" NOT NULL");
    }
    return def;
}

QString SqlDialect::createTable(const QString &table, const QList<SqlColumn> &columns,
                                const QStringList &primaryKey, bool temporary, int fillFactor) const
{
    QStringList parts;
    bool hasIdentity = false;
    for (const SqlColumn &c : columns) {
        parts.append(columnDefinition(c));
        hasIdentity = hasIdentity || c.identity;
    }
    if (!hasIdentity && !primaryKey.isEmpty()) {
        parts.append(QStringLiteral("PRIMARY KEY (") + primaryKey.join(QStringLiteral(", "))
                     + QLatin1Char(')'));
    }
    QString sql = (temporary ? QStringLiteral("CREATE TEMPORARY TABLE ") : QStringLiteral("CREATE TABLE "))
                  + table + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (fillFactor > 0 && m_b.fillFactor) {
        sql += QStringLiteral(" WITH (fillfactor = %1)").arg(fillFactor);
    }
    return sql;
}

bool SqlDialect::updateWritesNewRow() const
{
    return m_b.updateWritesNewRow;
}

bool SqlDialect::groupsBySorting() const
{
    return m_b.groupsBySorting;
}

QString SqlDialect::setFillFactor(const QString &table, int fillFactor) const
{
    if (!m_b.fillFactor) {
        return {};
    }
    return QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(table).arg(fillFactor);
}

QString SqlDialect::addColumn(const QString &table, const SqlColumn &column) const
{
    return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + columnDefinition(column);
}

QString SqlDialect::createIndex(const QString &index, const QString &table, const QStringList &columns,
                                bool unique) const
{
    return (unique ? QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ")
                   : QStringLiteral("CREATE INDEX IF NOT EXISTS "))
           + index + QStringLiteral(" ON ") + table + QStringLiteral(" (")
           + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlDialect::dropTableIfExists(const QString &table) const
{
    return QStringLiteral("DROP TABLE IF EXISTS ") + table;
}

QString SqlDialect::canonicalDateText(const QDateTime &dateTime)
{
    return dateTime.toString(kCanonicalFormat);
}

QDateTime SqlDialect::parseDateText(const QString &text)
{
    // The stored form is by far the most common: read it without the format parser.
    if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u' '
        && text.at(13) == u':' && text.at(16) == u':') {
        // A local date-time asks the C library for the time zone, a file look-up each time; a
        // year's rows hold a few hundred distinct dates, read hundreds of thousands of times.
        thread_local QHash<QString, QDateTime> known;
        const auto found = known.constFind(text);
        if (found != known.cend()) {
            return *found;
        }
        if (known.size() > 16384) {
            known.clear();
        }
        const auto number = [&text](int from, int length) {
            int value = 0;
            for (int i = from; i < from + length; ++i) {
                const int digit = text.at(i).digitValue();
                if (digit < 0 || digit > 9) {
                    return -1;
                }
                value = value * 10 + digit;
            }
            return value;
        };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        const QTime time(number(11, 2), number(14, 2), number(17, 2));
        if (date.isValid() && time.isValid()) {
            const QDateTime dt(date, time);
            if (dt.isValid()) {
                known.insert(text, dt);
                return dt;
            }
        }
    }
    const QString t = text.trimmed();
    static const QLatin1String formats[] = {
        QLatin1String("yyyy-MM-dd HH:mm:ss"),
        QLatin1String("yyyy-MM-dd HH:mm:ss.zzz"),
        QLatin1String("yyyy-MM-ddTHH:mm:ss"),
        QLatin1String("yyyy-MM-ddTHH:mm:ss.zzz"),
        QLatin1String("yyyy-MM-dd HH:mm"),
        QLatin1String("yyyy-MM-dd"),
        QLatin1String("d/M/yyyy H:mm:ss"),
        QLatin1String("d/M/yyyy H:mm"),
        QLatin1String("d/M/yyyy"),
    };
    for (const QLatin1String &format : formats) {
        QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid()) {
            return dt;
        }
        // A date without a time whose midnight does not exist (a daylight-saving gap).
        if (!format.contains(QLatin1Char('H'))) {
            const QDate d = QDate::fromString(t, format);
            if (d.isValid()) {
                return d.startOfDay();
            }
        }
    }
    return QDateTime();
}
