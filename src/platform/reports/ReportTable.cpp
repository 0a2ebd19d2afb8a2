#include "ReportTable.h"

#include "Report.h"
#include "ReportLayout.h"

ReportTable::ReportTable(Report &owner, const ReportTableDef &definition)
    : m_owner(owner)
    , m_definition(definition)
{}

QString ReportTable::name() const
{
    return m_definition.name;
}

bool ReportTable::hasQuery() const
{
    return !m_definition.query.isEmpty();
}

void ReportTable::setDataSource(RecordsetPtr recordset)
{
    m_recordset = std::move(recordset);
    m_owner.invalidate();
}

void ReportTable::setRows(std::shared_ptr<const ReportRows> rows)
{
    m_rows = std::move(rows);
    m_owner.invalidate();
}

void ReportTable::setLogOnInfo(const ConnectionSettings &settings)
{
    m_logOn = settings;
    m_owner.invalidate();
}

void ReportTable::setConnection(Connection &connection)
{
    m_connection = &connection;
    m_owner.invalidate();
}
