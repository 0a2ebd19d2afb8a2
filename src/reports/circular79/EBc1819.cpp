// BC18 and BC19 side by side on one sheet: per import declaration its raw materials, each with
// the exports that drew on it and a total carrying the balance and the duty, then the
// declaration's total; the sheet closes with the grand total.
#include "EBc1819.h"

#include "EBcPlans.h"
#include "reports/frame/LayoutCells.h"

#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "settlement/dossier/DossierCommands.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ThanhLyE_BC {

using namespace ReportSheet;
using SettlementReport::Outcome;
using ThanhLyE_BC_DT::Shade;

namespace Combined1819 {

namespace {

constexpr int kFirstRow = 10;
// Lines planned between two returns of the memory their rows held.
constexpr qsizetype kGiveBackEvery = 20000;
// The columns written row by row, by number.
constexpr int kB = 2, kC = 3, kD = 4, kE = 5, kF = 6, kG = 7, kH = 8, kO = 15, kP = 16, kQ = 17, kR = 18,
              kS = 19, kT = 20, kU = 21, kV = 22;
const QString kShortOfNeed = QStringLiteral("ORIM_NPL_SD_AM");
const QString kGrandTotal = QStringLiteral("T\u00e6ng:");

QVariantList batchKey(const DossierKey &dossier)
{
    return {dossier.number, dossier.enterprise, dossier.office};
}

QString text(const QVariant &value)
{
    return ThanhLyE_BC_DT::Cells::plain(value);
}

QString nullsFirst(const char *column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(QLatin1String(column));
}

double rounded(double value)
{
    return Rounding::round(value, 0);
}

QString filled(const char *formula, int r, int g, int d)
{
    // A sheet's formulas run to a million: one pass over each, in bytes, made text once.
    std::string out;
    out.reserve(96);
    for (const char *c = formula; *c; ++c) {
        if (*c != '{') {
            out += *c;
            continue;
        }
        const char *end = c;
        while (*end && *end != '}') {
            ++end;
        }
        const std::string_view token(c + 1, end - c - 1);
        const int row = token == "r" ? r : token == "r-1" ? r - 1 : token == "g" ? g : d;
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, row);
        out.append(digits, written.ptr);
        c = *end ? end : end - 1;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

const QList<ColumnFormula> kDuty = {
    {"I", "=ROUND(F{r}*L{r}*M{r}*(N{r}/100),0)"},
    {"K", "=ROUND(G{r}*L{r}*M{r}*(N{r}/100),0)"},
    {"J", "=ROUND(I{r}-K{r},0)"},
    {"AA", "=ROUND(IF(W{r}<=0,0,W{r}*L{r}*M{r}*(N{r}/100)),0)"},
    {"Z", "=ROUND(K{r}-AA{r},0)"},
    {"AB", "=ROUND((IF(W{r}<=0,0,W{r})*L{r}*M{r} + AA{r})*10%,0)"},
    {"AC", "=ROUND(F{r}*L{r}*M{r},0)"},
    {"AD", "=ROUND(IF(W{r}>0,V{r}*L{r}*M{r},G{r}*L{r}*M{r}),0)"},
    {"AE", "=ROUND(IF(W{r}>0,W{r}*L{r}*M{r},0),0)"},
};

// The 23 columns a block merges; O to V carry the exports.
const QList<int> &mergedColumns()
{
    static const QList<int> columns = [] {
        QList<int> c;
        for (const char *letters : {"A", "B", "C", "D", "E", "F", "G",  "H",  "I",  "J",  "K", "L",
                                    "M", "N", "W", "X", "Y", "Z", "AA", "AB", "AC", "AD", "AE"}) {
            c << columnNumber(QLatin1String(letters));
        }
        return c;
    }();
    return columns;
}

} // namespace

const QList<ColumnFormula> &formulas(RowKind kind)
{
    static const QList<ColumnFormula> none;
    static const QList<ColumnFormula> exportRow = {{"V", "=S{r}*U{r}"}};
    static const QList<ColumnFormula> materialTotal
        = {{"V", "=SUM(V{g}:V{r-1})"}, {"F", "=F{g}"}, {"G", "=G{g}"}, {"H", "=H{g}"}, {"W", "=G{r}-V{r}"}};
    static const QList<ColumnFormula> declarationTotal
        = {{"I", "=SUM(I{d}:I{r-1})"},    {"J", "=SUM(J{d}:J{r-1})"},    {"K", "=SUM(K{d}:K{r-1})"},
           {"Z", "=SUM(Z{d}:Z{r-1})"},    {"AA", "=SUM(AA{d}:AA{r-1})"}, {"AB", "=SUM(AB{d}:AB{r-1})"},
           {"AD", "=SUM(AD{d}:AD{r-1})"}, {"AC", "=SUM(AC{d}:AC{r-1})"}, {"AE", "=SUM(AE{d}:AE{r-1})"}};
    switch (kind) {
    case RowKind::ExportRow:
        return exportRow;
    case RowKind::MaterialTotal:
        return materialTotal;
    case RowKind::DeclarationTotal:
        return declarationTotal;
    case RowKind::ImportLine:
    case RowKind::GrandTotal:
        break;
    }
    return none;
}

const QList<ColumnFormula> &dutyFormulas()
{
    return kDuty;
}

QString formulaAt(const char *formula, int r, int g, int d)
{
    return filled(formula, r, g, d);
}

RowColours colours(RowKind kind)
{
    switch (kind) {
    case RowKind::MaterialTotal:
        return {34, 5};
    case RowKind::DeclarationTotal:
        return {15, 3};
    case RowKind::GrandTotal:
        return {6, 3};
    case RowKind::ImportLine:
    case RowKind::ExportRow:
        break;
    }
    return {};
}

const std::array<const char *, kDutyColumns> &dutyColumns()
{
    static const std::array<const char *, kDutyColumns> columns{"I",  "J",  "K",  "Z", "AA",
                                                                "AB", "AC", "AD", "AE"};
    return columns;
}

DutyFigures dutyFigures(double F, double G, double V, double L, double M, double N)
{
    // The operations in the formulas' own order, so the sums agree with the sheet's.
    const double W = G - V;
    const double I = rounded(F * L * M * (N / 100));
    const double K = rounded(G * L * M * (N / 100));
    const double J = rounded(I - K);
    const double AA = rounded(W <= 0 ? 0 : W * L * M * (N / 100));
    const double Z = rounded(K - AA);
    const double AB = rounded(((W <= 0 ? 0 : W) * L * M + AA) * (10.0 / 100));
    const double AC = rounded(F * L * M);
    const double AD = rounded(W > 0 ? V * L * M : G * L * M);
    const double AE = rounded(W > 0 ? W * L * M : 0);
    return {I, J, K, Z, AA, AB, AC, AD, AE};
}

QList<Merge> blockMerges(int firstRow, int totalRow, bool merge)
{
    QList<Merge> merges;
    if (!merge || totalRow - firstRow < 2) {
        return merges;
    }
    for (const int column : mergedColumns()) {
        merges.append({0, firstRow, column, totalRow - 1, column});
    }
    return merges;
}

namespace {

// The rows of a statement, each handed over as the reader holds it: straight from the database's
// own row, a value repeated from the row before known as such.
template<typename Each>
void eachRow(const QString &sql, const QVariantList &params, const QString &table, Each each)
{
    ReportSheet::eachRow(gConn(), sql, params, table, [&each](const RowReader &row) { each(row); });
}

const QVariant &at(const RowReader &row, int i)
{
    return row.value(size_t(i));
}

// Columns `first` to `last` each compared on its own, so no two keys run together. The keys
// compare the same columns of the batch's tables, so their plain texts are enough.
// `ends`, when given, gets where each column's part ends, its mark included: the keys of the
// columns from `first` on are the key's own pieces.
QString keyOf(const RowReader &row, int first, int last, qsizetype *ends = nullptr)
{
    // Made in one buffer, each key then kept at its own length: a year's lines and exports hold
    // hundreds of thousands of keys.
    static thread_local QString key;
    key.resize(0);
    for (int i = first; i <= last; ++i) {
        const QVariant &v = at(row, i);
        if (v.isNull()) {
            // A Null as the empty text, whatever type the statement's reading gave it: the lines
            // and their exports are read apart and must meet on one key.
        } else if (v.typeId() == QMetaType::QDateTime) {
            // Its day and time as numbers: a date's own text is made through a formatter.
            const QDateTime t = v.toDateTime();
            key += QString::number(t.date().toJulianDay());
            key += QLatin1Char(':');
            key += QString::number(t.time().msecsSinceStartOfDay());
        } else {
            const QString text = v.toString();
            key += QStringView(text).trimmed();
        }
        key += QChar(0x1f);
        if (ends) {
            ends[i - first] = key.size();
        }
    }
    return QString(key.constData(), key.size());
}

void appendWhole(QString &key, qint64 n)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, n);
    key += QLatin1StringView(digits, written.ptr);
}

// Columns `first` to `last` as stored, in `key`, for matching as the statements' equality does;
// false when one is Null, which matches nothing. Made in the caller's text: goods lines and
// export rows are matched by the hundred thousand.
bool exactKeyOf(QString &key, const RowReader &row, int first, int last)
{
    key.resize(0);
    for (int i = first; i <= last; ++i) {
        if (row.held(size_t(i)) == RowReader::Held::Whole) {
            // What the value's text would be, without making the value.
            appendWhole(key, row.whole(size_t(i)));
        } else {
            const QVariant &v = at(row, i);
            if (v.isNull()) {
                return false;
            }
            key += v.toString();
        }
        key += QChar(0x1f);
    }
    return true;
}

// A block's columns 0 to 5 (raw material, sub-code, number, type, year, office) as exactKeyOf()
// has them, a Null sub-code as the empty one; none when another is Null.
std::optional<QString> exactBlockOf(const RowReader &row)
{
    QString key;
    for (int i = 0; i <= 5; ++i) {
        const QVariant &v = at(row, i);
        if (v.isNull() && i != 1) {
            return std::nullopt;
        }
        if (!v.isNull()) {
            key += v.toString();
        }
        key += QChar(0x1f);
    }
    return key;
}

// Whether columns `first` to `last` are those of the row before: rows in STT order come export
// by export, so an export's own texts are made once for its run of rows.
bool sameRun(const RowReader &row, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        if (!row.repeated(size_t(i))) {
            return false;
        }
    }
    return true;
}

// A whole number of field i, taken as the reader holds it where it can: read on every row.
qint64 wholeAt(const RowReader &row, int i)
{
    return row.held(size_t(i)) == RowReader::Held::Whole ? row.whole(size_t(i)) : at(row, i).toLongLong();
}

QVariant numberAt(const RowReader &row, int i)
{
    return ThanhLyE_BC_DT::Cells::number(at(row, i));
}

// numberAt() as a figure, a number the reader holds as one taken as it is: a year's rows hold
// millions of them.
Figure figureAt(const RowReader &row, int i)
{
    switch (row.held(size_t(i))) {
    case RowReader::Held::Whole:
        return Figure(double(row.whole(size_t(i))));
    case RowReader::Held::Real:
        return Figure(row.real(size_t(i)));
    case RowReader::Held::Other:
        break;
    }
    return Figure(numberAt(row, i));
}

// A date the statement gives as text (see asText): a driver would read each through the local
// time zone, which on a year's rows is most of the time taken.
QVariant dateAt(const RowReader &row, int i)
{
    const QVariant &v = at(row, i);
    // The reader may have typed the text as the moment it names already.
    const QDate d = v.typeId() == QMetaType::QDateTime
                        ? v.toDateTime().date()
                        : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant();
}

// The texts of a field down the rows, each by a number of its own: a row's text the row before
// had is known without looking it up, and a key of such numbers is hashed without its texts.
class TextNumbers
{
public:
    /// Field f's text's number; none for a Null or no text. `follows`: the row before was
    /// handed here too.
    std::optional<int> of(const RowReader &row, size_t f, bool follows)
    {
        if (follows && row.repeated(f)) {
            return m_last;
        }
        const QVariant &v = row.value(f);
        if (v.isNull() || v.typeId() != QMetaType::QString) {
            m_last.reset();
        } else {
            const QString text = v.toString();
            auto known = m_numbers.constFind(text);
            if (known == m_numbers.cend()) {
                known = m_numbers.insert(text, int(m_numbers.size()));
            }
            m_last = *known;
        }
        return m_last;
    }

private:
    QHash<QString, int> m_numbers;
    std::optional<int> m_last;
};

// An export declaration's number, type, office and year (fields 9 to 12) as read, to know one
// met before without making its key's text: its texts by their numbers.
struct DeclarationColumns
{
    qint64 number = 0;
    qint64 year = 0;
    int type = 0;
    int office = 0;
    bool operator==(const DeclarationColumns &other) const = default;
};

size_t qHash(const DeclarationColumns &key, size_t seed = 0)
{
    return qHashMulti(seed, key.number, key.year, key.type, key.office);
}

// Those of the row read, when its numbers are whole and its texts texts; none otherwise.
std::optional<DeclarationColumns> declarationColumns(const RowReader &row, TextNumbers &types,
                                                     TextNumbers &offices, bool follows)
{
    const auto whole = [&row](size_t f) -> std::optional<qint64> {
        if (row.held(f) == RowReader::Held::Whole) {
            return row.whole(f);
        }
        const QVariant &v = row.value(f);
        if (!v.isNull() && (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)) {
            return v.toLongLong();
        }
        return std::nullopt;
    };
    // Both asked on every row handed, so that each knows the row before.
    const std::optional<int> type = types.of(row, 10, follows);
    const std::optional<int> office = offices.of(row, 11, follows);
    if (!type || !office) {
        return std::nullopt;
    }
    const auto number = whole(9);
    const auto year = whole(12);
    if (!number || !year) {
        return std::nullopt;
    }
    return DeclarationColumns{*number, *year, *type, *office};
}

// The export rows of one STT put in the order of their identifiers: the index gives the STT
// order, and on PostgreSQL sorting every row for the rare tie costs about as much as reading them.
class SameNumber
{
public:
    explicit SameNumber(QHash<QString, QList<ExportRow>> &exports)
        : m_exports(exports)
    {}
    // The row's STT is field `number` of the row read.
    void add(const RowReader &q, size_t number, qint64 id, const QString &line, ExportRow &&row)
    {
        Number STT;
        if (q.held(number) == RowReader::Held::Whole) {
            STT.whole = q.whole(number);
        } else {
            STT.other = q.value(number);
        }
        if (!m_run.empty() && !(STT == m_number)) {
            settle();
        }
        m_number = std::move(STT);
        // The rows of one line come one after another: its list is looked up once for them.
        if (!m_rows || !line.isSharedWith(m_line)) {
            m_rows = &m_exports[line];
            m_line = line;
        }
        m_run.push_back({id, line, m_rows->size()});
        m_rows->append(std::move(row));
    }
    // The rows a run of one STT gave a line follow each other there: put them by identifier.
    void settle()
    {
        if (m_run.size() > 1) {
            QHash<QString, std::vector<Numbered>> byLine;
            for (const Numbered &n : m_run) {
                byLine[n.line].push_back(n);
            }
            for (auto it = byLine.cbegin(); it != byLine.cend(); ++it) {
                const std::vector<Numbered> &placed = it.value();
                QList<ExportRow> &rows = m_exports[it.key()];
                std::vector<std::pair<qint64, ExportRow>> run;
                for (const Numbered &n : placed) {
                    run.emplace_back(n.id, std::move(rows[n.position]));
                }
                std::stable_sort(run.begin(), run.end(),
                                 [](const auto &a, const auto &b) { return a.first < b.first; });
                for (std::size_t k = 0; k < placed.size(); ++k) {
                    rows[placed[k].position] = std::move(run[k].second);
                }
            }
        }
        m_run.clear();
    }

private:
    struct Numbered
    {
        qint64 id;
        QString line;
        qsizetype position;
    };
    // An STT as read: a whole number as it is, anything else as its value.
    struct Number
    {
        std::optional<qint64> whole;
        QVariant other;
        QVariant value() const { return whole ? QVariant(*whole) : other; }
        bool operator==(const Number &b) const
        {
            if (whole && b.whole) {
                return *whole == *b.whole;
            }
            const QVariant x = value();
            const QVariant y = b.value();
            return x.isNull() == y.isNull() && x == y;
        }
    };
    QHash<QString, QList<ExportRow>> &m_exports;
    Number m_number;
    std::vector<Numbered> m_run;
    QList<ExportRow> *m_rows = nullptr;
    QString m_line;
};

// A date column as "yyyy-mm-dd hh:mm:ss" on either database.
QString asText(const char *column)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(19))").arg(QLatin1String(column));
}

// Whether the text is a day "yyyy-mm-dd", perhaps with its time "hh:mm:ss".
template<typename Text>
bool isoDay(Text text)
{
    static constexpr char kForm[] = "0000-00-00 00:00:00";
    if (text.size() != 10 && text.size() != 19) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (kForm[i] == '0' ? !digit : c != QLatin1Char(kForm[i])) {
            return false;
        }
    }
    return true;
}

// The day's text of field f as read (see asText), which orders as the day itself on both
// databases; empty when it is no ISO day.
QStringView dayText(const RowReader &row, size_t f, QString &scratch)
{
    const QByteArrayView stored = row.stored(f);
    if (!stored.isNull()) {
        const QLatin1StringView latin(stored.data(), stored.size());
        if (!isoDay(latin)) {
            return {};
        }
        scratch = latin;
        return scratch;
    }
    const QVariant &v = row.value(f);
    if (v.typeId() != QMetaType::QString) {
        return {};
    }
    scratch = v.toString();
    return isoDay(QStringView(scratch)) ? QStringView(scratch) : QStringView();
}

// An ISO day's text as a number that orders as the text does: the day's digits, then 0 for a
// day alone or 1 and the time's digits, so that a day comes before its own times.
qint64 dayNumber(QStringView text)
{
    qint64 n = 0;
    for (const QChar c : text) {
        if (c.isDigit()) {
            n = n * 10 + (c.unicode() - '0');
        }
    }
    return text.size() == 10 ? n * 10000000 : (n / 1000000) * 10000000 + 1000000 + n % 1000000;
}

// Adds to `key` a text, a whole number, a day's text or Null of field f as the statements'
// grouping tells them apart, tagged by kind; false for a value they might order or group
// otherwise on the two databases (a real in a whole column, a day not written as the ISO day).
bool appendGroupPart(QString &key, const RowReader &row, size_t f, bool day)
{
    if (row.held(f) == RowReader::Held::Whole) {
        key += QLatin1Char('n');
        appendWhole(key, row.whole(f));
        return true;
    }
    if (row.held(f) == RowReader::Held::Real) {
        return false;
    }
    const QVariant &v = row.value(f);
    if (v.isNull()) {
        key += QChar(0x01);
        return true;
    }
    if (day) {
        static thread_local QString scratch;
        const QStringView text = dayText(row, f, scratch);
        if (text.isEmpty()) {
            return false;
        }
        key += QLatin1Char('d');
        key += text;
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        key += QLatin1Char('t');
        key += v.toString();
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
        key += QLatin1Char('n');
        appendWhole(key, v.toLongLong());
        return true;
    default:
        return false;
    }
}

// Columns `first` to `last` as appendGroupPart() tells them apart, in `key`; false when one
// cannot be told apart alike.
bool groupKeyOf(QString &key, const RowReader &row, int first, int last, int firstDay = -1)
{
    key.resize(0);
    for (int i = first; i <= last; ++i) {
        if (!appendGroupPart(key, row, size_t(i), firstDay >= 0 && i >= firstDay)) {
            return false;
        }
        key += QChar(0x1f);
    }
    return true;
}

// Keeps in `largest` the larger of it and number field f of the row, as MAX keeps it; false for
// what MAX may settle otherwise on the two databases: a text, a NaN, or zeros of both signs.
bool keepLargest(const RowReader &row, size_t f, std::optional<double> &largest)
{
    double d = 0;
    switch (row.held(f)) {
    case RowReader::Held::Whole:
        d = double(row.whole(f));
        break;
    case RowReader::Held::Real:
        d = row.real(f);
        break;
    case RowReader::Held::Other: {
        const QVariant &v = row.value(f);
        if (v.isNull()) {
            return true;
        }
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
            d = v.toDouble();
            break;
        default:
            return false;
        }
        break;
    }
    }
    if (std::isnan(d)) {
        return false;
    }
    if (!largest || d > *largest) {
        largest = d;
        return true;
    }
    return !(d == *largest && std::signbit(d) != std::signbit(*largest));
}

QVariant figureOf(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Whether the database puts each text before the next, as its ORDER BY would: a server's
// collation may order texts otherwise than by their characters.
bool orderedAlike(const QStringList &texts)
{
    constexpr qsizetype kPairs = 200;
    for (qsizetype from = 0; from + 1 < texts.size(); from += kPairs) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM (VALUES ");
        QVariantList params;
        for (qsizetype i = from; i < std::min(from + kPairs, texts.size() - 1); ++i) {
            sql += params.isEmpty() ? QString() : QStringLiteral(", ");
            sql += QStringLiteral("(CAST(? AS VARCHAR(50)), CAST(? AS VARCHAR(50)))");
            params << texts.at(i) << texts.at(i + 1);
        }
        sql += QStringLiteral(") AS P WHERE NOT (P.column1 < P.column2)");
        qint64 out = -1;
        eachRow(sql, params, QStringLiteral("ETLNPLSD"),
                [&out](const RowReader &q) { out = at(q, 0).toLongLong(); });
        if (out != 0) {
            return false;
        }
    }
    return true;
}

// An import line of a row whose columns 0 to 7 are the line's (the block, then its two days).
ImportLine lineOf(const RowReader &q, const QVariant &NHAP)
{
    ImportLine l;
    l.MA_NPL = at(q, 0).toString();
    l.SOTKN = numberAt(q, 2);
    l.NGAY_DKN = dateAt(q, 6);
    l.NGAY_THN = dateAt(q, 7);
    l.NHAP = NHAP;
    // The block's and the declaration's keys are pieces of the line's.
    qsizetype ends[8];
    l.line = keyOf(q, 0, 7, ends);
    l.block = l.line.left(ends[5]);
    l.declaration = l.line.mid(ends[1], ends[5] - ends[1]);
    return l;
}

// The groups of the rows read by a key of their first columns, a row's group found again only when
// those columns change; unusable from a row whose group could not be told alike on both databases.
// Each group holds its key's text (`Group::key`), and the index looks at it there.
template<typename Group>
class KeyedGroups
{
public:
    explicit KeyedGroups(int lastKey)
        : m_lastKey(lastKey)
    {}

    bool usable() const { return m_usable; }
    void lose() { m_usable = false; }
    qsizetype size() const { return qsizetype(m_groups.size()); }
    /// The groups, the index let go: a caller takes them over.
    std::deque<Group> &groups()
    {
        m_index = {};
        m_current = nullptr;
        return m_groups;
    }

    /// The row's group: `key` puts its key in the text given (false when it cannot be told
    /// alike), `make` gives a new group (none when it may not be made). nullptr once unusable.
    template<typename Key, typename Make>
    Group *of(const RowReader &row, Key key, Make make)
    {
        if (!m_usable) {
            return nullptr;
        }
        if (!m_follows || !sameRun(row, 0, m_lastKey)) {
            m_current = nullptr;
            if (key(m_key, row)) {
                const auto known = m_index.constFind(QStringView(m_key));
                if (known != m_index.cend()) {
                    m_current = *known;
                } else if (std::optional<Group> made = make(row)) {
                    made->key = QString(m_key.constData(), m_key.size());
                    m_current = &m_groups.emplace_back(std::move(*made));
                    m_index.insert(QStringView(m_current->key), m_current);
                }
            }
        }
        m_follows = true;
        if (!m_current) {
            m_usable = false;
        }
        return m_current;
    }

private:
    const int m_lastKey;
    // A deque: its groups stay where they are, and it grows by pieces, not by doubling.
    std::deque<Group> m_groups;
    QHash<QStringView, Group *> m_index;
    QString m_key;
    Group *m_current = nullptr;
    bool m_follows = false;
    bool m_usable = true;
};

// The one text of each of the texts met, for the many lines that share one.
class SharedTexts
{
public:
    QString operator()(QString &&text)
    {
        // The lines of one declaration come one after another.
        for (const QString &last : m_last) {
            if (last == text) {
                return last;
            }
        }
        auto known = m_texts.constFind(text);
        if (known == m_texts.cend()) {
            known = m_texts.insert(std::move(text));
        }
        m_last[m_next] = *known;
        m_next = (m_next + 1) % m_last.size();
        return *known;
    }

private:
    QSet<QString> m_texts;
    // The texts handed last: a line asks for its block's, its declaration's and its block's as
    // stored in turn.
    std::array<QString, 3> m_last;
    size_t m_next = 0;
};

// The lines of the batch made from its rows as the lines statement makes them: one per raw
// material, sub-code, declaration and days, with the largest STT and NHAP of its rows, in that
// statement's order. What the two databases might group, order or take the largest of otherwise
// (a Null or odd value the order reads, two lines level on it, zeros of both signs) leaves the
// lines to the statement.
class LineGroups
{
public:
    struct Line
    {
        ImportLine line;
        std::optional<QString> exactBlock;
        qint64 year = 0;
        QString type; // as stored
    };

    // Columns 0 to 7 of the rows are the line's; STT and NHAP at `number` and `quantity`.
    LineGroups(int number, int quantity)
        : m_number(size_t(number))
        , m_quantity(size_t(quantity))
    {}

    /// Takes in the row; the line text (ImportLine::line) of its group, nullptr once the rows
    /// leave the lines to the statement.
    const QString *add(const RowReader &row)
    {
        Group *g = m_rows.of(row, lineKey, [this](const RowReader &r) { return newGroup(r); });
        if (!g) {
            return nullptr;
        }
        std::optional<qint64> number;
        if (row.held(m_number) == RowReader::Held::Whole) {
            number = row.whole(m_number);
        } else if (const QVariant &v = row.value(m_number); !v.isNull()) {
            if (v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong) {
                m_rows.lose();
                return nullptr;
            }
            number = v.toLongLong();
        }
        if (number && (!g->number || *number > *g->number)) {
            g->number = number;
        }
        if (!keepLargest(row, m_quantity, g->quantity)) {
            m_rows.lose();
            return nullptr;
        }
        return &g->line.line.line;
    }

    /// How many lines the rows made so far.
    qsizetype size() const { return m_rows.size(); }

    /// Hands `each` the lines in the statement's order and lets go of the groups; false, and
    /// nothing handed, when the rows could not settle them.
    template<typename Each>
    bool finish(Each each)
    {
        if (!m_rows.usable()) {
            return false;
        }
        std::deque<Group> &groups = m_rows.groups();
        QSet<QString> seen;
        for (const Group &g : groups) {
            if (!g.number) {
                return false;
            }
            seen.insert(g.line.line.MA_NPL);
        }
        QStringList materials(seen.cbegin(), seen.cend());
        std::sort(materials.begin(), materials.end());
        if (!orderedAlike(materials)) {
            return false;
        }
        std::vector<Group *> order;
        order.reserve(groups.size());
        for (Group &g : groups) {
            order.push_back(&g);
        }
        const auto key = [](const Group *g) {
            return std::tie(g->registeredSet, g->registered, g->importedSet, g->imported, g->declaration,
                            g->declarationYear, g->line.line.MA_NPL, *g->number);
        };
        std::sort(order.begin(), order.end(),
                  [&key](const Group *a, const Group *b) { return key(a) < key(b); });
        for (size_t i = 1; i < order.size(); ++i) {
            if (key(order[i - 1]) == key(order[i])) {
                return false;
            }
        }
        for (Group *g : order) {
            g->line.line.NHAP = figureOf(g->quantity);
            g->key = QString();
            each(std::move(g->line));
        }
        groups = {};
        m_shared = {};
        return true;
    }

private:
    struct Group
    {
        Line line;
        // The days as dayNumber() gives them.
        bool registeredSet = false;
        qint64 registered = 0;
        bool importedSet = false;
        qint64 imported = 0;
        qint64 declaration = 0;
        qint64 declarationYear = 0;
        std::optional<qint64> number;
        std::optional<double> quantity;
        QString key;
    };

    // The order reads the raw material, the declaration's number and year: none may be Null.
    static bool lineKey(QString &key, const RowReader &row)
    {
        if (at(row, 0).isNull() || at(row, 2).isNull() || at(row, 4).isNull()) {
            return false;
        }
        return groupKeyOf(key, row, 0, 7, 6);
    }

    // A day of the order as a number; none for a day held as a number, which its text orders
    // otherwise.
    static std::optional<qint64> orderedDay(const RowReader &row, size_t f)
    {
        if (row.held(f) != RowReader::Held::Other) {
            return std::nullopt;
        }
        QString scratch;
        const QStringView text = dayText(row, f, scratch);
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return dayNumber(text);
    }

    std::optional<Group> newGroup(const RowReader &row)
    {
        Group g;
        g.registeredSet = !at(row, 6).isNull();
        g.importedSet = !at(row, 7).isNull();
        if (g.registeredSet) {
            const auto day = orderedDay(row, 6);
            if (!day) {
                return std::nullopt;
            }
            g.registered = *day;
        }
        if (g.importedSet) {
            const auto day = orderedDay(row, 7);
            if (!day) {
                return std::nullopt;
            }
            g.imported = *day;
        }
        ImportLine &l = g.line.line;
        l = lineOf(row, QVariant());
        // A block's and a declaration's texts are those of many lines.
        l.block = m_shared(std::move(l.block));
        l.declaration = m_shared(std::move(l.declaration));
        if (std::optional<QString> exact = exactBlockOf(row)) {
            g.line.exactBlock = m_shared(std::move(*exact));
        }
        g.line.year = at(row, 4).toLongLong();
        g.line.type = at(row, 3).toString();
        g.declaration = at(row, 2).toLongLong();
        g.declarationYear = at(row, 4).toLongLong();
        return g;
    }

    const size_t m_number;
    const size_t m_quantity;
    KeyedGroups<Group> m_rows{7};
    SharedTexts m_shared;
};

// The duty figures of each block as the grouped statement gives them, the largest of its rows,
// from the rows themselves; none where the two databases might group or take the largest
// otherwise, or two blocks would share one key.
class BlockDuties
{
public:
    // `blocks`: the lines' blocks, whose texts the duties' keys share.
    explicit BlockDuties(const QSet<QString> &blocks)
        : m_lineBlocks(blocks)
    {}

    // Columns 0 to 5 of the rows are the block's, then DGIA_TT, TYGIA_VND and TS_XNK.
    void add(const RowReader &row)
    {
        Group *g = m_rows.of(
            row, [](QString &key, const RowReader &r) { return groupKeyOf(key, r, 0, 5); },
            [this](const RowReader &r) -> std::optional<Group> {
                // Two blocks the statement tells apart (a code with and without a trailing
                // space) would meet on one key here; which of them won would be the statement's.
                QString block = keyOf(r, 0, 5);
                if (m_blocks.contains(block)) {
                    return std::nullopt;
                }
                if (const auto known = m_lineBlocks.constFind(block); known != m_lineBlocks.cend()) {
                    block = *known;
                }
                m_blocks.insert(block);
                return Group{block, {}, {}};
            });
        for (size_t i = 0; g && i < 3; ++i) {
            if (!keepLargest(row, 6 + i, g->largest[i])) {
                m_rows.lose();
            }
        }
    }

    std::optional<QHash<QString, BlockDuty>> finish()
    {
        if (!m_rows.usable()) {
            return std::nullopt;
        }
        std::deque<Group> &groups = m_rows.groups();
        m_blocks = {};
        QHash<QString, BlockDuty> duties;
        duties.reserve(qsizetype(groups.size()));
        for (const Group &g : groups) {
            duties.insert(g.block, {figureOf(g.largest[0]), figureOf(g.largest[1]), figureOf(g.largest[2])});
        }
        groups = {};
        return duties;
    }

private:
    struct Group
    {
        QString block;
        std::array<std::optional<double>, 3> largest;
        QString key;
    };

    const QSet<QString> &m_lineBlocks;
    KeyedGroups<Group> m_rows{5};
    QSet<QString> m_blocks;
};

} // namespace

Sources Sources::read(const DossierKey &dossier, bool byStatements)
{
    Sources s;
    // The blocks by their columns as stored, a Null sub-code as an empty one, as the goods lines
    // match them; and the years they span.
    QHash<QString, QStringList> blocks;
    std::pair<qint64, qint64> blockYears{std::numeric_limits<qint64>::max(),
                                         std::numeric_limits<qint64>::min()};
    // The declaration types of the blocks, as stored: only goods lines of those can match one.
    QStringList blockTypes;
    const auto addLine
        = [&s, &blocks, &blockYears, &blockTypes](ImportLine &&l, const std::optional<QString> &exact,
                                                  qint64 year, const QString &type) {
              if (exact) {
                  QStringList &named = blocks[*exact];
                  if (named.isEmpty() && !blockTypes.contains(type)) {
                      blockTypes.append(type);
                  }
                  if (!named.contains(l.block)) {
                      named.append(l.block);
                  }
                  blockYears = {std::min(year, blockYears.first), std::max(year, blockYears.second)};
              }
              s.lines.append(std::move(l));
          };
    const QVariantList key = batchKey(dossier);
    const QString where = QStringLiteral(" WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?");
    // The block's columns lead every statement: raw material, sub-code, number, type, year, office.
    const QString block = QStringLiteral("MA_NPL, MA_PHU, SOTKN, MA_LHN, NAMDKN, MA_HQ");
    SameNumber inOrder(s.exports);
    // What the walk meets, as the statements below match it: the export declarations' texts as
    // stored, to their keys, and the products' codes as stored.
    QHash<QString, qint32> exportDeclarations;
    QHash<DeclarationColumns, qint32> metDeclarations;
    TextNumbers types;
    TextNumbers offices;
    // Each export declaration's text, which two stored forms may share, and its number.
    QHash<QString, qint32> declarations;
    std::pair<qint64, qint64> years{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    // As stored, each to its trimmed text.
    QHash<QString, QString> products;
    // The products' codes and the notes repeat down the rows: each text is held once.
    QHash<QString, QString> texts;
    const auto shared = [&texts](const QString &text) {
        const auto known = texts.constFind(text);
        if (known != texts.cend()) {
            return *known;
        }
        if (texts.size() < 50000) {
            texts.insert(text, text);
        }
        return text;
    };
    // Every row once: the lines are made of all of them, the exports of those with an export.
    std::optional<LineGroups> lines;
    if (!byStatements) {
        lines.emplace(21, 23);
    }
    eachRow(
        QStringLiteral("SELECT ") + block + QStringLiteral(", ") + asText("NGAY_DKN") + QStringLiteral(", ")
            + asText("NGAY_THN") + QStringLiteral(", MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, ")
            + asText("NGAY_DKX") + QStringLiteral(", ") + asText("NGAY_THX")
            + QStringLiteral(
                ", LUONG_SP, LUONG_SD, DM_CHUNG, TON, GHI_CHU, GHI_CHU_AM, STT, ETLNPLSDID, NHAP, "
                "CASE WHEN SOTKX IS NULL THEN 0 ELSE 1 END FROM ETLNPLSD")
            + where + QStringLiteral(" ORDER BY STT"),
        key, QStringLiteral("ETLNPLSD"),
        [&inOrder, &exportDeclarations, &metDeclarations, &types, &offices, &declarations, &years, &products,
         &shared, &lines, byStatements, last = ExportRow(), line = QString(), exactKey = QString(),
         first = true](const RowReader &q) mutable {
            const QString *grouped = lines ? lines->add(q) : nullptr;
            if (wholeAt(q, 24) == 0) {
                // What the row before held is not this row's to repeat.
                first = true;
                return;
            }
            const bool follows = !first;
            first = false;
            ExportRow e;
            // A product, a note and a mark the row before had are that row's again.
            if (!follows || !q.repeated(8)) {
                const QVariant &code = at(q, 8);
                if (code.isNull()) {
                    last.MA_SP = shared(QString());
                } else {
                    // A code as stored is looked up once, for its trimmed text too.
                    auto met = products.constFind(code.toString());
                    if (met == products.cend()) {
                        met = products.insert(code.toString(), shared(code.toString().trimmed()));
                    }
                    last.MA_SP = *met;
                }
            }
            e.MA_SP = last.MA_SP;
            if (!follows || !q.repeated(19)) {
                last.GHI_CHU = shared(at(q, 19).toString().trimmed());
            }
            e.GHI_CHU = last.GHI_CHU;
            if (!follows || !q.repeated(20)) {
                last.shortOfNeed = at(q, 20).toString().trimmed() == kShortOfNeed;
            }
            e.shortOfNeed = last.shortOfNeed;
            if (follows && sameRun(q, 9, 14)) {
                e.SOTKX = last.SOTKX;
                e.typed = last.typed;
                e.NGAY_DKX = last.NGAY_DKX;
                e.NGAY_THX = last.NGAY_THX;
                e.exportDeclaration = last.exportDeclaration;
            } else {
                e.SOTKX = figureAt(q, 9);
                e.typed = !text(at(q, 10)).isEmpty();
                e.NGAY_DKX = Day(dateAt(q, 13));
                e.NGAY_THX = Day(dateAt(q, 14));
                // An export declaration draws on many lines, its rows apart in STT order:
                // its text is held once, and one met before is known by its stored columns.
                const auto columns = declarationColumns(q, types, offices, follows);
                const auto met = columns ? metDeclarations.constFind(*columns) : metDeclarations.cend();
                const bool exact = met == metDeclarations.cend() && exactKeyOf(exactKey, q, 9, 12);
                const auto known = exact ? exportDeclarations.constFind(exactKey) : exportDeclarations.cend();
                if (met != metDeclarations.cend()) {
                    e.exportDeclaration = *met;
                } else if (known != exportDeclarations.cend()) {
                    e.exportDeclaration = *known;
                } else {
                    const QString text = keyOf(q, 9, 12);
                    auto numbered = declarations.constFind(text);
                    if (numbered == declarations.cend()) {
                        numbered = declarations.insert(text, qint32(declarations.size()));
                    }
                    e.exportDeclaration = *numbered;
                    if (exact) {
                        exportDeclarations.insert(QString(exactKey.constData(), exactKey.size()),
                                                  e.exportDeclaration);
                        const qint64 year = at(q, 12).toLongLong();
                        years = {std::min(year, years.first), std::max(year, years.second)};
                    }
                }
                if (columns && met == metDeclarations.cend()) {
                    metDeclarations.insert(*columns, e.exportDeclaration);
                }
                last.SOTKX = e.SOTKX;
                last.typed = e.typed;
                last.NGAY_DKX = e.NGAY_DKX;
                last.NGAY_THX = e.NGAY_THX;
                last.exportDeclaration = e.exportDeclaration;
            }
            e.LUONG_SP = figureAt(q, 15);
            e.DM_CHUNG = figureAt(q, 17);
            e.TON = figureAt(q, 18).toDouble();
            e.used = figureAt(q, 16);
            // The line's own text where its group has it, so the exports' keys are the lines'.
            if (grouped) {
                if (!line.isSharedWith(*grouped)) {
                    line = *grouped;
                }
            } else if (line.isNull() || !follows || !sameRun(q, 0, 7)) {
                line = keyOf(q, 0, 7);
            }
            inOrder.add(q, 21, wholeAt(q, 22), line, std::move(e));
        });
    inOrder.settle();
    // A line's exports are held at their own length beside a year's lines.
    for (QList<ExportRow> &rows : s.exports) {
        rows.squeeze();
    }
    if (lines) {
        s.lines.reserve(lines->size());
    }
    const bool linesMade = lines && lines->finish([&addLine](LineGroups::Line &&l) {
        addLine(std::move(l.line), l.exactBlock, l.year, l.type);
    });
    lines.reset();
    if (!linesMade) {
        s.linesByStatement = true;
        eachRow(QStringLiteral("SELECT ") + block + QStringLiteral(", ") + asText("NGAY_DKN")
                    + QStringLiteral(", ") + asText("NGAY_THN")
                    + QStringLiteral(", MAX(STT), MAX(NHAP) FROM ETLNPLSD") + where
                    + QStringLiteral(" GROUP BY MA_DV, LAN_TL, ") + block
                    + QStringLiteral(", NGAY_DKN, NGAY_THN ORDER BY ") + nullsFirst("NGAY_DKN")
                    + QStringLiteral(", ") + nullsFirst("NGAY_THN")
                    + QStringLiteral(", SOTKN, NAMDKN, MA_NPL, MAX(STT), MA_PHU, MA_LHN, MA_HQ"),
                key, QStringLiteral("ETLNPLSD"), [&addLine](const RowReader &q) {
                    addLine(lineOf(q, numberAt(q, 9)), exactBlockOf(q), at(q, 4).toLongLong(),
                            at(q, 3).toString());
                });
    }
    if (s.lines.isEmpty()) {
        s.exports.clear();
        return s;
    }
    std::optional<QHash<QString, BlockDuty>> dutiesMade;
    if (!byStatements) {
        QSet<QString> lineBlocks;
        lineBlocks.reserve(s.lines.size());
        for (const ImportLine &l : std::as_const(s.lines)) {
            lineBlocks.insert(l.block);
        }
        BlockDuties duties(lineBlocks);
        eachRow(QStringLiteral("SELECT ") + block
                    + QStringLiteral(", DGIA_TT, TYGIA_VND, TS_XNK FROM ETLNPLSD_TH") + where,
                key, QStringLiteral("ETLNPLSD_TH"), [&duties](const RowReader &q) { duties.add(q); });
        dutiesMade = duties.finish();
    }
    if (dutiesMade) {
        s.duties = std::move(*dutiesMade);
    } else {
        s.dutiesByStatement = true;
        eachRow(QStringLiteral("SELECT ") + block
                    + QStringLiteral(", MAX(DGIA_TT), MAX(TYGIA_VND), MAX(TS_XNK) FROM ETLNPLSD_TH") + where
                    + QStringLiteral(" GROUP BY MA_DV, LAN_TL, ") + block,
                key, QStringLiteral("ETLNPLSD_TH"), [&s](const RowReader &q) {
                    s.duties.insert(keyOf(q, 0, 5), {numberAt(q, 6), numberAt(q, 7), numberAt(q, 8)});
                });
    }
    // The export declarations of the dossier's enterprise, the first row of each; one the program
    // does not hold is dated by the allocation row. The enterprise's declarations of the batch's
    // years are few beside its rows, so they are matched here rather than by another walk of them.
    s.actualDates.resize(declarations.size());
    if (!exportDeclarations.isEmpty()) {
        std::vector<bool> dated(size_t(declarations.size()), false);
        eachRow(QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK, ") + asText("NGAY_THUC_XN")
                    + QStringLiteral(" FROM DTOKHAIMD WHERE MA_DV = ? AND NAMDK BETWEEN ? AND ? ORDER BY "
                                     "_DToKhaiMDID"),
                {dossier.enterprise, years.first, years.second}, QStringLiteral("DTOKHAIMD"),
                [&s, &exportDeclarations, &dated, exact = QString()](const RowReader &q) mutable {
                    if (!exactKeyOf(exact, q, 0, 3)) {
                        return;
                    }
                    const auto k = exportDeclarations.constFind(exact);
                    if (k != exportDeclarations.constEnd() && !dated[size_t(*k)]) {
                        dated[size_t(*k)] = true;
                        s.actualDates[*k] = dateAt(q, 4);
                    }
                });
    }
    // The first inspected goods line of each raw material and sub-code; a line without a
    // sub-code matches one without. The enterprise's goods lines of the blocks' years are matched
    // to the blocks here: picking the batch's blocks out of its rows again took longer.
    // Only the goods lines of the blocks' types can match one: the export declarations' lines are
    // as many again. A batch's lines are of a few types, each bound.
    QString marks;
    QVariantList goodsParams{dossier.enterprise, blockYears.first, blockYears.second};
    for (const QString &type : std::as_const(blockTypes)) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        goodsParams.append(type);
    }
    if (!blockTypes.isEmpty()) {
        eachRow(
            QStringLiteral("SELECT H.MA_NPL_SP, COALESCE(H.MA_PHU, ''), H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ, "
                           "H.LUONG FROM DHANGMDKH H INNER JOIN DTOKHAIMD T ON T._DToKhaiMDID = "
                           "H._DToKhaiMDID WHERE T.MA_DV = ? AND H.NAMDK BETWEEN ? AND ? AND H.MA_LH IN (")
                + marks + QStringLiteral(") ORDER BY H.DHangMDKHID"),
            goodsParams, QStringLiteral("DHANGMDKH"),
            [&s, &blocks, exact = QString()](const RowReader &q) mutable {
                if (!exactKeyOf(exact, q, 0, 5)) {
                    return;
                }
                const auto named = blocks.constFind(exact);
                if (named == blocks.constEnd()) {
                    return;
                }
                for (const QString &k : *named) {
                    if (!s.inspected.contains(k)) {
                        s.inspected.insert(k, numberAt(q, 6).toDouble());
                    }
                }
            });
    }
    // The lines hold every raw material of the batch: those are asked for, not the batch's rows
    // walked again.
    QVariantList codes;
    {
        QSet<QString> seen;
        for (const ImportLine &line : std::as_const(s.lines)) {
            if (!line.MA_NPL.isNull() && !seen.contains(line.MA_NPL)) {
                seen.insert(line.MA_NPL);
                codes.append(line.MA_NPL);
            }
        }
    }
    const Plans::MaterialNames materials(dossier, codes);
    for (const ImportLine &line : std::as_const(s.lines)) {
        // A raw material has many lines: its texts are made once.
        if (!s.materialNames.contains(line.MA_NPL)) {
            s.materialNames.insert(line.MA_NPL, materials.name(line.MA_NPL));
            s.materialUnits.insert(line.MA_NPL, Tcvn3::toUnicode(materials.unit(line.MA_NPL)));
        }
    }
    eachRow(QStringLiteral("SELECT S.MA_SP, S.TEN_SP1, S.TEN_SP, D.TEN_DVT FROM SSP S LEFT JOIN SDVT D ON "
                           "D.MA_DVT = S.MA_DVT WHERE S.MA_DV = ? AND S.MA_HQ = ?"),
            {dossier.enterprise, dossier.office}, QStringLiteral("SSP"), [&s, &products](const RowReader &q) {
                if (!products.contains(at(q, 0).toString())) {
                    return;
                }
                const QString code = at(q, 0).toString().trimmed();
                if (s.productNames.contains(code)) {
                    return;
                }
                const QString unicode = at(q, 1).toString();
                // A name not yet kept in Unicode is shown from the stored one.
                s.productNames.insert(
                    code, unicode.trimmed().isEmpty() ? Tcvn3::toUnicode(at(q, 2).toString()) : unicode);
                s.productUnits.insert(code, Tcvn3::toUnicode(at(q, 3).toString()));
            });
    return s;
}

namespace {

class Writer
{
public:
    Writer(const Sources &sources, bool merge)
        : m_s(sources)
        , m_merge(merge)
    {}
    Writer(Sources &&sources, bool merge)
        : m_owned(std::move(sources))
        , m_s(m_owned)
        , m_merge(merge)
        , m_letGo(true)
    {
        for (const ImportLine &line : std::as_const(m_owned.lines)) {
            ++m_uses[line.line];
        }
    }

    Sheet plan()
    {
        const QList<ImportLine> &lines = m_s.lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const ImportLine &line = lines.at(i);
            const ImportLine *next = i + 1 < lines.size() ? &lines.at(i + 1) : nullptr;
            if (m_blockStart) {
                startBlock(line);
            }
            lineRows(line);
            if (!next || next->block != line.block) {
                materialTotal(line);
                ++m_r;
                m_blockStart = true;
            }
            if (!next || next->declaration != line.declaration) {
                declarationTotal(line);
                ++m_r;
                m_d = m_r;
            }
            if (m_letGo) {
                m_owned.lines[i] = ImportLine();
                // What the lines planned so far held goes back now and then: the plan grows in
                // pieces of its own, which the rows' many small ones would not give room to.
                if ((i + 1) % kGiveBackEvery == 0) {
                    giveBackFreed();
                }
            }
        }
        grandTotal();
        m_out.plan.setRow(m_r);
        return std::move(m_out);
    }

private:
    void shade(int row, RowKind kind)
    {
        const RowColours c = colours(kind);
        Shade s;
        s.row = row;
        s.firstColumn = 1;
        s.lastColumn = columnNumber(QStringLiteral("AE"));
        s.interior = c.interior;
        s.fontColour = c.font;
        s.bold = true;
        m_out.shades.append(s);
    }

    // Texts come converted: the frame would convert each cell's text on its own.
    void put(int row, const char *column, const QVariant &value)
    {
        put(row, columnNumber(QLatin1String(column)), value);
    }
    void put(int row, int column, const QVariant &value)
    {
        if (!value.isNull()) {
            m_out.plan.put(row, column, value).unicode = true;
        }
    }

    void formula(int row, const ColumnFormula &f)
    {
        m_out.plan.formula(row, f.column, formulaAt(f.formula, row, m_g, m_d));
    }

    void startBlock(const ImportLine &line)
    {
        m_g = m_r;
        m_blockStart = false;
        m_used = 0;
        m_note.clear();
        m_inspected = m_s.inspected.value(line.block);
        m_imported = line.NHAP.toDouble();
    }

    void lineRows(const ImportLine &line)
    {
        const int r = m_r;
        put(r, kB, line.SOTKN);
        put(r, kC, line.NGAY_DKN);
        put(r, kD, line.NGAY_THN);
        auto name = m_materialTexts.constFind(line.MA_NPL);
        if (name == m_materialTexts.constEnd()) {
            name = m_materialTexts.insert(line.MA_NPL, m_s.materialNames.value(line.MA_NPL) + QLatin1Char('/')
                                                           + Tcvn3::toUnicode(line.MA_NPL.trimmed()));
        }
        put(r, kE, *name);
        // The block's, looked up as it started.
        put(r, kF, m_inspected);
        put(r, kG, line.NHAP);
        put(r, kH, m_s.materialUnits.value(line.MA_NPL));
        const QList<ExportRow> exports = m_s.exports.value(line.line);
        // A line's rows go once its last line is planned (two lines of one key show the same).
        if (m_letGo && --m_uses[line.line] == 0) {
            m_owned.exports.remove(line.line);
        }
        if (exports.isEmpty()) {
            m_closing = line.NHAP.toDouble();
        }
        int k = r;
        for (qsizetype i = 0; i < exports.size(); ++i, ++k) {
            const ExportRow &e = exports.at(i);
            exportCells(k, e);
            m_closing = e.TON;
            if (i + 1 == exports.size() && e.GHI_CHU.startsWith(QLatin1String("NPL"))) {
                m_note = e.GHI_CHU;
            }
        }
        // A line none drew on keeps its own row, so the next line or the total never covers it.
        m_r = std::max(k, r + 1);
    }

    void exportCells(int k, const ExportRow &e)
    {
        // Rows in STT order come export by export: a product's texts, held once by the rows, and
        // a declaration's date are looked up again only when they change.
        if (!e.MA_SP.isSharedWith(m_product.code) || m_product.code.isNull()) {
            m_product.code = e.MA_SP;
            m_product.unit = m_s.productUnits.value(e.MA_SP);
            m_product.name = QString();
            if (!e.MA_SP.isEmpty()) {
                auto name = m_productTexts.constFind(e.MA_SP);
                if (name == m_productTexts.constEnd()) {
                    name = m_productTexts.insert(e.MA_SP, m_s.productNames.value(e.MA_SP) + QLatin1Char('/')
                                                              + Tcvn3::toUnicode(e.MA_SP));
                }
                m_product.name = *name;
            }
        }
        if (!e.MA_SP.isEmpty()) {
            put(k, kO, m_product.name);
        }
        if (e.typed) {
            put(k, kP, e.SOTKX);
            put(k, kQ, e.NGAY_DKX);
        }
        if (e.exportDeclaration != m_exportDeclaration.number) {
            m_exportDeclaration.number = e.exportDeclaration;
            m_exportDeclaration.actual = m_s.actualDates.value(e.exportDeclaration);
        }
        const QVariant &actual = m_exportDeclaration.actual;
        put(k, kR, actual.isNull() ? QVariant(e.NGAY_THX) : actual);
        put(k, kS, e.LUONG_SP);
        if (!e.LUONG_SP.isNull()) {
            put(k, kT, m_product.unit);
        }
        put(k, kU, e.DM_CHUNG);
        // Quantity times norm is the need; a line that did not serve it whole shows what it gave,
        // so the need carried to the next declaration counts there and not in this line's duty.
        if (!e.DM_CHUNG.isNull() && !e.shortOfNeed) {
            formula(k, formulas(RowKind::ExportRow).first());
            m_used += e.LUONG_SP.toDouble() * e.DM_CHUNG.toDouble();
        } else {
            put(k, kV, e.used);
            m_used += e.used.toDouble();
        }
    }

    void materialTotal(const ImportLine &line)
    {
        const int r = m_r;
        shade(r, RowKind::MaterialTotal);
        if (!m_note.isEmpty()) {
            put(r, "C", Tcvn3::toUnicode(m_note));
        }
        for (const ColumnFormula &f : formulas(RowKind::MaterialTotal)) {
            formula(r, f);
        }
        if (m_closing >= 0) {
            put(r, "Y", QStringLiteral("X"));
        } else {
            Shade red;
            red.row = r;
            red.firstColumn = red.lastColumn = columnNumber(QStringLiteral("W"));
            red.fontColour = 3;
            m_out.shades.append(red);
        }
        const auto duty = m_s.duties.constFind(line.block);
        if (duty == m_s.duties.constEnd()) {
            return;
        }
        const QVariant &price = duty->DGIA_TT;
        const QVariant &rate = duty->TYGIA_VND;
        const QVariant &dutyRate = duty->TS_XNK;
        QVariant unitPrice;
        if (!price.isNull() && !rate.isNull()) {
            if (rate.toDouble() == 0) {
                throw Error(
                    11, QStringLiteral("ThanhLyE_BC"),
                    QStringLiteral("Tû gi¸ tÝnh thuÕ b»ng 0: tê khai %1/%2, nguyªn liÖu %3")
                        .arg(text(line.SOTKN), line.declaration.section(QChar(0x1f), 1, 1), line.MA_NPL));
            }
            unitPrice = price.toDouble() / rate.toDouble();
        }
        put(r, "L", unitPrice);
        put(r, "M", rate);
        put(r, "N", dutyRate);
        for (const ColumnFormula &f : dutyFormulas()) {
            formula(r, f);
        }
        const DutyFigures figures = dutyFigures(m_inspected, m_imported, m_used, unitPrice.toDouble(),
                                                rate.toDouble(), dutyRate.toDouble());
        for (int i = 0; i < kDutyColumns; ++i) {
            m_declaration[i] += figures[i];
        }
        for (const Merge &m : blockMerges(m_g, r, m_merge)) {
            m_out.plan.merge(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
        }
    }

    void declarationTotal(const ImportLine &line)
    {
        const int r = m_r;
        shade(r, RowKind::DeclarationTotal);
        put(r, kB, QString(QStringLiteral("TK ") + ThanhLyE_BC_DT::Cells::numberText(line.SOTKN.toDouble())));
        put(r, kC, line.NGAY_DKN);
        put(r, kD, line.NGAY_THN);
        for (const ColumnFormula &f : formulas(RowKind::DeclarationTotal)) {
            formula(r, f);
        }
        for (int i = 0; i < kDutyColumns; ++i) {
            m_out.grand[i] += m_declaration[i];
        }
        m_declaration = {};
    }

    void grandTotal()
    {
        const int r = m_r;
        m_out.grandRow = r;
        for (int i = 0; i < kDutyColumns; ++i) {
            m_out.plan.put(r, dutyColumns()[i], m_out.grand[i]);
        }
        shade(r, RowKind::GrandTotal);
        m_out.plan.merge(r, 1, r, columnNumber(QStringLiteral("H")));
        put(r, "A", Tcvn3::toUnicode(kGrandTotal));
    }

    Sources m_owned;
    const Sources &m_s;
    bool m_merge;
    // Each line's export rows are let go once planned.
    bool m_letGo = false;
    QHash<QString, int> m_uses;
    Sheet m_out;
    int m_r = kFirstRow;
    int m_g = kFirstRow;
    int m_d = kFirstRow;
    bool m_blockStart = true;
    QString m_note;
    double m_closing = 0;
    double m_used = 0;
    double m_inspected = 0;
    double m_imported = 0;
    DutyFigures m_declaration{};
    QHash<QString, QString> m_productTexts;
    struct
    {
        QString code;
        QString name;
        QString unit;
    } m_product;
    struct
    {
        qint32 number = -1;
        QVariant actual;
    } m_exportDeclaration;
    QHash<QString, QString> m_materialTexts;
};

} // namespace

Sheet plan(const Sources &sources, bool merge)
{
    return Writer(sources, merge).plan();
}

Sheet plan(Sources &&sources, bool merge)
{
    return Writer(std::move(sources), merge).plan();
}

} // namespace Combined1819

namespace {

SettlementReport::Form form1819()
{
    SettlementReport::Form form;
    form.module = QStringLiteral("ThanhLyE_BC");
    form.operation = QStringLiteral("InBCTT79_18_19_E1_2");
    form.templateName = QStringLiteral("BCTT79_18_19.xls");
    form.header
        = {{QStringLiteral("A5"), QStringLiteral("(MaDN)"), SettlementReport::HeaderValue::EnterpriseCode},
           {QStringLiteral("A4"), QStringLiteral("(TenDN)"), SettlementReport::HeaderValue::EnterpriseName},
           {QStringLiteral("J4"), {}, SettlementReport::HeaderValue::EnterpriseAddress}};
    form.firstRow = 10;
    form.lastColumn = QStringLiteral("AE");
    form.leastLastRow = 37;
    form.leftFooter = QStringLiteral("B%1:E%1");
    form.rightFooter = QStringLiteral("K%1:O%1");
    form.preview = false;
    return form;
}

} // namespace

Outcome InBCTT79_18_19_E1_2(const DossierKey &dossier, qint32 ID, bool merge)
{
    // Its only caller asks for the whole batch; a part's bounds are not this sheet's.
    Q_UNUSED(ID);
    SettlementReport::Form form = form1819();
    const auto sources = std::make_shared<Combined1819::Sources>();
    form.mainRows = [sources](const DossierKey &dossier) {
        *sources = Combined1819::Sources::read(dossier);
        // The frame asks only how many lines there are.
        return SourceRows(sources->lines.size());
    };
    const auto sheet = std::make_shared<Combined1819::Sheet>();
    return SettlementReport::write(
        form, dossier,
        [sources, sheet, merge](const SettlementReport::Source &) {
            // The rows read are let go as they are planned, and the plan handed over, not shared.
            *sheet = Combined1819::plan(std::move(*sources), merge);
            *sources = {};
            return std::move(sheet->plan);
        },
        [sheet](WorkbookSheet &first, const Plan &plan) {
            // The rows past the sheet's last row went on onto the next sheets, and their shades too.
            for (Shade &s : sheet->shades) {
                const Place placed = plan.place(s.sheet, s.row);
                s.sheet = placed.sheet;
                s.row = placed.row;
            }
            ThanhLyE_BC_DT::Cells::applyShades(first, sheet->shades);
        });
}

} // namespace ThanhLyE_BC
