#pragma once

#include "ServiceDouble.h"
#include "platform/web/SoapServiceDescription.h"

#include <QStringList>
#include <optional>

/// A call of a SOAP operation as the double received it.
struct ReceivedCall
{
    QString operation;
    QString elementNamespace; // of the call's element
    QStringList arguments;    // in the order they came
    QByteArray soapAction;
    ReceivedRequest request;

    /// The argument of that name, empty when absent.
    QString argument(const QString &name) const;
    QList<QPair<QString, QString>> named;
};

/// A double of a SOAP 1.1 service at one path: it reads each call, records it and answers
/// with the result or fault scripted for the operation. Like a real service it refuses with a
/// client fault a call whose element is not in the namespace of the operation's schema or whose
/// SOAPAction is not the operation's. A GET of the path with "?WSDL" gives the service
/// description, whose address names the port the double is reached on.
class SoapServiceDouble : public ServiceDouble
{
    Q_OBJECT

public:
    SoapServiceDouble(const QString &name, const QString &path, const SoapServiceDescription &description,
                      QObject *parent = nullptr);

    QString path() const { return m_path; }
    /// The description with this double's address in it (or that of the host it is mounted
    /// on, "127.0.0.1:port").
    SoapServiceDescription description(const QString &hostAndPort = {}) const;

    /// Answers of the next calls of an operation, in order.
    void enqueueResult(const QString &operation, const QString &result);
    void enqueueFault(const QString &operation, const QString &faultString,
                      const QString &faultCode = QStringLiteral("soap:Server"));
    /// Any reply (a status without SOAP, no answer at all...) for the next call of an operation.
    void enqueueReply(const QString &operation, const ScriptedReply &reply);
    /// The answer of an operation once its queue is empty.
    void setStandingResult(const QString &operation, const QString &result);

    QList<ReceivedCall> calls() const { return m_calls; }
    QList<ReceivedCall> calls(const QString &operation) const;
    void clearCalls() { m_calls.clear(); }

    static ScriptedReply resultReply(const SoapServiceDescription &description, const QString &operation,
                                     const QString &result);
    static ScriptedReply faultReply(const QString &faultString,
                                    const QString &faultCode = QStringLiteral("soap:Server"));

signals:
    void callReceived(const ReceivedCall &call);

protected:
    ScriptedReply answer(const ReceivedRequest &request) override;
    /// The answer of a call nothing was scripted for: a fault saying so, unless a double knows better.
    virtual ScriptedReply answerCall(const ReceivedCall &call);
    /// An answer that comes before any script, as a service refusing a wrong account does.
    virtual std::optional<ScriptedReply> refuseCall(const ReceivedCall &) { return std::nullopt; }
    ScriptedReply result(const QString &operation, const QString &text) const;

private:
    QString m_path;
    SoapServiceDescription m_description;
    QHash<QString, QQueue<ScriptedReply>> m_scripted;
    QHash<QString, QString> m_standing;
    QList<ReceivedCall> m_calls;
};
