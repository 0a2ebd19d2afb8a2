#include "SoapClient.h"

#include "SoapEnvelope.h"
#include "platform/core/Error.h"

void SoapClient::initFromFile(const QString &wsdlPath, const QString &serviceName)
{
    init(SoapServiceDescription::load(wsdlPath, serviceName));
}

void SoapClient::init(const SoapServiceDescription &description)
{
    m_description = description;
    m_initialised = true;
    if (!description.location.isEmpty()) {
        m_endpoint = QUrl(description.location);
    }
}

QString SoapClient::call(const QString &operation, const QStringList &arguments) const
{
    if (!m_initialised) {
        throw Error(SoapError::BadDescription, QStringLiteral("SOAP"),
                    QStringLiteral("The SOAP client was used before it was given a service description."));
    }
    const SoapOperation *op = m_description.operation(operation);
    if (!op) {
        throw Error(
            SoapError::UnknownOperation, QStringLiteral("SOAP"),
            QStringLiteral("The service %1 has no operation %2.").arg(m_description.serviceName, operation));
    }
    if (arguments.size() != op->parameters.size()) {
        throw Error(SoapError::UnknownOperation, QStringLiteral("SOAP"),
                    QStringLiteral("The operation %1 takes %2 arguments, not %3.")
                        .arg(operation)
                        .arg(op->parameters.size())
                        .arg(arguments.size()));
    }
    SoapEnvelope::Arguments named;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        named.append({op->parameters.at(i), arguments.at(i)});
    }
    HttpRequest request;
    request.url = m_endpoint;
    request.body = SoapEnvelope::request(op->elementNamespace, op->name, named).toUtf8();
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", QByteArray('"' + op->soapAction.toUtf8() + '"')}};
    const HttpResponse response = m_http.send(request);

    // A fault comes with an error status: read it before the status, so its text reaches
    // the caller rather than a bare status number.
    try {
        const QString result = SoapEnvelope::parseResponse(response.body);
        HttpClient::checkStatus(response, m_endpoint);
        return result;
    } catch (const Error &e) {
        if (e.number() == SoapError::BadMessage && !response.isSuccess()) {
            HttpClient::checkStatus(response, m_endpoint);
        }
        throw;
    }
}
