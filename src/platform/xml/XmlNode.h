#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

struct XmlNodeData;

/// One node of an XML document: element, attribute, text, CDATA, comment, processing
/// instruction, document type or the document itself. A node is a shared handle, as the
/// document object model of the exchanges hands them out: copies refer to the same node, and
/// a node created but not yet appended lives as long as a handle refers to it.
///
/// Names are kept as written (prefix included); attributes keep the order in which they were
/// read or set, so a document always writes out the same way.
class XmlNode
{
public:
    enum class Kind {
        Null,
        Document,
        Element,
        Attribute,
        Text,
        CData,
        Comment,
        ProcessingInstruction,
        DocumentType
    };

    XmlNode() = default;

    bool isNull() const { return !m_d; }
    Kind kind() const;
    bool isElement() const { return kind() == Kind::Element; }
    /// The qualified name of an element or attribute, the target of a processing instruction,
    /// "#text", "#cdata-section", "#comment", "#document" or "#doctype" for the others.
    QString name() const;
    /// The name without its prefix.
    QString localName() const;
    /// The prefix of the name, empty when it has none.
    QString prefix() const;
    /// The namespace the prefix (or the default namespace) stands for at this node, found in
    /// the xmlns attributes of the node and its ancestors; empty when none is declared.
    QString namespaceUri() const;

    /// All text below the node joined in document order (an attribute's value; the data of a
    /// text, comment or processing instruction).
    QString text() const;
    /// Replaces the content: an element gets one text node (none for an empty text); other
    /// kinds take the text as their value.
    void setText(const QString &text);

    // Attributes (elements only; other kinds have none).
    bool hasAttribute(const QString &name) const;
    /// The attribute's value, or def when the element has no such attribute.
    QString attribute(const QString &name, const QString &def = {}) const;
    /// Sets an attribute, keeping its place when it exists and appending it otherwise.
    void setAttribute(const QString &name, const QString &value);
    void removeAttribute(const QString &name);
    /// The attribute nodes in their order.
    QList<XmlNode> attributes() const;

    // Tree.
    XmlNode parentNode() const;
    QList<XmlNode> childNodes() const;
    QList<XmlNode> childElements(const QString &name = {}) const;
    /// The first child element of that name (any name when empty), or a null node.
    XmlNode firstChildElement(const QString &name = {}) const;
    /// Appends a node as the last child, taking it from where it was. Returns the node.
    /// Raises Error for a node that cannot go there (an ancestor of this node, a document, an
    /// attribute, or a child of a node that cannot hold children).
    XmlNode appendChild(const XmlNode &child);
    /// Inserts before ref (appends when ref is null). Returns the node.
    XmlNode insertBefore(const XmlNode &child, const XmlNode &ref);
    /// Takes a child out of this node. Returns it.
    XmlNode removeChild(const XmlNode &child);
    /// Creates an element of that name, appends it and gives it the text (when not empty).
    XmlNode appendElement(const QString &name, const QString &text = {});
    /// A deep copy, not attached anywhere.
    XmlNode cloneNode() const;

    /// The first node at the path below this node, or a null node. Paths are steps joined by
    /// "/": names, "*", "@name", "@*", ".", "..", "text()", "node()"; "//" searches all
    /// descendants; a leading "/" starts at the top of the tree. A step may carry predicates:
    /// "[n]" (position from 1), "[@a]", "[@a='v']", "[name='v']". Raises Error for a path it
    /// cannot read.
    XmlNode selectSingleNode(const QString &path) const;
    /// Every node at the path, in document order.
    QList<XmlNode> selectNodes(const QString &path) const;

    /// The node written as XML (an element with its content; the whole document for the
    /// document node). Markup characters are escaped; nothing is indented.
    QString xml() const;

    /// Binary content as typed nodes carry it: the data-type attribute "dt:dt" of the typed-data
    /// namespace (kXmlDataTypesNamespace) set to "bin.base64", the prefix declared on the element
    /// unless an ancestor already binds "dt" to that namespace, and the base64 text of the bytes.
    void setBinaryBase64(const QByteArray &bytes);
    /// The bytes of a base64 text (Error when the text is not base64).
    QByteArray binaryBase64() const;

    bool operator==(const XmlNode &other) const { return m_d == other.m_d; }
    bool operator!=(const XmlNode &other) const { return m_d != other.m_d; }

    /// A new node of a kind, not attached anywhere.
    static XmlNode create(Kind kind, const QString &name = {}, const QString &value = {});

private:
    friend class XmlDocument;
    friend class XmlPath;
    friend struct XmlNodeData;
    explicit XmlNode(std::shared_ptr<XmlNodeData> d)
        : m_d(std::move(d))
    {}
    std::shared_ptr<XmlNodeData> m_d;
};

/// Namespace of the typed binary nodes, as the messages that carry files name it.
inline constexpr auto kXmlDataTypesNamespace = u"urn:schemas-microsoft-com:datatypes";

/// Error numbers of the document object model.
namespace XmlError {
constexpr long NotWellFormed = -1072896760;    // the text is not well-formed XML
constexpr long InvalidPath = -2147467259;      // a path that cannot be read
constexpr long InvalidOperation = -2147024809; // a node that cannot go where it was put
constexpr long FileFailure = 75;               // the file could not be read or written
} // namespace XmlError
