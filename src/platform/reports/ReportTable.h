#pragma once

#include "ReportRows.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QString>
#include <memory>
#include <optional>

class Report;
struct ReportTableDef;

/// One table of a report: rows the caller hands over as a recordset, or rows the report reads
/// from the database with its own query once it is told where to log on. The recordset is held
/// by reference and read when the report is laid out, in its own order (filter and sort
/// applied), without moving its current row; the table never opens or closes it.
class ReportTable
{
public:
    ReportTable(Report &owner, const ReportTableDef &definition);

    QString name() const;
    /// True when the layout reads this table from the database.
    bool hasQuery() const;

    void setDataSource(RecordsetPtr recordset);
    RecordsetPtr dataSource() const { return m_recordset; }
    /// Rows read already (ReportRows::fromQuery), printed in their order; they take the place of
    /// a recordset.
    void setRows(std::shared_ptr<const ReportRows> rows);
    std::shared_ptr<const ReportRows> rows() const { return m_rows; }

    /// The database the query runs on: a connection of its own opened with these settings for
    /// each layout (server, database, user and password, or the SQLite file).
    void setLogOnInfo(const ConnectionSettings &settings);
    /// The database the query runs on: an open connection of the caller's, which must outlive
    /// the report's layout (it sees the caller's session, temporary tables included).
    void setConnection(Connection &connection);
    bool isLoggedOn() const { return m_logOn.has_value() || m_connection != nullptr; }

    const ReportTableDef &definition() const { return m_definition; }
    const std::optional<ConnectionSettings> &logOnInfo() const { return m_logOn; }
    Connection *connection() const { return m_connection; }

private:
    Report &m_owner;
    const ReportTableDef &m_definition;
    RecordsetPtr m_recordset;
    std::shared_ptr<const ReportRows> m_rows;
    std::optional<ConnectionSettings> m_logOn;
    Connection *m_connection = nullptr;
};
