#include "RecordsetData.h"

#include "BoundText.h"
#include "ColumnTyping.h"
#include "Connection.h"
#include "RowReader.h"
#include "RowWriter.h"
#include "SqlDialect.h"
#include "ValueMisfit.h"
#include "platform/core/Error.h"
#include "platform/core/ValueTypes.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

namespace {

const QString kSource = QStringLiteral("Recordset");

// The first table named after a FROM outside parentheses and quotes.
QString tableAfterFrom(const QString &sql)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && (c == QLatin1Char('f') || c == QLatin1Char('F'))
                   && sql.mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0
                   && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_')))
                   && (i + 4 >= sql.size() || sql.at(i + 4).isSpace())) {
            qsizetype p = i + 4;
            while (p < sql.size() && sql.at(p).isSpace()) {
                ++p;
            }
            if (p >= sql.size()) {
                return QString();
            }
            if (sql.at(p) == QLatin1Char('"') || sql.at(p) == QLatin1Char('[')) {
                const QChar close = sql.at(p) == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
                const qsizetype end = sql.indexOf(close, p + 1);
                return end < 0 ? QString() : sql.mid(p + 1, end - p - 1);
            }
            const qsizetype start = p;
            while (p < sql.size()
                   && (sql.at(p).isLetterOrNumber() || sql.at(p) == QLatin1Char('_')
                       || sql.at(p) == QLatin1Char('.') || sql.at(p) == QLatin1Char('$'))) {
                ++p;
            }
            return sql.mid(start, p - start);
        }
    }
    return QString();
}

// Whether RowWriter::setValue() writes the value as a bound parameter stores it.
bool rowWriterTakes(const QVariant &value)
{
    if (value.isNull()) {
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

} // namespace

RecordsetData::RecordsetData(Connection &connection, const QString &sql, const QVariantList &params)
    : m_connection(&connection)
    , m_sql(sql)
    , m_params(params)
{
    m_fields.indexOf = [this](const QString &name) { return fieldIndex(name); };
}

RecordsetData::~RecordsetData() = default;

void RecordsetData::load()
{
    Connection &conn = *m_connection;
    const SqlDialect &dialect = conn.dialect();
    QSqlQuery q(conn.database());
    q.setForwardOnly(true);
    if (!conn.runReusing(q, m_sql, m_params)) {
        throw conn.lastError(QStringLiteral("Opening a recordset"));
    }
    if (!q.isSelect()) {
        throw Error(ErrorNumber::InvalidArgument, kSource,
                    QStringLiteral("The statement returns no rows to open a recordset on: %1").arg(m_sql));
    }
    const QSqlRecord record = q.record();
    const int n = record.count();
    QStringList names;
    for (int i = 0; i < n; ++i) {
        names.append(record.fieldName(i));
    }
    const QStringList tableNames = conn.dialect().columnTables(q);
    std::vector<Block> blocks;
    q.next();
    std::vector<int> columns(static_cast<size_t>(n));
    std::iota(columns.begin(), columns.end(), 0);
    RowReader reader(dialect, q, std::move(columns));
    const ColumnTyping &typing = reader.typing();
    QList<int> sizes;
    for (int i = 0; i < n; ++i) {
        sizes.append(dialect.columnSize(q, i));
    }
    size_t rows = 0;
    for (bool more = reader.more(); more; more = reader.next()) {
        if (rows % kBlockRows == 0) {
            // Asked between blocks too: reading a big listing's rows takes a while.
            if (!conn.going()) {
                throw conn.lastError(QStringLiteral("Reading the rows of a recordset"));
            }
            blocks.emplace_back().reserve(kBlockRows * size_t(n));
        }
        ++rows;
        reader.read();
        Block &values = blocks.back();
        for (size_t i = 0; i < size_t(n); ++i) {
            values.push_back(reader.value(i));
        }
    }
    const QSqlError failure = reader.error();
    if (failure.isValid()) {
        conn.recordError(failure, QString());
        throw conn.lastError(QStringLiteral("Reading the rows of a recordset"));
    }
    conn.reuse(m_sql, q);
    // The whole numbers read before a column widened are reals too.
    for (const int i : typing.widened()) {
        for (size_t r = 0; r < rows; ++r) {
            QVariant &v = blocks[r / kBlockRows][(r % kBlockRows) * size_t(n) + size_t(i)];
            if (!v.isNull() && v.typeId() == QMetaType::LongLong) {
                v = QVariant(v.toDouble());
            }
        }
    }

    m_names = names;
    m_tableNames = tableNames;
    m_fields.types = typing.types();
    m_sizes = sizes;
    m_index.clear();
    for (int i = n - 1; i >= 0; --i) { // the first of equal names wins
        m_index.insert(names.at(i).toLower(), i);
    }
    m_blocks = std::move(blocks);
    m_status.assign(rows, 0);
    m_changes.clear();
    m_pending = 0;
    m_tableResolved = false;
    m_resolveTried = false;
}

int RecordsetData::fieldIndex(const QString &name) const
{
    // Fields are asked for by name a few times a cell of an import, millions a year's workbook:
    // a short ASCII name, as every column's is, is lowered on the stack, not in a new string.
    constexpr qsizetype kShort = 64;
    if (name.size() <= kShort) {
        char16_t lowered[kShort];
        const QChar *text = name.constData();
        bool ascii = true;
        for (qsizetype i = 0; i < name.size() && ascii; ++i) {
            const char16_t c = text[i].unicode();
            ascii = c < 0x80;
            lowered[i] = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
        }
        if (ascii) {
            return m_index.value(QString::fromRawData(reinterpret_cast<const QChar *>(lowered), name.size()),
                                 -1);
        }
    }
    return m_index.value(name.toLower(), -1);
}

int RecordsetData::status(int bookmark) const
{
    if (bookmark < 1 || bookmark > lastBookmark() || (m_status[bookmark - 1] & Gone)) {
        return 0;
    }
    return m_status[bookmark - 1] & (NewBit | ModifiedBit | DeletedBit);
}

void RecordsetData::setStatus(int bookmark, quint8 status)
{
    quint8 &s = m_status[bookmark - 1];
    const auto pending = [](quint8 v) { return !(v & Gone) && (v & (NewBit | ModifiedBit | DeletedBit)); };
    m_pending += int(pending(status)) - int(pending(s));
    s = status;
}

RecordsetData::Change &RecordsetData::changeOf(int bookmark)
{
    auto it = m_changes.find(bookmark);
    if (it == m_changes.end()) {
        Change change;
        change.changed.resize(fieldCount());
        if (!(m_status[bookmark - 1] & NewBit)) {
            const QVariant *r = row(bookmark);
            change.original = QVariantList(r, r + fieldCount());
        }
        it = m_changes.emplace(bookmark, std::move(change)).first;
    }
    return it->second;
}

RecordsetData::NumberRange RecordsetData::rangeOf(const QString &declared)
{
    // Both databases' spellings of the schema's types: SQLite keeps the declaration as written,
    // PostgreSQL's catalogue names its own types (a bit column is a smallint there).
    const QString t = declared.trimmed().toUpper();
    NumberRange range;
    static const QRegularExpression decimal(
        QStringLiteral("^(?:NUMERIC|DECIMAL)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    if (const QRegularExpressionMatch m = decimal.match(t); m.hasMatch()) {
        range.precision = m.captured(1).toInt();
        range.scale = m.captured(2).toInt();
    } else if (t == QLatin1String("SMALLINT") || t == QLatin1String("INT2") || t == QLatin1String("BIT")) {
        range.low = std::numeric_limits<qint16>::min();
        range.high = std::numeric_limits<qint16>::max();
    } else if (t == QLatin1String("INTEGER") || t == QLatin1String("INT") || t == QLatin1String("INT4")) {
        range.low = std::numeric_limits<qint32>::min();
        range.high = std::numeric_limits<qint32>::max();
    }
    return range;
}

QVariant RecordsetData::fitValue(int field, const QVariant &value) const
{
    const QMetaType type = fieldType(field);
    if (!value.isValid() || value.isNull()) {
        return type.isValid() ? QVariant(type) : QVariant();
    }
    // One database stored what the other refused (or another number, or a Null): both refuse
    // it here, when it is set, saying why.
    const auto misfit = [&](ValueMisfit::Reason reason, const QString &why) {
        return ValueMisfit(reason, fieldName(field), value.toString(),
                           QStringLiteral("The value \"%1\" does not fit the field %2: %3.")
                               .arg(value.toString().left(60), fieldName(field), why));
    };
    switch (type.id()) {
    case QMetaType::LongLong:
    case QMetaType::Double: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) {
            return QVariant(type);
        }
        const bool isText = value.typeId() == QMetaType::QString;
        if (!isText && !ValueTypes::isNumber(value.typeId()) && value.typeId() != QMetaType::Bool) {
            throw misfit(ValueMisfit::Reason::NotANumber, QStringLiteral("not a number"));
        }
        bool ok = false;
        const double d = isText ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok) {
            // A text of more digits than a double holds reads as an infinity that is not ok.
            throw isText && std::isinf(d)
                ? misfit(ValueMisfit::Reason::TooLarge, QStringLiteral("too large"))
                : misfit(ValueMisfit::Reason::NotANumber, QStringLiteral("not a number"));
        }
        if (!std::isfinite(d)) {
            throw misfit(ValueMisfit::Reason::NotFinite, QStringLiteral("not a finite number"));
        }
        const NumberRange range = size_t(field) < m_ranges.size() ? m_ranges[size_t(field)] : NumberRange{};
        if (type.id() == QMetaType::Double) {
            // As the database rounds it to the column's scale.
            if (range.precision > 0
                && std::round(std::fabs(d) * std::pow(10.0, range.scale))
                       >= std::pow(10.0, range.precision)) {
                ValueMisfit refusal = misfit(ValueMisfit::Reason::TooManyDigits,
                                             QStringLiteral("more digits than NUMERIC(%1,%2) holds")
                                                 .arg(range.precision)
                                                 .arg(range.scale));
                refusal.digits = range.precision - range.scale;
                throw refusal;
            }
            return QVariant(d);
        }
        qlonglong n = 0;
        bool exact = false;
        if (isText) {
            n = value.toString().trimmed().toLongLong(&exact);
        } else if (value.typeId() == QMetaType::ULongLong) {
            exact = value.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
            n = exact ? qlonglong(value.toULongLong()) : 0;
        } else if (ValueTypes::isInteger(value.typeId()) || value.typeId() == QMetaType::Bool) {
            n = value.toLongLong();
            exact = true;
        }
        // double(high) + 1 is exact for every range (2^15, 2^31, 2^63), so a fraction below it fits.
        const bool inRange = exact ? n >= range.low && n <= range.high
                                   : d >= double(range.low) && d < double(range.high) + 1.0;
        if (!inRange) {
            ValueMisfit refusal = misfit(ValueMisfit::Reason::OutOfRange,
                                         QStringLiteral("outside %1 to %2").arg(range.low).arg(range.high));
            refusal.low = range.low;
            refusal.high = range.high;
            throw refusal;
        }
        // An integer field keeps a fraction it is given rather than losing it silently.
        if (std::floor(d) != d) {
            return QVariant(d);
        }
        return exact ? QVariant(n) : QVariant(qlonglong(d));
    }
    case QMetaType::QDateTime:
        switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value;
        case QMetaType::QDate:
            return QVariant(value.toDate().startOfDay());
        case QMetaType::QString: {
            if (value.toString().trimmed().isEmpty()) {
                return QVariant(type);
            }
            const QDateTime dt = SqlDialect::parseDateText(value.toString());
            if (!dt.isValid()) {
                throw misfit(ValueMisfit::Reason::NotADate, QStringLiteral("not a date"));
            }
            return QVariant(dt);
        }
        default:
            throw misfit(ValueMisfit::Reason::NotADate, QStringLiteral("not a date"));
        }
    case QMetaType::QString: {
        // Kept as the database will hold it.
        QVariant text = BoundText::withoutControls(value);
        if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray
            && (ValueTypes::isNumber(value.typeId()) || value.typeId() == QMetaType::Bool)) {
            text = QVariant(value.toString());
        }
        // Longer than its column, a text was kept whole by one database and refused at the save
        // by the other: both refuse it here, when it is set.
        const int width = m_sizes.value(field);
        if (width > 0 && text.typeId() == QMetaType::QString) {
            const QString whole = text.toString();
            if (whole.size() > width) {
                ValueMisfit refusal(
                    ValueMisfit::Reason::TooLong, fieldName(field), whole,
                    QStringLiteral("The text \"%1\" (%2 characters) does not fit the field %3, which "
                                   "holds at most %4 characters.")
                        .arg(whole.size() > 60 ? whole.left(60) + QStringLiteral("...") : whole)
                        .arg(whole.size())
                        .arg(fieldName(field))
                        .arg(width));
                refusal.length = int(whole.size());
                refusal.width = width;
                throw refusal;
            }
        }
        return text;
    }
    default:
        return value;
    }
}

bool RecordsetData::isUpdatable(int field)
{
    if (m_workingList) {
        return true;
    }
    resolveTable();
    return !m_tableResolved || !m_baseColumn[size_t(field)].isEmpty();
}

void RecordsetData::setValue(int bookmark, int field, const QVariant &value)
{
    // Kept in the row but never written, the change would pass for saved.
    if (!isUpdatable(field)) {
        throw Error(ErrorNumber::InvalidArgument, kSource,
                    QStringLiteral("The field %1 cannot be changed: it is not a column of table %2, the "
                                   "table the changes are saved to.")
                        .arg(fieldName(field), m_baseTable));
    }
    QVariant fitted = fitValue(field, value);
    const quint8 s = m_status[bookmark - 1];
    Change &change = changeOf(bookmark);
    change.changed.setBit(field);
    rowData(bookmark)[field] = std::move(fitted);
    if (!(s & NewBit)) {
        setStatus(bookmark, s | ModifiedBit);
    }
}

void RecordsetData::appendChunk(int bookmark, int field, const QByteArray &chunk)
{
    const QMetaType type = fieldType(field);
    if (type.isValid() && type.id() != QMetaType::QByteArray) {
        throw Error(ErrorNumber::InvalidArgument, kSource,
                    QStringLiteral("The field %1 is not a binary field; chunks cannot be appended to it.")
                        .arg(fieldName(field)));
    }
    const QVariant &current = value(bookmark, field);
    setValue(bookmark, field, QVariant(current.isNull() ? chunk : current.toByteArray() + chunk));
}

QVariant RecordsetData::originalValue(int bookmark, int field) const
{
    if (m_status[bookmark - 1] & NewBit) {
        return fieldType(field).isValid() ? QVariant(fieldType(field)) : QVariant();
    }
    const auto it = m_changes.find(bookmark);
    if (it != m_changes.end() && !it->second.original.isEmpty()) {
        return it->second.original.at(field);
    }
    return value(bookmark, field);
}

QVariantList RecordsetData::originalRow(int bookmark) const
{
    const auto it = m_changes.find(bookmark);
    if (it != m_changes.end() && !it->second.original.isEmpty()) {
        return it->second.original;
    }
    const QVariant *r = row(bookmark);
    return QVariantList(r, r + fieldCount());
}

int RecordsetData::addRow()
{
    if (m_status.size() % kBlockRows == 0) {
        m_blocks.emplace_back().reserve(kBlockRows * size_t(fieldCount()));
    }
    for (int i = 0; i < fieldCount(); ++i) {
        m_blocks.back().push_back(fieldType(i).isValid() ? QVariant(fieldType(i)) : QVariant());
    }
    m_status.push_back(0);
    const int bookmark = lastBookmark();
    setStatus(bookmark, NewBit);
    changeOf(bookmark);
    return bookmark;
}

void RecordsetData::clearRow(int bookmark)
{
    std::fill_n(rowData(bookmark), fieldCount(), QVariant());
}

void RecordsetData::deleteRow(int bookmark)
{
    const quint8 s = m_status[bookmark - 1];
    if (s & NewBit) {
        // Never written: it simply goes.
        setStatus(bookmark, Gone);
        m_changes.erase(bookmark);
        clearRow(bookmark);
        return;
    }
    setStatus(bookmark, s | DeletedBit);
}

void RecordsetData::cancelChanges()
{
    for (int bookmark = 1; bookmark <= lastBookmark(); ++bookmark) {
        const quint8 s = m_status[bookmark - 1];
        if ((s & Gone) || !(s & (NewBit | ModifiedBit | DeletedBit))) {
            continue;
        }
        if (s & NewBit) {
            setStatus(bookmark, Gone);
            clearRow(bookmark);
            continue;
        }
        if (s & ModifiedBit) {
            const QVariantList original = m_changes.at(bookmark).original;
            std::copy(original.begin(), original.end(), rowData(bookmark));
        }
        setStatus(bookmark, 0);
    }
    m_changes.clear();
}

void RecordsetData::detach(Recordset *member)
{
    m_members.erase(std::remove(m_members.begin(), m_members.end(), member), m_members.end());
}

QString RecordsetData::baseTable()
{
    resolveTable();
    return m_baseTable;
}

void RecordsetData::setBaseTable(const QString &table, const QStringList &keyColumns)
{
    m_baseTable = table.trimmed();
    m_keyColumns = keyColumns;
    m_keyGiven = !keyColumns.isEmpty();
    m_tableResolved = false;
    m_resolveTried = false;
}

QStringList RecordsetData::keyColumns()
{
    resolveTable();
    return m_keyColumns;
}

void RecordsetData::resolveTable()
{
    if (m_tableResolved || m_resolveTried) {
        return;
    }
    m_resolveTried = true;
    if (m_baseTable.isEmpty()) {
        m_baseTable = tableAfterFrom(m_sql);
    }
    const SqlDialect &dialect = m_connection->dialect();
    const QSqlDatabase db = m_connection->database();
    const QList<std::pair<QString, QString>> declared = m_baseTable.isEmpty()
                                                            ? QList<std::pair<QString, QString>>()
                                                            : dialect.columnDeclarations(db, m_baseTable);
    QStringList columns;
    for (const auto &column : declared) {
        columns.append(column.first);
    }
    const auto actualName = [&columns](const QString &name) {
        for (const QString &c : columns) {
            if (c.compare(name, Qt::CaseInsensitive) == 0) {
                return c;
            }
        }
        return QString();
    };
    if (m_keyGiven) {
        for (QString &key : m_keyColumns) {
            const QString actual = actualName(key);
            key = actual.isEmpty() ? key : actual;
        }
    } else {
        m_keyColumns = columns.isEmpty() ? QStringList() : dialect.primaryKey(db, m_baseTable);
    }
    // A field belongs to the base table when its column is there and, where the driver names
    // the field's table, that table is the base table (a joined table may share column names).
    const QString base = dialect.tableIdentity(db, m_baseTable);
    m_baseColumn.assign(size_t(fieldCount()), QString());
    m_ranges.assign(size_t(fieldCount()), NumberRange{});
    for (int i = 0; i < fieldCount(); ++i) {
        const QString table = m_tableNames.value(i);
        if (!table.isEmpty() && table != base) {
            continue;
        }
        const QString column = actualName(m_names.at(i));
        // A second field of the same name is a joined table's column (the driver may not say).
        if (std::find(m_baseColumn.begin(), m_baseColumn.end(), column) == m_baseColumn.end()) {
            m_baseColumn[size_t(i)] = column;
            const qsizetype at = columns.indexOf(column);
            if (!column.isEmpty() && at >= 0) {
                m_ranges[size_t(i)] = rangeOf(declared.at(at).second);
            }
        }
    }
    m_keyFields.clear();
    for (const QString &key : std::as_const(m_keyColumns)) {
        int field = -1;
        for (int i = 0; i < fieldCount() && field < 0; ++i) {
            if (m_baseColumn[size_t(i)].compare(key, Qt::CaseInsensitive) == 0) {
                field = i;
            }
        }
        m_keyFields.push_back(field);
    }
    m_tableResolved = !columns.isEmpty();
}

// One writeBatch: which rows it writes and how, the statements it runs, what it reads back.
struct RecordsetData::BatchWrite
{
    explicit BatchWrite(RecordsetData &rows)
        : d(rows)
        , conn(*rows.m_connection)
        , dialect(conn.dialect())
        , db(conn.database())
        , operation(QStringLiteral("Saving the changes to table %1").arg(rows.m_baseTable))
    {}

    RecordsetData &d;
    Connection &conn;
    const SqlDialect &dialect;
    QSqlDatabase db;
    const QString operation;

    std::vector<int> deletes;
    std::vector<int> updates;
    std::vector<int> inserts;
    bool keyUsable = false;
    // Added rows that go many to a statement with the keys taken for them, and those keys.
    std::vector<int> keyed;
    QList<qint64> takenKeys;
    // The fields an added row is read back by, and their columns.
    std::vector<int> returned;
    QStringList returnedColumns;
    std::vector<std::pair<int, QVariantList>> readBack;

    // One prepared statement per statement text: a batch repeats a few shapes many times. They
    // outlive the caller's transaction guard, so a failed batch is rolled back before they are
    // freed.
    std::unordered_map<QString, QSqlQuery> prepared;
    QHash<std::pair<qint64, int>, QVariant> boundDates; // by Julian day and time of day (-1: a date)
    // Rows added one a statement mostly share their set of columns: its text is made once a
    // batch, as making it (and quoting its names) a row cost more than running it.
    std::map<std::pair<std::vector<bool>, bool>, QString> insertSql;

    QString quoted(const QString &column) const
    {
        return db.driver()->escapeIdentifier(column, QSqlDriver::FieldName);
    }

    // Which rows are deleted, changed and added.
    void sortRows()
    {
        for (int bookmark = 1; bookmark <= d.lastBookmark(); ++bookmark) {
            const quint8 s = d.m_status[bookmark - 1];
            if (s & Gone) {
                continue;
            }
            if (s & DeletedBit) {
                deletes.push_back(bookmark);
            } else if (s & NewBit) {
                inserts.push_back(bookmark);
            } else if (s & ModifiedBit) {
                updates.push_back(bookmark);
            }
        }
    }

    // Refuses a batch the table cannot take as it is.
    void refuseUnwritable()
    {
        // A change the table has no column for would be dropped while the batch reports success.
        for (const std::vector<int> *rows : {&updates, &inserts}) {
            for (int bookmark : *rows) {
                const Change &change = d.m_changes.at(bookmark);
                for (int i = 0; i < d.fieldCount(); ++i) {
                    if (change.changed.testBit(i) && d.m_baseColumn[size_t(i)].isEmpty()) {
                        throw Error(
                            ErrorNumber::DatabaseFailure, kSource,
                            QStringLiteral("The changes cannot be saved: the field %1 is not a column "
                                           "of table %2.")
                                .arg(d.fieldName(i), d.m_baseTable));
                    }
                }
            }
        }
        keyUsable = !d.m_keyFields.empty()
                    && std::all_of(d.m_keyFields.begin(), d.m_keyFields.end(), [](int f) { return f >= 0; });
        if (!keyUsable && (!deletes.empty() || !updates.empty())) {
            throw Error(
                ErrorNumber::DatabaseFailure, kSource,
                QStringLiteral("The changes cannot be saved: the rows of table %1 cannot be told apart, "
                               "since the recordset does not hold the table's key.")
                    .arg(d.m_baseTable));
        }
    }

    // Added rows that leave their key to the table: where the database hands out keys ahead, they
    // go many to a statement with the keys taken for them, since a round trip a row made saving
    // a schedule of thousands of declarations take most of a second.
    void chooseKeyedInserts()
    {
        const auto writerTakes = [this](int bookmark) {
            for (int f = 0; f < d.fieldCount(); ++f) {
                if (!d.m_baseColumn[size_t(f)].isEmpty() && !rowWriterTakes(d.value(bookmark, f))) {
                    return false;
                }
            }
            return true;
        };
        if (keyUsable && d.m_keyFields.size() == 1) {
            const int keyField = d.m_keyFields.front();
            for (int bookmark : inserts) {
                if (d.value(bookmark, keyField).isNull()
                    && !d.m_changes.at(bookmark).changed.testBit(keyField) && writerTakes(bookmark)) {
                    keyed.push_back(bookmark);
                }
            }
        }
        takenKeys = keyed.empty() ? QList<qint64>()
                                  : dialect.takeIdentityKeys(db, d.m_baseTable, d.m_keyColumns.at(0),
                                                             int(keyed.size()));
        // Where the database hands out no keys ahead, it numbers each row as it is inserted and
        // the insert reports the number: of a whole-number key, that number is the key.
        const auto wholeNumber = [](QMetaType type) {
            return type.id() == QMetaType::Int || type.id() == QMetaType::LongLong
                   || type.id() == QMetaType::UInt || type.id() == QMetaType::ULongLong;
        };
        if (takenKeys.isEmpty() && (keyed.empty() || !wholeNumber(d.fieldType(d.m_keyFields.front())))) {
            keyed.clear();
        }
        // In the order the rows were added, as one statement a row numbers them.
        std::sort(takenKeys.begin(), takenKeys.end());
    }

    QSqlQuery &run(const QString &sql, const QVariantList &params)
    {
        auto it = prepared.find(sql);
        if (it == prepared.end()) {
            it = prepared.try_emplace(sql, db).first;
            // What a statement returns is read once, forward: a scrollable result sets up a
            // cache of rows at every run, which cost as much as the insert itself on SQLite.
            it->second.setForwardOnly(true);
            conn.setLastSql(sql);
            if (!it->second.prepare(dialect.nativeSql(sql))) {
                conn.recordError(it->second.lastError(), QString());
                throw conn.lastError(operation);
            }
        }
        QSqlQuery &q = it->second;
        for (int i = 0; i < params.size(); ++i) {
            q.bindValue(i, bound(params.at(i)));
        }
        conn.setLastSql(sql);
        if (!q.exec()) {
            conn.recordError(q.lastError(), QString());
            throw conn.lastError(operation);
        }
        return q;
    }

    // A batch's dates repeat: each is put in the database's form once. A time stamp of the local
    // zone goes by its date and time; any other zone is rare and goes as it is.
    QVariant bound(const QVariant &param)
    {
        std::optional<std::pair<qint64, int>> day;
        if (!param.isNull() && param.typeId() == QMetaType::QDate) {
            day.emplace(param.toDate().toJulianDay(), -1);
        } else if (!param.isNull() && param.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = param.toDateTime();
            if (dt.isValid() && dt.timeSpec() == Qt::LocalTime) {
                day.emplace(dt.date().toJulianDay(), dt.time().msecsSinceStartOfDay());
            }
        }
        if (!day) {
            return dialect.bindValue(param);
        }
        auto known = boundDates.find(*day);
        if (known == boundDates.end()) {
            known = boundDates.insert(*day, dialect.bindValue(param));
        }
        return *known;
    }

    QString keyText(const QVariantList &values) const
    {
        QStringList parts;
        for (size_t k = 0; k < d.m_keyFields.size(); ++k) {
            parts.append(d.m_keyColumns.at(int(k)) + QLatin1Char('=')
                         + values.at(d.m_keyFields[k]).toString());
        }
        return parts.join(QStringLiteral(", "));
    }

    Error conflict(const QVariantList &original) const
    {
        return Error(
            ErrorNumber::UpdateConflict, kSource,
            QStringLiteral("The row of table %1 with %2 was changed or deleted by another user since it "
                           "was read. Nothing was saved; read the rows again to see the changes.")
                .arg(d.m_baseTable, keyText(original)));
    }

    void addKeyCondition(QString &where, QVariantList &params, const QVariantList &original) const
    {
        for (size_t k = 0; k < d.m_keyFields.size(); ++k) {
            where += (where.isEmpty() ? QString() : QStringLiteral(" AND "))
                     + quoted(d.m_keyColumns.at(int(k))) + QStringLiteral(" = ?");
            params.append(original.at(d.m_keyFields[k]));
        }
    }

    // A deleted row goes only as it was read: every column of it must still hold what was read.
    void deleteRows()
    {
        for (int bookmark : deletes) {
            const QVariantList original = d.originalRow(bookmark);
            QString where;
            QVariantList params;
            addKeyCondition(where, params, original);
            for (int i = 0; i < d.fieldCount(); ++i) {
                const QString &column = d.m_baseColumn[size_t(i)];
                if (column.isEmpty()
                    || std::find(d.m_keyFields.begin(), d.m_keyFields.end(), i) != d.m_keyFields.end()
                    || d.fieldType(i).id() == QMetaType::QByteArray) {
                    continue;
                }
                where += QStringLiteral(" AND ") + dialect.nullSafeEqual(quoted(column));
                params.append(original.at(i));
            }
            QSqlQuery &q = run(
                QStringLiteral("DELETE FROM ") + d.m_baseTable + QStringLiteral(" WHERE ") + where, params);
            if (q.numRowsAffected() == 0) {
                throw conflict(original);
            }
        }
    }

    // A changed row writes only the fields it changed, each where it still holds what was read.
    void updateRows()
    {
        for (int bookmark : updates) {
            const Change &change = d.m_changes.at(bookmark);
            QString set;
            QString where;
            QVariantList setParams;
            QVariantList whereParams;
            addKeyCondition(where, whereParams, change.original);
            for (int i = 0; i < d.fieldCount(); ++i) {
                const QString &column = d.m_baseColumn[size_t(i)];
                if (column.isEmpty() || !change.changed.testBit(i)) {
                    continue;
                }
                set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + quoted(column)
                       + QStringLiteral(" = ?");
                setParams.append(d.value(bookmark, i));
                where += QStringLiteral(" AND ") + dialect.nullSafeEqual(quoted(column));
                whereParams.append(change.original.at(i));
            }
            if (set.isEmpty()) {
                continue;
            }
            QSqlQuery &q = run(QStringLiteral("UPDATE ") + d.m_baseTable + QStringLiteral(" SET ") + set
                                   + QStringLiteral(" WHERE ") + where,
                               setParams + whereParams);
            if (q.numRowsAffected() == 0) {
                throw conflict(change.original);
            }
        }
    }

    // An added row is read back whole: its key and the columns the database filled (defaults)
    // are what a later update or delete of it must find.
    void chooseReturnedFields()
    {
        for (int i = 0; i < d.fieldCount(); ++i) {
            if (!d.m_baseColumn[size_t(i)].isEmpty()) {
                returned.push_back(i);
                returnedColumns.append(quoted(d.m_baseColumn[size_t(i)]));
            }
        }
    }

    QSqlQuery &insertRow(int bookmark, const QString &returning)
    {
        const Change &change = d.m_changes.at(bookmark);
        std::vector<bool> shape(size_t(d.fieldCount()), false);
        QVariantList params;
        for (int i = 0; i < d.fieldCount(); ++i) {
            const QString &column = d.m_baseColumn[size_t(i)];
            if (column.isEmpty() || (d.value(bookmark, i).isNull() && !change.changed.testBit(i))) {
                continue;
            }
            shape[size_t(i)] = true;
            params.append(d.value(bookmark, i));
        }
        QString &sql = insertSql[{shape, returning.isEmpty()}];
        if (sql.isEmpty()) {
            QStringList columns;
            for (int i = 0; i < d.fieldCount(); ++i) {
                if (shape[size_t(i)]) {
                    columns.append(quoted(d.m_baseColumn[size_t(i)]));
                }
            }
            sql = QStringLiteral("INSERT INTO ") + d.m_baseTable;
            if (columns.isEmpty()) {
                sql += QStringLiteral(" DEFAULT VALUES");
            } else {
                sql += QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                       + QStringLiteral(") VALUES (")
                       + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                       + QLatin1Char(')');
            }
            sql += returning;
        }
        return run(sql, params);
    }

    // The keys the keyed rows are written with, by row; where the database hands out no keys
    // ahead, the first row reports the key it was given. With no row above that key, the table
    // would number the others one by one after it: they take those keys and go many to a
    // statement like rows with keys taken ahead: a statement a row was most of what saving a
    // year's headers cost.
    std::vector<std::pair<int, qint64>> keysOfKeyedRows(QHash<qint64, int> &byKey)
    {
        std::vector<std::pair<int, qint64>> written; // rows for the writer, with their keys
        if (!takenKeys.isEmpty()) {
            for (size_t i = 0; i < keyed.size(); ++i) {
                written.emplace_back(keyed[i], takenKeys.at(int(i)));
            }
            return written;
        }
        const auto insertAlone = [&](int bookmark) {
            QSqlQuery &q = insertRow(bookmark, QString());
            const QVariant key = q.lastInsertId();
            q.finish();
            if (!key.isValid() || byKey.contains(key.toLongLong())) {
                throw Error(ErrorNumber::DatabaseFailure, kSource,
                            QStringLiteral("%1: the added row was not returned.").arg(operation));
            }
            byKey.insert(key.toLongLong(), bookmark);
            takenKeys.append(key.toLongLong());
            return key.toLongLong();
        };
        const qint64 first = insertAlone(keyed.front());
        const qint64 more = qint64(keyed.size()) - 1;
        bool free = false;
        if (more > 0 && first <= std::numeric_limits<qint64>::max() - more) {
            QSqlQuery &above
                = run(QStringLiteral("SELECT COUNT(*) FROM ") + d.m_baseTable + QStringLiteral(" WHERE ")
                          + quoted(d.m_keyColumns.at(0)) + QStringLiteral(" > ?"),
                      {first});
            free = above.next() && above.value(0).toLongLong() == 0;
            above.finish();
        }
        for (size_t i = 1; i < keyed.size(); ++i) {
            if (free) {
                written.emplace_back(keyed[i], first + qint64(i));
                takenKeys.append(first + qint64(i));
            } else {
                insertAlone(keyed[i]);
            }
        }
        std::sort(takenKeys.begin(), takenKeys.end());
        return written;
    }

    // Rows of one set of columns go through one writer (COPY on PostgreSQL, rows many to a
    // statement on SQLite), with their keys; a multi-row INSERT bound each of its thousands of
    // values as text for the server to parse and plan again.
    void writeKeyedRows(const std::vector<std::pair<int, qint64>> &written, QHash<qint64, int> &byKey)
    {
        const int keyField = d.m_keyFields.front();
        std::map<QStringList, std::vector<std::pair<int, qint64>>> shapes;
        for (const auto &[bookmark, key] : written) {
            const Change &change = d.m_changes.at(bookmark);
            QStringList columns;
            for (int f = 0; f < d.fieldCount(); ++f) {
                const QString &column = d.m_baseColumn[size_t(f)];
                if (f == keyField || column.isEmpty()
                    || (d.value(bookmark, f).isNull() && !change.changed.testBit(f))) {
                    continue;
                }
                columns.append(column);
            }
            shapes[columns].emplace_back(bookmark, key);
            byKey.insert(key, bookmark);
        }
        for (const auto &[columns, rows] : shapes) {
            std::vector<int> fields;
            for (const QString &column : columns) {
                fields.push_back(int(std::find(d.m_baseColumn.begin(), d.m_baseColumn.end(), column)
                                     - d.m_baseColumn.begin()));
            }
            RowWriter writer(conn, d.m_baseTable, QStringList(columns) << d.m_keyColumns.at(0));
            for (const auto &[bookmark, key] : rows) {
                for (size_t c = 0; c < fields.size(); ++c) {
                    writer.setValue(int(c), d.value(bookmark, fields[c]));
                }
                writer.setInt(int(fields.size()), key);
                if (!writer.addRow()) {
                    throw conn.lastError(operation);
                }
            }
            if (!writer.finish()) {
                throw conn.lastError(operation);
            }
        }
    }

    // Read back as the table holds them (what the database filled, and each value as stored),
    // by the runs of consecutive keys they were given: mostly one run, one statement.
    void readKeyedRowsBack(const QHash<qint64, int> &byKey)
    {
        const auto keyAt = std::find(returned.begin(), returned.end(), d.m_keyFields.front());
        std::vector<std::pair<qint64, qint64>> runs;
        for (const qint64 key : std::as_const(takenKeys)) {
            if (!runs.empty() && runs.back().second + 1 == key) {
                runs.back().second = key;
            } else {
                runs.emplace_back(key, key);
            }
        }
        constexpr size_t kRunsPerRead = 200;
        const QString range = quoted(d.m_keyColumns.at(0)) + QStringLiteral(" BETWEEN ? AND ?");
        const QString select = QStringLiteral("SELECT ") + returnedColumns.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM ") + d.m_baseTable + QStringLiteral(" WHERE ");
        qsizetype back = 0;
        for (size_t first = 0; first < runs.size(); first += kRunsPerRead) {
            const size_t count = std::min(kRunsPerRead, runs.size() - first);
            QVariantList params;
            for (size_t r = first; r < first + count; ++r) {
                params << runs[r].first << runs[r].second;
            }
            QSqlQuery &q = run(select + QStringList(int(count), range).join(QStringLiteral(" OR ")), params);
            while (q.next()) {
                QVariantList values;
                for (size_t k = 0; k < returned.size(); ++k) {
                    values.append(dialect.readValue(q.value(int(k)), d.fieldType(returned[k])));
                }
                const int bookmark = keyAt == returned.end()
                                         ? 0
                                         : byKey.value(values.at(int(keyAt - returned.begin())).toLongLong());
                if (bookmark == 0) {
                    break;
                }
                readBack.emplace_back(bookmark, values);
                ++back;
            }
            q.finish();
        }
        if (back != takenKeys.size()) {
            throw Error(ErrorNumber::DatabaseFailure, kSource,
                        QStringLiteral("%1: the added rows were not returned.").arg(operation));
        }
    }

    void insertKeyedRows()
    {
        if (keyed.empty()) {
            return;
        }
        QHash<qint64, int> byKey;
        const std::vector<std::pair<int, qint64>> written = keysOfKeyedRows(byKey);
        writeKeyedRows(written, byKey);
        readKeyedRowsBack(byKey);
    }

    // The other added rows go one a statement, read back by it where the database can.
    void insertOtherRows()
    {
        const bool readRow = !returned.empty() && dialect.supportsReturning();
        const QString returning
            = readRow ? dialect.returningClause(returnedColumns.join(QStringLiteral(", "))) : QString();
        for (int bookmark : inserts) {
            if (!keyed.empty() && std::binary_search(keyed.begin(), keyed.end(), bookmark)) {
                continue;
            }
            QSqlQuery &q = insertRow(bookmark, returning);
            if (readRow) {
                if (!q.next()) {
                    q.finish();
                    throw Error(ErrorNumber::DatabaseFailure, kSource,
                                QStringLiteral("%1: the added row was not returned.").arg(operation));
                }
                QVariantList values;
                for (size_t k = 0; k < returned.size(); ++k) {
                    values.append(dialect.readValue(q.value(int(k)), d.fieldType(returned[k])));
                }
                readBack.emplace_back(bookmark, values);
                q.finish();
            }
        }
    }

    // Written: the rows now stand as the database holds them.
    WriteResult settle()
    {
        WriteResult result;
        for (const auto &[bookmark, values] : readBack) {
            QVariant *row = d.rowData(bookmark);
            for (size_t k = 0; k < returned.size(); ++k) {
                QVariant &value = row[returned[k]];
                const QVariant &stored = values.at(int(k));
                if (value.isNull() != stored.isNull() || value != stored) {
                    value = stored;
                    result.readBack.emplace_back(bookmark, returned[k]);
                }
            }
        }
        for (int bookmark : deletes) {
            d.setStatus(bookmark, Gone);
            d.clearRow(bookmark);
        }
        for (int bookmark = 1; bookmark <= d.lastBookmark(); ++bookmark) {
            if (!(d.m_status[bookmark - 1] & Gone)) {
                d.setStatus(bookmark, 0);
            }
        }
        d.m_changes.clear();
        return result;
    }
};

RecordsetData::WriteResult RecordsetData::writeBatch()
{
    if (m_pending == 0) {
        return {};
    }
    if (m_workingList) {
        throw Error(ErrorNumber::InvalidArgument, kSource,
                    QStringLiteral("A working list is not written back to the database."));
    }
    m_resolveTried = m_tableResolved; // a table made since the rows were read counts
    resolveTable();
    if (!m_tableResolved) {
        throw Error(
            ErrorNumber::DatabaseFailure, kSource,
            m_baseTable.isEmpty()
                ? QStringLiteral("The changes cannot be saved: the statement names no table to save them to.")
                : QStringLiteral("The changes cannot be saved: there is no table %1.").arg(m_baseTable));
    }
    BatchWrite batch(*this);
    batch.sortRows();
    batch.refuseUnwritable();
    batch.chooseKeyedInserts();
    Transaction transaction(batch.conn);
    if (!transaction.isActive()) {
        throw batch.conn.lastError(batch.operation);
    }
    batch.deleteRows();
    batch.updateRows();
    batch.chooseReturnedFields();
    batch.insertKeyedRows();
    batch.insertOtherRows();
    batch.prepared.clear();
    if (!transaction.commit()) {
        throw batch.conn.lastError(batch.operation);
    }
    return batch.settle();
}
