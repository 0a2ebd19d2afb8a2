#include "EngineStep.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "platform/data/SqlDialect.h"

#include "common/core/ErrorText.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"

#include <QSqlQuery>

namespace ThanhLyE {

namespace {

const EngineTarget kSecondEngine{};
thread_local const EngineTarget *running = nullptr;
// The step whose body runs, named in every statement it sends: a server's statement log shows a
// prepared statement by its handle only, and its text then says which step it came from.
thread_local QString runningStep;
thread_local bool wholeRun = false;

QString named(const QString &sql)
{
    if (runningStep.isEmpty()) {
        return sql;
    }
    return sql + QStringLiteral(" /* engine") + (running ? QStringLiteral("1: ") : QStringLiteral("2: "))
           + runningStep + QStringLiteral(" */");
}

// "Module:...\Sub:<name>()\" -> "<name>".
QString stepName(const QString &location)
{
    const qsizetype from = location.indexOf(QLatin1String("Sub:"));
    if (from < 0) {
        return {};
    }
    const qsizetype to = location.indexOf(QLatin1Char('('), from);
    return location.mid(from + 4, to < 0 ? -1 : to - from - 4);
}

// The replaced statements of each target, built once: the steps run the same texts many times.
struct Rewriter
{
    QRegularExpression words;
    QHash<QString, QString> names;
    QHash<QString, QString> done;
};

Rewriter &rewriterOf(const EngineTarget &t)
{
    thread_local QHash<const EngineTarget *, Rewriter> rewriters;
    auto it = rewriters.find(&t);
    if (it == rewriters.end()) {
        Rewriter r;
        QStringList alternatives;
        for (const auto &[from, to] : t.tables) {
            r.names.insert(from, to);
            r.names.insert(from + QStringLiteral("ID"), to + QStringLiteral("ID"));
            alternatives << from + QStringLiteral("ID") << from;
        }
        // Longer names first, so ENPLNHAP_TL is never read as ENPLNHAP.
        std::sort(alternatives.begin(), alternatives.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        r.words = QRegularExpression(QStringLiteral("\\b(") + alternatives.join(QLatin1Char('|'))
                                     + QStringLiteral(")\\b"));
        it = rewriters.insert(&t, std::move(r));
    }
    return *it;
}

} // namespace

const EngineTarget &target()
{
    return running ? *running : kSecondEngine;
}

QString targeted(const QString &sql)
{
    if (!running || running->tables.isEmpty()) {
        return sql;
    }
    Rewriter &r = rewriterOf(*running);
    const auto cached = r.done.constFind(sql);
    if (cached != r.done.cend()) {
        return *cached;
    }
    QString out;
    qsizetype from = 0;
    auto matches = r.words.globalMatch(sql);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        out += QStringView(sql).mid(from, m.capturedStart() - from);
        out += r.names.value(m.captured(1));
        from = m.capturedEnd();
    }
    out += QStringView(sql).mid(from);
    r.done.insert(sql, out);
    return out;
}

TargetScope::TargetScope(const EngineTarget &target)
    : m_previous(running)
{
    running = &target;
}

TargetScope::~TargetScope()
{
    running = m_previous;
}

bool inWholeRun()
{
    return wholeRun;
}

WholeRun::WholeRun()
    : m_previous(wholeRun)
{
    wholeRun = true;
}

WholeRun::~WholeRun()
{
    wholeRun = m_previous;
}

EngineBatch readBatch(qint32 batchKey)
{
    QSqlQuery q = query(QStringLiteral("SELECT MA_DV, MA_HQ, LAN_TL, NGAY_BD_TL FROM DLANTHANHLY "
                                       "WHERE _DLanThanhLyID = ?"),
                        {batchKey});
    if (!q.next()) {
        throw Error(-1, QStringLiteral("ThanhLyE"), QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
    }
    EngineBatch b;
    b.key = batchKey;
    b.maDV = q.value(0).toString();
    b.maHQ = q.value(1).toString();
    b.lanTL = q.value(2).toInt();
    b.ngayBD = q.value(3).toDate();
    return b;
}

void exec(const QString &sql, const QVariantList &params)
{
    Connection &c = gConn();
    if (!c.execute(named(targeted(sql)), params)) {
        throw c.lastError(QStringLiteral("ThanhLyE"));
    }
}

QSqlQuery query(const QString &sql, const QVariantList &params)
{
    Connection &c = gConn();
    std::optional<QSqlQuery> q = c.select(named(targeted(sql)), params);
    if (!q) {
        throw c.lastError(QStringLiteral("ThanhLyE"));
    }
    return std::move(*q);
}

constexpr int kStatisticsSample = 10;

void refreshStatistics(std::initializer_list<const char *> tables)
{
    bool sampled = false;
    for (const char *table : tables) {
        const QString sql = gConn().dialect().refreshStatistics(QLatin1String(table));
        if (sql.isEmpty()) {
            continue;
        }
        // The steps look these tables up by their keys: a small sample tells the planner their
        // sizes and spreads as well as the full one, which cost more than some steps themselves.
        if (!sampled) {
            exec(QStringLiteral("SET default_statistics_target = %1").arg(kStatisticsSample));
            sampled = true;
        }
        exec(sql);
    }
    if (sampled) {
        exec(QStringLiteral("RESET default_statistics_target"));
    }
}

QString runStep(const QString &location, const std::function<void()> &body)
{
    struct Naming
    {
        QString previous = runningStep;
        ~Naming() { runningStep = previous; }
    } naming;
    runningStep = stepName(location);
    try {
        body();
        return {};
    } catch (const Error &e) {
        BuildErrorLog(QStringLiteral("ThanhLyE"), location, &gConn(), e.description());
        return location + e.description();
    } catch (const std::exception &e) {
        const QString what = QString::fromLocal8Bit(e.what());
        BuildErrorLog(QStringLiteral("ThanhLyE"), location, &gConn(), what);
        return location + what;
    }
}

namespace {
// Savepoints open on this thread, for names that nest.
thread_local int savepointDepth = 0;
} // namespace

StepSavepoint::StepSavepoint(Connection &connection)
    : m_connection(connection)
{
    if (connection.inTransaction()) {
        m_savepoint = QStringLiteral("parv_engine_%1").arg(savepointDepth);
        exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
        ++savepointDepth;
    } else if (!connection.beginTransaction()) {
        throw connection.lastError(QStringLiteral("ThanhLyE"));
    }
    m_open = true;
}

StepSavepoint::~StepSavepoint()
{
    if (!m_open) {
        return;
    }
    // The failing statement stays the one the error log shows.
    const QString failedSql = m_connection.lastSql();
    if (m_savepoint.isEmpty()) {
        m_connection.rollback();
    } else {
        --savepointDepth;
        m_connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
    m_connection.setLastSql(failedSql);
}

void StepSavepoint::commit()
{
    m_open = false;
    if (m_savepoint.isEmpty()) {
        if (!m_connection.commit()) {
            throw m_connection.lastError(QStringLiteral("ThanhLyE"));
        }
        return;
    }
    --savepointDepth;
    exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
}

QString stepLocation(const char *name)
{
    return QStringLiteral("Module:ThanhLy\\Sub:%1()\\").arg(QLatin1String(name));
}

} // namespace ThanhLyE

QVariant ThanhLyE::ColumnReader::operator()(const QSqlQuery &q, int column)
{
    while (m_types.size() <= column) {
        const int at = int(m_types.size());
        m_types.append(m_dialect.columnType(q, at));
        m_byValue.append(m_dialect.columnTypedByValue(q, at));
    }
    const QVariant raw = q.value(column);
    if (m_byValue.at(column)) {
        m_types[column] = SqlDialect::widerType(m_types.at(column), raw);
    }
    return m_dialect.readValue(raw, m_types.at(column));
}
