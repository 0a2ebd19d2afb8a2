#pragma once

#include "platform/core/Error.h"
#include "platform/data/ProcedureRegistry.h"

#include <QString>
#include <QVariantList>
#include <utility>

/// The statement another registered procedure answers the call's values with, and its values:
/// a procedure built on another's rows wraps that one's statement; `whole`, its form that answers
/// all a report's calls at once (Procedure::wholeBody). Throws when it has no such body.
inline std::pair<QString, QVariantList> answerOf(const QString &procedure, const ProcedureCall &call,
                                                 bool whole = false)
{
    const std::optional<Procedure> found = ProcedureRegistry::find(procedure);
    if (!found || !(whole ? found->wholeBody : found->body)) {
        throw Error(ErrorNumber::ProcedureNotFound, procedure, procedure);
    }
    QList<CommandParameter> parameters = ProcedureRegistry::parameters(procedure);
    for (CommandParameter &p : parameters) {
        if (p.direction == ParameterDirection::Input) {
            p.value = call.value(p.name);
        }
    }
    ProcedureCall inner(call.connection(), parameters);
    (whole ? found->wholeBody : found->body)(inner);
    return {inner.resultSql(), inner.resultParams()};
}
