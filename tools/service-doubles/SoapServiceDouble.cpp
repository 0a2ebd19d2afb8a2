#include "SoapServiceDouble.h"

#include "platform/core/Error.h"
#include "platform/web/SoapEnvelope.h"

QString ReceivedCall::argument(const QString &name) const
{
    for (const auto &[key, value] : named) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

SoapServiceDouble::SoapServiceDouble(const QString &name, const QString &path,
                                     const SoapServiceDescription &description, QObject *parent)
    : ServiceDouble(name, parent)
    , m_path(path)
    , m_description(description)
{}

SoapServiceDescription SoapServiceDouble::description(const QString &hostAndPort) const
{
    SoapServiceDescription d = m_description;
    d.location = hostAndPort.isEmpty() ? url(m_path).toString()
                                       : QStringLiteral("http://%1%2").arg(hostAndPort, m_path);
    return d;
}

ScriptedReply SoapServiceDouble::resultReply(const SoapServiceDescription &description,
                                             const QString &operation, const QString &result)
{
    const SoapOperation *op = description.operation(operation);
    return ScriptedReply::xml(
        SoapEnvelope::response(op ? op->elementNamespace : description.targetNamespace, operation, result)
            .xml());
}

ScriptedReply SoapServiceDouble::faultReply(const QString &faultString, const QString &faultCode)
{
    // Faults travel with status 500, as SOAP 1.1 over HTTP has it.
    return ScriptedReply::xml(SoapEnvelope::fault(faultCode, faultString).xml(), 500);
}

void SoapServiceDouble::enqueueResult(const QString &operation, const QString &result)
{
    m_scripted[operation].enqueue(resultReply(m_description, operation, result));
}

void SoapServiceDouble::enqueueFault(const QString &operation, const QString &faultString,
                                     const QString &faultCode)
{
    m_scripted[operation].enqueue(faultReply(faultString, faultCode));
}

void SoapServiceDouble::enqueueReply(const QString &operation, const ScriptedReply &reply)
{
    m_scripted[operation].enqueue(reply);
}

void SoapServiceDouble::setStandingResult(const QString &operation, const QString &result)
{
    m_standing.insert(operation, result);
}

QList<ReceivedCall> SoapServiceDouble::calls(const QString &operation) const
{
    QList<ReceivedCall> out;
    for (const ReceivedCall &c : m_calls) {
        if (c.operation == operation) {
            out.append(c);
        }
    }
    return out;
}

ScriptedReply SoapServiceDouble::result(const QString &operation, const QString &text) const
{
    return resultReply(m_description, operation, text);
}

ScriptedReply SoapServiceDouble::answer(const ReceivedRequest &request)
{
    if (request.path.compare(m_path, Qt::CaseInsensitive) != 0) {
        return ServiceDouble::answer(request);
    }
    if (request.method == "GET") {
        if (request.url.query().compare(QLatin1String("wsdl"), Qt::CaseInsensitive) == 0) {
            return ScriptedReply::xml(description().toWsdl().xml());
        }
        return ScriptedReply::text(
            QStringLiteral("<html><body>%1</body></html>").arg(m_description.serviceName));
    }
    ReceivedCall call;
    call.request = request;
    call.soapAction = request.header("SOAPAction");
    try {
        const SoapEnvelope::Call parsed = SoapEnvelope::parseRequest(request.body);
        call.operation = parsed.operation;
        call.elementNamespace = parsed.serviceNamespace;
        call.named = parsed.arguments;
        for (const auto &argument : parsed.arguments) {
            call.arguments.append(argument.second);
        }
    } catch (const Error &e) {
        return faultReply(e.description(), QStringLiteral("soap:Client"));
    }
    m_calls.append(call);
    emit callReceived(call);

    // As a real service: the call's element in the namespace its schema gives, and the action
    // header of that operation (quoted or not).
    const SoapOperation *op = m_description.operation(call.operation);
    if (!op) {
        return faultReply(QStringLiteral("The service has no operation %1.").arg(call.operation),
                          QStringLiteral("soap:Client"));
    }
    if (call.elementNamespace != op->elementNamespace) {
        return faultReply(QStringLiteral("The element %1 is in the namespace \"%2\", not \"%3\".")
                              .arg(call.operation, call.elementNamespace, op->elementNamespace),
                          QStringLiteral("soap:Client"));
    }
    QByteArray action = call.soapAction.trimmed();
    if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"')) {
        action = action.mid(1, action.size() - 2);
    }
    if (QString::fromUtf8(action) != op->soapAction) {
        return faultReply(QStringLiteral("The SOAPAction \"%1\" is not that of %2.")
                              .arg(QString::fromUtf8(call.soapAction), call.operation),
                          QStringLiteral("soap:Client"));
    }
    if (std::optional<ScriptedReply> refusal = refuseCall(call)) {
        return *refusal;
    }
    auto scripted = m_scripted.find(call.operation);
    if (scripted != m_scripted.end() && !scripted->isEmpty()) {
        return scripted->dequeue();
    }
    if (auto standing = m_standing.constFind(call.operation); standing != m_standing.constEnd()) {
        return result(call.operation, *standing);
    }
    return answerCall(call);
}

ScriptedReply SoapServiceDouble::answerCall(const ReceivedCall &call)
{
    return faultReply(QStringLiteral("No answer is scripted for %1.").arg(call.operation));
}
