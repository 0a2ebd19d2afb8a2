#include "ReportRows.h"

#include "common/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"

namespace ReportRows {

using namespace ReportSheet;

SourceRows rowsOf(const QString &sql, const QVariantList &params, const QString &what)
{
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    if (!rows) {
        throw gConn().lastError(what);
    }
    return readAll(*rows);
}

QVariant trimmed(const QVariant &value)
{
    return value.isNull() ? QVariant() : QVariant(value.toString().trimmed());
}

QVariant shownName(const QVariant &unicode, const QVariant &stored)
{
    if (!unicode.toString().trimmed().isEmpty()) {
        return unicode;
    }
    return stored.isNull() ? unicode : QVariant(Tcvn3::toUnicode(stored.toString()));
}

QVariant number(const SourceRow &row, const char *field)
{
    return numberValue(row.value(QLatin1String(field)));
}

DossierHooks::Hook batchHook(SettlementReport::Outcome (*writer)(qint32))
{
    return [writer](qint32 lanTL, const QStringList &) {
        return writer(lanTL) == SettlementReport::Outcome::Written;
    };
}

} // namespace ReportRows
