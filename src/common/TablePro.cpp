#include "TablePro.h"

#include "ConnectionPro.h"
#include "ErrorReport.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"

#include <QRegularExpression>

namespace {
RecordsetPtr openOn(Connection &connection, const QString &sql, const QVariantList &params,
                    const QString &procName)
{
    Global::state().gsLastSQL = sql;
    connection.setLastSql(sql);
    connection.setCommandTimeout(60000);
    try {
        return Recordset::open(connection, sql, params);
    } catch (const Error &error) {
        ReportErrorOn(&connection, QString::number(error.number()), error.source(),
                      error.description() + QStringLiteral("SQL:") + sql);
        const QString text = BuildErrorLog(QStringLiteral("TablePro"), procName, &connection, QString());
        Dialogs::messageBox(text, MsgStyle::OkOnly, CommonText::notice);
    } catch (...) {
        ReportCurrentError();
    }
    return nullptr;
}
} // namespace

RecordsetPtr OpenRs(const QString &sql, const QVariantList &params)
{
    return openOn(gConn(), sql, params, QStringLiteral("OpenRs"));
}

RecordsetPtr OpenRsRoot(const QString &sql, const QVariantList &params)
{
    return openOn(gConnRoot(), sql, params, QStringLiteral("OpenRsRoot"));
}

void CloseTable(RecordsetPtr &rs)
{
    if (!rs) {
        return;
    }
    try {
        if (rs->isOpen()) {
            rs->close();
        }
    } catch (...) {
        const QString text
            = BuildErrorLog(QStringLiteral("TablePro"), QStringLiteral("CloseTable"), &gConn(), QString());
        Dialogs::messageBox(text, MsgStyle::OkOnly, CommonText::notice);
    }
    rs.reset();
}

bool IsPlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QString GetValueByKey(const QString &keyColumn, const QString &resultColumn, const QString &table,
                      const QVariant &keyValue)
{
    for (const QString &name : {keyColumn, resultColumn, table}) {
        if (!IsPlainIdentifier(name)) {
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("TablePro"),
                        QStringLiteral("Not a table or column name: ") + name);
        }
    }
    const QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                        + QStringLiteral(" = ?");
    RecordsetPtr rs = OpenRs(sql, {keyValue.toString()});
    if (!rs) {
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("TablePro"),
                    QStringLiteral("The lookup in ") + table + QStringLiteral(" failed."));
    }
    if (rs->eof()) {
        return {};
    }
    const QVariant value = rs->value(resultColumn);
    if (value.isNull()) {
        throw Error(94, QStringLiteral("TablePro"), QStringLiteral("Invalid use of Null"));
    }
    return value.toString();
}
