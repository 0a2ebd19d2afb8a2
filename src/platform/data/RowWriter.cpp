#include "RowWriter.h"

#include "BoundText.h"
#include "Connection.h"
#include "DriverHandles.h"
#include "SqlDialect.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <sqlite3.h>

namespace {

// Values queued before addRow() writes them: a few megabytes at most.
constexpr size_t kQueuedValues = 1 << 16;
// Bytes handed to COPY at a time.
constexpr qsizetype kCopyChunk = 1 << 18;
constexpr qint64 kSecondsPerDay = 86400;
const char *const kSavepoint = "parv_rows";

using DriverHandles::sqliteHandle;

using DriverHandles::postgresHandle;

bool plainName(const QString &name, bool qualified)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression withSchema(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return (qualified ? withSchema : plain).match(name).hasMatch();
}

// Writes `digits` digits of `value`, zeros in front.
char *putDigits(char *out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + digits;
}

// "yyyy-MM-dd" of a Julian day; the length written. Years the stored form cannot hold in four
// digits go through Qt's own formatting, as bound dates do.
int putDate(char *out, qint64 julianDay, bool postgres)
{
    int year = 0, month = 0, day = 0;
    const QDate date = QDate::fromJulianDay(julianDay);
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) {
        const QByteArray text = postgres ? date.toString(Qt::ISODate).toLatin1()
                                         : date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        const int n = int(qMin<qsizetype>(text.size(), 24));
        memcpy(out, text.constData(), size_t(n));
        return n;
    }
    char *p = putDigits(out, year, 4);
    *p++ = '-';
    p = putDigits(p, month, 2);
    *p++ = '-';
    p = putDigits(p, day, 2);
    return int(p - out);
}

// "yyyy-MM-dd HH:mm:ss" of seconds from Julian day 0.
int putDateTime(char *out, qint64 seconds, bool postgres)
{
    const qint64 day
        = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    const int inDay = int(seconds - day * kSecondsPerDay);
    char *p = out + putDate(out, day, postgres);
    *p++ = ' ';
    p = putDigits(p, inDay / 3600, 2);
    *p++ = ':';
    p = putDigits(p, inDay / 60 % 60, 2);
    *p++ = ':';
    p = putDigits(p, inDay % 60, 2);
    return int(p - out);
}

QDateTime dateTimeOf(qint64 seconds)
{
    const qint64 day
        = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    return QDateTime(QDate::fromJulianDay(day), QTime(0, 0).addSecs(int(seconds - day * kSecondsPerDay)));
}

// The zone PostgreSQL prints after a time stamp with time zone: "+07", "+05:30", "-03:30:15".
int putZone(char *out, int offsetSeconds)
{
    char *p = out;
    *p++ = offsetSeconds < 0 ? '-' : '+';
    const int offset = qAbs(offsetSeconds);
    p = putDigits(p, offset / 3600, 2);
    if (offset % 3600 != 0) {
        *p++ = ':';
        p = putDigits(p, offset / 60 % 60, 2);
        if (offset % 60 != 0) {
            *p++ = ':';
            p = putDigits(p, offset % 60, 2);
        }
    }
    return int(p - out);
}

void appendNumber(QByteArray &out, qint64 value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

// The shortest text that reads back as the same double; NaN and infinities as PostgreSQL spells
// them.
void appendReal(QByteArray &out, double value)
{
    if (std::isnan(value)) {
        out.append("NaN");
    } else if (std::isinf(value)) {
        out.append(value < 0 ? "-Infinity" : "Infinity");
    } else {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        out.append(buffer, end - buffer);
    }
}

// COPY's text format writes a backslash, tab, newline or carriage return as an escape; false
// when `c` is none of these.
bool appendCopyEscape(char *&w, char16_t c)
{
    char escaped = 0;
    switch (c) {
    case u'\\':
        escaped = '\\';
        break;
    case u'\t':
        escaped = 't';
        break;
    case u'\n':
        escaped = 'n';
        break;
    case u'\r':
        escaped = 'r';
        break;
    default:
        return false;
    }
    *w++ = '\\', *w++ = escaped;
    return true;
}

// A text as UTF-8; with `escape`, in COPY's text format (the binary format takes it as it is).
void appendUtf8(QByteArray &out, const QString &text, bool escape)
{
    const qsizetype start = out.size();
    out.resize(start + text.size() * 3);
    char *w = out.data() + start;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            if (!escape || !appendCopyEscape(w, c)) {
                *w++ = char(c);
            }
        } else if (c < 0x800) {
            *w++ = char(0xC0 | (c >> 6));
            *w++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *w++ = char(0xE0 | (c >> 12));
            *w++ = char(0x80 | ((c >> 6) & 0x3F));
            *w++ = char(0x80 | (c & 0x3F));
        } else {
            // Characters beyond the first plane: as Qt encodes the statements' texts.
            out.resize(start);
            const QByteArray utf8 = text.toUtf8();
            if (!escape) {
                out.append(utf8);
                return;
            }
            out.reserve(start + utf8.size() * 2);
            for (const char b : utf8) {
                char pair[2];
                char *p = pair;
                if (appendCopyEscape(p, char16_t(uchar(b)))) {
                    out.append(pair, 2);
                } else {
                    out.append(b);
                }
            }
            return;
        }
    }
    out.resize(w - out.constData());
}

// Type identifiers of the server's built-in types that the binary COPY encodes.
enum PgType : quint32 {
    kPgInt8 = 20,
    kPgInt2 = 21,
    kPgInt4 = 23,
    kPgText = 25,
    kPgFloat8 = 701,
    kPgVarchar = 1043,
    kPgDate = 1082,
    kPgTimestamp = 1114,
    kPgNumeric = 1700,
};
// The server counts days and microseconds from 2000-01-01.
constexpr qint64 kPgEpochDay = 2451545;
// Julian days of 0001-01-01 and 9999-12-31: the dates written as four-digit years.
constexpr qint64 kFirstPlainDay = 1721426;
constexpr qint64 kLastPlainDay = 5373484;
const char kBinaryHeader[] = "PGCOPY\n\377\r\n\0\0\0\0\0\0\0\0\0";

bool knownPgType(quint32 type)
{
    switch (type) {
    case kPgInt8:
    case kPgInt2:
    case kPgInt4:
    case kPgText:
    case kPgFloat8:
    case kPgVarchar:
    case kPgDate:
    case kPgTimestamp:
    case kPgNumeric:
        return true;
    default:
        return false;
    }
}

template<typename T>
void appendBigEndian(QByteArray &out, T value)
{
    const T big = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&big), sizeof big);
}

// A field's length in front of the bytes appended since `start`, where room for it was kept.
void setFieldLength(QByteArray &out, qsizetype start)
{
    qToBigEndian(qint32(out.size() - start - 4), out.data() + start);
}

// A numeric field of the decimal text `text` ("-12.5", "1e-300"), as the server reads that text:
// base-10000 digits, the weight of the first, sign and the count of decimals shown.
void appendNumeric(QByteArray &out, QByteArrayView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) {
        ++i;
    }
    QVarLengthArray<char, 32> digits;
    int fraction = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits.append(char(ch - '0'));
            fraction += inFraction ? 1 : 0;
        } else if (ch == '.') {
            inFraction = true;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && text[i] == '+') {
            ++i;
        }
        std::from_chars(text.data() + i, text.data() + text.size(), exponent);
    }
    const int scale = std::max(0, fraction - exponent);
    // The power of ten of each digit, and of the last one.
    const int lastPower = exponent - fraction;
    const int firstPower = lastPower + int(digits.size()) - 1;
    const auto group = [](int power) { return power >= 0 ? power / 4 : -((-power + 3) / 4); };
    QVarLengthArray<qint16, 16> groups; // from the highest weight down
    int weight = 0;
    bool started = false;
    for (qsizetype d = 0; d < digits.size(); ++d) {
        const int power = firstPower - int(d);
        if (!started) {
            if (digits[d] == 0) {
                continue;
            }
            started = true;
            weight = group(power);
        }
        const int at = weight - group(power);
        while (groups.size() <= at) {
            groups.append(0);
        }
        int unit = 1;
        for (int k = power - 4 * group(power); k > 0; --k) {
            unit *= 10;
        }
        groups[at] = qint16(groups[at] + digits[d] * unit);
    }
    while (!groups.isEmpty() && groups.last() == 0) {
        groups.removeLast();
    }
    appendBigEndian(out, qint32(8 + 2 * groups.size()));
    appendBigEndian(out, qint16(groups.size()));
    appendBigEndian(out, qint16(groups.isEmpty() ? 0 : weight));
    appendBigEndian(out, quint16(negative && !groups.isEmpty() ? 0x4000 : 0x0000));
    appendBigEndian(out, qint16(scale));
    for (const qint16 g : groups) {
        appendBigEndian(out, g);
    }
}

// The stored form of a real number into a whole-number column: rounded half away from zero, as
// its bound decimal literal is; false when the text format sends the real number itself.
bool roundedWhole(double value, qint64 *whole)
{
    if (!std::isfinite(value) || std::fabs(std::round(value)) >= 9.2e18) {
        return false;
    }
    *whole = qint64(std::round(value));
    return true;
}

bool fitsPgInteger(qint64 value, quint32 type)
{
    return type == kPgInt8 || (type == kPgInt4 && value == qint32(value))
           || (type == kPgInt2 && value == qint16(value));
}

} // namespace

RowWriter::RowWriter(Connection &connection, const QString &table, const QStringList &columns)
    : m_connection(connection)
    , m_table(table)
    , m_columns(columns)
    , m_postgres(connection.kind() == DatabaseKind::PostgreSQL)
    , m_row(size_t(columns.size()))
    , m_rowTexts(size_t(columns.size()))
{
    if (columns.isEmpty()) {
        fault(QStringLiteral("No column is given to write into %1.").arg(table));
    } else if (!plainName(table, true)) {
        fault(QStringLiteral("\"%1\" is no table name.").arg(table));
    }
    for (const QString &column : columns) {
        if (!plainName(column, false)) {
            fault(QStringLiteral("\"%1\" is no column name.").arg(column));
        }
    }
}

RowWriter::~RowWriter()
{
    if (!m_queue.empty() || m_writing) {
        qWarning("RowWriter: %lld rows for %s were never written", qint64(queuedRows()) + m_sent,
                 qPrintable(m_table));
    }
    abandonWrite();
    releaseStatement();
}

int RowWriter::queuedRows() const
{
    return m_columns.isEmpty() ? 0 : int(m_queue.size() / size_t(m_columns.size()));
}

void RowWriter::fault(const QString &description)
{
    if (m_fault.isEmpty()) {
        m_fault = description;
    }
}

RowWriter::Value *RowWriter::cell(int column)
{
    if (column < 0 || column >= columnCount()) {
        fault(QStringLiteral("Column %1 of %2 is out of range.").arg(column).arg(m_table));
        return nullptr;
    }
    return &m_row[size_t(column)];
}

void RowWriter::setNull(int column)
{
    if (Value *v = cell(column)) {
        v->kind = Value::Null;
    }
}

void RowWriter::setInt(int column, qint64 value)
{
    if (Value *v = cell(column)) {
        v->kind = Value::Int;
        v->number = value;
    }
}

void RowWriter::setDouble(int column, double value)
{
    if (Value *v = cell(column)) {
        v->kind = Value::Double;
        v->real = value;
    }
}

void RowWriter::setText(int column, const QString &value)
{
    if (Value *v = cell(column)) {
        if (value.isNull()) {
            v->kind = Value::Null;
            return;
        }
        v->kind = Value::Text;
        m_rowTexts[size_t(column)] = BoundText::withoutControls(value);
    }
}

void RowWriter::setDate(int column, QDate date)
{
    if (!date.isValid()) {
        setNull(column);
    } else {
        setDay(column, date.toJulianDay());
    }
}

void RowWriter::setDay(int column, qint64 julianDay)
{
    if (Value *v = cell(column)) {
        v->kind = Value::Date;
        v->number = julianDay;
    }
}

void RowWriter::setDateTime(int column, const QDateTime &value)
{
    Value *v = cell(column);
    if (!v) {
        return;
    }
    if (!value.isValid()) {
        v->kind = Value::Null;
        return;
    }
    // SQLite keeps the text of the value as it is given; PostgreSQL gets the moment and keeps it
    // in the session's zone, which is the program's own.
    const QDateTime wall = m_postgres && value.timeSpec() != Qt::LocalTime ? value.toLocalTime() : value;
    const QTime t = wall.time();
    v->kind = Value::DateTime;
    v->number = wall.date().toJulianDay() * kSecondsPerDay + t.hour() * 3600 + t.minute() * 60 + t.second();
}

void RowWriter::setBit(int column, bool value)
{
    setInt(column, value ? 1 : 0);
}

void RowWriter::setValue(int column, const QVariant &value)
{
    if (value.isNull()) {
        setNull(column);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Beyond a signed 64-bit number the drivers bind the digits.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
            setText(column, value.toString());
            break;
        }
        Q_FALLTHROUGH();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        setInt(column, value.toLongLong());
        break;
    case QMetaType::Double:
        setDouble(column, value.toDouble());
        break;
    case QMetaType::Float:
        // Bound as its shortest digits, which read as a double differ from the float widened.
        setDouble(column, value.toString().toDouble());
        break;
    case QMetaType::Bool:
        setBit(column, value.toBool());
        break;
    case QMetaType::QString:
        setText(column, value.toString());
        break;
    case QMetaType::QDate:
        setDate(column, value.toDate());
        break;
    case QMetaType::QDateTime:
        setDateTime(column, value.toDateTime());
        break;
    default:
        if (cell(column)) {
            fault(QStringLiteral("A value of type %1 cannot be written into %2.%3.")
                      .arg(QLatin1String(value.typeName()), m_table, m_columns.at(column)));
        }
    }
}

bool RowWriter::addRow()
{
    if (!m_fault.isEmpty()) {
        std::fill(m_row.begin(), m_row.end(), Value());
        std::fill(m_rowTexts.begin(), m_rowTexts.end(), QString());
        return flush();
    }
    for (size_t c = 0; c < m_row.size(); ++c) {
        Value v = m_row[c];
        if (v.kind == Value::Text) {
            v.number = qint64(m_texts.size());
            m_texts.push_back(std::move(m_rowTexts[c]));
            m_rowTexts[c] = QString();
        }
        m_queue.push_back(v);
        m_row[c] = Value();
    }
    return m_queue.size() < kQueuedValues || (m_streaming ? sendQueue() : flush());
}

bool RowWriter::addRow(const QVariantList &row)
{
    if (row.size() != columnCount()) {
        fault(QStringLiteral("A row of %1 values does not fit the %2 columns of %3.")
                  .arg(row.size())
                  .arg(columnCount())
                  .arg(m_table));
    }
    for (int i = 0; i < row.size() && i < columnCount(); ++i) {
        setValue(i, row.at(i));
    }
    return addRow();
}

void RowWriter::clearQueue()
{
    m_queue.clear();
    m_texts.clear();
}

bool RowWriter::fail(const QString &description)
{
    m_connection.recordError(QSqlError(QString(), description, QSqlError::UnknownError),
                             m_connection.dialect().sourceName());
    return false;
}

bool RowWriter::flush()
{
    if (!m_fault.isEmpty()) {
        const QString fault = m_fault;
        m_fault.clear();
        clearQueue();
        abandonWrite();
        return fail(fault);
    }
    if (m_writing) {
        if (!m_queue.empty() && !sendQueue()) {
            return false;
        }
        const qint64 rows = m_sent;
        m_sent = 0;
        if (!endWrite(!m_copyOpen || endCopy())) {
            return false;
        }
        m_written += rows;
        m_connection.noteRowsWritten(m_table);
        return true;
    }
    if (m_queue.empty()) {
        return true;
    }
    const qint64 rows = queuedRows();
    const bool ok = write();
    clearQueue();
    if (ok) {
        m_written += rows;
        m_connection.noteRowsWritten(m_table);
    }
    return ok;
}

bool RowWriter::beginWrite()
{
    if (!m_connection.isOpen()) {
        return fail(QStringLiteral("The connection to the database is not open."));
    }
    const QSqlDatabase db = m_connection.database();
    m_sqlite = m_postgres ? nullptr : sqliteHandle(db);
    m_pg = m_postgres ? postgresHandle(db) : nullptr;
    if (!m_sqlite && !m_pg) {
        return fail(QStringLiteral("The database driver gives no handle to write rows through."));
    }
    m_ownTransaction = !m_connection.inTransaction();
    if (m_ownTransaction ? !m_connection.beginTransaction()
                         : !nativeCommand(QByteArray("SAVEPOINT ") + kSavepoint, true)) {
        m_sqlite = nullptr;
        m_pg = nullptr;
        return false;
    }
    m_writing = true;
    if (m_kinds.empty() && !readColumnKinds()) {
        endWrite(false);
        return false;
    }
    return true;
}

bool RowWriter::endWrite(bool ok)
{
    if (ok) {
        ok = m_ownTransaction ? m_connection.commit()
                              : nativeCommand(QByteArray("RELEASE SAVEPOINT ") + kSavepoint, true);
    } else if (m_ownTransaction) {
        const QString failedSql = m_connection.lastSql();
        if (!m_connection.rollback()) {
            qWarning("RowWriter: the failed write into %s could not be undone", qPrintable(m_table));
        }
        m_connection.setLastSql(failedSql);
    } else {
        nativeCommand(QByteArray("ROLLBACK TO SAVEPOINT ") + kSavepoint, false);
        nativeCommand(QByteArray("RELEASE SAVEPOINT ") + kSavepoint, false);
    }
    m_writing = false;
    m_sqlite = nullptr;
    m_pg = nullptr;
    return ok;
}

void RowWriter::abandonWrite()
{
    if (!m_writing) {
        return;
    }
    if (m_copyOpen) {
        abandonCopy();
    }
    m_sent = 0;
    endWrite(false);
}

bool RowWriter::write()
{
    if (!beginWrite()) {
        return false;
    }
    return endWrite(textsFit() && (m_postgres ? writePostgres() : writeSqlite()));
}

bool RowWriter::finish()
{
    const bool ok = flush();
    releaseStatement();
    return ok;
}

void RowWriter::releaseStatement()
{
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    if (m_statements) {
        sqlite3_finalize(m_statements);
        m_statements = nullptr;
    }
    m_statementDatabase = nullptr;
}

bool RowWriter::readColumnKinds()
{
    const SqlDialect &dialect = m_connection.dialect();
    const QString sql = QStringLiteral("SELECT ") + m_columns.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM ") + m_table + QStringLiteral(" WHERE 1 = 0");
    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    if (!query.exec(dialect.nativeSql(sql))) {
        m_connection.setLastSql(sql);
        m_connection.recordError(query.lastError(), dialect.sourceName());
        return false;
    }
    std::vector<ColumnKind> kinds;
    for (int i = 0; i < columnCount(); ++i) {
        const int type = dialect.columnType(query, i).id();
        kinds.push_back(type == QMetaType::QString    ? ColumnKind::Text
                        : type == QMetaType::LongLong ? ColumnKind::Integer
                                                      : ColumnKind::Other);
    }
    m_kinds = std::move(kinds);
    m_widths.clear();
    for (int i = 0; i < columnCount(); ++i) {
        m_widths.push_back(dialect.columnSize(query, i));
    }
    if (m_pg) {
        readPostgresTypes(dialect.nativeSql(sql).toUtf8());
    }
    return true;
}

void RowWriter::readPostgresTypes(const QByteArray &sql)
{
    // The row description of a query of no rows names each column's type as the table holds it.
    m_pgTypes.clear();
    PGresult *result = PQexec(m_pg, sql.constData());
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQnfields(result) == columnCount()) {
        std::vector<quint32> types;
        for (int i = 0; i < columnCount(); ++i) {
            types.push_back(PQftype(result, i));
        }
        // A type with no exact binary form here leaves the writer to the text format.
        if (std::all_of(types.begin(), types.end(), knownPgType)) {
            m_pgTypes = std::move(types);
        }
    }
    PQclear(result);
}

bool RowWriter::textsFit()
{
    // Longer than its column, a text was kept whole by one database and refused by the other.
    const size_t columns = m_columns.size();
    for (size_t at = 0; at < m_queue.size(); ++at) {
        const size_t c = at % columns;
        const Value &v = m_queue[at];
        if (v.kind != Value::Text || m_widths[c] <= 0) {
            continue;
        }
        const QString &text = m_texts[size_t(v.number)];
        if (text.size() > m_widths[c]) {
            return fail(
                QStringLiteral("Row %1: the text \"%2\" (%3 characters) does not fit the column %4 of "
                               "%5, which holds at most %6 characters.")
                    .arg(m_written + m_sent + qint64(at / columns) + 1)
                    .arg(text.size() > 60 ? text.left(60) + QStringLiteral("...") : text)
                    .arg(text.size())
                    .arg(m_columns.at(qsizetype(c)), m_table)
                    .arg(m_widths[c]));
        }
    }
    return true;
}

QString RowWriter::boundText(const QString &text, int column) const
{
    if (m_kinds[size_t(column)] == ColumnKind::Text || !text.contains(u'/')) {
        return text;
    }
    return m_connection.dialect().bindParameter(QVariant(text)).toString();
}

void RowWriter::recordSqliteError(int code, const QString &what)
{
    m_connection.recordError(QSqlError(what, QString::fromUtf8(sqlite3_errmsg(m_sqlite)),
                                       QSqlError::StatementError, QString::number(code)),
                             m_connection.dialect().sourceName());
}

bool RowWriter::nativeCommand(const QByteArray &sql, bool record)
{
    bool ok = false;
    if (m_sqlite) {
        const int code = sqlite3_exec(m_sqlite, sql.constData(), nullptr, nullptr, nullptr);
        ok = code == SQLITE_OK;
        if (!ok && record) {
            m_connection.setLastSql(QString::fromLatin1(sql));
            recordSqliteError(code, QStringLiteral("Unable to execute statement"));
        }
        return ok;
    }
    PGresult *result = PQexec(m_pg, sql.constData());
    ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok && record) {
        m_connection.setLastSql(QString::fromLatin1(sql));
        recordPostgresError(QStringLiteral("Unable to execute statement"), result);
    }
    PQclear(result);
    return ok;
}

bool RowWriter::writeSqlite()
{
    const size_t columns = m_columns.size();
    // Several rows a statement: a statement's step, and the generated-key bookkeeping of a table
    // whose keys never come back, is paid once for them all. Within the oldest limit of bound
    // values (999).
    const size_t perStatement = std::clamp<size_t>(999 / std::max<size_t>(columns, 1), 1, 64);
    const auto statementSql = [&](size_t rows) -> QString {
        const QString one = QLatin1Char('(')
                            + QStringList(m_columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                            + QLatin1Char(')');
        return QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (")
               + m_columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ")
               + QStringList(qsizetype(rows), one).join(QStringLiteral(", "));
    };
    m_connection.setLastSql(statementSql(1));
    if (m_statement && m_statementDatabase != m_sqlite) {
        releaseStatement();
    }
    const auto prepare = [&](size_t rows, sqlite3_stmt *&into) {
        const QByteArray text = m_connection.dialect().nativeSql(statementSql(rows)).toUtf8();
        sqlite3_stmt *statement = nullptr;
        const int code
            = sqlite3_prepare_v2(m_sqlite, text.constData(), int(text.size()), &statement, nullptr);
        if (code != SQLITE_OK) {
            recordSqliteError(code, QStringLiteral("Unable to execute statement"));
            sqlite3_finalize(statement);
            return false;
        }
        into = statement;
        m_statementDatabase = m_sqlite;
        return true;
    };
    if (!m_statement && !prepare(1, m_statement)) {
        return false;
    }
    const size_t rows = m_queue.size() / std::max<size_t>(columns, 1);
    if (perStatement > 1 && rows >= perStatement && !m_statements && !prepare(perStatement, m_statements)) {
        return false;
    }

    // Texts go to the database as UTF-8, converted here at once rather than by the database a
    // character at a time; they stay in `utf8` until their statement has run.
    QByteArray utf8;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char buffer[48];
    const auto bindRows = [&](sqlite3_stmt *statement, size_t firstRow, size_t count) {
        qsizetype space = 0;
        for (size_t at = firstRow * columns; at < (firstRow + count) * columns; ++at) {
            if (m_queue[at].kind == Value::Text) {
                space += encoder.requiredSpace(m_texts[size_t(m_queue[at].number)].size() + 1) + 24;
            }
        }
        if (utf8.size() < space) {
            utf8.resize(space);
        }
        char *end = utf8.data();
        for (size_t r = 0; r < count; ++r) {
            const size_t at = (firstRow + r) * columns;
            for (size_t c = 0; c < columns; ++c) {
                const Value &v = m_queue[at + c];
                const int index = int(r * columns + c) + 1;
                int code = SQLITE_OK;
                switch (v.kind) {
                case Value::Null:
                    code = sqlite3_bind_null(statement, index);
                    break;
                case Value::Int:
                    code = sqlite3_bind_int64(statement, index, v.number);
                    break;
                case Value::Double:
                    code = sqlite3_bind_double(statement, index, v.real);
                    break;
                case Value::Text: {
                    const QString &text = m_texts[size_t(v.number)];
                    const QString bound
                        = m_kinds[c] == ColumnKind::Text ? QString() : boundText(text, int(c));
                    const QString &stored = !bound.isNull() && bound != text ? bound : text;
                    if (stored.size() > text.size() + 8) {
                        // A converted form longer than room was made for: bound on its own.
                        const QByteArray own = stored.toUtf8();
                        code = sqlite3_bind_text(statement, index, own.constData(), int(own.size()),
                                                 SQLITE_TRANSIENT);
                        break;
                    }
                    char *begin = end;
                    end = encoder.appendToBuffer(end, stored);
                    code = sqlite3_bind_text(statement, index, begin, int(end - begin), SQLITE_STATIC);
                    break;
                }
                case Value::Date: {
                    // The stored form of a date is its midnight.
                    int n = putDate(buffer, v.number, false);
                    memcpy(buffer + n, " 00:00:00", 9);
                    n += 9;
                    code = sqlite3_bind_text(statement, index, buffer, n, SQLITE_TRANSIENT);
                    break;
                }
                case Value::DateTime:
                    code = sqlite3_bind_text(statement, index, buffer, putDateTime(buffer, v.number, false),
                                             SQLITE_TRANSIENT);
                    break;
                }
                if (code != SQLITE_OK) {
                    recordSqliteError(code, QStringLiteral("Unable to bind value"));
                    return false;
                }
            }
        }
        const int code = sqlite3_step(statement);
        if (code != SQLITE_DONE) {
            recordSqliteError(code, QStringLiteral("Unable to fetch row"));
            return false;
        }
        return true;
    };
    // Whatever came of it, the statement lets go of the texts bound in place.
    const auto run = [&](sqlite3_stmt *statement, size_t firstRow, size_t count) {
        const bool done = bindRows(statement, firstRow, count);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return done;
    };
    size_t row = 0;
    bool ok = true;
    if (m_statements) {
        for (; ok && row + perStatement <= rows; row += perStatement) {
            ok = run(m_statements, row, perStatement);
        }
    }
    for (; ok && row < rows; ++row) {
        ok = run(m_statement, row, 1);
    }
    return ok;
}

bool RowWriter::writePostgres()
{
    if (!startCopy(!m_textCopy && !m_pgTypes.empty() && binaryFits())) {
        return false;
    }
    if (!sendRows()) {
        abandonCopy();
        return false;
    }
    return endCopy();
}

bool RowWriter::sendQueue()
{
    if (!m_writing && !beginWrite()) {
        clearQueue();
        return false;
    }
    bool ok = textsFit();
    if (m_postgres) {
        const bool binary = !m_textCopy && !m_pgTypes.empty() && binaryFits();
        // One COPY has one format: rows that need the other one go into the next COPY.
        if (ok && m_copyOpen && binary != m_copyBinary) {
            ok = endCopy();
        }
        ok = ok && (m_copyOpen || startCopy(binary)) && sendRows();
    } else {
        ok = ok && writeSqlite();
    }
    const qint64 rows = queuedRows();
    clearQueue();
    if (!ok) {
        abandonWrite();
        return false;
    }
    m_sent += rows;
    return true;
}

void RowWriter::recordPostgresError(const QString &what, pg_result *result)
{
    m_connection.recordError(
        QSqlError(what, QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_pg)),
                  QSqlError::StatementError,
                  QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE))),
        m_connection.dialect().sourceName());
}

bool RowWriter::startCopy(bool binary)
{
    const QString sql = QStringLiteral("COPY ") + m_table + QStringLiteral(" (")
                        + m_columns.join(QStringLiteral(", ")) + QStringLiteral(") FROM STDIN")
                        + (binary ? QStringLiteral(" WITH (FORMAT binary)") : QString());
    m_connection.setLastSql(sql);
    PGresult *result = PQexec(m_pg, m_connection.dialect().nativeSql(sql).toUtf8().constData());
    const bool ok = PQresultStatus(result) == PGRES_COPY_IN;
    if (!ok) {
        recordPostgresError(QStringLiteral("Unable to copy rows"), result);
    }
    PQclear(result);
    if (ok) {
        m_copyOpen = true;
        m_copyBinary = binary;
        m_copyData.resize(0);
        m_copyData.reserve(kCopyChunk + (1 << 16));
        if (binary) {
            m_copyData.append(kBinaryHeader, sizeof kBinaryHeader - 1);
        }
    }
    return ok;
}

bool RowWriter::sendRows()
{
    const size_t columns = m_columns.size();
    for (size_t at = 0; at < m_queue.size(); at += columns) {
        if (m_copyBinary) {
            appendBinaryRow(m_copyData, at);
        } else {
            appendTextRow(m_copyData, at);
        }
        if (m_copyData.size() >= kCopyChunk) {
            const bool sent = PQputCopyData(m_pg, m_copyData.constData(), int(m_copyData.size())) == 1;
            m_copyData.resize(0);
            if (!sent) {
                m_connection.recordError(QSqlError(QStringLiteral("Unable to copy rows"),
                                                   QString::fromUtf8(PQerrorMessage(m_pg)),
                                                   QSqlError::ConnectionError),
                                         m_connection.dialect().sourceName());
                return false;
            }
        }
    }
    return true;
}

bool RowWriter::endCopy()
{
    if (m_copyBinary) {
        appendBigEndian(m_copyData, qint16(-1));
    }
    const bool sent
        = m_copyData.isEmpty() || PQputCopyData(m_pg, m_copyData.constData(), int(m_copyData.size())) == 1;
    m_copyData.resize(0);
    QString sendError;
    if (!sent) {
        sendError = QString::fromUtf8(PQerrorMessage(m_pg));
    }
    const bool ended = PQputCopyEnd(m_pg, sent ? nullptr : "the rows could not be sent") == 1;
    if (!ended && sendError.isEmpty()) {
        sendError = QString::fromUtf8(PQerrorMessage(m_pg));
    }
    m_copyOpen = false;
    bool ok = sendError.isEmpty();
    if (!ok) {
        m_connection.recordError(
            QSqlError(QStringLiteral("Unable to copy rows"), sendError, QSqlError::ConnectionError),
            m_connection.dialect().sourceName());
    }
    while (PGresult *result = PQgetResult(m_pg)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && ok) {
            recordPostgresError(QStringLiteral("Unable to copy rows"), result);
            ok = false;
        }
        PQclear(result);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
            break; // the connection is lost: nothing more comes
        }
    }
    return ok;
}

void RowWriter::abandonCopy()
{
    m_copyData.resize(0);
    m_copyOpen = false;
    PQputCopyEnd(m_pg, "the write was abandoned");
    while (PGresult *result = PQgetResult(m_pg)) {
        const ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
            break;
        }
    }
}

void RowWriter::appendTextRow(QByteArray &out, size_t at) const
{
    char buffer[64];
    for (size_t c = 0; c < size_t(m_columns.size()); ++c) {
        if (c > 0) {
            out.append('\t');
        }
        const Value &v = m_queue[at + c];
        switch (v.kind) {
        case Value::Null:
            out.append("\\N", 2);
            break;
        case Value::Int:
            appendNumber(out, v.number);
            break;
        case Value::Double: {
            qint64 whole = 0;
            if (m_kinds[c] == ColumnKind::Integer && roundedWhole(v.real, &whole)) {
                appendNumber(out, whole);
            } else {
                appendReal(out, v.real);
            }
            break;
        }
        case Value::Text:
            appendUtf8(out,
                       m_kinds[c] == ColumnKind::Text ? m_texts[size_t(v.number)]
                                                      : boundText(m_texts[size_t(v.number)], int(c)),
                       true);
            break;
        case Value::Date:
            out.append(buffer, putDate(buffer, v.number, true));
            break;
        case Value::DateTime: {
            int n = putDateTime(buffer, v.number, true);
            // A text column gets the moment as the server writes it, with its zone.
            if (m_kinds[c] == ColumnKind::Text) {
                n += putZone(buffer + n, dateTimeOf(v.number).offsetFromUtc());
            }
            out.append(buffer, n);
            break;
        }
        }
    }
    out.append('\n');
}

bool RowWriter::binaryFits() const
{
    // What has no exact binary form, or what the server would refuse as text (with its own
    // message), goes as text.
    const size_t columns = m_columns.size();
    for (size_t at = 0; at < m_queue.size(); ++at) {
        const size_t c = at % columns;
        const quint32 type = m_pgTypes[c];
        const bool text = type == kPgText || type == kPgVarchar;
        const bool integer = type == kPgInt2 || type == kPgInt4 || type == kPgInt8;
        const Value &v = m_queue[at];
        bool fits = false;
        switch (v.kind) {
        case Value::Null:
            fits = true;
            break;
        case Value::Int:
            fits = text || type == kPgFloat8 || type == kPgNumeric
                   || (integer && fitsPgInteger(v.number, type));
            break;
        case Value::Double: {
            qint64 whole = 0;
            fits = text || type == kPgFloat8 || (type == kPgNumeric && std::isfinite(v.real))
                   || (integer && m_kinds[c] == ColumnKind::Integer && roundedWhole(v.real, &whole)
                       && fitsPgInteger(whole, type));
            break;
        }
        case Value::Text:
            fits = text && m_kinds[c] == ColumnKind::Text && !m_texts[size_t(v.number)].contains(QChar(0));
            break;
        case Value::Date:
            fits = (text || type == kPgDate || type == kPgTimestamp) && v.number >= kFirstPlainDay
                   && v.number <= kLastPlainDay;
            break;
        case Value::DateTime:
            fits = type == kPgTimestamp && v.number >= kFirstPlainDay * kSecondsPerDay
                   && v.number < (kLastPlainDay + 1) * kSecondsPerDay;
            break;
        }
        if (!fits) {
            return false;
        }
    }
    return true;
}

void RowWriter::appendBinaryRow(QByteArray &out, size_t at) const
{
    const size_t columns = m_columns.size();
    appendBigEndian(out, qint16(columns));
    char buffer[64];
    for (size_t c = 0; c < columns; ++c) {
        const quint32 type = m_pgTypes[c];
        const Value &v = m_queue[at + c];
        // Each value in the form the server reads its text into.
        const auto number = [&](qint64 value) {
            switch (type) {
            case kPgInt2:
                appendBigEndian(out, qint32(2));
                appendBigEndian(out, qint16(value));
                break;
            case kPgInt4:
                appendBigEndian(out, qint32(4));
                appendBigEndian(out, qint32(value));
                break;
            case kPgInt8:
                appendBigEndian(out, qint32(8));
                appendBigEndian(out, qint64(value));
                break;
            case kPgFloat8:
                appendBigEndian(out, qint32(8));
                appendBigEndian(out, std::bit_cast<quint64>(double(value)));
                break;
            default: {
                const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
                if (type == kPgNumeric) {
                    appendNumeric(out, QByteArrayView(buffer, end - buffer));
                } else {
                    appendBigEndian(out, qint32(end - buffer));
                    out.append(buffer, end - buffer);
                }
            }
            }
        };
        switch (v.kind) {
        case Value::Null:
            appendBigEndian(out, qint32(-1));
            break;
        case Value::Int:
            number(v.number);
            break;
        case Value::Double: {
            qint64 whole = 0;
            if (type == kPgFloat8) {
                // Any not-a-number reads back as the server's own one.
                appendBigEndian(out, qint32(8));
                appendBigEndian(out, std::isnan(v.real) ? quint64(0x7ff8000000000000)
                                                        : std::bit_cast<quint64>(v.real));
            } else if (type != kPgNumeric && type != kPgText && type != kPgVarchar
                       && roundedWhole(v.real, &whole)) {
                number(whole);
            } else {
                const qsizetype start = out.size();
                appendBigEndian(out, qint32(0));
                appendReal(out, v.real);
                if (type == kPgNumeric) {
                    const QByteArray text = out.mid(start + 4);
                    out.resize(start);
                    appendNumeric(out, text);
                } else {
                    setFieldLength(out, start);
                }
            }
            break;
        }
        case Value::Text: {
            const qsizetype start = out.size();
            appendBigEndian(out, qint32(0));
            appendUtf8(out, m_texts[size_t(v.number)], false);
            setFieldLength(out, start);
            break;
        }
        case Value::Date:
            if (type == kPgDate) {
                appendBigEndian(out, qint32(4));
                appendBigEndian(out, qint32(v.number - kPgEpochDay));
            } else if (type == kPgTimestamp) {
                appendBigEndian(out, qint32(8));
                appendBigEndian(out, qint64((v.number - kPgEpochDay) * kSecondsPerDay * 1000000));
            } else {
                const int n = putDate(buffer, v.number, true);
                appendBigEndian(out, qint32(n));
                out.append(buffer, n);
            }
            break;
        case Value::DateTime:
            appendBigEndian(out, qint32(8));
            appendBigEndian(out, qint64((v.number - kPgEpochDay * kSecondsPerDay) * 1000000));
            break;
        }
    }
}
