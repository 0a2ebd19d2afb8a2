#pragma once

#include "platform/xml/XmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One operation of a service: its name, the names of its text parameters in order, the
/// action header that goes with it and the namespace of its call and answer elements (that of
/// the schema declaring them, which need not be the description's own).
struct SoapOperation
{
    QString name;
    QStringList parameters;
    QString soapAction;
    QString elementNamespace;
};

/// What a SOAP client needs to know of a service: its name, namespace, address and
/// operations. Read from a service description file (WSDL 1.1, document style with literal
/// wrapped parameters, or RPC style) or made in code; writes such a file too.
class SoapServiceDescription
{
public:
    QString serviceName;
    QString targetNamespace;
    QString location; // the address the description gives; callers usually set their own
    QList<SoapOperation> operations;

    /// The operation of that name, or nullptr.
    const SoapOperation *operation(const QString &name) const;

    /// Reads the service of that name (the first service for an empty name) from a
    /// description. Raises Error (SoapError::BadDescription) when there is no such service or
    /// the description does not say what its operations take.
    static SoapServiceDescription fromWsdl(const XmlDocument &wsdl, const QString &serviceName = {});
    /// The same from a file; a missing or unreadable file raises Error as well.
    static SoapServiceDescription load(const QString &path, const QString &serviceName = {});

    /// A service whose operations take text parameters and answer one text, their elements in
    /// the target namespace and the action of each made of the namespace and its name.
    static SoapServiceDescription textService(const QString &serviceName, const QString &targetNamespace,
                                              const QList<QPair<QString, QStringList>> &operations);

    /// The description written as a WSDL 1.1 document.
    XmlDocument toWsdl() const;
};
