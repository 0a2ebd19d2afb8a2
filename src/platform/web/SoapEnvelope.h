#pragma once

#include "platform/xml/XmlDocument.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

/// SOAP 1.1 messages in the document style with literal, wrapped parameters: a request is
/// the operation's element holding one element per argument, an answer the element
/// "<operation>Response" holding "<operation>Result", a failure the Fault element.
class SoapEnvelope
{
public:
    static constexpr auto EnvelopeNamespace = u"http://schemas.xmlsoap.org/soap/envelope/";

    using Arguments = QList<QPair<QString, QString>>; // name, text

    /// A call of an operation of a service namespace with its arguments in order.
    static XmlDocument request(const QString &serviceNamespace, const QString &operation,
                               const Arguments &arguments);
    /// A successful answer of an operation with its result text.
    static XmlDocument response(const QString &serviceNamespace, const QString &operation,
                                const QString &result);
    /// A failure: faultcode (such as "soap:Server"), faultstring and an optional detail text.
    static XmlDocument fault(const QString &code, const QString &text, const QString &detail = {});

    /// A call as the receiving side reads it.
    struct Call
    {
        QString operation; // local name of the operation's element
        QString serviceNamespace;
        Arguments arguments;
    };
    /// Reads a call from the body of a request. Raises Error (SoapError::BadMessage) when the
    /// body is not a SOAP 1.1 envelope holding one call.
    static Call parseRequest(const QByteArray &body);

    /// Reads an answer: the text of the first element inside the operation's answer element
    /// (the empty text when it holds none). A Fault raises Error (SoapError::Fault) whose
    /// description is the faultstring exactly as sent and whose source is the faultcode; a
    /// body that is not a SOAP envelope raises Error (SoapError::BadMessage).
    static QString parseResponse(const QByteArray &body);

    /// The element of the envelope's body (null when it has none); checks the envelope.
    static XmlNode bodyContent(const XmlDocument &envelope);
};

/// Error numbers of the SOAP layer.
namespace SoapError {
constexpr long Fault = -2147352567;            // the service answered with a fault (0x80020009)
constexpr long BadMessage = -2147024883;       // not a SOAP message, or not the one expected
constexpr long BadDescription = -2147024894;   // service description missing or unusable
constexpr long UnknownOperation = -2147352570; // no such operation in the description
} // namespace SoapError
