#include "ProxyDouble.h"

namespace {

// "user:password" of a basic Proxy-Authorization value, empty when it is not one.
QString basicCredentials(const QByteArray &value)
{
    if (!value.startsWith("Basic ")) {
        return {};
    }
    return QString::fromUtf8(QByteArray::fromBase64(value.mid(6).trimmed()));
}

} // namespace

ProxyDouble::ProxyDouble(QObject *parent)
    : ServiceDouble(QStringLiteral("proxy"), parent)
{}

void ProxyDouble::requireCredentials(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
    m_required = true;
}

QStringList ProxyDouble::credentialsSeen() const
{
    QStringList out;
    for (const ReceivedRequest &r : received()) {
        out.append(basicCredentials(r.header("Proxy-Authorization")));
    }
    return out;
}

ScriptedReply ProxyDouble::decide(const ReceivedRequest &request)
{
    if (m_required
        && basicCredentials(request.header("Proxy-Authorization"))
               != m_user + QLatin1Char(':') + m_password) {
        ScriptedReply challenge
            = ScriptedReply::text(QStringLiteral("<html><body>Proxy credentials needed</body></html>"), 407);
        challenge.headers.append(
            qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"proxy double\"")));
        return challenge;
    }
    QList<ServiceDouble *> live;
    for (const auto &upstream : std::as_const(m_upstreams)) {
        if (upstream) {
            live.append(upstream);
        }
    }
    for (ServiceDouble *upstream : live) {
        if (upstream->port() == request.url.port(80)) {
            return upstream->respond(request);
        }
    }
    if (live.size() == 1) {
        return live.first()->respond(request);
    }
    if (!live.isEmpty()) {
        return ScriptedReply::text(QStringLiteral("<html><body>No server behind %1</body></html>")
                                       .arg(request.url.toString(QUrl::RemoveUserInfo)),
                                   502);
    }
    return ServiceDouble::decide(request);
}
