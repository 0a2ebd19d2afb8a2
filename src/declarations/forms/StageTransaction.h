#pragma once

#include <QString>

class Connection;

/// The transaction of one stage step: its own transaction when the connection has none open,
/// else a savepoint inside the caller's, so a failing step is undone whole while the caller's
/// earlier work stays and the caller decides about the rest. Rolls back unless committed.
class StageTransaction
{
public:
    /// Raises Error when neither can be begun.
    explicit StageTransaction(Connection &connection);
    ~StageTransaction();
    StageTransaction(const StageTransaction &) = delete;
    StageTransaction &operator=(const StageTransaction &) = delete;

    /// Commits its own transaction, or releases the savepoint into the caller's; raises Error.
    void commit();

private:
    void undo();

    Connection &m_connection;
    QString m_savepoint; // empty for a transaction of its own
    bool m_open = false;
};
