#include "RunResults.h"

#include "database/SchemaTables.h"
#include "platform/data/Connection.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// A dumped table and the columns dumped; every column but the generated key when none are named.
struct Dumped
{
    const char *table;
    QStringList columns{};
};

// The declarations by their customs key with their letter, and the dossier's run states: the
// columns of these rows that a run writes.
const Dumped kLetters{"DTOKHAIMD",
                      {QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                       QStringLiteral("MA_HQ"), QStringLiteral("_XorN"), QStringLiteral("THANH_LY")}};
const Dumped kDossier{"DLANTHANHLY",
                      {QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("LAN_TL"),
                       QStringLiteral("TRANG_THAI"), QStringLiteral("TRANG_THAI_V2"),
                       QStringLiteral("TL_VERSION")}};

const QList<Dumped> &dumpedTables(int engine)
{
    static const QList<Dumped> second{
        {"ENPLNHAP"},     {"ENPLNHAP_TL"},    {"ENPLXUAT"},    {"ENPLXUAT_TL"},    {"ETLNPLSD"},
        {"ETLNPLSD_TH"},  {"ETLNPLTX_CT"},    {"ETLNPLXH_CT"}, {"ETLNPLNT_CT"},    {"ETHUE_TL"},
        {"ECX_NPLNHAP"},  {"ECX_NPLNHAP_TL"}, {"ECX_NPLXUAT"}, {"ECX_NPLXUAT_TL"}, {"ECX_NPLTX_TL"},
        {"ECX_NPLSD_TL"}, kLetters,           kDossier,
    };
    static const QList<Dumped> first{
        {"DNPLNHAP"},    {"DNPLNHAP_TL"}, {"DNPLNHAP_TL_CT"}, {"DNPLXUAT"},    {"DNPLXUAT_TL"},
        {"DTLNPLSD"},    {"DTLNPLSD_TH"}, {"DTLNPLTX"},       {"DTLNPLTX_TH"}, {"DTLNPLXH"},
        {"DTLNPLXH_TH"}, {"DTLNPLNT"},    {"DTLNPLNT_TH"},    {"DTLNPLTH"},    {"DTLNPLTH_TH"},
        {"DTLNPLSD_PH"}, {"DTLNPLXH_PH"}, {"DTLNPLTX_PH"},    {"DTLNPLNT_PH"}, {"DDINHMUC_TT"},
        kLetters,        kDossier,
    };
    return engine == 1 ? first : second;
}

// The schema's definition of each table the dump reads.
const TableDefinition *definition(const QString &name)
{
    static const QHash<QString, TableDefinition> tables = [] {
        QHash<QString, TableDefinition> byName;
        for (const QList<TableDefinition> &area : {engineOneTables(), engineTwoTables(), catalogueTables(),
                                                   declarationTables(), settlementTables()}) {
            for (const TableDefinition &t : area) {
                byName.insert(t.name(), t);
            }
        }
        return byName;
    }();
    const auto it = tables.constFind(name);
    return it == tables.constEnd() ? nullptr : &*it;
}

QString escaped(const QString &text)
{
    if (text == QLatin1String("NULL")) {
        return QStringLiteral("\\NULL");
    }
    const auto special = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('|') || c == QLatin1Char('\n')
               || c == QLatin1Char('\r') || c == QLatin1Char('\t');
    };
    if (std::none_of(text.begin(), text.end(), special)) {
        return text;
    }
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '|':
            out += QLatin1String("\\|");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString mismatch(const QVariant &value)
{
    return QLatin1Char('?') + escaped(value.toString());
}

QString numberText(double v)
{
    if (!std::isfinite(v)) {
        return QString::number(v);
    }
    if (std::abs(v) < 1e-9) {
        return QStringLiteral("0");
    }
    // 12 significant digits, "-d.ddddddddddde+XX": the noise is off, a short decimal is whole.
    char buffer[64];
    std::to_chars_result done
        = std::to_chars(buffer, buffer + sizeof buffer - 1, v, std::chars_format::scientific, 11);
    *done.ptr = '\0'; // for atoi
    const bool negative = buffer[0] == '-';
    const char *first = buffer + (negative ? 1 : 0);
    char digits[12];
    digits[0] = first[0];
    std::copy(first + 2, first + 13, digits + 1);
    int power = std::atoi(std::strchr(first, 'e') + 1);
    // Half away from zero to 10 digits, on the decimal digits.
    if (digits[10] >= '5') {
        int at = 9;
        while (at >= 0 && digits[at] == '9') {
            digits[at--] = '0';
        }
        if (at < 0) {
            digits[0] = '1';
            ++power;
        } else {
            ++digits[at];
        }
    }
    // Written back as %.10g writes that decimal.
    char rounded[32];
    const int length = std::snprintf(rounded, sizeof rounded, "%s%c.%.9se%d", negative ? "-" : "", digits[0],
                                     digits + 1, power);
    double r = 0;
    std::from_chars(rounded, rounded + length, r);
    done = std::to_chars(buffer, buffer + sizeof buffer, r, std::chars_format::general, 10);
    return QString::fromLatin1(buffer, done.ptr - buffer);
}

QString wholeText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (d == std::trunc(d) && std::abs(d) < 9e15) {
            return QString::number(qlonglong(d));
        }
        return QLatin1Char('?') + numberText(d);
    }
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    return ok ? QString::number(n) : mismatch(value);
}

QString dayAndTime(const QDate &day, const QTime &time)
{
    if (time == QTime(0, 0)) {
        return day.toString(Qt::ISODate);
    }
    return day.toString(Qt::ISODate) + QLatin1Char(' ')
           + time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

QString dateText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        // The stored forms on SQLite, "yyyy-MM-dd" with " HH:mm:ss" or "THH:mm:ss", read without
        // a local date-time: each of those looks the time zone up again.
        const QString text = value.toString();
        const QDate day = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
        if (day.isValid() && text.size() == 10) {
            return day.toString(Qt::ISODate);
        }
        if (day.isValid() && text.size() > 11
            && (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T'))) {
            const QTime time = QTime::fromString(QStringView(text).mid(11), Qt::ISODateWithMs);
            if (time.isValid()) {
                return dayAndTime(day, time);
            }
        }
        const QDateTime dt = SqlDialect::parseDateText(text);
        return dt.isValid() ? dayAndTime(dt.date(), dt.time()) : mismatch(value);
    }
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().toString(Qt::ISODate);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return dayAndTime(dt.date(), dt.time());
    }
    return mismatch(value);
}

std::optional<RunResults::Table> readTable(Connection &connection, const Dumped &dumped,
                                           const QString &enterprise, int number, QString *error)
{
    const QString name = QLatin1String(dumped.table);
    const TableDefinition *def = definition(name);
    if (!def) {
        *error = QStringLiteral("The schema has no table %1.").arg(name);
        return std::nullopt;
    }
    RunResults::Table table;
    table.name = name;
    QList<SqlType> types;
    bool hasNumber = false;
    for (const TableDefinition::Column &c : def->columns()) {
        hasNumber = hasNumber || c.column.name.compare(QLatin1String("LAN_TL"), Qt::CaseInsensitive) == 0;
    }
    for (const TableDefinition::Column &c : def->columns()) {
        if (dumped.columns.isEmpty() ? c.column.identity : !dumped.columns.contains(c.column.name)) {
            continue;
        }
        table.columns.append(c.column.name);
        types.append(c.column.type);
    }
    if (!dumped.columns.isEmpty() && table.columns.size() != dumped.columns.size()) {
        *error = QStringLiteral("The schema's table %1 lacks a column of %2.")
                     .arg(name, dumped.columns.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    QString sql = QStringLiteral("SELECT ") + table.columns.join(QStringLiteral(", "))
                  + QStringLiteral(" FROM ") + name + QStringLiteral(" WHERE MA_DV = ?");
    QVariantList params{enterprise};
    if (hasNumber) {
        sql += QStringLiteral(" AND LAN_TL = ?");
        params.append(number);
    }
    std::optional<QSqlQuery> q = connection.select(sql, params);
    if (!q) {
        *error = QStringLiteral("%1 could not be read: %2")
                     .arg(name, connection.errors().isEmpty() ? QString()
                                                              : connection.errors().first().description);
        return std::nullopt;
    }
    // Rows sorted by STT where the table numbers them (Null first), then by their text.
    const int count = int(table.columns.size());
    const int stt = int(table.columns.indexOf(QLatin1String("STT")));
    QList<std::pair<qint64, QString>> rows;
    QStringList values(count);
    while (q->next()) {
        for (int i = 0; i < count; ++i) {
            values[i] = RunResults::valueText(q->value(i), types.at(i));
        }
        bool numbered = false;
        const qint64 order = stt < 0 ? 0 : values.at(stt).toLongLong(&numbered);
        rows.append({numbered ? order : std::numeric_limits<qint64>::min(), values.join(QLatin1Char('|'))});
    }
    std::sort(rows.begin(), rows.end());
    table.rows.reserve(rows.size());
    for (auto &[order, row] : rows) {
        table.rows.append(std::move(row));
    }
    return table;
}

void appendTable(QString &out, const RunResults::Table &table)
{
    out += table.header() + QLatin1Char('\n');
    for (const QString &row : table.rows) {
        out += row + QLatin1Char('\n');
    }
}

} // namespace

QString RunResults::Table::header() const
{
    return QStringLiteral("%1: %2 rows: %3").arg(name).arg(rows.size()).arg(columns.join(QLatin1Char('|')));
}

std::optional<RunResults> RunResults::read(Connection &connection, int engine, qint32 dossierKey,
                                           QString *error)
{
    std::optional<QSqlQuery> q = connection.select(
        QStringLiteral("SELECT MA_DV, LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossierKey});
    if (!q || !q->next()) {
        *error = QStringLiteral("There is no dossier %1.").arg(dossierKey);
        return std::nullopt;
    }
    const QString enterprise = q->value(0).toString();
    const int number = q->value(1).toInt();
    RunResults results;
    for (const Dumped &dumped : dumpedTables(engine)) {
        std::optional<Table> table = readTable(connection, dumped, enterprise, number, error);
        if (!table) {
            return std::nullopt;
        }
        results.m_tables.append(std::move(*table));
    }
    return results;
}

QStringList RunResults::tableNames(int engine)
{
    QStringList names;
    for (const Dumped &dumped : dumpedTables(engine)) {
        names.append(QLatin1String(dumped.table));
    }
    return names;
}

const RunResults::Table *RunResults::table(const QString &name) const
{
    for (const Table &t : m_tables) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

qsizetype RunResults::rowCount() const
{
    qsizetype rows = 0;
    for (const Table &t : m_tables) {
        rows += t.rows.size();
    }
    return rows;
}

QString RunResults::text() const
{
    QString out;
    for (const Table &t : m_tables) {
        appendTable(out, t);
    }
    return out;
}

bool RunResults::save(const QString &path, QString *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
        return false;
    }
    // A table at a time: the whole dump of a large run is large.
    for (const Table &t : m_tables) {
        QString text;
        appendTable(text, t);
        if (file.write(text.toUtf8()) < 0) {
            *error = QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
            return false;
        }
    }
    if (!file.flush()) {
        *error = QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString RunResults::firstDifference(const RunResults &a, const RunResults &b)
{
    for (qsizetype t = 0; t < qMax(a.m_tables.size(), b.m_tables.size()); ++t) {
        const Table *x = t < a.m_tables.size() ? &a.m_tables.at(t) : nullptr;
        const Table *y = t < b.m_tables.size() ? &b.m_tables.at(t) : nullptr;
        if (!x || !y || x->name != y->name || x->columns != y->columns) {
            return QStringLiteral("The tables differ:\n< %1\n> %2")
                .arg(x ? x->header() : QStringLiteral("(none)"), y ? y->header() : QStringLiteral("(none)"));
        }
        for (qsizetype r = 0; r < qMax(x->rows.size(), y->rows.size()); ++r) {
            const QString left = r < x->rows.size() ? x->rows.at(r) : QStringLiteral("(no row)");
            const QString right = r < y->rows.size() ? y->rows.at(r) : QStringLiteral("(no row)");
            if (left != right) {
                return QStringLiteral("%1 (%2 rows / %3 rows), row %4:\n< %5\n> %6")
                    .arg(x->name)
                    .arg(x->rows.size())
                    .arg(y->rows.size())
                    .arg(r + 1)
                    .arg(left, right);
            }
        }
    }
    return {};
}

QString RunResults::valueText(const QVariant &value, SqlType type)
{
    if (!value.isValid() || value.isNull()) {
        return QStringLiteral("NULL");
    }
    switch (type) {
    case SqlType::Int16:
    case SqlType::Int32:
    case SqlType::Int64:
    case SqlType::Bit:
        return wholeText(value);
    case SqlType::Double:
    case SqlType::Decimal: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? numberText(d) : mismatch(value);
    }
    case SqlType::Date:
    case SqlType::DateTime:
        return dateText(value);
    case SqlType::Binary:
        return QString::fromLatin1(value.toByteArray().toHex());
    case SqlType::Text:
        break;
    }
    return escaped(value.toString());
}
