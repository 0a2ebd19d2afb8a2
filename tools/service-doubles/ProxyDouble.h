#pragma once

#include "ServiceDouble.h"

#include <QPointer>

/// An HTTP proxy on 127.0.0.1: it records what the program sends through it (the whole
/// address and the proxy credentials), asks for basic credentials when told to, and passes
/// each request to the upstream double that listens on the port the address names (or to the
/// only upstream there is), as if it were that server.
class ProxyDouble : public ServiceDouble
{
    Q_OBJECT

public:
    explicit ProxyDouble(QObject *parent = nullptr);

    /// Requests without these credentials get 407 with a basic challenge.
    void requireCredentials(const QString &user, const QString &password);
    /// Where requests may go once they pass; without one the proxy answers from its own script.
    void addUpstream(ServiceDouble *upstream) { m_upstreams.append(upstream); }

    /// "user:password" of each Proxy-Authorization received, in order (empty for none).
    QStringList credentialsSeen() const;

protected:
    ScriptedReply decide(const ReceivedRequest &request) override;

private:
    QString m_user;
    QString m_password;
    bool m_required = false;
    QList<QPointer<ServiceDouble>> m_upstreams;
};
