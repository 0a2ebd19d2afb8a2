#include "SettlementReport.h"

#include "SignatureFooter.h"
#include "common/ErrorReport.h"
#include "common/PrintKit.h"
#include "common/WorkProgress.h"
#include "common/WorkbookOutput.h"
#include "common/core/ProgramConnections.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookCellWriter.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPrintFinish.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace SettlementReport {

using namespace ReportSheet;

namespace {

QString headerValue(HeaderValue value, const DossierKey &dossier)
{
    switch (value) {
    case HeaderValue::BatchNumber:
        return QString::number(dossier.number);
    case HeaderValue::EnterpriseName:
        return PrintKit::shown(dossier.enterpriseName);
    case HeaderValue::EnterpriseCode:
        return PrintKit::shown(dossier.enterprise);
    case HeaderValue::EnterpriseAddress:
        return PrintKit::shown(dossier.enterpriseAddress);
    }
    return {};
}

void writeHeader(const Form &form, WorkbookSheet &sheet, const DossierKey &dossier)
{
    for (const HeaderCell &h : form.header) {
        WorkbookRange cell = sheet.Range(h.cell);
        if (h.value == HeaderValue::BatchNumber && h.placeholder.isEmpty()) {
            cell.setValue(dossier.number);
            continue;
        }
        QString text = cell.Text();
        text = h.placeholder.isEmpty()
                   ? QString(Tcvn3::toUnicode(h.prefix) + headerValue(h.value, dossier)).trimmed()
                   : text.replace(h.placeholder, headerValue(h.value, dossier));
        // The header is text whatever it looks like.
        cell.setNumberFormat(QStringLiteral("@"));
        cell.setValue(text);
    }
}

int alignment(Align a)
{
    switch (a) {
    case Align::Left:
        return xl::Left;
    case Align::Centre:
        return xl::Center;
    case Align::Right:
        return xl::Right;
    case Align::Template:
        break;
    }
    return 0;
}

QDate dateOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

// The texts a report writes as they are shown: trimmed, and TCVN3 ones in Unicode. A year's
// report repeats a few thousand texts (materials, units, codes) over hundreds of thousands of
// cells, each converted once; a plan hands the very same text again, found by where its
// characters are before it is looked up.
class ShownTexts
{
public:
    QString operator()(const QString &text, bool untrimmed, bool unicode)
    {
        const quint8 marks = quint8((untrimmed ? 1 : 0) | (unicode ? 2 : 0));
        Last &last = m_last[(quintptr(text.constData()) >> 4) % m_last.size()];
        if (last.marks == marks && last.text.constData() == text.constData()
            && last.text.size() == text.size() && !text.isEmpty()) {
            return last.shown;
        }
        QString shown = text;
        if (untrimmed) {
            while (!shown.isEmpty() && shown.back().isSpace()) {
                shown.chop(1);
            }
        } else {
            shown = shown.trimmed();
        }
        if (!unicode) {
            shown = converted(shown);
        }
        // Kept, its text keeps its place for none other.
        last = {text, marks, shown};
        return shown;
    }

private:
    QString converted(const QString &text)
    {
        const auto it = m_shown.constFind(text);
        if (it != m_shown.cend()) {
            return *it;
        }
        QString shown = Tcvn3::toUnicode(text);
        if (m_shown.size() < kMostKept) {
            m_shown.insert(text, shown);
        }
        return shown;
    }

    // Past this many the texts are mostly each a row's own.
    static constexpr qsizetype kMostKept = 50000;
    QHash<QString, QString> m_shown;
    struct Last
    {
        QString text;
        quint8 marks = 0;
        QString shown;
    };
    std::array<Last, 1024> m_last{};
};

// A sheet's planned cells go in through one writer, which works each cell's formats out once
// for each format it had and each set of marks.
struct SheetCells
{
    explicit SheetCells(WorkbookSheet &sheet)
        : sheet(&sheet)
        , writer(sheet)
        , text(writer.numberFormat(QStringLiteral("@")))
        , day(writer.numberFormat(QStringLiteral("DD/MM/YYYY")))
    {}
    WorkbookSheet *sheet;
    WorkbookCellWriter writer;
    int text;
    int day;
};

void writeCell(SheetCells &out, const Cell &c, ShownTexts &shownTexts)
{
    WorkbookCellWriter::Marks marks;
    marks.bold = c.bold;
    marks.italic = c.italic;
    marks.horizontal = alignment(c.horizontal);
    marks.vertical = c.middle ? xl::Center : 0;
    const QVariant &v = c.value;
    const int type = v.typeId();
    if (c.formula) {
        out.sheet->Cells(c.row, c.column).setFormula(v.toString());
        out.writer.write(c.row, c.column, QVariant(), marks);
    } else if (type == QMetaType::QString) {
        const QString text = shownTexts(*static_cast<const QString *>(v.constData()), c.untrimmed, c.unicode);
        // A text stays the text it is ("1-2" is no date, "=x" no formula).
        marks.numberFormat = text.isEmpty() ? 0 : out.text;
        out.writer.write(c.row, c.column, text, marks);
    } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const QDate day = dateOf(v);
        marks.numberFormat = day.isValid() ? out.day : 0;
        out.writer.write(c.row, c.column, day.isValid() ? QVariant(day) : QVariant(), marks);
    } else {
        // A null value writes no content, as the writer takes it: handed as it is, not copied.
        out.writer.write(c.row, c.column, v, marks);
    }
}

int blockEnd(const Form &form, const Plan &plan, int sheet)
{
    int end = plan.firstRow(sheet);
    for (const SheetEnd &e : plan.ends()) {
        if (e.sheet == sheet) {
            end = e.end;
        }
    }
    return std::max(end, form.leastLastRow);
}

} // namespace

QString Form::location() const
{
    return moduleKind + QStringLiteral(":") + module + QStringLiteral("\\Sub:") + operation
           + QStringLiteral("()\\");
}

SourceRows Source::details(const QString &procedure, const Parameters &parameters) const
{
    return fetch ? fetch(procedure, parameters) : SourceRows{};
}

namespace {

// The rows of a procedure read forward from the statement its body gives, typed as a recordset
// types them: a recordset of a year's rows takes many times the room of the rows packed, and
// both were held at once. Nothing when the procedure has no body or a parameter is not its own.
std::optional<SourceRows> forwardRows(const QString &procedure, const Parameters &parameters)
{
    const std::optional<Procedure> p = ProcedureRegistry::find(procedure.trimmed());
    Connection &connection = gConn();
    if (!p || !p->body || connection.inTransaction()) {
        return std::nullopt;
    }
    QList<CommandParameter> typed = ProcedureRegistry::parameters(procedure.trimmed());
    for (const auto &[name, value] : parameters) {
        const auto own = std::find_if(typed.begin(), typed.end(), [&name](const CommandParameter &t) {
            return t.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (own == typed.end()) {
            return std::nullopt;
        }
        own->value = value;
    }
    for (CommandParameter &t : typed) {
        const bool input
            = t.direction == ParameterDirection::Input || t.direction == ParameterDirection::InputOutput;
        t.value = input ? Command::convert(t.value, t.type, t.name) : QVariant(t.type);
    }
    connection.setCommandTimeout(0);
    ProcedureCall call(connection, typed);
    {
        // What the body does is done in its own transaction, as a command does it.
        Transaction transaction(connection);
        if (!transaction.isActive()) {
            throw connection.lastError(QStringLiteral("Starting the procedure ") + p->name);
        }
        p->body(call);
        if (!transaction.commit()) {
            throw connection.lastError(QStringLiteral("Committing the procedure ") + p->name);
        }
    }
    if (!call.hasResult()) {
        throw Error(ErrorNumber::DatabaseFailure, procedure, procedure);
    }
    // Read as a plain query: the cache a transaction's work takes is not needed to read.
    return readRows(connection, call.resultSql(), call.resultParams());
}

} // namespace

SourceRows batchRows(const QString &procedure, const DossierKey &dossier, const Parameters &more)
{
    Parameters parameters{{QStringLiteral("@MADV"), dossier.enterprise},
                          {QStringLiteral("@MAHQ"), dossier.office},
                          {QStringLiteral("@LANTL"), dossier.number}};
    parameters += more;
    if (std::optional<SourceRows> rows = forwardRows(procedure, parameters)) {
        return std::move(*rows);
    }
    const std::unique_ptr<Command> command = CreateCommand(procedure, true);
    for (const auto &[name, value] : parameters) {
        command->setValue(name, value);
    }
    const RecordsetPtr rows = command->execute();
    if (!rows) {
        throw Error(ErrorNumber::DatabaseFailure, procedure, procedure);
    }
    return readAll(*rows);
}

namespace {

SourceRows procedureRows(const QString &procedure, const Parameters &parameters)
{
    const std::unique_ptr<Command> command = CreateCommand(procedure, true);
    for (const auto &[name, value] : parameters) {
        command->setValue(name, value);
    }
    const RecordsetPtr rows = command->execute();
    if (!rows) {
        throw Error(ErrorNumber::DatabaseFailure, procedure, procedure);
    }
    return readAll(*rows);
}

// Appends a key value as the database compares it with a parameter of its type; false, and
// nothing appended, for Null, which matches nothing.
bool appendKey(QString &key, const QVariant &value, const CommandParameter &parameter)
{
    // The database gives whole numbers as 64-bit ones: one within an Int or a Double parameter's
    // range is the whole number the conversion would give, written as such.
    const int to = parameter.type.id();
    if (value.typeId() == QMetaType::LongLong && !value.isNull()
        && (to == QMetaType::Short || to == QMetaType::Int || to == QMetaType::LongLong
            || to == QMetaType::Double)) {
        const qint64 n = value.toLongLong();
        const bool narrow = to == QMetaType::Short || to == QMetaType::Int;
        const qint64 most = to == QMetaType::Short ? qint64(SHRT_MAX)
                            : to == QMetaType::Int ? qint64(INT_MAX)
                                                   : qint64(1e15) - 1;
        if (n <= most && n >= -most - (narrow ? 1 : 0)) {
            char digits[24];
            const char *end = std::to_chars(digits, digits + sizeof digits, n).ptr;
            key.append(QLatin1StringView(digits, end - digits));
            return true;
        }
    }
    // A text for a text parameter is the text itself: no value made of it.
    if (value.typeId() == QMetaType::QString && to == QMetaType::QString && !value.isNull()) {
        key += QLatin1Char('s');
        key += *static_cast<const QString *>(value.constData());
        return true;
    }
    const QVariant v = Command::convert(value, parameter.type, parameter.name);
    if (v.isNull()) {
        return false;
    }
    switch (parameter.type.id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        // Every key of every row passes here: a whole number is written as one, with no text of
        // its own; the text 'g' gives it too.
        const double d = v.toDouble();
        if (std::abs(d) < 1e15 && d == std::trunc(d)) {
            char digits[24];
            const char *end = std::to_chars(digits, digits + sizeof digits, qint64(d)).ptr;
            key.append(QLatin1StringView(digits, end - digits));
        } else {
            key += QString::number(d, 'g', 17);
        }
        return true;
    }
    case QMetaType::QDateTime: {
        const QString text = v.toDateTime().toString(Qt::ISODateWithMs);
        key += text;
        return !text.isEmpty();
    }
    default:
        key += QLatin1Char('s');
        key += v.toString();
        return true;
    }
}

// Whether `value` is the text `before` holds: the reader hands a text repeated from the row
// before as the value it was, so most repeats are found without comparing their characters.
bool sameText(const QVariant &value, const QVariant &before)
{
    if (value.typeId() != QMetaType::QString || before.typeId() != QMetaType::QString || value.isNull()
        || before.isNull()) {
        return false;
    }
    const QString &a = *static_cast<const QString *>(value.constData());
    const QString &b = *static_cast<const QString *>(before.constData());
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Whether a key value is the one of the row before, of the same type: then it makes the same key.
bool sameValue(const QVariant &value, const QVariant &before)
{
    if (value.typeId() != before.typeId() || value.isNull() != before.isNull()) {
        return false;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.isNull() || sameText(value, before);
    case QMetaType::LongLong:
        return value.isNull() || value.toLongLong() == before.toLongLong();
    case QMetaType::Int:
        return value.isNull() || value.toInt() == before.toInt();
    default:
        return false;
    }
}

QString keyText(const QVariant &value, const CommandParameter &parameter)
{
    QString text;
    return appendKey(text, value, parameter) ? text : QString();
}

} // namespace

struct DetailReader::Whole
{
    SourceRow::Names names; // of the procedure's own columns (the key columns left out)
    struct Bucket
    {
        /// The key's rows, their values one after the other in the order of `names`.
        std::vector<PackedValues::Value> values;
    };
    /// The rows of each call's key, read forward, each let go with its key once served, so that
    /// a year's detail rows and keys are not all held while the report is planned.
    QHash<QString, Bucket> buckets;
    /// The hashes of the keys served. A key asked again runs its call as it is, and so does a
    /// key that shares its hash with one served, which gives that key's own rows all the same.
    QSet<size_t> served;
    /// What the buckets' values hold: a year's detail rows are millions of values. The rows
    /// served keep their values packed in it.
    std::shared_ptr<PackedValues> values = std::make_shared<PackedValues>();
    /// The key values the rows were limited to, when they were (DetailReader::limitTo).
    std::optional<QSet<QString>> scope;
};

namespace {

// Rows served between two returns of the freed memory to the system.
constexpr size_t kGiveBackBytes = size_t(32) << 20;

// Beyond this many values a part is most of the batch, and one list of them no cheaper.
constexpr qsizetype kMostScopeValues = 5000;

// The rows for all calls, limited to `scopeValues` of the key parameter at `scopeKey` when
// there is one (-1 for none).
DetailReader::Whole readWhole(const Procedure &p, QList<CommandParameter> &typed,
                              const QList<CommandParameter> &keyParameters, int scopeKey,
                              const QVariantList &scopeValues);

} // namespace

DetailReader::DetailReader(int callsBeforeWhole)
    : m_callsBeforeWhole(callsBeforeWhole)
{}
DetailReader::~DetailReader() = default;

void DetailReader::limitTo(const QString &parameter, const QVariantList &values)
{
    m_scopeParameter = parameter;
    m_scopeValues = values;
    // A part's own rows are soon cheaper read at once than asked one by one.
    m_callsBeforeWhole = std::min(m_callsBeforeWhole, kCallsBeforeLimitedWhole);
}

void DetailReader::expectCalls(qsizetype calls)
{
    // The first calls asked one by one were most of a large report's statements, and its rows
    // were read for all calls after them all the same.
    if (calls > m_callsBeforeWhole) {
        m_callsBeforeWhole = 0;
    }
}

SourceRows DetailReader::rows(const QString &procedure, const Parameters &parameters)
{
    auto known = m_known.find(procedure);
    if (known == m_known.end()) {
        Known k{ProcedureRegistry::find(procedure), {}};
        if (k.procedure && k.procedure->body && k.procedure->wholeBody) {
            k.typed = ProcedureRegistry::parameters(procedure);
            k.upper = procedure.toUpper();
            for (const CommandParameter &t : std::as_const(k.typed)) {
                k.isKey.push_back(k.procedure->wholeKeys.contains(t.name, Qt::CaseInsensitive));
            }
        }
        known = m_known.insert(procedure, std::move(k));
    }
    const std::optional<Procedure> &p = known->procedure;
    if (!p || !p->body || !p->wholeBody) {
        return procedureRows(procedure, parameters);
    }
    const QList<CommandParameter> &typed = known->typed;
    const bool sameNames
        = known->names.size() == size_t(parameters.size())
          && std::equal(parameters.cbegin(), parameters.cend(), known->names.cbegin(),
                        [](const auto &parameter, const QString &name) { return parameter.first == name; });
    if (!sameNames) {
        known->names.clear();
        known->targets.clear();
        for (const auto &[name, value] : parameters) {
            std::vector<int> targets;
            for (qsizetype i = 0; i < typed.size(); ++i) {
                if (typed.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
                    targets.push_back(int(i));
                }
            }
            known->names.push_back(name);
            known->targets.push_back(std::move(targets));
        }
    }
    m_values.resize(size_t(typed.size()));
    for (qsizetype i = 0; i < typed.size(); ++i) {
        m_values[size_t(i)] = typed.at(i).value;
    }
    for (qsizetype j = 0; j < parameters.size(); ++j) {
        for (const int i : known->targets[size_t(j)]) {
            m_values[size_t(i)] = parameters.at(j).second;
        }
    }
    if (known->isScope.size() != size_t(typed.size()) || known->scopeParameter != m_scopeParameter) {
        known->scopeParameter = m_scopeParameter;
        known->isScope.clear();
        for (const CommandParameter &t : typed) {
            known->isScope.push_back(!m_scopeParameter.isEmpty()
                                     && t.name.compare(m_scopeParameter, Qt::CaseInsensitive) == 0);
        }
    }
    m_key.resize(0);
    int keys = 0;
    int scopeKey = -1;
    QString scopeText;
    // The batch's own values are those of the call before, most often: its key is kept.
    bool sameBatch = !known->batchValues.empty();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const CommandParameter &t = typed.at(i);
        if (t.direction == ParameterDirection::ReturnValue) {
            continue;
        }
        if (known->isKey[size_t(i)]) {
            const qsizetype at = m_key.size();
            if (!appendKey(m_key, m_values[size_t(i)], t)) {
                return {};
            }
            if (known->isScope[size_t(i)]) {
                scopeKey = keys;
                scopeText = m_key.mid(at);
            }
            m_key += QChar(0x1f);
            ++keys;
        } else if (sameBatch) {
            sameBatch = sameValue(m_values[size_t(i)], known->batchValues[size_t(i)]);
        }
    }
    if (!sameBatch) {
        known->batchValues.assign(size_t(typed.size()), QVariant());
        m_batchKey.resize(0);
        m_batchKey += known->upper;
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const CommandParameter &t = typed.at(i);
            if (t.direction != ParameterDirection::ReturnValue && !known->isKey[size_t(i)]) {
                m_batchKey += QChar(0x1f);
                appendKey(m_batchKey, m_values[size_t(i)], t);
                known->batchValues[size_t(i)] = m_values[size_t(i)];
            }
        }
        known->batchKey = m_batchKey;
    } else {
        m_batchKey = known->batchKey;
    }
    auto whole = m_wholes.find(m_batchKey);
    if (whole == m_wholes.end()) {
        // A part of a report asks a few calls, cheaper one by one than the whole batch's rows.
        if (++m_calls[m_batchKey] <= m_callsBeforeWhole) {
            return procedureRows(procedure, parameters);
        }
        QList<CommandParameter> call = typed;
        QList<CommandParameter> keyParameters;
        for (qsizetype i = 0; i < call.size(); ++i) {
            CommandParameter &t = call[i];
            t.value = m_values[size_t(i)];
            if (t.direction == ParameterDirection::ReturnValue) {
                continue;
            }
            if (known->isKey[size_t(i)]) {
                keyParameters.append(t);
            }
            t.value = Command::convert(t.value, t.type, t.name);
        }
        whole = m_wholes.insert(
            m_batchKey, std::make_shared<Whole>(readWhole(*p, call, keyParameters, scopeKey, m_scopeValues)));
    }
    if ((*whole)->scope && !(*whole)->scope->contains(scopeText)) {
        // Outside the part: its rows were not read.
        return procedureRows(procedure, parameters);
    }
    const size_t hash = qHash(m_key);
    auto bucket = (*whole)->buckets.find(m_key);
    if (bucket == (*whole)->buckets.end()) {
        return (*whole)->served.contains(hash) ? procedureRows(procedure, parameters) : SourceRows{};
    }
    const size_t fields = size_t((*whole)->names.size());
    const std::vector<PackedValues::Value> &kept = bucket->values;
    SourceRows out;
    out.reserve(qsizetype(fields ? kept.size() / fields : 0));
    for (size_t at = 0; fields && at < kept.size(); at += fields) {
        // Served packed: a field is made a value only when the form reads it.
        out.append(SourceRow(
            (*whole)->names, (*whole)->values,
            SourceRow::Packed(kept.cbegin() + qsizetype(at), kept.cbegin() + qsizetype(at + fields))));
    }
    m_servedBytes += kept.capacity() * sizeof(PackedValues::Value) + size_t(m_key.size()) * sizeof(QChar);
    (*whole)->served.insert(hash);
    (*whole)->buckets.erase(bucket);
    // The rows were read for every call at once and are let go call by call: their memory goes
    // back as it is freed, or a year's detail rows stay the report's beside the whole plan.
    if (m_servedBytes >= kGiveBackBytes) {
        m_servedBytes = 0;
        giveBackFreed();
    }
    return out;
}

namespace {

DetailReader::Whole readWhole(const Procedure &p, QList<CommandParameter> &typed,
                              const QList<CommandParameter> &keyParameters, int scopeKey,
                              const QVariantList &scopeValues)
{
    Connection &connection = gConn();
    ProcedureCall call(connection, typed);
    p.wholeBody(call);
    DetailReader::Whole w;
    QString sql = call.resultSql();
    QVariantList params = call.resultParams();
    if (scopeKey >= 0) {
        const CommandParameter &parameter = keyParameters.at(scopeKey);
        QSet<QString> scope;
        QVariantList values;
        for (const QVariant &value : scopeValues) {
            const QString text = keyText(value, parameter);
            if (!text.isEmpty() && !scope.contains(text)) {
                scope.insert(text);
                values.append(Command::convert(value, parameter.type, parameter.name));
            }
        }
        if (!values.isEmpty() && values.size() <= kMostScopeValues) {
            // The key columns are the body's own columns renamed, so the server can narrow the
            // body's rows by them before it joins and sorts them.
            QStringList marks(values.size(), QStringLiteral("?"));
            sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") W WHERE W.KEY_")
                  + parameter.name.mid(1) + QStringLiteral(" IN (") + marks.join(QLatin1Char(','))
                  + QLatin1Char(')');
            params += values;
            w.scope = std::move(scope);
        }
    }
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!connection.runReusing(query, sql, params)) {
        throw connection.lastError(QStringLiteral("Reading the rows of %1").arg(p.name));
    }
    const QSqlRecord record = query.record();
    // The first of equal names wins, as a recordset finds its fields.
    const auto columnOf = [&record](const QString &name) {
        for (int i = 0; i < record.count(); ++i) {
            if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return -1;
    };
    std::vector<int> keyColumns;
    for (const CommandParameter &k : keyParameters) {
        const int i = columnOf(QStringLiteral("KEY_") + k.name.mid(1));
        if (i < 0) {
            throw Error(ErrorNumber::DatabaseFailure, p.name,
                        QStringLiteral("%1 gives no key column for %2").arg(p.name, k.name));
        }
        keyColumns.push_back(i);
    }
    // Read in the order of the query: the procedure's own columns, then the keys.
    std::vector<int> columns;
    for (int i = 0; i < record.count(); ++i) {
        if (std::find(keyColumns.cbegin(), keyColumns.cend(), i) == keyColumns.cend()) {
            w.names.insert(record.fieldName(i).toUpper(), int(columns.size()));
            columns.push_back(i);
        }
    }
    const size_t fields = columns.size();
    columns.insert(columns.end(), keyColumns.cbegin(), keyColumns.cend());
    query.next();
    RowReader reader(connection.dialect(), query, columns);
    QString key;
    // The rows come a key at a time: the current key's values gather here and go to its bucket
    // at once, sized as they are, when the next key comes (no bucket grown row by row).
    std::vector<PackedValues::Value> gathered;
    QString gatheredKey;
    bool gathering = false;
    const auto handOver = [&] {
        if (!gathering) {
            return;
        }
        std::vector<PackedValues::Value> &kept = w.buckets[gatheredKey].values;
        // A key met again after others (rows by raw material interleave their declarations)
        // goes on after its earlier rows, and is fitted to them at the end.
        if (kept.empty()) {
            kept.assign(gathered.cbegin(), gathered.cend());
        } else {
            kept.insert(kept.end(), gathered.cbegin(), gathered.cend());
        }
        gathered.clear();
        gathering = false;
    };
    // A sorted batch repeats its texts down the rows (the keys, the raw material's name and
    // unit): a value as in the row before is packed and keyed as it was then, not again.
    std::vector<QVariant> before(keyColumns.size());
    std::vector<PackedValues::Value> packed(fields);
    bool matchable = false;
    bool packedBefore = false;
    for (qint64 read = 0; reader.more(); reader.next()) {
        if (++read % 4096 == 0 && !connection.going()) {
            throw connection.lastError(QStringLiteral("Reading the rows of %1").arg(p.name));
        }
        reader.read();
        bool sameKey = read > 1;
        for (size_t k = 0; k < keyColumns.size() && sameKey; ++k) {
            sameKey = reader.repeated(fields + k) || sameValue(reader.value(fields + k), before[k]);
        }
        if (!sameKey) {
            key.resize(0);
            matchable = true;
            for (size_t k = 0; k < keyColumns.size(); ++k) {
                const QVariant &value = reader.value(fields + k);
                before[k] = value;
                matchable = matchable && appendKey(key, value, keyParameters.at(qsizetype(k)));
                key += QChar(0x1f);
            }
            // Values of another type may make the key gathered all the same.
            if (matchable && (!gathering || key != gatheredKey)) {
                handOver();
                gatheredKey = QString(key.constData(), key.size());
                gathering = true;
            }
        }
        if (matchable) {
            for (size_t f = 0; f < fields; ++f) {
                if (!packedBefore || !reader.repeated(f)) {
                    packed[f] = packField(reader, f, *w.values);
                }
                gathered.push_back(packed[f]);
            }
        }
        // Only the row just packed stands for the next one's repeats.
        packedBefore = matchable;
    }
    handOver();
    if (const QSqlError failure = reader.error(); failure.isValid()) {
        connection.recordError(failure, QString());
        throw connection.lastError(QStringLiteral("Reading the rows of %1").arg(p.name));
    }
    connection.reuse(sql, query);
    // The whole numbers read before a column turned real are reals too, as a recordset has them.
    std::vector<size_t> widened;
    for (const int i : reader.typing().widened()) {
        if (size_t(i) < fields) {
            widened.push_back(size_t(i));
        }
    }
    for (auto &bucket : w.buckets) {
        bucket.values.shrink_to_fit();
        for (size_t at = 0; !widened.empty() && at < bucket.values.size(); at += fields) {
            for (const size_t f : widened) {
                PackedValues::widen(bucket.values[at + f]);
            }
        }
    }
    return w;
}

} // namespace

namespace {

// Rows kept free below the last sheet's block for what follows it: the signature lines, the
// cursor set four rows down, a footer copied from the template.
constexpr int kFooterRows = 10;

// The last row a sheet's data may take.
int lastDataRow()
{
    return sheetRows() - kFooterRows;
}

// A form that can not go on onto continuation sheets is printed in parts instead.
void refuseLongReport(const Form &form)
{
    Dialogs::messageBox(
        QStringLiteral(
            "B\u00b8o c\u00b8o d\u00b5i qu\u00b8 s\u00e8 d\u00dfng m\u00e9t sheet ch\u00f8a "
            "\u00ae\u00ad\u00eec (%1 d\u00dfng) n\u00aan kh\u00abng in h\u00d5t tr\u00aan m\u00e9t "
            "sheet \u00ae\u00ad\u00eec. H\u00b7y in theo t\u00f5ng ph\u00c7n \u00eb m\u00f4c: %2")
            .arg(sheetRows())
            .arg(form.pagedReport),
        MsgStyle::Information, CommonText::notice);
}

// Finished rows packed at a time while a plan is written: a few dozen, packed while their cells
// and their texts are still in the core's own cache (a few hundred rows of a wide listing
// outgrow it, and packing them fetched every text part again).
constexpr int kPackedRows = 64;
// Cells written between two calls of the progress at most: a few thousand calls a report, every
// cell of a small one.
constexpr qint32 kToldEvery = 1024;
constexpr qint32 kToldCalls = 4096;
// Packing still costs about a sixth more time, though the rules and the print finish work on the
// packed rows: only reports past the synthetic year's largest (twice its size and more) are
// packed, where the cells held unpacked took a gigabyte.
constexpr qsizetype kPackedFrom = 6'000'000;
qsizetype g_packedFrom = kPackedFrom;

// apply(), telling `written` how many cells are written every few thousand. The plan's cells
// are let go as they are written.
void applyPlan(const Form &form, WorkbookSheet &first, Plan &plan, const std::function<void(qint32)> &written)
{
    Workbook &book = first.Parent();
    // Continuation sheets are copies of the first as the template has it, header included; a
    // template whose further sheets start their data elsewhere is continued with copies of its
    // last sheet, still untouched here.
    const bool ownContinuation = plan.plannedFirstRow(1) != plan.plannedFirstRow(0);
    while (book.Worksheets().Count() < first.Index() + plan.plannedSheets() - 1) {
        WorkbookSheet &last = book.Worksheets().Item(book.Worksheets().Count());
        (ownContinuation ? last : first).Copy(nullptr, &last);
    }
    // A sheet whose rows passed its last row goes on in copies of it, headings and all, each
    // after the one before.
    for (int s = 1; s < plan.sheets(); ++s) {
        if (const int of = plan.continues(s); of >= 0) {
            book.Worksheets()
                .Item(first.Index() + of)
                .Copy(nullptr, &book.Worksheets().Item(first.Index() + s - 1));
        }
    }
    // The sheets are looked up once, not once a cell.
    std::vector<std::unique_ptr<SheetCells>> sheets;
    sheets.reserve(size_t(plan.sheets()));
    QStringList names;
    for (int s = 0; s < plan.sheets(); ++s) {
        sheets.push_back(std::make_unique<SheetCells>(book.Worksheets().Item(first.Index() + s)));
        names << sheets.back()->sheet->Name();
    }
    qint32 cells = 0;
    const qint32 toldEvery = std::clamp(qint32(plan.cells().size() / kToldCalls), 1, kToldEvery);
    ShownTexts shownTexts;
    // The rows of each sheet above those being written are finished: they are kept packed, a
    // few thousand at a time, so a year's sheet never holds all its rows as cells.
    const qsizetype plannedCells = qsizetype(plan.cells().size());
    const bool packing = form.packsRows && plannedCells >= g_packedFrom;
    // The rows of a report's first cells stay plain, fewer the larger the report and none from
    // twice the limit: a report just past it holds about what one just under it does, and pays
    // packing for a few rows, not for all.
    qsizetype keptCells = packing ? std::max<qsizetype>(0, g_packedFrom - (plannedCells - g_packedFrom)) : 0;
    bool packingNow = packing && keptCells == 0;
    std::vector<int> unpackedFrom;
    std::vector<quint64> unpackedRows;
    for (int s = 0; s < plan.sheets(); ++s) {
        unpackedFrom.push_back(plan.firstRow(s));
        unpackedRows.push_back(sheets[size_t(s)]->sheet->edit().unpackedRows());
    }
    // Where each sheet's packed rows begin.
    std::vector<int> packedFrom = unpackedFrom;
    const auto packUpTo = [&](int s, int row) {
        int &from = unpackedFrom[size_t(s)];
        if (!packingNow) {
            // Once the kept cells are written, each sheet's rows from the one being written on
            // are packed; those above stay plain.
            from = std::max(from, row);
            if (packing && keptCells-- == 0) {
                packingNow = true;
                packedFrom = unpackedFrom;
            }
            return;
        }
        if (row - from >= kPackedRows) {
            sheets[size_t(s)]->sheet->edit().packRows(from, row - 1);
            from = row;
        }
    };
    plan.releaseCells([&](const Cell &c) {
        // The window paints only now and then, and a stop is asked every so many cells, still
        // many times a second.
        if (written && (++cells % toldEvery == 1 || toldEvery == 1)) {
            written(cells);
        }
        const bool planned = c.sheet >= 0 && c.sheet < plan.sheets();
        if (planned) {
            packUpTo(c.sheet, c.row);
        }
        std::unique_ptr<SheetCells> other;
        if (!planned) {
            other = std::make_unique<SheetCells>(book.Worksheets().Item(first.Index() + c.sheet));
        }
        SheetCells &sheet = planned ? *sheets[size_t(c.sheet)] : *other;
        if (c.formula && plan.continued()) {
            const std::optional<QString> placed = plan.placedFormula(c, names);
            if (!placed) {
                throw Error(ErrorNumber::InvalidArgument, form.location(),
                            QStringLiteral("A formula of row %1 can not span the report's sheets: %2")
                                .arg(c.row)
                                .arg(c.value.toString()));
            }
            Cell moved = c;
            moved.value = *placed;
            writeCell(sheet, moved, shownTexts);
            return;
        }
        writeCell(sheet, c, shownTexts);
    });
    if (written && toldEvery > 1 && cells > 0) {
        written(cells);
    }
    // A sheet's blocks go a few at a time: those side by side over the same rows share their look-ups.
    QVarLengthArray<WorkbookRect, 64> blocks;
    int blocksSheet = 0;
    const auto mergeBlocks = [&] {
        if (!blocks.isEmpty()) {
            WorkbookRange::mergeEach(book.Worksheets().Item(first.Index() + blocksSheet), blocks.constData(),
                                     blocks.size());
            blocks.clear();
        }
    };
    for (const Merge &m : plan.merges()) {
        if (m.sheet != blocksSheet || blocks.size() == blocks.capacity()) {
            mergeBlocks();
            blocksSheet = m.sheet;
        }
        blocks.append({m.firstRow, m.firstColumn, m.lastRow, m.lastColumn});
    }
    mergeBlocks();
    for (int s = 0; s < plan.sheets(); ++s) {
        WorkbookSheet &sheet = book.Worksheets().Item(first.Index() + s);
        if (form.closingRule && s == plan.sheets() - 1) {
            form.closingRule(sheet, plan.firstRow(s), blockEnd(form, plan, s));
            continue;
        }
        PrintKit::frame(sheet.Range(QStringLiteral("A%1:%2%3")
                                        .arg(plan.firstRow(s))
                                        .arg(form.lastColumn)
                                        .arg(blockEnd(form, plan, s))),
                        xl::Continuous, xl::Thin);
    }
    // What the merges and the frame unpacked is packed again; the header above stays as it is.
    // Where nothing was unpacked since the rows were written, only those after the last packed
    // are walked.
    for (int s = 0; packingNow && s < plan.sheets(); ++s) {
        WorkbookSheetData &data = sheets[size_t(s)]->sheet->edit();
        const bool unpacked = data.unpackedRows() != unpackedRows[size_t(s)];
        data.packRows(unpacked ? packedFrom[size_t(s)] : unpackedFrom[size_t(s)], WorkbookAddress::MaxRows);
    }
}

} // namespace

qsizetype packedFrom()
{
    return g_packedFrom;
}

void setPackedFrom(qsizetype cells)
{
    g_packedFrom = cells > 0 ? cells : 0;
}

void apply(const Form &form, WorkbookSheet &first, const Plan &plan)
{
    Plan placed = plan;
    placed.continueSheets(lastDataRow());
    applyPlan(form, first, placed, {});
}

namespace {

// The footer, a copied one from `blocks` (the template's second sheet, wherever continuation
// sheets put it).
void footerFrom(const Form &form, WorkbookSheet &sheet, int end, const QString &office, const QString &blocks)
{
    if (!form.copiedFooter.isEmpty()) {
        PrintKit::copyBlock(sheet.Parent().Worksheets().Item(blocks), form.copiedFooter, sheet,
                            QStringLiteral("A%1").arg(end + 1));
    } else if (!form.rightFooter.isEmpty()) {
        writeSignatureFooter(sheet, end, office, form.rightFooter, form.leftFooter);
    }
}

} // namespace

void footer(const Form &form, WorkbookSheet &sheet, int end, const QString &office)
{
    footerFrom(form, sheet, end, office,
               form.copiedFooter.isEmpty() ? QString() : sheet.Parent().Worksheets().Item(2).Name());
}

namespace {

// "Đang ghi tệp báo cáo: %1/%2"
const QString &savingReport()
{
    static const QString text = QStringLiteral("\u00a7ang ghi t\u00d6p b\u00b8o c\u00b8o: %1/%2");
    return text;
}

} // namespace

namespace {

thread_local Phases t_phases;

// Milliseconds since `timer` was last asked, the timer started again.
double lap(QElapsedTimer &timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

} // namespace

Phases takePhases()
{
    return std::exchange(t_phases, Phases{});
}

Outcome write(const Form &form, const DossierKey &dossier, const Planner &planner, const SheetWork &work)
{
    t_phases = {};
    QElapsedTimer phase;
    phase.start();
    Source source;
    source.dossier = dossier;
    source.batch = dossier.number;
    // One window from the first row read to the last cell written, with a stop.
    WorkProgress progress(WorkProgress::readingReport(), QStringLiteral("dlgWritingReport"));
    try {
        // A year's rows take a while to read: the hourglass from the start, not only once the
        // workbook opens.
        const WaitCursor wait;
        const AskedStatements asked(gConn(), [&progress] { return progress.going(); });
        source.main = form.mainRows ? form.mainRows(dossier) : batchRows(form.procedure, dossier);
        // What reading them took beside them (the database's pages among others) is not the
        // workbook's to take again.
        giveBackFreed();
        t_phases.readMs = lap(phase);
    } catch (const Error &error) {
        if (progress.stopped()) {
            progress.finish();
            WorkProgress::tellStopped(WorkProgress::reportStopped());
            return Outcome::Empty;
        }
        ReportError(error, form.location());
        return Outcome::Failed;
    }
    if (source.main.isEmpty() && form.whenEmpty != WhenEmpty::WriteAnyway) {
        progress.finish();
        if (form.whenEmpty == WhenEmpty::Message) {
            Dialogs::messageBox(form.emptyText, MsgStyle::Information, CommonText::notice);
        }
        return Outcome::Empty;
    }
    if (form.paged) {
        progress.finish();
        source.range = ReportRange::ask(ReportRange::groupCount(source.main));
        if (!source.range->chosen) {
            return Outcome::Empty;
        }
    }
    bool tooLong = false;
    const auto fill = [&](WorkbookApplication &excel) {
        WorkbookSheet &sheet = PrintKit::openTemplate(excel, form.templateName);
        if (!form.bookName.isEmpty()) {
            sheet.Parent().setName(form.bookName);
        }
        // The sheet the footer is copied from is the writer's, not the clerk's.
        const QStringList helpers{form.copiedFooter.isEmpty() ? QString()
                                                              : sheet.Parent().Worksheets(2).Name()};
        writeHeader(form, sheet, dossier);
        sheet.Activate();
        Plan plan;
        {
            // One detail query per main row is where the time goes.
            progress.stage(WorkProgress::writingReport(), source.main.size());
            qint32 asked = 0;
            DetailReader details;
            if (!form.scopeParameter.isEmpty()) {
                QVariantList values;
                values.reserve(source.main.size());
                for (const SourceRow &row : source.main) {
                    values.append(row.value(form.scopeField));
                }
                details.limitTo(form.scopeParameter, values);
            }
            details.expectCalls(source.main.size());
            source.fetch = [&](const QString &procedure, const Parameters &parameters) {
                progress.stepOrStop(++asked);
                return details.rows(procedure, parameters);
            };
            // A form planning from rows it read itself asks no details: its cells tick instead.
            const PlanningTicks ticks([&] { progress.stepOrStop(asked); });
            plan = planner(source);
        }
        t_phases.planMs = lap(phase);
        // The rows are planned: the sheet needs them no more, nor the memory their reading took.
        source.main = {};
        gConn().releaseCache();
        giveBackFreed();
        plan.end();
        if (!form.continues && plan.passes(lastDataRow())) {
            // Closed unseen: nothing of it is written.
            tooLong = true;
            return;
        }
        plan.continueSheets(lastDataRow());
        {
            // A year's report writes millions of cells: that shows too.
            progress.stage(WorkProgress::writingReport(), plan.cells().size());
            applyPlan(form, sheet, plan, [&progress](qint32 cells) { progress.stepOrStop(cells); });
        }
        plan.releaseMerges();
        giveBackFreed();
        if (work) {
            work(sheet, plan);
        }
        WorkbookSheet &last = sheet.Parent().Worksheets().Item(sheet.Index() + plan.sheets() - 1);
        const int end = blockEnd(form, plan, plan.sheets() - 1);
        footerFrom(form, last, end, dossier.office, helpers.constFirst());
        sheet.Activate();
        sheet.Range(QStringLiteral("A%1").arg(end + 4)).Select();
        excel.setCutCopyMode(false);
        sheet.Range(form.finalCell).Select();
        t_phases.sheetMs = lap(phase);
        WorkbookPrintFinish::apply(sheet.Parent(), helpers);
        t_phases.finishMs = lap(phase);
        progress.finish();
        // A year's workbook takes a while to save too: its rows counted, with the same stop,
        // and a stopped save leaves no file.
        Workbook &book = sheet.Parent();
        qint64 staged = -1;
        book.setSaveProgress([&progress, &staged](qint64 done, qint64 all) {
            if (all != staged) {
                staged = all;
                progress.stage(savingReport(), all);
            }
            progress.stepOrStop(done);
        });
        const auto unhooked = qScopeGuard([&book] { book.setSaveProgress({}); });
        if (form.preview) {
            sheet.PrintPreview();
        } else {
            excel.setVisible(true);
        }
        t_phases.saveMs = lap(phase);
        progress.finish();
    };
    bool stopped = false;
    const bool written = RunWorkbookOutput(form.location(), [&](WorkbookApplication &excel) {
        // Down before a failure or the stop is told.
        const auto down = qScopeGuard([&progress] { progress.finish(); });
        // A stopped report goes away unseen with the application: no file is written.
        stopped = !WorkProgress::unlessStopped([&] { fill(excel); });
    });
    if (written && stopped) {
        WorkProgress::tellStopped(WorkProgress::reportStopped());
        return Outcome::Empty;
    }
    if (written && tooLong) {
        refuseLongReport(form);
        return Outcome::Empty;
    }
    return written ? Outcome::Written : Outcome::Failed;
}

} // namespace SettlementReport
