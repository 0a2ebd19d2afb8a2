#include "SoapServiceDescription.h"

#include "SoapEnvelope.h"
#include "platform/core/Error.h"

#include <QHash>

namespace {

const QString kSource = QStringLiteral("SOAP");
const QString kWsdl = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString kWsdlSoap = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString kSchema = QStringLiteral("http://www.w3.org/2001/XMLSchema");

[[noreturn]] void raiseBad(const QString &why)
{
    throw Error(SoapError::BadDescription, kSource,
                QStringLiteral("The service description is not usable: %1").arg(why));
}

QList<XmlNode> children(const XmlNode &parent, const QString &localName, const QString &ns)
{
    QList<XmlNode> out;
    for (const XmlNode &child : parent.childElements()) {
        if (child.localName() == localName && child.namespaceUri() == ns) {
            out.append(child);
        }
    }
    return out;
}

XmlNode namedChild(const XmlNode &parent, const QString &localName, const QString &ns, const QString &name)
{
    for (const XmlNode &child : children(parent, localName, ns)) {
        if (child.attribute(QStringLiteral("name")) == name) {
            return child;
        }
    }
    return {};
}

QString localPart(const QString &qualifiedName)
{
    return qualifiedName.mid(qualifiedName.indexOf(QLatin1Char(':')) + 1);
}

// The namespace a prefix stands for at a node, for qualified names written in attribute values.
QString namespaceOfPrefix(const XmlNode &node, const QString &prefix)
{
    const QString declaration = prefix.isEmpty() ? QStringLiteral("xmlns") : QLatin1String("xmlns:") + prefix;
    for (XmlNode n = node; !n.isNull(); n = n.parentNode()) {
        if (n.hasAttribute(declaration)) {
            return n.attribute(declaration);
        }
    }
    return {};
}

struct WrappedElement
{
    QString elementNamespace; // the target namespace of the schema that declares it
    QStringList parameters;   // the names of the elements of its sequence
};

// A schema element of a wrapped operation, named by a qualified name written at a node: the
// schema of the name's namespace declares it (any schema that has it when the prefix is not
// declared).
WrappedElement wrappedElement(const XmlNode &definitions, const XmlNode &at, const QString &qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    const QString elementName = qualifiedName.mid(colon + 1);
    const QString prefix = colon < 0 ? QString() : qualifiedName.left(colon);
    const QString declared = namespaceOfPrefix(at, prefix);
    const bool resolved = !declared.isEmpty() || colon < 0;
    for (const XmlNode &types : children(definitions, QStringLiteral("types"), kWsdl)) {
        for (const XmlNode &schema : children(types, QStringLiteral("schema"), kSchema)) {
            const QString schemaNamespace = schema.attribute(QStringLiteral("targetNamespace"));
            if (resolved && schemaNamespace != declared) {
                continue;
            }
            const XmlNode element = namedChild(schema, QStringLiteral("element"), kSchema, elementName);
            if (element.isNull()) {
                continue;
            }
            XmlNode complexType = children(element, QStringLiteral("complexType"), kSchema).value(0);
            if (complexType.isNull() && element.hasAttribute(QStringLiteral("type"))) {
                complexType = namedChild(schema, QStringLiteral("complexType"), kSchema,
                                         localPart(element.attribute(QStringLiteral("type"))));
            }
            if (complexType.isNull()) {
                raiseBad(QStringLiteral("the element %1 has no complex type").arg(elementName));
            }
            WrappedElement wrapped;
            wrapped.elementNamespace = schemaNamespace;
            for (const XmlNode &sequence : children(complexType, QStringLiteral("sequence"), kSchema)) {
                for (const XmlNode &item : children(sequence, QStringLiteral("element"), kSchema)) {
                    wrapped.parameters.append(item.attribute(QStringLiteral("name")));
                }
            }
            return wrapped;
        }
    }
    raiseBad(QStringLiteral("the element %1 is not defined").arg(qualifiedName));
}

QString actionFor(const QString &ns, const QString &operation)
{
    return ns.endsWith(QLatin1Char('/')) ? QString(ns + operation)
                                         : QString(ns + QLatin1Char('/') + operation);
}

} // namespace

const SoapOperation *SoapServiceDescription::operation(const QString &name) const
{
    for (const SoapOperation &op : operations) {
        if (op.name == name) {
            return &op;
        }
    }
    return nullptr;
}

SoapServiceDescription SoapServiceDescription::fromWsdl(const XmlDocument &wsdl, const QString &serviceName)
{
    const XmlNode definitions = wsdl.documentElement();
    if (definitions.localName() != QLatin1String("definitions") || definitions.namespaceUri() != kWsdl) {
        raiseBad(QStringLiteral("it is not a WSDL 1.1 document"));
    }
    SoapServiceDescription d;
    d.targetNamespace = definitions.attribute(QStringLiteral("targetNamespace"));

    const QList<XmlNode> services = children(definitions, QStringLiteral("service"), kWsdl);
    XmlNode service;
    for (const XmlNode &s : services) {
        if (serviceName.isEmpty() || s.attribute(QStringLiteral("name")) == serviceName) {
            service = s;
            break;
        }
    }
    if (service.isNull()) {
        raiseBad(serviceName.isEmpty() ? QStringLiteral("it describes no service")
                                       : QStringLiteral("it describes no service named %1").arg(serviceName));
    }
    d.serviceName = service.attribute(QStringLiteral("name"));

    XmlNode port;
    for (const XmlNode &p : children(service, QStringLiteral("port"), kWsdl)) {
        const XmlNode address = children(p, QStringLiteral("address"), kWsdlSoap).value(0);
        if (!address.isNull()) {
            port = p;
            d.location = address.attribute(QStringLiteral("location"));
            break;
        }
    }
    if (port.isNull()) {
        raiseBad(QStringLiteral("the service %1 has no SOAP 1.1 port").arg(d.serviceName));
    }
    const QString bindingName = localPart(port.attribute(QStringLiteral("binding")));
    const XmlNode binding = namedChild(definitions, QStringLiteral("binding"), kWsdl, bindingName);
    if (binding.isNull()) {
        raiseBad(QStringLiteral("the binding %1 is missing").arg(bindingName));
    }
    const QString portTypeName = localPart(binding.attribute(QStringLiteral("type")));
    const XmlNode portType = namedChild(definitions, QStringLiteral("portType"), kWsdl, portTypeName);
    if (portType.isNull()) {
        raiseBad(QStringLiteral("the port type %1 is missing").arg(portTypeName));
    }

    for (const XmlNode &op : children(portType, QStringLiteral("operation"), kWsdl)) {
        SoapOperation operation;
        operation.name = op.attribute(QStringLiteral("name"));
        const XmlNode input = children(op, QStringLiteral("input"), kWsdl).value(0);
        const QString messageName = localPart(input.attribute(QStringLiteral("message")));
        const XmlNode message = namedChild(definitions, QStringLiteral("message"), kWsdl, messageName);
        if (message.isNull()) {
            raiseBad(QStringLiteral("the message %1 of %2 is missing").arg(messageName, operation.name));
        }
        const QList<XmlNode> parts = children(message, QStringLiteral("part"), kWsdl);
        if (parts.size() == 1 && parts.first().hasAttribute(QStringLiteral("element"))) {
            const WrappedElement wrapped = wrappedElement(definitions, parts.first(),
                                                          parts.first().attribute(QStringLiteral("element")));
            operation.parameters = wrapped.parameters;
            operation.elementNamespace = wrapped.elementNamespace;
        } else {
            for (const XmlNode &part : parts) {
                operation.parameters.append(part.attribute(QStringLiteral("name")));
            }
            operation.elementNamespace = d.targetNamespace;
        }
        const XmlNode bound = namedChild(binding, QStringLiteral("operation"), kWsdl, operation.name);
        operation.soapAction = children(bound, QStringLiteral("operation"), kWsdlSoap)
                                   .value(0)
                                   .attribute(QStringLiteral("soapAction"));
        d.operations.append(operation);
    }
    return d;
}

SoapServiceDescription SoapServiceDescription::load(const QString &path, const QString &serviceName)
{
    XmlDocument wsdl;
    if (!wsdl.load(path)) {
        raiseBad(QStringLiteral("%1 cannot be read (%2)").arg(path, wsdl.parseError()));
    }
    return fromWsdl(wsdl, serviceName);
}

SoapServiceDescription
SoapServiceDescription::textService(const QString &serviceName, const QString &targetNamespace,
                                    const QList<QPair<QString, QStringList>> &operations)
{
    SoapServiceDescription d;
    d.serviceName = serviceName;
    d.targetNamespace = targetNamespace;
    for (const auto &[name, parameters] : operations) {
        d.operations.append({name, parameters, actionFor(targetNamespace, name), targetNamespace});
    }
    return d;
}

XmlDocument SoapServiceDescription::toWsdl() const
{
    XmlDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    XmlNode root = doc.createElement(QStringLiteral("wsdl:definitions"));
    root.setAttribute(QStringLiteral("xmlns:wsdl"), kWsdl);
    root.setAttribute(QStringLiteral("xmlns:soap"), kWsdlSoap);
    root.setAttribute(QStringLiteral("xmlns:s"), kSchema);
    root.setAttribute(QStringLiteral("xmlns:tns"), targetNamespace);
    root.setAttribute(QStringLiteral("targetNamespace"), targetNamespace);
    doc.appendChild(root);

    const QString portName = serviceName + QLatin1String("Soap");
    XmlNode types = root.appendElement(QStringLiteral("wsdl:types"));
    // One schema for each namespace the operations' elements are in, the target namespace's
    // first; names in it take the prefix "tns", names in no namespace none.
    QList<QPair<QString, XmlNode>> schemas; // namespace, schema
    QHash<QString, QString> prefixes;       // namespace, prefix
    prefixes.insert(targetNamespace, QStringLiteral("tns"));
    auto schemaFor = [&](const QString &ns) {
        for (const auto &[known, schema] : std::as_const(schemas)) {
            if (known == ns) {
                return schema;
            }
        }
        XmlNode schema = types.appendElement(QStringLiteral("s:schema"));
        schema.setAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
        if (!ns.isEmpty()) {
            schema.setAttribute(QStringLiteral("targetNamespace"), ns);
            if (!prefixes.contains(ns)) {
                const QString prefix = QStringLiteral("ns%1").arg(prefixes.size());
                prefixes.insert(ns, prefix);
                root.setAttribute(QLatin1String("xmlns:") + prefix, ns);
            }
        }
        schemas.append({ns, schema});
        return schema;
    };
    auto qualified = [&prefixes](const QString &ns, const QString &name) {
        return ns.isEmpty() ? name : prefixes.value(ns) + QLatin1Char(':') + name;
    };
    schemaFor(targetNamespace);
    auto addElement = [](XmlNode schema, const QString &name, const QStringList &fields) {
        XmlNode element = schema.appendElement(QStringLiteral("s:element"));
        element.setAttribute(QStringLiteral("name"), name);
        XmlNode sequence = element.appendElement(QStringLiteral("s:complexType"))
                               .appendElement(QStringLiteral("s:sequence"));
        for (const QString &field : fields) {
            XmlNode item = sequence.appendElement(QStringLiteral("s:element"));
            item.setAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
            item.setAttribute(QStringLiteral("maxOccurs"), QStringLiteral("1"));
            item.setAttribute(QStringLiteral("name"), field);
            item.setAttribute(QStringLiteral("type"), QStringLiteral("s:string"));
        }
    };
    for (const SoapOperation &op : operations) {
        const XmlNode schema = schemaFor(op.elementNamespace);
        addElement(schema, op.name, op.parameters);
        addElement(schema, op.name + QLatin1String("Response"), {op.name + QLatin1String("Result")});
    }
    for (const SoapOperation &op : operations) {
        const QList<QPair<QString, QString>> messages
            = {{QStringLiteral("SoapIn"), op.name},
               {QStringLiteral("SoapOut"), op.name + QLatin1String("Response")}};
        for (const auto &[suffix, element] : messages) {
            XmlNode message = root.appendElement(QStringLiteral("wsdl:message"));
            message.setAttribute(QStringLiteral("name"), op.name + suffix);
            XmlNode part = message.appendElement(QStringLiteral("wsdl:part"));
            part.setAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
            part.setAttribute(QStringLiteral("element"), qualified(op.elementNamespace, element));
        }
    }
    XmlNode portType = root.appendElement(QStringLiteral("wsdl:portType"));
    portType.setAttribute(QStringLiteral("name"), portName);
    for (const SoapOperation &op : operations) {
        XmlNode operation = portType.appendElement(QStringLiteral("wsdl:operation"));
        operation.setAttribute(QStringLiteral("name"), op.name);
        operation.appendElement(QStringLiteral("wsdl:input"))
            .setAttribute(QStringLiteral("message"),
                          QLatin1String("tns:") + op.name + QLatin1String("SoapIn"));
        operation.appendElement(QStringLiteral("wsdl:output"))
            .setAttribute(QStringLiteral("message"),
                          QLatin1String("tns:") + op.name + QLatin1String("SoapOut"));
    }
    XmlNode binding = root.appendElement(QStringLiteral("wsdl:binding"));
    binding.setAttribute(QStringLiteral("name"), portName);
    binding.setAttribute(QStringLiteral("type"), QLatin1String("tns:") + portName);
    binding.appendElement(QStringLiteral("soap:binding"))
        .setAttribute(QStringLiteral("transport"), QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
    for (const SoapOperation &op : operations) {
        XmlNode operation = binding.appendElement(QStringLiteral("wsdl:operation"));
        operation.setAttribute(QStringLiteral("name"), op.name);
        XmlNode soapOperation = operation.appendElement(QStringLiteral("soap:operation"));
        soapOperation.setAttribute(QStringLiteral("soapAction"), op.soapAction);
        soapOperation.setAttribute(QStringLiteral("style"), QStringLiteral("document"));
        for (const QString &direction : {QStringLiteral("wsdl:input"), QStringLiteral("wsdl:output")}) {
            operation.appendElement(direction)
                .appendElement(QStringLiteral("soap:body"))
                .setAttribute(QStringLiteral("use"), QStringLiteral("literal"));
        }
    }
    XmlNode service = root.appendElement(QStringLiteral("wsdl:service"));
    service.setAttribute(QStringLiteral("name"), serviceName);
    XmlNode port = service.appendElement(QStringLiteral("wsdl:port"));
    port.setAttribute(QStringLiteral("name"), portName);
    port.setAttribute(QStringLiteral("binding"), QLatin1String("tns:") + portName);
    port.appendElement(QStringLiteral("soap:address")).setAttribute(QStringLiteral("location"), location);
    return doc;
}
