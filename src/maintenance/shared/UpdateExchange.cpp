#include "UpdateExchange.h"

#include "platform/core/Error.h"

namespace UpdateExchange {

QString SendRequest(const QUrl &, const XmlDocument &, const QString &, OnFailure onFailure, int)
{
    if (onFailure == OnFailure::Raise) {
        throw Error(5, QStringLiteral("UpdateExchange"), QStringLiteral("not built yet"));
    }
    return {};
}

QString KQKeyPro(const QString &)
{
    return {};
}

} // namespace UpdateExchange
