#include "DeclarationProcedures.h"

#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/SqlDialect.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString kHeaderTable = QStringLiteral("DTOKHAIMD");
const QString kKeyColumn = QStringLiteral("_DToKhaiMDID");

QString source()
{
    return QStringLiteral("DeclarationProcedures");
}

// One parameter of a procedure with the column it stores.
struct Binding
{
    QString parameter;
    SqlColumn column;
};

// The stored columns of a procedure's parameters, in position order; the key and the outputs
// are left to the body.
QList<Binding> bindingsOf(const QString &procedure, const QStringList &skip)
{
    static const QRegularExpression named(QStringLiteral("^@(.+)_(\\d+)$"));
    const TableDefinition *table = Schema::program().table(kHeaderTable);
    QList<Binding> bindings;
    for (const CommandParameter &p : ProcedureRegistry::parameters(procedure)) {
        if (p.direction != ParameterDirection::Input || skip.contains(p.name, Qt::CaseInsensitive)) {
            continue;
        }
        const QRegularExpressionMatch m = named.match(p.name);
        std::optional<SqlColumn> column;
        if (m.hasMatch() && table) {
            for (const TableDefinition::Column &c : table->columns()) {
                if (c.column.name.compare(m.captured(1), Qt::CaseInsensitive) == 0) {
                    column = c.column;
                    break;
                }
            }
        }
        if (!column) {
            throw Error(ErrorNumber::InvalidArgument, source(),
                        QStringLiteral("The parameter %1 of %2 names no column of %3.")
                            .arg(p.name, procedure, kHeaderTable));
        }
        bindings.append({p.name, *column});
    }
    return bindings;
}

// A parameter value as its column holds it: whole-number columns take a number rounded to a
// whole (a number typed with decimals must not make the server refuse the row).
QVariant fitted(const QVariant &value, const Binding &b)
{
    if (value.isNull() || !value.isValid()) {
        return value;
    }
    switch (b.column.type) {
    case SqlType::Int16:
    case SqlType::Int32:
    case SqlType::Int64: {
        bool ok = false;
        const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                              : value.toDouble(&ok);
        if (!ok) {
            throw Error(ErrorNumber::InvalidArgument, source(),
                        QStringLiteral("The value '%1' of the parameter %2 is not a number.")
                            .arg(value.toString(), b.parameter));
        }
        const double whole = Rounding::round(d, 0);
        const double limit = b.column.type == SqlType::Int16 ? 32767.0 : 2147483647.0;
        if (whole > limit || whole < -limit - 1) {
            throw Error(
                ErrorNumber::InvalidArgument, source(),
                QStringLiteral("The value %1 of the parameter %2 is out of range.").arg(d).arg(b.parameter));
        }
        return QVariant(int(whole));
    }
    case SqlType::Date:
        return value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().date()) : value;
    case SqlType::Text:
        return value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
    default:
        return value;
    }
}

void insertDeclaration(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QList<Binding> bindings = bindingsOf(QStringLiteral("insert_DTOKHAIMD_2"), {});
    QStringList columns;
    QVariantList values;
    for (const Binding &b : bindings) {
        columns.append(b.column.name);
        values.append(fitted(call.value(b.parameter), b));
    }
    const QString sql = QStringLiteral("INSERT INTO ") + kHeaderTable + QStringLiteral(" (")
                        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                        + QLatin1Char(')') + connection.dialect().returningClause(kKeyColumn);
    std::optional<QSqlQuery> inserted = connection.select(sql, values);
    if (!inserted || !inserted->next()) {
        throw connection.lastError(QStringLiteral("Storing the new declaration"));
    }
    const int key = inserted->value(0).toInt();
    inserted.reset();
    // The schedule lists find a declaration by this copy of its key.
    const QString tempt = QStringLiteral("UPDATE ") + kHeaderTable
                          + QStringLiteral(" SET _DToKhaiMDIDTempt = ? WHERE ") + kKeyColumn
                          + QStringLiteral(" = ?");
    if (!connection.execute(tempt, {key, key})) {
        throw connection.lastError(QStringLiteral("Storing the new declaration"));
    }
    call.setValue(QStringLiteral("@ID"), key);
    call.setValue(QStringLiteral("@ERRORSTRING"), QString());
}

void updateDeclaration(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QString keyParameter = QStringLiteral("@_DToKhaiMDID_1");
    const QVariant key = call.value(keyParameter);
    if (key.isNull()) {
        throw Error(ErrorNumber::InvalidArgument, source(),
                    QStringLiteral("update_DTOKHAIMD_2 was given no declaration key."));
    }
    QStringList assignments;
    QVariantList values;
    for (const Binding &b : bindingsOf(QStringLiteral("update_DTOKHAIMD_2"), {keyParameter})) {
        assignments.append(b.column.name + QStringLiteral(" = ?"));
        values.append(fitted(call.value(b.parameter), b));
    }
    values.append(key);
    const QString sql = QStringLiteral("UPDATE ") + kHeaderTable + QStringLiteral(" SET ")
                        + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + kKeyColumn
                        + QStringLiteral(" = ?");
    int rows = 0;
    if (!connection.execute(sql, values, &rows)) {
        throw connection.lastError(QStringLiteral("Storing the declaration"));
    }
    // A declaration deleted meanwhile is not stored: saying it was would lose the clerk's work.
    if (rows == 0) {
        throw Error(ErrorNumber::DatabaseFailure, source(),
                    QStringLiteral("Storing the declaration: there is no declaration with the key %1.")
                        .arg(key.toString()));
    }
    call.setValue(QStringLiteral("@ERRORSTRING"), QString());
}

} // namespace

void DeclarationProcedures::registerBodies()
{
    ProcedureRegistry::setBody(QStringLiteral("insert_DTOKHAIMD_2"), insertDeclaration);
    ProcedureRegistry::setBody(QStringLiteral("update_DTOKHAIMD_2"), updateDeclaration);
}

bool DeclarationProcedures::refreshKeyCopies(Connection &connection)
{
    return connection.execute(QStringLiteral("UPDATE ") + kHeaderTable + QStringLiteral(" SET _DToKhaiMDIDTempt = ")
                              + kKeyColumn + QStringLiteral(" WHERE _DToKhaiMDIDTempt IS NULL OR _DToKhaiMDIDTempt <> ")
                              + kKeyColumn);
}
