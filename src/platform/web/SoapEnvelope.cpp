#include "SoapEnvelope.h"

#include "platform/core/Error.h"

namespace {

const QString kSource = QStringLiteral("SOAP");

QString envelopeNamespace()
{
    return QString::fromUtf16(SoapEnvelope::EnvelopeNamespace);
}

[[noreturn]] void raiseBadMessage(const QString &why)
{
    throw Error(SoapError::BadMessage, kSource, why);
}

XmlDocument newEnvelope(XmlNode &body)
{
    XmlDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    XmlNode envelope = document.createElement(QStringLiteral("soap:Envelope"));
    envelope.setAttribute(QStringLiteral("xmlns:soap"), envelopeNamespace());
    envelope.setAttribute(QStringLiteral("xmlns:xsi"),
                          QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    envelope.setAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    document.appendChild(envelope);
    body = envelope.appendElement(QStringLiteral("soap:Body"));
    return document;
}

XmlNode childByLocalName(const XmlNode &parent, const QString &localName)
{
    for (const XmlNode &child : parent.childElements()) {
        if (child.localName() == localName) {
            return child;
        }
    }
    return {};
}

} // namespace

XmlDocument SoapEnvelope::request(const QString &serviceNamespace, const QString &operation,
                                  const Arguments &arguments)
{
    XmlNode body;
    XmlDocument document = newEnvelope(body);
    XmlNode call = body.appendElement(operation);
    call.setAttribute(QStringLiteral("xmlns"), serviceNamespace);
    for (const auto &[name, value] : arguments) {
        call.appendElement(name, value);
    }
    return document;
}

XmlDocument SoapEnvelope::response(const QString &serviceNamespace, const QString &operation,
                                   const QString &result)
{
    XmlNode body;
    XmlDocument document = newEnvelope(body);
    XmlNode answer = body.appendElement(operation + QLatin1String("Response"));
    answer.setAttribute(QStringLiteral("xmlns"), serviceNamespace);
    answer.appendElement(operation + QLatin1String("Result"), result);
    return document;
}

XmlDocument SoapEnvelope::fault(const QString &code, const QString &text, const QString &detail)
{
    XmlNode body;
    XmlDocument document = newEnvelope(body);
    XmlNode fault = body.appendElement(QStringLiteral("soap:Fault"));
    fault.appendElement(QStringLiteral("faultcode"), code);
    fault.appendElement(QStringLiteral("faultstring"), text);
    if (!detail.isEmpty()) {
        fault.appendElement(QStringLiteral("detail"), detail);
    }
    return document;
}

XmlNode SoapEnvelope::bodyContent(const XmlDocument &envelope)
{
    const XmlNode root = envelope.documentElement();
    if (root.localName() != QLatin1String("Envelope") || root.namespaceUri() != envelopeNamespace()) {
        raiseBadMessage(
            QStringLiteral("The message is not a SOAP 1.1 envelope (its root is \"%1\").").arg(root.name()));
    }
    const XmlNode body = childByLocalName(root, QStringLiteral("Body"));
    if (body.isNull() || body.namespaceUri() != envelopeNamespace()) {
        raiseBadMessage(QStringLiteral("The SOAP envelope has no body."));
    }
    return body.firstChildElement();
}

SoapEnvelope::Call SoapEnvelope::parseRequest(const QByteArray &body)
{
    XmlDocument document;
    if (!document.loadBytes(body)) {
        raiseBadMessage(QStringLiteral("The request is not XML: %1").arg(document.parseError()));
    }
    const XmlNode content = bodyContent(document);
    if (content.isNull()) {
        raiseBadMessage(QStringLiteral("The SOAP body holds no call."));
    }
    Call call;
    call.operation = content.localName();
    call.serviceNamespace = content.namespaceUri();
    for (const XmlNode &argument : content.childElements()) {
        call.arguments.append({argument.localName(), argument.text()});
    }
    return call;
}

QString SoapEnvelope::parseResponse(const QByteArray &body)
{
    XmlDocument document;
    if (!document.loadBytes(body)) {
        raiseBadMessage(QStringLiteral("The answer is not XML: %1").arg(document.parseError()));
    }
    const XmlNode content = bodyContent(document);
    if (content.isNull()) {
        raiseBadMessage(QStringLiteral("The SOAP answer has an empty body."));
    }
    if (content.localName() == QLatin1String("Fault") && content.namespaceUri() == envelopeNamespace()) {
        const QString code = childByLocalName(content, QStringLiteral("faultcode")).text();
        const QString text = childByLocalName(content, QStringLiteral("faultstring")).text();
        throw Error(SoapError::Fault, code.isEmpty() ? kSource : code, text);
    }
    return content.firstChildElement().text();
}
