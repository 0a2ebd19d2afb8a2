#include "StageTransaction.h"

#include "platform/data/Connection.h"

namespace {
// Savepoints open on this thread, for names that nest.
thread_local int savepointDepth = 0;
} // namespace

StageTransaction::StageTransaction(Connection &connection)
    : m_connection(connection)
{
    const QString failedSql = connection.lastSql();
    if (connection.inTransaction()) {
        const QString name = QStringLiteral("parv_stage_%1").arg(savepointDepth);
        if (!connection.execute(QStringLiteral("SAVEPOINT ") + name)) {
            throw connection.lastError(QStringLiteral("Starting the declaration step"));
        }
        m_savepoint = name;
        ++savepointDepth;
    } else if (!connection.beginTransaction()) {
        throw connection.lastError(QStringLiteral("Starting the declaration step"));
    }
    connection.setLastSql(failedSql); // the log shows the statements, not the transaction steps
    m_open = true;
}

StageTransaction::~StageTransaction()
{
    if (m_open) {
        undo();
    }
}

void StageTransaction::commit()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    if (m_savepoint.isEmpty()) {
        if (!m_connection.commit()) {
            throw m_connection.lastError(QStringLiteral("Committing the declaration step"));
        }
        return;
    }
    --savepointDepth;
    if (!m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint)) {
        throw m_connection.lastError(QStringLiteral("Ending the declaration step"));
    }
}

void StageTransaction::undo()
{
    m_open = false;
    // The failing statement stays the one the error report shows.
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
