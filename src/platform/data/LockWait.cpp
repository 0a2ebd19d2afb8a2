#include "LockWait.h"

#include "BoundText.h"
#include "Connection.h"

#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// What leads the holders' note in a refused statement's provider text; holderNote() finds it there.
const QString kNoteLead = QStringLiteral("D÷ liÖu ®ang bÞ gi÷ bëi:");

// A plain read (AccessShareLock) stops no writer; every other lock on a table means the session
// wrote to it, locked rows of it for writing, or took the table. The server lists the locks of
// all its databases, and a database made from the same template or backup has the same table
// numbers: only this database's locks count.
const QString kHolderColumns
    = QStringLiteral("a.pid, a.usename, host(a.client_addr), a.application_name, a.xact_start, c.relname");
const QString kWriteLocks = QStringLiteral(
    "FROM pg_locks l JOIN pg_class c ON c.oid = l.relation JOIN pg_stat_activity a ON a.pid = l.pid "
    "WHERE l.locktype = 'relation' AND l.granted AND l.mode <> 'AccessShareLock' "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
    "AND c.relkind IN ('r', 'p') AND pg_table_is_visible(c.oid) AND a.xact_start IS NOT NULL ");

// Rows of kHolderColumns, one per holder and table, merged per holder in the order they came.
QList<LockHolder> readHolders(QSqlQuery &query)
{
    QList<LockHolder> holders;
    while (query.next()) {
        const int pid = query.value(0).toInt();
        auto it = std::find_if(holders.begin(), holders.end(),
                               [pid](const LockHolder &h) { return h.pid == pid; });
        if (it == holders.end()) {
            LockHolder h;
            h.pid = pid;
            h.user = query.value(1).toString();
            h.address = query.value(2).toString();
            h.application = query.value(3).toString();
            h.since = query.value(4).toDateTime();
            holders.append(h);
            it = holders.end() - 1;
        }
        const QString table = query.value(5).toString();
        if (!table.isEmpty() && !it->tables.contains(table)) {
            it->tables.append(table);
        }
    }
    return holders;
}

bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (!query.prepare(sql)) {
        return false;
    }
    for (const QVariant &value : params) {
        query.addBindValue(BoundText::withoutControls(value));
    }
    return query.exec();
}

} // namespace

namespace LockWait {

QList<LockHolder> holders(Connection &connection, const QStringList &tables)
{
    if (connection.kind() != DatabaseKind::PostgreSQL || tables.isEmpty() || !connection.isOpen()) {
        return {};
    }
    QStringList marks;
    QVariantList params;
    for (const QString &table : tables) {
        marks << QStringLiteral("?");
        params << table.toLower();
    }
    // Straight on the driver: the work's last statement and errors stay as they are for its reports.
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!runQuery(query,
                  QStringLiteral("SELECT ") + kHolderColumns + QLatin1Char(' ') + kWriteLocks
                      + QStringLiteral("AND l.pid <> pg_backend_pid() AND c.relname IN (")
                      + marks.join(QStringLiteral(", "))
                      + QStringLiteral(") ORDER BY a.xact_start, a.pid, c.relname"),
                  params)) {
        return {};
    }
    return readHolders(query);
}

QString describe(const QList<LockHolder> &holders)
{
    QStringList lines;
    for (const LockHolder &h : holders) {
        QStringList parts;
        if (!h.application.isEmpty()) {
            parts << h.application;
        }
        if (!h.user.isEmpty()) {
            parts << QStringLiteral("ng\u00adêi dïng %1").arg(h.user);
        }
        if (!h.address.isEmpty()) {
            parts << QStringLiteral("m¸y %1").arg(h.address);
        }
        if (!h.tables.isEmpty()) {
            parts << QStringLiteral("b¶ng %1").arg(h.tables.join(QStringLiteral(", ")).toUpper());
        }
        if (h.since.isValid()) {
            parts << QStringLiteral("tõ %1").arg(h.since.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
        }
        lines << parts.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

bool waitUntilFree(Connection &connection, const QStringList &tables, const Waiting &waiting, int intervalMs)
{
    QList<LockHolder> now = holders(connection, tables);
    while (!now.isEmpty()) {
        if (waiting && !waiting(now)) {
            return false;
        }
        // The windows go on (a stop button among them) until the next look.
        QEventLoop loop;
        QTimer::singleShot(std::max(1, intervalMs), &loop, &QEventLoop::quit);
        loop.exec();
        now = holders(connection, tables);
        // A stop pressed meanwhile wins over holders that have just gone.
        if (now.isEmpty() && waiting && !waiting(now)) {
            return false;
        }
    }
    return true;
}

QString holderNote(const ProviderError &error)
{
    const qsizetype at = error.description.indexOf(kNoteLead);
    return at < 0 ? QString() : error.description.mid(at).trimmed();
}

QString holderNote(const QList<LockHolder> &holders)
{
    return holders.isEmpty() ? QString() : kNoteLead + QLatin1Char(' ') + describe(holders);
}

} // namespace LockWait

struct LockWatch::State
{
    ConnectionSettings settings;
    int workPid = 0;
    int intervalMs = 200;
    mutable QMutex mutex;
    QString blockers;
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stop = false;
    std::thread thread;

    void watch()
    {
        Connection own;
        if (!own.open(settings)) {
            return;
        }
        const QString blocking
            = QStringLiteral("SELECT ") + kHolderColumns + QLatin1Char(' ') + kWriteLocks
              + QStringLiteral("AND l.pid = ANY (pg_blocking_pids(?)) ORDER BY a.pid, c.relname");
        const QString waitedOn = QStringLiteral("SELECT DISTINCT c.relname FROM pg_locks l JOIN pg_class c "
                                                "ON c.oid = l.relation WHERE l.pid = ?");
        std::unique_lock lock(stopMutex);
        while (!stop) {
            lock.unlock();
            QSqlQuery query(own.database());
            query.setForwardOnly(true);
            QList<LockHolder> found;
            if (runQuery(query, blocking, {workPid})) {
                found = readHolders(query);
            }
            if (!found.isEmpty()) {
                // Of the holder's tables, those the work has come to: the one it waits on among them.
                QStringList touched;
                QSqlQuery tables(own.database());
                if (runQuery(tables, waitedOn, {workPid})) {
                    while (tables.next()) {
                        touched << tables.value(0).toString();
                    }
                }
                for (LockHolder &h : found) {
                    QStringList both;
                    for (const QString &t : std::as_const(h.tables)) {
                        if (touched.contains(t)) {
                            both << t;
                        }
                    }
                    if (!both.isEmpty()) {
                        h.tables = both;
                    }
                }
                const QMutexLocker locked(&mutex);
                blockers = LockWait::describe(found);
            }
            lock.lock();
            stopSignal.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return stop; });
        }
    }
};

LockWatch::LockWatch(Connection &work, int intervalMs)
    : m_work(work)
{
    if (work.kind() != DatabaseKind::PostgreSQL || !work.isOpen()) {
        return;
    }
    // Straight on the driver, as holders() reads.
    QSqlQuery pid(work.database());
    if (!pid.exec(QStringLiteral("SELECT pg_backend_pid()")) || !pid.next()) {
        return;
    }
    m_state = std::make_shared<State>();
    m_state->settings = work.settings();
    m_state->workPid = pid.value(0).toInt();
    m_state->intervalMs = std::max(10, intervalMs);
    m_state->thread = std::thread([state = m_state] { state->watch(); });
    std::weak_ptr<State> weak = m_state;
    work.setLockRefusalNote([weak]() -> QString {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) {
            return {};
        }
        const QMutexLocker locked(&state->mutex);
        return state->blockers.isEmpty() ? QString() : kNoteLead + QLatin1Char(' ') + state->blockers;
    });
}

LockWatch::~LockWatch()
{
    if (!m_state) {
        return;
    }
    m_work.setLockRefusalNote({});
    {
        const std::lock_guard lock(m_state->stopMutex);
        m_state->stop = true;
    }
    m_state->stopSignal.notify_all();
    m_state->thread.join();
}

QString LockWatch::blockers() const
{
    if (!m_state) {
        return {};
    }
    const QMutexLocker locked(&m_state->mutex);
    return m_state->blockers;
}
