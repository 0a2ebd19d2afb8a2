#include "StockMarks.h"

#include "database/Schema.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"

namespace {

bool replaceKeys(Connection &connection, const QString &table, const QString &column,
                 const QList<qint32> &keys)
{
    // A view ticks thousands of declarations at once: written in bulk.
    Transaction transaction(connection);
    if (!transaction.isActive() || !connection.execute(QStringLiteral("DELETE FROM ") + table)) {
        return false;
    }
    RowWriter writer(connection, table, {column});
    for (qint32 key : keys) {
        writer.setInt(0, key);
        if (!writer.addRow()) {
            return false;
        }
    }
    return writer.finish() && transaction.commit();
}

} // namespace

const StockMarks &StockMarks::settled()
{
    static const StockMarks marks{QStringLiteral("TempChonNPL"), QStringLiteral("TempChonTK")};
    return marks;
}

const StockMarks &StockMarks::withoutSettlement()
{
    static const StockMarks marks{QStringLiteral("TempChonNPLKTL"), QStringLiteral("TempChonTKKTL")};
    return marks;
}

bool StockMarks::create(Connection &connection) const
{
    const Schema &schema = Schema::program();
    return schema.createWorkTable(connection, materials) && schema.createWorkTable(connection, declarations);
}

bool StockMarks::setMaterials(Connection &connection, const QList<qint32> &keys) const
{
    return replaceKeys(connection, materials, QStringLiteral("NPLID"), keys);
}

bool StockMarks::setDeclarations(Connection &connection, const QList<qint32> &keys) const
{
    return replaceKeys(connection, declarations, QStringLiteral("_DToKhaiMDID"), keys);
}

bool StockMarks::clear(Connection &connection) const
{
    const Schema &schema = Schema::program();
    const bool first = schema.dropWorkTable(connection, materials);
    return schema.dropWorkTable(connection, declarations) && first;
}
