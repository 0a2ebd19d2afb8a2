#include "ProcedureRegistry.h"

#include "platform/core/Error.h"

#include <QHash>
#include <QMutex>

namespace {

QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

// The procedures in the order they were added, and their places by folded name: a report asks
// for a procedure once a row, too often to search the list.
struct Registry
{
    QList<Procedure> procedures;
    QHash<QString, qsizetype> places;
};

Registry &registry()
{
    static Registry procedures;
    return procedures;
}

Procedure *findLocked(const QString &name)
{
    Registry &r = registry();
    const auto place = r.places.constFind(name.toCaseFolded());
    return place == r.places.cend() ? nullptr : &r.procedures[place.value()];
}

} // namespace

ProcedureCall::ProcedureCall(Connection &connection, QList<CommandParameter> &parameters)
    : m_connection(connection)
    , m_parameters(parameters)
{}

CommandParameter &ProcedureCall::find(const QString &name) const
{
    for (CommandParameter &p : m_parameters) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            return p;
        }
    }
    throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Procedure"),
                QStringLiteral("The procedure has no parameter %1.").arg(name));
}

QVariant ProcedureCall::value(const QString &name) const
{
    return find(name).value;
}

void ProcedureCall::setValue(const QString &name, const QVariant &value)
{
    find(name).value = value;
}

void ProcedureCall::setResult(const QString &sql, const QVariantList &params)
{
    m_resultSql = sql;
    m_resultParams = params;
}

void ProcedureRegistry::add(Procedure procedure)
{
    QMutexLocker lock(&registryMutex());
    if (Procedure *existing = findLocked(procedure.name)) {
        *existing = std::move(procedure);
    } else {
        Registry &r = registry();
        r.places.insert(procedure.name.toCaseFolded(), r.procedures.size());
        r.procedures.append(std::move(procedure));
    }
}

bool ProcedureRegistry::setBody(const QString &name, Procedure::Body body)
{
    QMutexLocker lock(&registryMutex());
    Procedure *existing = findLocked(name);
    if (!existing) {
        return false;
    }
    existing->body = std::move(body);
    existing->wholeBody = {};
    existing->wholeKeys.clear();
    return true;
}

bool ProcedureRegistry::setWholeBody(const QString &name, const QStringList &keys, Procedure::Body body)
{
    QMutexLocker lock(&registryMutex());
    Procedure *existing = findLocked(name);
    if (!existing) {
        return false;
    }
    existing->wholeBody = std::move(body);
    existing->wholeKeys = keys;
    return true;
}

std::optional<Procedure> ProcedureRegistry::find(const QString &name)
{
    QMutexLocker lock(&registryMutex());
    const Procedure *p = findLocked(name);
    return p ? std::optional<Procedure>(*p) : std::nullopt;
}

QStringList ProcedureRegistry::names()
{
    QMutexLocker lock(&registryMutex());
    QStringList result;
    for (const Procedure &p : registry().procedures) {
        result.append(p.name);
    }
    return result;
}

QList<CommandParameter> ProcedureRegistry::parameters(const QString &name)
{
    const std::optional<Procedure> p = find(name);
    if (!p) {
        throw Error(ErrorNumber::ProcedureNotFound, QStringLiteral("Procedure"),
                    QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    }
    QList<CommandParameter> list{{QStringLiteral("@RETURN_VALUE"), ParameterDirection::ReturnValue,
                                  QMetaType::fromType<int>(), QVariant()}};
    list += p->parameters;
    return list;
}
