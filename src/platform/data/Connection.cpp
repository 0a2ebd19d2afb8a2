#include "Connection.h"

#include "DriverHandles.h"
#include "SqlDialect.h"
#include "SqlFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <poll.h>
#include <sqlite3.h>
#include <thread>
#include <unordered_map>

namespace {

// The connection's own errors (not the provider's) carry no native code.
ProviderError ownError(const QString &description, const QString &source)
{
    return ProviderError{-1, description, QString(), source, QString()};
}

// A statement with no connection to run on: what the server calls a connection that does not exist.
ProviderError notOpen(const QString &source)
{
    return ProviderError{-1, QStringLiteral("The connection to the database is not open."), QString(), source,
                         QStringLiteral("08003")};
}

using DriverHandles::postgresHandle;
using DriverHandles::sqliteHandle;

// Copies the log into the database file on a thread of its own, with a connection of its own.
// Done at the commit itself, as SQLite does by default, a settlement run's commit waited for some
// hundred megabytes to be copied and written out a second time. The commit is durable once the
// log is synchronised, so only the copy moves; a busy file is left for the next request or the
// close, as the default checkpoint leaves it.
class LogCheckpointer
{
public:
    // Pages in the log after a commit that ask for a checkpoint: SQLite's own default.
    static constexpr int kPages = 1000;

    // nullptr when the file cannot be opened a second time: the default checkpoint stays.
    static std::unique_ptr<LogCheckpointer> open(sqlite3 *owner)
    {
        const char *file = sqlite3_db_filename(owner, "main");
        if (!file || !*file) {
            return nullptr; // in memory or temporary: no file to copy into
        }
        sqlite3 *own = nullptr;
        if (sqlite3_open_v2(file, &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(own);
            return nullptr;
        }
        return std::unique_ptr<LogCheckpointer>(new LogCheckpointer(own));
    }

    ~LogCheckpointer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
        sqlite3_close(m_db);
    }
    LogCheckpointer(const LogCheckpointer &) = delete;
    LogCheckpointer &operator=(const LogCheckpointer &) = delete;

    // The commit hook of the owning connection (in place of the default checkpoint).
    static int committed(void *self, sqlite3 *, const char *, int pages)
    {
        if (pages >= kPages) {
            static_cast<LogCheckpointer *>(self)->request();
        }
        return SQLITE_OK;
    }

private:
    explicit LogCheckpointer(sqlite3 *db)
        : m_db(db)
        , m_thread([this] { work(); })
    {}

    void request()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_wanted = true;
        }
        m_wake.notify_one();
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_wanted || m_stop; });
            if (m_stop) {
                return; // the owner's close checkpoints what is left
            }
            m_wanted = false;
            lock.unlock();
            // A read first: a connection learns the file keeps a log only when it reads it, and
            // until then its checkpoint does nothing.
            sqlite3_exec(m_db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3 *m_db;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;
    bool m_stop = false;
    std::thread m_thread;
};

// The checkpointers by the connection they serve. Never destroyed: a connection left open at exit
// must not find it gone.
struct Checkpointers
{
    std::mutex mutex;
    std::unordered_map<sqlite3 *, std::unique_ptr<LogCheckpointer>> byConnection;
};
Checkpointers &checkpointers()
{
    static Checkpointers *all = new Checkpointers;
    return *all;
}

// Hands the connection's checkpoints to a LogCheckpointer of its own.
void checkpointAside(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    std::unique_ptr<LogCheckpointer> checkpointer = handle ? LogCheckpointer::open(handle) : nullptr;
    if (!checkpointer) {
        return;
    }
    Checkpointers &all = checkpointers();
    const std::lock_guard lock(all.mutex);
    sqlite3_wal_hook(handle, &LogCheckpointer::committed, checkpointer.get());
    all.byConnection[handle] = std::move(checkpointer);
}

// A settlement run writes hundreds of megabytes in one transaction: with the default two
// megabytes of cache its pages went out to the log and were read back again.
constexpr int kWorkCacheKiB = 262144;
// Kept after the work: a cache filled by a run stayed full for as long as the connection, under
// everything that came next (a print of the run needs less than half of it, read afresh). A query
// outside a transaction fills no more: a print reads more of a year's pages than the whole cache.
constexpr int kKeptCacheKiB = 65536;

// Gives back what the cache holds beyond kKeptCacheKiB, the pages used longest ago first; it may
// grow again for the next piece of work.
void trimCache(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    int used = 0;
    int highest = 0;
    if (!handle || sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK
        || used <= kKeptCacheKiB * 1024) {
        return;
    }
    const QByteArray sql = QByteArrayLiteral("PRAGMA cache_size = -") + QByteArray::number(kKeptCacheKiB)
                           + QByteArrayLiteral("; PRAGMA cache_size = -") + QByteArray::number(kWorkCacheKiB);
    sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
}

// Stops the connection's LogCheckpointer, if it has one, before the connection closes.
// SQLite plans by statistics only once a database has them: without, a look-up of a few rows
// could be driven from a table of thousands. What this connection's queries could have used an
// index for is analysed where it never was (or has grown much since), sampled so that it costs
// milliseconds. A database locked by another workstation is left for a later close.
void refreshStatistics(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle || sqlite3_db_readonly(handle, "main") != 0) {
        return;
    }
    sqlite3_exec(handle, "PRAGMA busy_timeout = 0; PRAGMA analysis_limit = 1000; PRAGMA optimize;", nullptr,
                 nullptr, nullptr);
}

void stopCheckpointing(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle) {
        return;
    }
    std::unique_ptr<LogCheckpointer> checkpointer;
    {
        Checkpointers &all = checkpointers();
        const std::lock_guard lock(all.mutex);
        const auto it = all.byConnection.find(handle);
        if (it == all.byConnection.end()) {
            return;
        }
        sqlite3_wal_hook(handle, nullptr, nullptr);
        checkpointer = std::move(it->second);
        all.byConnection.erase(it);
    }
}

} // namespace

Connection::Connection()
    : m_name(QStringLiteral("parv-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_dialect(std::make_unique<SqlDialect>(DatabaseKind::SQLite))
{}

Connection::~Connection()
{
    close();
}

const SqlDialect &Connection::dialect() const
{
    return *m_dialect;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

QString Connection::displayName() const
{
    if (m_settings.kind == DatabaseKind::SQLite) {
        return m_settings.file;
    }
    return m_settings.server + QLatin1Char('\\') + m_settings.database;
}

std::optional<ConnectionSettings> ConnectionSettings::fromConnectionText(const QString &text,
                                                                         QString *wrongKey)
{
    ConnectionSettings s;
    s.kind = DatabaseKind::PostgreSQL;
    s.server = QStringLiteral("127.0.0.1");
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        bool ok = true;
        if (key == QLatin1String("host")) {
            s.server = value;
        } else if (key == QLatin1String("port")) {
            s.port = value.toInt(&ok);
        } else if (key == QLatin1String("dbname")) {
            s.database = value;
        } else if (key == QLatin1String("user")) {
            s.user = value;
        } else if (key == QLatin1String("password")) {
            s.password = value;
        } else {
            ok = false;
        }
        if (!ok) {
            if (wrongKey) {
                *wrongKey = key;
            }
            return std::nullopt;
        }
    }
    return s;
}

bool Connection::open(const ConnectionSettings &settings)
{
    close();
    m_settings = settings;
    m_dialect = std::make_unique<SqlDialect>(settings.kind);
    m_errors.clear();
    const QString source = m_dialect->sourceName();

    if (settings.kind == DatabaseKind::SQLite) {
        // SQLite counts every allocation under a global lock for statistics the program never
        // reads: a large listing's statement spent a tenth of its time there. It can only be
        // switched off before SQLite starts, so the first open does it (later ones are refused).
        static const bool memoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
        Q_UNUSED(memoryStatisticsOff);
        if (settings.file.isEmpty()) {
            m_errors.append(ownError(QStringLiteral("No database file is given."), source));
            return false;
        }
        const QFileInfo info(settings.file);
        if (settings.file != QLatin1String(":memory:") && !info.absoluteDir().exists()) {
            m_errors.append(ownError(QStringLiteral("The folder of the database file %1 does not exist.")
                                         .arg(info.absoluteFilePath()),
                                     source));
            return false;
        }
        if (info.isDir()) {
            m_errors.append(ownError(
                QStringLiteral("%1 is a folder, not a database file.").arg(info.absoluteFilePath()), source));
            return false;
        }
    }

    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
        if (!db.isValid()) {
            m_errors.append(ownError(
                QStringLiteral("The database driver %1 is not available.").arg(m_dialect->driverName()),
                source));
        } else {
            if (settings.kind == DatabaseKind::SQLite) {
                db.setDatabaseName(settings.file);
                // Several programs may share the file: wait for a lock rather than fail at once.
                db.setConnectOptions(
                    QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(0, settings.lockTimeoutMs)));
            } else {
                db.setHostName(settings.server);
                db.setPort(settings.port);
                db.setDatabaseName(settings.database);
                db.setUserName(settings.user);
                db.setPassword(settings.password);
                db.setConnectOptions(QStringLiteral("connect_timeout=15"));
            }
            opened = db.open();
            if (!opened) {
                recordError(db.lastError(), source);
            }
        }
    }
    if (!opened) {
        close();
        return false;
    }

    if (settings.kind == DatabaseKind::SQLite) {
        // QSQLITE opens lazily: reading the catalogue tells a database from any other file. Only
        // settings of this connection: the file is left as it is until the program knows it is
        // its own.
        const QStringList setup{
            QStringLiteral("SELECT count(*) FROM sqlite_master"),
            QStringLiteral("PRAGMA foreign_keys = ON"),
            QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, settings.lockTimeoutMs)),
            QStringLiteral("PRAGMA cache_size = -%1").arg(kWorkCacheKiB),
            QStringLiteral("PRAGMA temp_store = MEMORY"),
            // Some builds zero every freed page and write it out at commit: a run's deletion
            // spent most of its time there. Freed content is still zeroed where that costs no
            // extra writes.
            QStringLiteral("PRAGMA secure_delete = FAST"),
        };
        for (const QString &sql : setup) {
            QSqlQuery q(database());
            if (!run(q, sql, {})) {
                close();
                return false;
            }
        }
        QString error;
        if (!SqlFunctions::installSqlite(database(), &error)) {
            m_errors.append(ownError(error, source));
            close();
            return false;
        }
        checkpointAside(database());
        m_cacheKiB = kWorkCacheKiB;
    } else {
        // Dates travel as timestamps in the program's own time zone; text dates are day-first.
        const QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId());
        const QString setZone = QStringLiteral("SELECT set_config('TimeZone', ?, false)");
        QSqlQuery q(database());
        if (zone.isEmpty() || !run(q, setZone, {zone})) {
            // A zone the server does not know: its present offset, POSIX style (east is negative).
            const int offset = QDateTime::currentDateTime().offsetFromUtc();
            const QString posix = QStringLiteral("LOC%1%2:%3")
                                      .arg(offset > 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                      .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                      .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
            QSqlQuery q2(database());
            if (!run(q2, setZone, {posix})) {
                close();
                return false;
            }
        }
        QSqlQuery style(database());
        if (!run(style, QStringLiteral("SET DateStyle = 'ISO, DMY'"), {})) {
            close();
            return false;
        }
        // The server's notices ("does not exist, skipping" of a DROP ... IF EXISTS) went to the
        // program's output as they came; warnings and errors still come through.
        QSqlQuery notices(database());
        if (!run(notices, QStringLiteral("SET client_min_messages = warning"), {})) {
            close();
            return false;
        }
        // As on SQLite: a statement behind another workstation's transaction gives up after a
        // while with a message, instead of waiting for ever (0 on the server means no limit).
        QSqlQuery lock(database());
        if (!run(lock, QStringLiteral("SELECT set_config('lock_timeout', ?, false)"),
                 {QStringLiteral("%1ms").arg(std::max(1, settings.lockTimeoutMs))})) {
            close();
            return false;
        }
        // Statements are prepared once and run again (runReusing): each run is still planned for
        // its own values, as when every run was prepared anew.
        QSqlQuery plans(database());
        if (!run(plans,
                 QStringLiteral("SELECT set_config('plan_cache_mode', 'force_custom_plan', false) "
                                "WHERE current_setting('server_version_num')::int >= 120000"),
                 {})) {
            close();
            return false;
        }
        // Other workstations see who holds what they wait for (LockWait), by this name.
        if (!settings.applicationName.isEmpty()) {
            QSqlQuery name(database());
            if (!run(name,
                     QStringLiteral("SELECT set_config('application_name', ?, false) "
                                    "WHERE current_setting('application_name') = ''"),
                     {settings.applicationName})) {
                close();
                return false;
            }
        }
    }
    if (settings.kind == DatabaseKind::PostgreSQL) {
        // Read once: a stop cancels a running statement by it.
        QSqlQuery pid(database());
        if (!run(pid, QStringLiteral("SELECT pg_backend_pid()"), {}) || !pid.next()) {
            close();
            return false;
        }
        m_backendPid = pid.value(0).toInt();
    }
    m_errors.clear();
    m_lastSql.clear();
    return true;
}

void Connection::close()
{
    m_going = nullptr;
    m_backendPid = 0;
    m_canceller.reset();
    m_cacheKiB = 0;
    m_heldRows = false;
    m_cursorsPlanned = false;
    m_prepared.clear();
    m_textColumns.clear();
    m_workTables.clear();
    m_staleTables.clear();
    if (!QSqlDatabase::contains(m_name)) {
        m_inTransaction = false;
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen() && m_inTransaction) {
            db.rollback();
        }
        if (db.isOpen() && m_settings.kind == DatabaseKind::SQLite) {
            refreshStatistics(db);
        }
        // Before the close, which copies what is left of the log when it is the file's last.
        stopCheckpointing(db);
        db.close();
    }
    m_inTransaction = false;
    QSqlDatabase::removeDatabase(m_name);
}

namespace {

const QRegularExpression &createdTemporary()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(?:GLOBAL\\s+|LOCAL\\s+)?TEMP(?:ORARY)?\\s+TABLE\\s+(?:IF\\s+NOT\\s+"
                       "EXISTS\\s+)?\"?([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &droppedTable()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*DROP\\s+TABLE\\s+(?:IF\\s+EXISTS\\s+)?\"?([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The statement's code without its string literals and comments, where table names stand.
QString codeOf(const QString &sql)
{
    QString code;
    SqlDialect::mapCode(sql, [&code](const QString &part) {
        code += part + QLatin1Char(' ');
        return part;
    });
    return code;
}

// Where `sql` (code only) names `table` (a plain name, matched as a whole word).
bool names(const QString &sql, const QString &table, bool asTarget)
{
    if (!sql.contains(table, Qt::CaseInsensitive)) {
        return false;
    }
    const QString word = QRegularExpression::escape(table);
    const QRegularExpression re(
        asTarget ? QStringLiteral("\\b(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM|TRUNCATE(?:\\s+TABLE)?)\\s+\"?")
                       + word + QStringLiteral("\\b")
                 : QStringLiteral("(?<![\\w$])") + word + QStringLiteral("(?![\\w$])"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

} // namespace

bool Connection::prepareWorkTables(const QString &sql)
{
    if (m_staleTables.isEmpty()) {
        return true;
    }
    // What the statement only writes needs no statistics yet; what it reads does.
    const QString code = codeOf(sql);
    QStringList analyse;
    for (const QString &table : std::as_const(m_staleTables)) {
        if (names(code, table, false) && !names(code, table, true)) {
            analyse << table;
        }
    }
    for (const QString &table : std::as_const(analyse)) {
        QSqlQuery q(database());
        if (!q.exec(m_dialect->refreshStatistics(table))) {
            recordError(q.lastError(), m_dialect->sourceName());
            return false;
        }
        m_staleTables.remove(table);
    }
    return true;
}

void Connection::noteWorkTables(const QString &sql)
{
    if (m_dialect->refreshStatistics(QStringLiteral("x")).isEmpty()) {
        return; // this database keeps no statistics to refresh
    }
    if (m_workTables.isEmpty() && !sql.contains(QLatin1String("TEMP"), Qt::CaseInsensitive)) {
        return;
    }
    if (const QRegularExpressionMatch m = createdTemporary().match(sql); m.hasMatch()) {
        m_workTables.insert(m.captured(1).toLower());
        return;
    }
    if (const QRegularExpressionMatch m = droppedTable().match(sql); m.hasMatch()) {
        m_workTables.remove(m.captured(1).toLower());
        m_staleTables.remove(m.captured(1).toLower());
        return;
    }
    const QString code = codeOf(sql);
    for (const QString &table : std::as_const(m_workTables)) {
        if (names(code, table, true)) {
            m_staleTables.insert(table);
        }
    }
}

void Connection::noteRowsWritten(const QString &table)
{
    const QString name = table.toLower();
    if (m_workTables.contains(name)) {
        m_staleTables.insert(name);
    }
}

void Connection::fitCache(const QString &sql)
{
    if (m_settings.kind != DatabaseKind::SQLite) {
        return;
    }
    const QStringView code = QStringView(sql).trimmed();
    if (code.startsWith(u"PRAGMA", Qt::CaseInsensitive)) {
        return; // a setting asked or set: the cache stays as the work left it
    }
    const bool query = code.startsWith(u"SELECT", Qt::CaseInsensitive);
    const int kib = !m_inTransaction && query ? kKeptCacheKiB : kWorkCacheKiB;
    if (kib == m_cacheKiB) {
        return;
    }
    sqlite3 *handle = sqliteHandle(database());
    const QByteArray pragma = QByteArrayLiteral("PRAGMA cache_size = -") + QByteArray::number(kib);
    if (handle && sqlite3_exec(handle, pragma.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_cacheKiB = kib;
    }
}

void Connection::releaseCache()
{
    if (m_settings.kind != DatabaseKind::SQLite || m_inTransaction) {
        return;
    }
    if (sqlite3 *handle = sqliteHandle(database())) {
        sqlite3_db_release_memory(handle);
    }
}

bool Connection::run(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    return runPrepared(query, sql, params, false);
}

namespace {

// Statements after which a prepared query may describe what is no longer there.
bool changesDefinitions(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(CREATE|DROP|ALTER|ATTACH|DETACH|VACUUM)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Enough for the statements of one report or one write at a time; past it all are let go.
constexpr qsizetype kPreparedKept = 256;

} // namespace

bool Connection::runReusing(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (!params.isEmpty()) {
        if (const auto found = m_prepared.find(sql); found != m_prepared.end()) {
            query = std::move(found.value());
            m_prepared.erase(found);
            return runPrepared(query, sql, params, true);
        }
    }
    return runPrepared(query, sql, params, false);
}

void Connection::reuse(const QString &sql, QSqlQuery &query)
{
    // Only a query prepared for its values is worth keeping.
    if (!isOpen() || query.boundValues().isEmpty() || query.lastError().isValid()
        || changesDefinitions(sql)) {
        return;
    }
    query.finish();
    if (m_prepared.size() >= kPreparedKept) {
        m_prepared.clear();
    }
    m_prepared.insert(sql, std::move(query));
}

bool Connection::runPrepared(QSqlQuery &query, const QString &sql, const QVariantList &params, bool prepared)
{
    // Only the statement execute() asked for, not the work tables' analysis before it.
    const bool executing = std::exchange(m_executing, false);
    if (m_asking) {
        // From within `going` (its window's events): the statement asking holds the connection.
        m_errors = {ownError(QStringLiteral("The connection is busy with a statement that asks whether to "
                                            "go on; this one was refused."),
                             m_dialect->sourceName())};
        return false;
    }
    m_lastSql = sql;
    if (!isOpen()) {
        m_errors = {notOpen(m_dialect->sourceName())};
        return false;
    }
    if (m_going) {
        if (!going()) {
            return false;
        }
        closeHeldRows();
    }
    if (changesDefinitions(sql)) {
        m_prepared.clear();
    }
    if (!prepareWorkTables(sql)) {
        return false;
    }
    fitCache(sql);
    if (m_going) {
        if (const std::optional<bool> ran = runWaiting(query, sql, params)) {
            return *ran;
        }
        if (executing) {
            if (const std::optional<bool> ran = runExecuted(query, sql, params)) {
                if (*ran) {
                    noteWorkTables(sql);
                }
                return *ran;
            }
        }
    }
    if (params.isEmpty()) {
        if (!query.exec(m_dialect->nativeSql(sql))) {
            recordError(query.lastError(), m_dialect->sourceName());
            return false;
        }
        noteWorkTables(sql);
        return true;
    }
    if (!prepared && !query.prepare(m_dialect->nativeSql(sql))) {
        recordError(query.lastError(), m_dialect->sourceName());
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        query.bindValue(i, boundParameter(sql, i, params.at(i)));
    }
    if (!query.exec()) {
        recordError(query.lastError(), m_dialect->sourceName());
        return false;
    }
    noteWorkTables(sql);
    return true;
}

namespace {

// Often enough for a window to stay painted, seldom enough to cost nothing measurable.
constexpr int kAskEveryMs = 10;
// SQLite's program steps between two looks at the clock.
constexpr int kStepsBetweenAsks = 4000;

int askFromSqlite(void *connection)
{
    return static_cast<Connection *>(connection)->going() ? 0 : 1;
}

// A parameter as the server reads it in text form (a null stays null); nullopt for a kind the
// driver would send otherwise.
std::optional<QByteArray> serverText(const QVariant &value)
{
    if (value.isNull()) {
        return QByteArray();
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString().toLatin1();
    case QMetaType::Double:
        return QByteArray::number(value.toDouble(), 'g', 17);
    case QMetaType::QString:
        return value.toString().toUtf8();
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    default:
        return std::nullopt;
    }
}

// The driver's '?' placeholders as the server's numbered ones; -1 for the count when the text
// has none to number.
QString numberedPlaceholders(const QString &sql, int *count)
{
    int n = 0;
    const QString out = SqlDialect::mapCode(sql, [&n](const QString &code) {
        QString part;
        part.reserve(code.size() + 8);
        for (const QChar c : code) {
            if (c == u'?') {
                part += QLatin1Char('$') + QString::number(++n);
            } else {
                part += c;
            }
        }
        return part;
    });
    *count = n;
    return out;
}

const QString kHeldRows = QStringLiteral("parv_held_rows");

} // namespace

void Connection::setGoing(StatementGoing going)
{
    closeHeldRows();
    m_going = std::move(going);
    m_stopped = false;
    m_lastAsk.invalidate();
    if (m_settings.kind == DatabaseKind::SQLite && isOpen()) {
        if (sqlite3 *handle = sqliteHandle(database())) {
            sqlite3_progress_handler(handle, m_going ? kStepsBetweenAsks : 0,
                                     m_going ? &askFromSqlite : nullptr, this);
        }
    }
}

bool Connection::going()
{
    if (m_stopped) {
        return false;
    }
    if (!m_going || m_asking || (m_lastAsk.isValid() && m_lastAsk.elapsed() < kAskEveryMs)) {
        return true;
    }
    m_asking = true;
    const bool on = m_going();
    m_asking = false;
    m_lastAsk.start();
    if (!on) {
        m_stopped = true;
        // What the server says when a cancel reaches it.
        m_errors = {ProviderError{-1, QStringLiteral("The statement was stopped."), QString(),
                                  m_dialect->sourceName(), QStringLiteral("57014")}};
    }
    return on;
}

void Connection::closeHeldRows()
{
    if (!m_heldRows) {
        return;
    }
    m_heldRows = false;
    if (isOpen()) {
        QSqlQuery close(database());
        close.exec(QStringLiteral("CLOSE ") + kHeldRows);
    }
}

std::optional<std::vector<QByteArray>> Connection::serverParameters(const QString &sql,
                                                                    const QVariantList &params)
{
    std::vector<QByteArray> texts;
    texts.reserve(size_t(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const std::optional<QByteArray> text = serverText(boundParameter(sql, i, params.at(i)));
        if (!text) {
            return std::nullopt;
        }
        texts.push_back(*text);
    }
    return texts;
}

std::optional<QSqlError> Connection::waitOnServer(PGconn *pg, const QByteArray &statement,
                                                  const std::vector<QByteArray> &texts, int *rows)
{
    std::vector<const char *> values;
    for (const QByteArray &text : texts) {
        values.push_back(text.isNull() ? nullptr : text.constData());
    }
    // Without parameters as the driver sends it: a text of several statements stays allowed.
    const int sent = texts.empty() ? PQsendQuery(pg, statement.constData())
                                   : PQsendQueryParams(pg, statement.constData(), int(values.size()), nullptr,
                                                       values.data(), nullptr, nullptr, 0);
    if (!sent) {
        return QSqlError(QStringLiteral("Unable to send query"), QString::fromUtf8(PQerrorMessage(pg)),
                         QSqlError::StatementError);
    }
    // The server works; meanwhile the work is asked whether it goes on, and a stop cancels the
    // statement there (a transaction it ran in can then only be rolled back).
    bool cancelled = false;
    while (PQconsumeInput(pg) && PQisBusy(pg)) {
        if (!cancelled && !going()) {
            cancelled = true;
            cancelRunning();
        }
        pollfd socket{PQsocket(pg), POLLIN, 0};
        poll(&socket, 1, kAskEveryMs);
    }
    std::optional<QSqlError> failure;
    while (PGresult *result = PQgetResult(pg)) {
        const ExecStatusType outcome = PQresultStatus(result);
        if (outcome == PGRES_COMMAND_OK || outcome == PGRES_TUPLES_OK) {
            if (rows) {
                *rows = QByteArray(PQcmdTuples(result)).toInt();
            }
        } else if (!failure) {
            const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            failure = QSqlError(QStringLiteral("Unable to run the statement"),
                                QString::fromUtf8(PQresultErrorMessage(result)), QSqlError::StatementError,
                                QString::fromLatin1(state ? state : ""));
        }
        PQclear(result);
    }
    if (!failure && PQstatus(pg) != CONNECTION_OK) {
        failure = QSqlError(QStringLiteral("Unable to run the statement"),
                            QString::fromUtf8(PQerrorMessage(pg)), QSqlError::ConnectionError);
    }
    return failure;
}

void Connection::dropLeftRows(PGconn *pg)
{
    if (PQtransactionStatus(pg) == PQTRANS_ACTIVE) {
        // What is left of an earlier query's rows: the driver drops it before any statement too.
        while (PGresult *left = PQgetResult(pg)) {
            PQclear(left);
        }
    }
}

std::optional<bool> Connection::runWaiting(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    static const QRegularExpression rowsQuery(QStringLiteral("^\\s*SELECT\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    PGconn *pg = m_settings.kind == DatabaseKind::PostgreSQL ? postgresHandle(database()) : nullptr;
    if (pg && !m_inTransaction) {
        dropLeftRows(pg);
    }
    // A held cursor is filled at once only outside a transaction; inside one the statement runs
    // as any other.
    if (!pg || m_inTransaction || !query.isForwardOnly() || PQtransactionStatus(pg) != PQTRANS_IDLE
        || !rowsQuery.match(sql).hasMatch() || !m_dialect->serverTextsAreUtf8(query)) {
        return std::nullopt;
    }
    int placeholders = 0;
    const QString numbered = numberedPlaceholders(m_dialect->nativeSql(sql), &placeholders);
    const std::optional<std::vector<QByteArray>> texts = serverParameters(sql, params);
    if (placeholders != params.size() || !texts) {
        return std::nullopt;
    }
    if (!m_cursorsPlanned) {
        // A cursor is planned for its first tenth by default; the held one is read to its end.
        // The program declares no other.
        QSqlQuery set(database());
        m_cursorsPlanned = set.exec(QStringLiteral("SET cursor_tuple_fraction = 1"));
    }
    const QByteArray statement = (QStringLiteral("DECLARE ") + kHeldRows
                                  + QStringLiteral(" NO SCROLL CURSOR WITH HOLD FOR ") + numbered)
                                     .toUtf8();
    // The server fills the cursor.
    if (const std::optional<QSqlError> failure = waitOnServer(pg, statement, *texts)) {
        if (m_stopped) {
            return false; // the stop is the error to tell
        }
        recordError(*failure, m_dialect->sourceName());
        return false;
    }
    m_heldRows = true;
    // A query of its own: one prepared for the statement would be kept for it with the fetch.
    query = QSqlQuery(database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("FETCH ALL FROM ") + kHeldRows)) {
        recordError(query.lastError(), m_dialect->sourceName());
        return false;
    }
    return true;
}

std::optional<bool> Connection::runExecuted(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    PGconn *pg = m_settings.kind == DatabaseKind::PostgreSQL ? postgresHandle(database()) : nullptr;
    if (!pg || !m_dialect->serverTextsAreUtf8(query)) {
        return std::nullopt;
    }
    dropLeftRows(pg);
    const PGTransactionStatusType status = PQtransactionStatus(pg);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS) {
        return std::nullopt;
    }
    int placeholders = 0;
    const QByteArray statement = numberedPlaceholders(m_dialect->nativeSql(sql), &placeholders).toUtf8();
    const std::optional<std::vector<QByteArray>> texts = serverParameters(sql, params);
    if (placeholders != params.size() || !texts) {
        return std::nullopt;
    }
    int rows = 0;
    if (const std::optional<QSqlError> failure = waitOnServer(pg, statement, *texts, &rows)) {
        if (m_stopped) {
            return false; // the stop is the error to tell
        }
        recordError(*failure, m_dialect->sourceName());
        return false;
    }
    m_executedRows = rows;
    return true;
}

void Connection::cancelRunning()
{
    // Another session asks the server, which answers it while this one is busy.
    if (m_backendPid > 0) {
        if (!m_canceller) {
            m_canceller = std::make_unique<Connection>();
        }
        if (m_canceller->isOpen() || m_canceller->open(m_settings)) {
            QSqlQuery cancel(m_canceller->database());
            if (m_canceller->run(cancel, QStringLiteral("SELECT pg_cancel_backend(?)"), {m_backendPid})
                && cancel.next() && cancel.value(0).toBool()) {
                return;
            }
        }
    }
    // No session of its own to be had: the protocol's cancel request.
    if (PGconn *pg = postgresHandle(database())) {
        if (PGcancel *cancel = PQgetCancel(pg)) {
            char failure[256];
            PQcancel(cancel, failure, int(sizeof failure));
            PQfreeCancel(cancel);
        }
    }
}

AskedStatements::AskedStatements(Connection &connection, StatementGoing going)
    : m_connection(connection)
{
    m_connection.setGoing(std::move(going));
}

AskedStatements::~AskedStatements()
{
    m_connection.setGoing(nullptr);
}

QVariant Connection::boundParameter(const QString &sql, int index, const QVariant &value)
{
    // A day-first date text becomes a date, except where the statement puts it into a text
    // column (a note or a number that looks like a date stays as typed).
    const bool keepText = value.typeId() == QMetaType::QString && !value.isNull()
                          && m_dialect->bindParameter(value) != m_dialect->bindValue(value)
                          && parameterGoesToText(sql, index);
    return keepText ? m_dialect->bindValue(value) : m_dialect->bindParameter(value);
}

bool Connection::execute(const QString &sql, const QVariantList &params, int *rowsAffected)
{
    if (rowsAffected) {
        *rowsAffected = 0;
    }
    QSqlQuery query(database());
    m_executedRows.reset();
    m_executing = true;
    const bool ran = runReusing(query, sql, params);
    m_executing = false; // also where the statement was refused before it ran
    if (!ran) {
        return false;
    }
    if (m_executedRows) {
        // Run while the program waited on the server: the query itself never ran.
        if (rowsAffected) {
            *rowsAffected = *m_executedRows;
        }
        return true;
    }
    if (rowsAffected) {
        *rowsAffected = query.numRowsAffected();
    }
    reuse(sql, query);
    return true;
}

std::optional<QSqlQuery> Connection::select(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!run(query, sql, params)) {
        return std::nullopt;
    }
    return query;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!runReusing(query, sql, params) || !query.next()) {
        return QVariant();
    }
    const QVariant value = m_dialect->readColumn(query, 0);
    reuse(sql, query);
    return value;
}

bool Connection::beginTransaction()
{
    if (m_inTransaction) {
        m_errors = {ownError(QStringLiteral("A transaction is already open on this connection."),
                             m_dialect->sourceName())};
        return false;
    }
    if (!isOpen()) {
        m_errors = {notOpen(m_dialect->sourceName())};
        return false;
    }
    bool ok = false;
    if (m_settings.kind == DatabaseKind::SQLite) {
        // Take the write lock at once: a deferred transaction that later wants to write can fail
        // with "database is locked" without waiting when another program wrote in between.
        const QString previousSql = m_lastSql;
        QSqlQuery q(database());
        ok = run(q, QStringLiteral("BEGIN IMMEDIATE"), {});
        if (ok) {
            m_lastSql = previousSql; // the log shows the statements, not the transaction steps
        }
    } else {
        QSqlDatabase db = database();
        ok = db.transaction();
        if (!ok) {
            m_lastSql = QStringLiteral("BEGIN");
            recordError(db.lastError(), m_dialect->sourceName());
        }
    }
    m_inTransaction = ok;
    return ok;
}

bool Connection::commit()
{
    if (!m_inTransaction) {
        m_errors
            = {ownError(QStringLiteral("There is no open transaction to commit."), m_dialect->sourceName())};
        return false;
    }
    QSqlDatabase db = database();
    // The driver reports a commit that the server turned into a rollback as a failure.
    if (!db.commit()) {
        m_lastSql = QStringLiteral("COMMIT");
        recordError(db.lastError(), m_dialect->sourceName());
        // Leave nothing half-open: what SQLite could not commit is undone (PostgreSQL has
        // already ended the transaction).
        if (m_settings.kind == DatabaseKind::SQLite) {
            db.rollback();
        }
        m_inTransaction = false;
        return false;
    }
    m_inTransaction = false;
    trimCache(db);
    return true;
}

bool Connection::rollback()
{
    if (!m_inTransaction) {
        m_errors = {
            ownError(QStringLiteral("There is no open transaction to roll back."), m_dialect->sourceName())};
        return false;
    }
    QSqlDatabase db = database();
    m_inTransaction = false;
    if (!db.rollback()) {
        m_lastSql = QStringLiteral("ROLLBACK");
        recordError(db.lastError(), m_dialect->sourceName());
        return false;
    }
    trimCache(db);
    return true;
}

void Connection::recordError(const QSqlError &error, const QString &source)
{
    const auto mask = [this](QString text) {
        if (!m_settings.password.isEmpty()) {
            text.replace(m_settings.password, QStringLiteral("****"));
        }
        return text;
    };
    ProviderError e;
    const QString code = error.nativeErrorCode();
    bool numeric = false;
    const long number = code.toLong(&numeric);
    e.number = numeric ? number : -1;
    QString description = error.databaseText();
    if (description.isEmpty()) {
        description = error.driverText();
    } else if (!error.driverText().isEmpty() && !description.contains(error.driverText())) {
        description = error.driverText() + QStringLiteral(": ") + description;
    }
    e.description = mask(description.trimmed());
    e.nativeError = code;
    e.source = source.isEmpty() ? m_dialect->sourceName() : source;
    // PostgreSQL reports its SQLSTATE as the native code; most of them are all digits (23505).
    e.sqlState = m_settings.kind == DatabaseKind::PostgreSQL || !numeric ? code : QString();
    // The client library's own failure to reach the server comes without a state.
    if (m_settings.kind == DatabaseKind::PostgreSQL && code.isEmpty()
        && error.type() == QSqlError::ConnectionError) {
        e.sqlState = QStringLiteral("08001");
    }
    if (m_lockRefusalNote && m_settings.kind == DatabaseKind::PostgreSQL && code == QLatin1String("55P03")) {
        if (const QString note = m_lockRefusalNote(); !note.isEmpty()) {
            e.description += QLatin1Char('\n') + note;
        }
    }
    m_errors = {e};
}

Error Connection::lastError(const QString &operation) const
{
    QString description = operation;
    if (!m_errors.isEmpty()) {
        description += QStringLiteral(": ") + m_errors.constFirst().description;
    }
    return Error(ErrorNumber::DatabaseFailure, m_dialect->sourceName(), description, m_errors);
}

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    if (connection.inTransaction()) {
        m_joined = true;
    } else {
        m_active = connection.beginTransaction();
    }
}

Transaction::~Transaction()
{
    if (m_active) {
        m_connection.rollback();
    }
}

bool Transaction::commit()
{
    if (m_joined) {
        return true;
    }
    if (!m_active) {
        return false;
    }
    m_active = false;
    return m_connection.commit();
}

namespace {

// Positions of the statement's parameter marks outside quoted texts and names.
QList<int> parameterMarks(const QString &sql)
{
    QList<int> marks;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            marks.append(i);
        }
    }
    return marks;
}

QString lastName(const QString &qualified)
{
    QString name = qualified.section(QLatin1Char('.'), -1);
    name.remove(QLatin1Char('"')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return name.toUpper();
}

// The items of a parenthesised list, split at its top-level commas.
QStringList topLevelItems(const QString &list)
{
    QStringList items;
    int depth = 0;
    QChar quote;
    QString current;
    for (const QChar c : list) {
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            items.append(current.trimmed());
            current.clear();
            continue;
        }
        current.append(c);
    }
    items.append(current.trimmed());
    return items;
}

} // namespace

bool Connection::parameterGoesToText(const QString &sql, int index)
{
    const QList<int> marks = parameterMarks(sql);
    if (index < 0 || index >= marks.size()) {
        return false;
    }
    QStringList tables;
    static const QRegularExpression tableWords(
        QStringLiteral("\\b(?:FROM|JOIN|UPDATE|INTO)\\s+([\\w.\"\\[\\]]+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = tableWords.globalMatch(sql); it.hasNext();) {
        tables.append(lastName(it.next().captured(1)));
    }
    QString column;
    static const QRegularExpression insert(
        QStringLiteral(
            "^\\s*INSERT\\s+INTO\\s+[\\w.\"\\[\\]]+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch()) {
        const QStringList columns = topLevelItems(m.captured(1));
        const QStringList values = topLevelItems(m.captured(2));
        int mark = 0;
        for (int i = 0; i < values.size() && i < columns.size(); ++i) {
            const int inItem = int(parameterMarks(values.at(i)).size());
            if (values.at(i) == QLatin1String("?") && mark == index) {
                column = lastName(columns.at(i));
                break;
            }
            mark += inItem;
        }
    } else {
        // "Column = ?", "t.Column <> ?" and the like: the name just before the comparison.
        static const QRegularExpression compared(
            QStringLiteral("([\\w.\"\\[\\]]+)\\s*(?:=|<>|!=|<=|>=|<|>)\\s*$"));
        if (const QRegularExpressionMatch m = compared.match(sql.left(marks.at(index))); m.hasMatch()) {
            column = lastName(m.captured(1));
        }
    }
    if (column.isEmpty() || tables.isEmpty()) {
        return false;
    }
    // Text only when every table of the statement that has the column holds it as text.
    bool found = false;
    for (const QString &table : std::as_const(tables)) {
        const QHash<QString, bool> &columns = columnsOf(table);
        const auto it = columns.constFind(column);
        if (it == columns.constEnd()) {
            continue;
        }
        if (!it.value()) {
            return false;
        }
        found = true;
    }
    return found;
}

const QHash<QString, bool> &Connection::columnsOf(const QString &table)
{
    const auto cached = m_textColumns.constFind(table);
    if (cached != m_textColumns.constEnd()) {
        return cached.value();
    }
    QHash<QString, bool> columns;
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Only a table the catalogue knows is read: on PostgreSQL a failed read would end the
    // caller's transaction.
    if (plainName.match(table).hasMatch() && m_dialect->tableExists(database(), table)) {
        QSqlQuery query(database());
        // Read without touching the last statement or the errors the caller may report.
        if (query.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"))) {
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i) {
                const QMetaType type = m_dialect->columnType(query, i);
                columns.insert(record.fieldName(i).toUpper(), type.id() == QMetaType::QString);
            }
        }
    }
    return m_textColumns.insert(table, columns).value();
}
