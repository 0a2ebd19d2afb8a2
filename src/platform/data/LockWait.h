#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Connection;
struct ProviderError;

/// Another session's transaction that holds locks on tables (PostgreSQL): who runs it and since when.
struct LockHolder
{
    int pid = 0;
    QString user;        // the database user (usename)
    QString address;     // the workstation's address, empty when unknown or local
    QString application; // application_name: the program, its workstation and user
    QStringList tables;  // the tables it holds, lower case as the server spells them
    QDateTime since;     // the start of its transaction
};

/// Long work on PostgreSQL says what it waits for. Before its transaction begins, the work waits,
/// with the event loop running, until no other session holds a write lock on the tables it is
/// about to write; meanwhile it is told who does. SQLite has its busy time-out and no waiting here.
namespace LockWait {

/// Other sessions in a transaction holding locks stronger than a plain read on `tables` (names
/// as the program spells them): the rows they wrote, the table itself. Empty on SQLite, when
/// there are none, and when the server's views could not be read (the work then meets the lock
/// time-out instead).
QList<LockHolder> holders(Connection &connection, const QStringList &tables);

/// The holders in the clerk's words (TCVN3), one a line: program and workstation, user, tables,
/// since when.
QString describe(const QList<LockHolder> &holders);

/// Answers whether to go on, given who holds the tables now (none: they have just gone).
using Waiting = std::function<bool(const QList<LockHolder> &holders)>;

/// Waits until holders() is empty, polling every `intervalMs` from a local event loop, so the
/// windows stay live. Once some were found, `waiting` is called after each poll, the last time
/// with none; false from it stops. True when the tables are free (at once on SQLite and when
/// none held them), false when stopped. Call it outside a transaction: a failed read on
/// PostgreSQL would end it.
bool waitUntilFree(Connection &connection, const QStringList &tables, const Waiting &waiting,
                   int intervalMs = 1000);

/// The note (TCVN3, "D÷ liÖu ®ang bÞ gi÷ bëi: ..." and the holders) that a lock refusal of
/// watched work carries after its provider text (see LockWatch); empty when it has none.
QString holderNote(const ProviderError &error);

/// The same note for holders found otherwise (holders() once the refused work has rolled back);
/// empty when there are none.
QString holderNote(const QList<LockHolder> &holders);

} // namespace LockWait

/// While it lives, a connection of its own notes which sessions block the work's connection
/// (pg_blocking_pids) every fraction of a second; a statement of the work refused by the lock
/// time-out then carries their description in its provider error (LockWait::holderNote). Does
/// nothing on SQLite or when the work's connection is not open.
class LockWatch
{
public:
    explicit LockWatch(Connection &work, int intervalMs = 200);
    ~LockWatch();
    LockWatch(const LockWatch &) = delete;
    LockWatch &operator=(const LockWatch &) = delete;

    /// The last blockers seen, described (TCVN3); empty while none was seen.
    QString blockers() const;

private:
    struct State;
    Connection &m_work;
    std::shared_ptr<State> m_state;
};
