#pragma once

#include "HttpClient.h"
#include "SoapServiceDescription.h"

#include <QString>
#include <QStringList>
#include <QUrl>

/// A SOAP 1.1 client driven by a service description: it calls an operation with text
/// arguments and returns the operation's text result. Every failure raises Error: the
/// description missing or unusable, an unknown operation, the server unreachable, the
/// time-out, a proxy refusal, a fault of the service (SoapError::Fault, its faultstring as
/// the description), an error status without a fault, or an answer that is not SOAP.
class SoapClient
{
public:
    SoapClient() = default;

    /// Takes the service of that name (the first one for an empty name) from a description
    /// file; its address becomes the endpoint until setEndpoint() says otherwise.
    void initFromFile(const QString &wsdlPath, const QString &serviceName = {});
    void init(const SoapServiceDescription &description);
    const SoapServiceDescription &description() const { return m_description; }

    void setEndpoint(const QUrl &url) { m_endpoint = url; }
    QUrl endpoint() const { return m_endpoint; }
    /// Longest wait for one call, in milliseconds; 0 or below means the default (15 minutes).
    void setTimeout(int milliseconds) { m_http.setTimeout(milliseconds); }
    int timeout() const { return m_http.timeout(); }
    /// See HttpClient::setMaxReplyBytes().
    void setMaxReplyBytes(qint64 bytes) { m_http.setMaxReplyBytes(bytes); }
    void setProxy(const HttpProxy &proxy) { m_http.setProxy(proxy); }
    const HttpProxy &proxy() const { return m_http.proxy(); }

    /// Calls the operation with its arguments in the order of its parameters.
    QString call(const QString &operation, const QStringList &arguments) const;

private:
    SoapServiceDescription m_description;
    bool m_initialised = false;
    QUrl m_endpoint;
    HttpClient m_http;
};
