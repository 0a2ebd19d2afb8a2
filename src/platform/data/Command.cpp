#include "Command.h"

#include "Connection.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

QString commandSource()
{
    return QStringLiteral("Command");
}

// Statements that hand back rows: opened as a recordset rather than run.
bool returnsRows(const QString &sql)
{
    static const QRegularExpression query(QStringLiteral("^\\s*(\\(\\s*)*(SELECT|WITH|VALUES)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression returning(QStringLiteral("\\bRETURNING\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (query.match(sql).hasMatch()) {
        return true;
    }
    bool found = false;
    SqlDialect::mapCode(sql, [&found](const QString &code) {
        found = found || code.contains(returning);
        return code;
    });
    return found;
}

// Depth of procedures running inside an open transaction, for unique savepoint names.
thread_local int savepointDepth = 0;

} // namespace

Command::Command(Connection &connection, const QString &textOrProcName, bool isProcedure)
    : m_connection(connection)
    , m_text(textOrProcName)
    , m_isProcedure(isProcedure)
{
    if (isProcedure) {
        m_parameters = ProcedureRegistry::parameters(textOrProcName.trimmed());
    }
}

CommandParameter &Command::parameter(const QString &name)
{
    return const_cast<CommandParameter &>(std::as_const(*this).parameter(name));
}

const CommandParameter &Command::parameter(const QString &name) const
{
    for (const CommandParameter &p : m_parameters) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            return p;
        }
    }
    throw Error(
        ErrorNumber::ItemNotFound, commandSource(),
        QStringLiteral("Item cannot be found: the command %1 has no parameter %2.").arg(m_text, name));
}

CommandParameter &Command::parameter(int index)
{
    if (index < 0 || index >= m_parameters.size()) {
        throw Error(ErrorNumber::ItemNotFound, commandSource(),
                    QStringLiteral("Item cannot be found: the command %1 has no parameter %2.")
                        .arg(m_text)
                        .arg(index));
    }
    return m_parameters[index];
}

CommandParameter &Command::append(const QString &name, const QVariant &value, ParameterDirection direction,
                                  QMetaType type)
{
    m_parameters.append({name, direction, type, value});
    return m_parameters.last();
}

QVariant Command::convert(const QVariant &value, QMetaType type, const QString &name)
{
    if (!type.isValid()) {
        return value;
    }
    if (value.isNull() || !value.isValid()) {
        return QVariant(type);
    }
    if (value.metaType() == type) {
        return value;
    }
    const auto refuse = [&] {
        return Error(ErrorNumber::InvalidArgument, commandSource(),
                     QStringLiteral("The value '%1' of the parameter %2 is not a %3.")
                         .arg(value.toString(), name, QString::fromLatin1(type.name())));
    };
    if (type.id() == QMetaType::QDateTime) {
        if (value.typeId() == QMetaType::QDate) {
            return QVariant(value.toDate().startOfDay());
        }
        if (value.typeId() == QMetaType::QString) {
            const QDateTime dt = SqlDialect::parseDateText(value.toString());
            if (dt.isValid()) {
                return QVariant(dt);
            }
        }
        throw refuse();
    }
    if (type.id() == QMetaType::Int || type.id() == QMetaType::Short || type.id() == QMetaType::Double) {
        bool ok = false;
        const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                              : value.toDouble(&ok);
        if (!ok) {
            throw refuse();
        }
        if (type.id() == QMetaType::Double) {
            return QVariant(d);
        }
        const double limit = type.id() == QMetaType::Short ? 32767.0 : 2147483647.0;
        if (d > limit || d < -limit - 1) {
            throw Error(ErrorNumber::InvalidArgument, commandSource(),
                        QStringLiteral("The value %1 of the parameter %2 is out of range.").arg(d).arg(name));
        }
        const qint64 n = qRound64(d);
        return type.id() == QMetaType::Short ? QVariant::fromValue(short(n)) : QVariant(int(n));
    }
    QVariant converted = value;
    if (!converted.convert(type)) {
        throw refuse();
    }
    return converted;
}

RecordsetPtr Command::execute(int *rowsAffected)
{
    if (rowsAffected) {
        *rowsAffected = 0;
    }
    return m_isProcedure ? executeProcedure() : executeText(rowsAffected);
}

RecordsetPtr Command::executeText(int *rowsAffected)
{
    static const QRegularExpression named(QStringLiteral("(?<![\\w@$])@([A-Za-z_]\\w*)"));
    QStringList names;
    const QString sql = SqlDialect::mapCode(m_text, [&names](const QString &code) {
        QString out;
        qsizetype last = 0;
        for (QRegularExpressionMatchIterator it = named.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += code.mid(last, m.capturedStart() - last);
            out += QLatin1Char('?');
            names.append(QLatin1Char('@') + m.captured(1));
            last = m.capturedEnd();
        }
        out += code.mid(last);
        return out;
    });

    QVariantList values;
    if (!names.isEmpty()) {
        for (const QString &name : names) {
            const CommandParameter *p = nullptr;
            for (const CommandParameter &candidate : m_parameters) {
                if (candidate.name.compare(name, Qt::CaseInsensitive) == 0) {
                    p = &candidate;
                }
            }
            if (!p) {
                throw Error(ErrorNumber::InvalidArgument, commandSource(),
                            QStringLiteral("Must declare the variable %1.").arg(name));
            }
            values.append(convert(p->value, p->type, p->name));
        }
    } else {
        for (const CommandParameter &p : m_parameters) {
            if (p.direction == ParameterDirection::Input || p.direction == ParameterDirection::InputOutput) {
                values.append(convert(p.value, p.type, p.name));
            }
        }
    }

    if (returnsRows(sql)) {
        return Recordset::open(m_connection, sql, values);
    }
    if (!m_connection.execute(sql, values, rowsAffected)) {
        throw m_connection.lastError(QStringLiteral("Running the statement"));
    }
    return nullptr;
}

RecordsetPtr Command::executeProcedure()
{
    const std::optional<Procedure> procedure = ProcedureRegistry::find(m_text.trimmed());
    if (!procedure) {
        throw Error(ErrorNumber::ProcedureNotFound, commandSource(),
                    QStringLiteral("Could not find stored procedure '%1'.").arg(m_text));
    }
    if (!procedure->body) {
        throw Error(
            ErrorNumber::NotImplemented, commandSource(),
            QStringLiteral("The stored procedure %1 is not available in this version.").arg(procedure->name));
    }

    QList<CommandParameter> parameters = m_parameters;
    for (CommandParameter &p : parameters) {
        if (p.direction == ParameterDirection::Input || p.direction == ParameterDirection::InputOutput) {
            p.value = convert(p.value, p.type, p.name);
        } else {
            p.value = QVariant(p.type);
        }
    }
    ProcedureCall call(m_connection, parameters);
    RecordsetPtr rows;
    const auto run = [&] {
        procedure->body(call);
        if (call.hasResult()) {
            rows = Recordset::open(m_connection, call.resultSql(), call.resultParams());
        }
    };

    if (m_connection.inTransaction()) {
        // The caller's transaction: a failing body is undone back to where it began.
        const QString savepoint = QStringLiteral("parv_procedure_%1").arg(savepointDepth);
        if (!m_connection.execute(QStringLiteral("SAVEPOINT ") + savepoint)) {
            throw m_connection.lastError(QStringLiteral("Starting the procedure ") + procedure->name);
        }
        ++savepointDepth;
        try {
            run();
        } catch (...) {
            --savepointDepth;
            // Undo what the body did; the errors and statement of its failure stay for the log
            // (a successful rollback leaves the connection's errors as they were).
            const QString failedSql = m_connection.lastSql();
            m_connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
            m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            m_connection.setLastSql(failedSql);
            throw;
        }
        --savepointDepth;
        if (!m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint)) {
            throw m_connection.lastError(QStringLiteral("Ending the procedure ") + procedure->name);
        }
    } else {
        Transaction transaction(m_connection);
        if (!transaction.isActive()) {
            throw m_connection.lastError(QStringLiteral("Starting the procedure ") + procedure->name);
        }
        run();
        if (!transaction.commit()) {
            throw m_connection.lastError(QStringLiteral("Committing the procedure ") + procedure->name);
        }
    }

    for (int i = 0; i < parameters.size(); ++i) {
        CommandParameter &p = parameters[i];
        if (p.direction == ParameterDirection::ReturnValue && p.value.isNull()) {
            p.value = 0;
        }
        if (p.direction != ParameterDirection::Input) {
            m_parameters[i].value = p.value;
        }
    }
    return rows;
}
