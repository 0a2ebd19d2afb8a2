#include "XmlNode.h"

#include "XmlNodeData.h"
#include "XmlPath.h"
#include "platform/core/Codec.h"
#include "platform/core/Error.h"

namespace {

const QString kSource = QStringLiteral("XmlNode");

void escapeInto(QString &out, const QString &text, bool attribute)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        // A carriage return would be lost to line-end handling when the text is read back;
        // breaks and tabs in attributes to value normalisation.
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        case u'\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        case u'\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        default:
            out += c;
        }
    }
}

QString prefixOf(const QString &name)
{
    const auto colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : name.left(colon);
}

bool isAncestorOrSelf(const XmlNodeData *candidate, const XmlNodeData *node)
{
    for (auto *p = node; p; p = p->parent) {
        if (p == candidate) {
            return true;
        }
    }
    return false;
}

// Detaches d from its parent's list of children or attributes.
void detach(XmlNodeData *d)
{
    if (!d->parent) {
        return;
    }
    auto &list = d->kind == XmlNode::Kind::Attribute ? d->parent->attributes : d->parent->children;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == d) {
            list.erase(it);
            break;
        }
    }
    d->parent = nullptr;
}

// Copies without recursion: a deep tree must not exhaust the stack.
std::shared_ptr<XmlNodeData> deepCopy(const XmlNodeData &source)
{
    auto root = XmlNodeData::make(source.kind, source.name, source.value);
    std::vector<std::pair<const XmlNodeData *, XmlNodeData *>> pending{{&source, root.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const auto &a : from->attributes) {
            auto copy = XmlNodeData::make(a->kind, a->name, a->value);
            copy->parent = to;
            to->attributes.push_back(std::move(copy));
        }
        for (const auto &c : from->children) {
            auto copy = XmlNodeData::make(c->kind, c->name, c->value);
            copy->parent = to;
            pending.emplace_back(c.get(), copy.get());
            to->children.push_back(std::move(copy));
        }
    }
    return root;
}

// A node without children or attributes of its own.
void writeLeaf(const XmlNodeData &d, QString &out)
{
    switch (d.kind) {
    case XmlNode::Kind::Attribute:
        out += d.name + QLatin1String("=\"");
        escapeInto(out, d.value, true);
        out += QLatin1Char('"');
        break;
    case XmlNode::Kind::Text:
        escapeInto(out, d.value, false);
        break;
    case XmlNode::Kind::CData: {
        // "]]>" cannot stand inside one section: split it over two.
        QString safe = d.value;
        safe.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
        out += QLatin1String("<![CDATA[") + safe + QLatin1String("]]>");
        break;
    }
    case XmlNode::Kind::Comment:
        out += QLatin1String("<!--") + d.value + QLatin1String("-->");
        break;
    case XmlNode::Kind::ProcessingInstruction:
        out += QLatin1String("<?") + d.name;
        if (!d.value.isEmpty()) {
            out += QLatin1Char(' ') + d.value;
        }
        out += QLatin1String("?>");
        break;
    case XmlNode::Kind::DocumentType:
        out += d.value;
        break;
    case XmlNode::Kind::Null:
    case XmlNode::Kind::Document:
    case XmlNode::Kind::Element:
        break;
    }
}

} // namespace

XmlNodeData::~XmlNodeData()
{
    std::vector<std::shared_ptr<XmlNodeData>> pending;
    auto takeApart = [&pending](std::vector<std::shared_ptr<XmlNodeData>> &list) {
        for (auto &node : list) {
            node->parent = nullptr;
            pending.push_back(std::move(node));
        }
        list.clear();
    };
    takeApart(attributes);
    takeApart(children);
    while (!pending.empty()) {
        std::shared_ptr<XmlNodeData> node = std::move(pending.back());
        pending.pop_back();
        // The last owner empties it before it goes, so its own destructor has nothing to walk; a
        // node that a handle still holds keeps its subtree.
        if (node.use_count() == 1) {
            takeApart(node->attributes);
            takeApart(node->children);
        }
    }
}

void XmlNodeData::appendText(QString &out) const
{
    std::vector<const XmlNodeData *> pending{this};
    while (!pending.empty()) {
        const XmlNodeData *d = pending.back();
        pending.pop_back();
        switch (d->kind) {
        case XmlNode::Kind::Text:
        case XmlNode::Kind::CData:
            out += d->value;
            break;
        case XmlNode::Kind::Element:
        case XmlNode::Kind::Document:
            for (auto it = d->children.crbegin(); it != d->children.crend(); ++it) {
                const XmlNode::Kind kind = (*it)->kind;
                if (kind != XmlNode::Kind::Comment && kind != XmlNode::Kind::ProcessingInstruction
                    && kind != XmlNode::Kind::DocumentType) {
                    pending.push_back(it->get());
                }
            }
            break;
        default:
            out += d->value;
        }
    }
}

void XmlNodeData::write(QString &out) const
{
    struct Step
    {
        const XmlNodeData *node;
        bool closing; // the end tag of an element whose content is written
    };
    std::vector<Step> pending{{this, false}};
    auto pushChildren = [&pending](const XmlNodeData &d) {
        for (auto it = d.children.crbegin(); it != d.children.crend(); ++it) {
            pending.push_back({it->get(), false});
        }
    };
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        const XmlNodeData &d = *step.node;
        if (step.closing) {
            out += QLatin1String("</") + d.name + QLatin1Char('>');
            continue;
        }
        switch (d.kind) {
        case XmlNode::Kind::Document:
            pushChildren(d);
            break;
        case XmlNode::Kind::Element:
            out += QLatin1Char('<') + d.name;
            for (const auto &a : d.attributes) {
                out += QLatin1Char(' ');
                writeLeaf(*a, out);
            }
            if (d.children.empty()) {
                out += QLatin1String("/>");
                break;
            }
            out += QLatin1Char('>');
            pending.push_back({&d, true});
            pushChildren(d);
            break;
        default:
            writeLeaf(d, out);
        }
    }
}

XmlNode::Kind XmlNode::kind() const
{
    return m_d ? m_d->kind : Kind::Null;
}

QString XmlNode::name() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Document:
        return QStringLiteral("#document");
    case Kind::Text:
        return QStringLiteral("#text");
    case Kind::CData:
        return QStringLiteral("#cdata-section");
    case Kind::Comment:
        return QStringLiteral("#comment");
    case Kind::DocumentType:
        return QStringLiteral("#doctype");
    default:
        return m_d->name;
    }
}

QString XmlNode::localName() const
{
    const QString n = name();
    const auto colon = n.indexOf(QLatin1Char(':'));
    return colon < 0 ? n : n.mid(colon + 1);
}

QString XmlNode::prefix() const
{
    return isElement() || kind() == Kind::Attribute ? prefixOf(m_d->name) : QString();
}

QString XmlNode::namespaceUri() const
{
    if (!isElement() && kind() != Kind::Attribute) {
        return {};
    }
    const QString p = prefix();
    if (p == QLatin1String("xmlns") || (kind() == Kind::Attribute && m_d->name == QLatin1String("xmlns"))) {
        return QStringLiteral("http://www.w3.org/2000/xmlns/");
    }
    if (p == QLatin1String("xml")) {
        return QStringLiteral("http://www.w3.org/XML/1998/namespace");
    }
    if (kind() == Kind::Attribute && p.isEmpty()) {
        return {}; // unprefixed attributes are in no namespace
    }
    const QString declaration = p.isEmpty() ? QStringLiteral("xmlns") : QLatin1String("xmlns:") + p;
    const XmlNodeData *start = kind() == Kind::Attribute ? m_d->parent : m_d.get();
    for (auto *e = start; e; e = e->parent) {
        for (const auto &a : e->attributes) {
            if (a->name == declaration) {
                return a->value;
            }
        }
    }
    return {};
}

QString XmlNode::text() const
{
    QString out;
    if (m_d) {
        m_d->appendText(out);
    }
    return out;
}

void XmlNode::setText(const QString &text)
{
    if (!m_d) {
        return;
    }
    if (!m_d->canHoldChildren()) {
        m_d->value = text;
        return;
    }
    for (auto &c : m_d->children) {
        c->parent = nullptr;
    }
    m_d->children.clear();
    if (!text.isEmpty()) {
        auto t = XmlNodeData::make(Kind::Text, {}, text);
        t->parent = m_d.get();
        m_d->children.push_back(std::move(t));
    }
}

bool XmlNode::hasAttribute(const QString &name) const
{
    if (!m_d) {
        return false;
    }
    for (const auto &a : m_d->attributes) {
        if (a->name == name) {
            return true;
        }
    }
    return false;
}

QString XmlNode::attribute(const QString &name, const QString &def) const
{
    if (m_d) {
        for (const auto &a : m_d->attributes) {
            if (a->name == name) {
                return a->value;
            }
        }
    }
    return def;
}

void XmlNode::setAttribute(const QString &name, const QString &value)
{
    if (!isElement()) {
        throw Error(XmlError::InvalidOperation, kSource, QStringLiteral("Only an element has attributes."));
    }
    for (auto &a : m_d->attributes) {
        if (a->name == name) {
            a->value = value;
            return;
        }
    }
    auto a = XmlNodeData::make(Kind::Attribute, name, value);
    a->parent = m_d.get();
    m_d->attributes.push_back(std::move(a));
}

void XmlNode::removeAttribute(const QString &name)
{
    if (!m_d) {
        return;
    }
    auto &list = m_d->attributes;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->name == name) {
            (*it)->parent = nullptr;
            list.erase(it);
            return;
        }
    }
}

QList<XmlNode> XmlNode::attributes() const
{
    QList<XmlNode> out;
    if (m_d) {
        for (const auto &a : m_d->attributes) {
            out.append(XmlNode(a));
        }
    }
    return out;
}

XmlNode XmlNode::parentNode() const
{
    return m_d && m_d->parent ? m_d->parent->handle() : XmlNode();
}

QList<XmlNode> XmlNode::childNodes() const
{
    QList<XmlNode> out;
    if (m_d) {
        for (const auto &c : m_d->children) {
            out.append(XmlNode(c));
        }
    }
    return out;
}

QList<XmlNode> XmlNode::childElements(const QString &name) const
{
    QList<XmlNode> out;
    if (m_d) {
        for (const auto &c : m_d->children) {
            if (c->kind == Kind::Element && (name.isEmpty() || c->name == name)) {
                out.append(XmlNode(c));
            }
        }
    }
    return out;
}

XmlNode XmlNode::firstChildElement(const QString &name) const
{
    if (m_d) {
        for (const auto &c : m_d->children) {
            if (c->kind == Kind::Element && (name.isEmpty() || c->name == name)) {
                return XmlNode(c);
            }
        }
    }
    return {};
}

XmlNode XmlNode::appendChild(const XmlNode &child)
{
    return insertBefore(child, {});
}

XmlNode XmlNode::insertBefore(const XmlNode &child, const XmlNode &ref)
{
    if (!m_d || !child.m_d || !m_d->canHoldChildren()) {
        throw Error(XmlError::InvalidOperation, kSource, QStringLiteral("This node cannot hold children."));
    }
    if (child.kind() == Kind::Document || child.kind() == Kind::Attribute
        || isAncestorOrSelf(child.m_d.get(), m_d.get())) {
        throw Error(XmlError::InvalidOperation, kSource,
                    QStringLiteral("The node %1 cannot be inserted below %2.").arg(child.name(), name()));
    }
    if (!ref.isNull() && ref.m_d->parent != m_d.get()) {
        throw Error(XmlError::InvalidOperation, kSource,
                    QStringLiteral("The reference node is not a child here."));
    }
    if (child == ref) {
        return child;
    }
    auto keep = child.m_d; // the node must outlive its removal from the old parent
    detach(keep.get());
    auto &list = m_d->children;
    auto at = list.end();
    if (!ref.isNull()) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == ref.m_d.get()) {
                at = it;
                break;
            }
        }
    }
    keep->parent = m_d.get();
    list.insert(at, keep);
    return child;
}

XmlNode XmlNode::removeChild(const XmlNode &child)
{
    if (!m_d || !child.m_d || child.m_d->parent != m_d.get() || child.kind() == Kind::Attribute) {
        throw Error(XmlError::InvalidOperation, kSource, QStringLiteral("The node is not a child here."));
    }
    detach(child.m_d.get());
    return child;
}

XmlNode XmlNode::appendElement(const QString &name, const QString &text)
{
    XmlNode element = create(Kind::Element, name);
    element.setText(text);
    return appendChild(element);
}

XmlNode XmlNode::cloneNode() const
{
    return m_d ? XmlNode(deepCopy(*m_d)) : XmlNode();
}

XmlNode XmlNode::selectSingleNode(const QString &path) const
{
    const auto found = XmlPath(path).select(*this, true);
    return found.isEmpty() ? XmlNode() : found.first();
}

QList<XmlNode> XmlNode::selectNodes(const QString &path) const
{
    return XmlPath(path).select(*this, false);
}

QString XmlNode::xml() const
{
    QString out;
    if (m_d) {
        m_d->write(out);
    }
    return out;
}

void XmlNode::setBinaryBase64(const QByteArray &bytes)
{
    if (!isElement()) {
        throw Error(XmlError::InvalidOperation, kSource,
                    QStringLiteral("Only an element carries binary data."));
    }
    const QString ns = QString::fromUtf16(kXmlDataTypesNamespace);
    // The nearest declaration of the prefix decides whether it already stands for the namespace.
    const XmlNodeData *declaring = nullptr;
    QString bound;
    for (auto *e = m_d.get(); e && !declaring; e = e->parent) {
        for (const auto &a : e->attributes) {
            if (a->name == QLatin1String("xmlns:dt")) {
                declaring = e;
                bound = a->value;
                break;
            }
        }
    }
    if (!declaring || bound != ns) {
        setAttribute(QStringLiteral("xmlns:dt"), ns);
    }
    setAttribute(QStringLiteral("dt:dt"), QStringLiteral("bin.base64"));
    setText(Codec::toBase64(bytes));
}

QByteArray XmlNode::binaryBase64() const
{
    return Codec::fromBase64(text());
}

XmlNode XmlNode::create(Kind kind, const QString &name, const QString &value)
{
    if (kind == Kind::Null) {
        return {};
    }
    return XmlNode(XmlNodeData::make(kind, name, value));
}
