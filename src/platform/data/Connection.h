#pragma once

#include "platform/core/Error.h"

#include <QElapsedTimer>
#include <QMultiHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SqlDialect;
struct pg_conn;

/// Whether the work a statement runs for goes on: false stops it.
using StatementGoing = std::function<bool()>;

enum class DatabaseKind { SQLite, PostgreSQL };

/// Where a connection goes. For SQLite only `file` counts.
struct ConnectionSettings
{
    DatabaseKind kind = DatabaseKind::SQLite;
    QString file;   // SQLite database file
    QString server; // PostgreSQL host
    int port = 5432;
    QString database; // PostgreSQL database name
    QString user;
    QString password; // never logged
    /// How long a statement waits for a lock another connection holds before it is refused.
    int lockTimeoutMs = 10000;
    /// PostgreSQL's application_name, which other workstations see in the server's activity
    /// (the program, the workstation, the program user); kept when the server set one already.
    QString applicationName;

    /// PostgreSQL settings from a connection text: "key=value" pairs separated by blanks, the keys
    /// host (127.0.0.1 unless given), port, dbname, user and password. nullopt on an unknown key or
    /// a port that is no number; `wrongKey` then names it (never its value: it may be a password).
    static std::optional<ConnectionSettings> fromConnectionText(const QString &text,
                                                                QString *wrongKey = nullptr);
};

/// A database connection: SQLite file or PostgreSQL server. Runs statements with bound
/// parameters ('?' placeholders, bound in order), keeps the provider errors of the last
/// failure and the last SQL text for the error log, and runs one transaction at a time.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    /// Opens (closing first when open). False when it cannot: errors() says why.
    bool open(const ConnectionSettings &settings);
    void close();
    bool isOpen() const;

    DatabaseKind kind() const { return m_settings.kind; }
    const ConnectionSettings &settings() const { return m_settings; }
    const SqlDialect &dialect() const;
    QSqlDatabase database() const;
    /// "server\database" or the SQLite file, for status texts.
    QString displayName() const;

    /// Runs a statement that returns no rows. False on failure (errors() holds the provider errors).
    bool execute(const QString &sql, const QVariantList &params = {}, int *rowsAffected = nullptr);
    /// Runs a query and hands back the positioned-before-first query, or nothing on failure.
    std::optional<QSqlQuery> select(const QString &sql, const QVariantList &params = {});
    /// First column of the first row, or an invalid QVariant when there is no row or it failed.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    /// Transactions do not nest: begin fails while one is open.
    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const { return m_inTransaction; }

    const QList<ProviderError> &errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }
    /// The error of the last failure as an Error to raise, with the operation in words.
    Error lastError(const QString &operation) const;

    QString lastSql() const { return m_lastSql; }
    void setLastSql(const QString &sql) { m_lastSql = sql; }

    /// Kept for callers that set it; statements run without a client-side limit.
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }

    /// Binds parameters the way the dialect stores them (dates as dates) and runs the query.
    /// A work table (a temporary table this connection created) whose rows changed is analysed
    /// before the next statement that reads it, where the database plans by statistics.
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &params);
    /// As run, with a query this connection prepared for `sql` before where one is free: a
    /// statement asked again and again (a sub-report per row, a row written at a time) is
    /// prepared once. The caller hands the query back with reuse once done with its rows.
    bool runReusing(QSqlQuery &query, const QString &sql, const QVariantList &params);
    void reuse(const QString &sql, QSqlQuery &query);
    /// Gives back the pages SQLite keeps cached between statements: a report has read what it
    /// needs, and its workbook is built and saved without them. Nothing within a transaction.
    void releaseCache();
    /// Rows of `table` were written by other means than a statement (the bulk writer).
    void noteRowsWritten(const QString &table);
    void recordError(const QSqlError &error, const QString &source);

    /// While set, a statement refused by the lock time-out (PostgreSQL) has what `note` answers
    /// (who holds the lock) added to its provider error; LockWatch sets it.
    void setLockRefusalNote(std::function<QString()> note) { m_lockRefusalNote = std::move(note); }

    /// While set, a statement asks `going` as it starts and now and then while it runs (SQLite
    /// between the steps of its program; PostgreSQL while the program waits on the server, a query
    /// for rows then running into a cursor held for its reading), and a false answer stops it:
    /// it fails, and so does every later one until `going` is set again. Nothing may run on the
    /// connection from within `going`: such a statement is refused. AskedStatements sets it.
    void setGoing(StatementGoing going);
    /// Whether `going` answered false since it was set.
    bool stopped() const { return m_stopped; }
    /// Asks `going`, when set, unless it was asked a moment ago; false once it answered false
    /// (the connection's error then says the statement was stopped).
    bool going();

private:
    /// Whether a day-first date text bound at parameter `index` of `sql` goes to a column known to
    /// hold text, which must keep the text as typed.
    bool parameterGoesToText(const QString &sql, int index);
    /// Per table (upper case): its columns (upper case) and whether each holds text. Read once.
    const QHash<QString, bool> &columnsOf(const QString &table);

    QString m_name;
    ConnectionSettings m_settings;
    QHash<QString, QHash<QString, bool>> m_textColumns;
    std::unique_ptr<SqlDialect> m_dialect;
    QList<ProviderError> m_errors;
    std::function<QString()> m_lockRefusalNote;
    /// Keeps the work tables' statistics: what `sql` creates, drops or writes; false when a
    /// work table it reads could not be analysed first.
    bool prepareWorkTables(const QString &sql);
    void noteWorkTables(const QString &sql);
    bool runPrepared(QSqlQuery &query, const QString &sql, const QVariantList &params, bool prepared);
    /// SQLite: the page cache `sql` may fill. A query outside a transaction keeps to what is kept
    /// after the work (its pages are read afresh by what comes next); work may use the whole.
    void fitCache(const QString &sql);

    /// Prepared queries free for their statement again, by the statement's text.
    QMultiHash<QString, QSqlQuery> m_prepared;

    /// A query for rows on PostgreSQL run while the program waits on the server and asks `going`;
    /// nullopt when it is not one to run so (it then runs as any other).
    std::optional<bool> runWaiting(QSqlQuery &query, const QString &sql, const QVariantList &params);
    /// A parameter as it is bound for parameter `index` of `sql`.
    QVariant boundParameter(const QString &sql, int index, const QVariant &value);
    void closeHeldRows();
    /// The parameters as the server reads them in text form; nullopt when one is of a kind sent
    /// otherwise.
    std::optional<std::vector<QByteArray>> serverParameters(const QString &sql, const QVariantList &params);
    /// Sends a statement and waits for its end, asking `going` and cancelling it on a stop; the
    /// failure, if any, and the rows it changed.
    std::optional<QSqlError> waitOnServer(pg_conn *pg, const QByteArray &statement,
                                          const std::vector<QByteArray> &texts, int *rows = nullptr);
    /// Drops what is left of an earlier query's rows.
    static void dropLeftRows(pg_conn *pg);
    /// A statement of execute() on PostgreSQL run while the program waits on the server and asks
    /// `going`; a false answer cancels it on the server. nullopt when it is not one to run so.
    std::optional<bool> runExecuted(QSqlQuery &query, const QString &sql, const QVariantList &params);
    /// Asks the server to cancel what this connection runs, from a connection of its own.
    void cancelRunning();

    StatementGoing m_going;
    bool m_executing = false;                // execute() runs the statement: it needs no rows
    std::optional<int> m_executedRows;       // rows the last statement run by runExecuted changed
    int m_backendPid = 0;                    // PostgreSQL: this session's server process
    std::unique_ptr<Connection> m_canceller; // PostgreSQL: opened at the first cancel
    QElapsedTimer m_lastAsk;
    bool m_asking = false;
    bool m_stopped = false;
    bool m_heldRows = false;       // PostgreSQL: the cursor of the last waited-for query is open
    bool m_cursorsPlanned = false; // PostgreSQL: cursors are planned for all their rows

    QString m_lastSql;
    int m_commandTimeout = 60000;
    bool m_inTransaction = false;
    int m_cacheKiB = 0;          // SQLite: the page cache's limit as last set
    QSet<QString> m_workTables;  // lower case: this session's temporary tables
    QSet<QString> m_staleTables; // work tables written since they were last analysed
};

/// Sets a connection's `going` for the statements of a scope, and clears it after.
class AskedStatements
{
public:
    AskedStatements(Connection &connection, StatementGoing going);
    ~AskedStatements();
    AskedStatements(const AskedStatements &) = delete;
    AskedStatements &operator=(const AskedStatements &) = delete;

private:
    Connection &m_connection;
};

/// Transaction guard: begins on construction (or joins the one the connection already has),
/// rolls back on destruction unless committed.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    /// False when the transaction could not be begun.
    bool isActive() const { return m_active || m_joined; }
    /// Commits when this guard began the transaction; a joined one is left to its owner.
    bool commit();

private:
    Connection &m_connection;
    bool m_active = false;
    bool m_joined = false;
};
