#pragma once

#include "XmlNode.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct XmlNodeData;

/// An XML document as the exchanges build, read and write them. Loading refuses text that is
/// not well-formed, that declares entities, or whose elements nest deeper than MaxDepth (the
/// document is then empty and parseError() says why), resolves nothing outside the text, and
/// drops text nodes made of
/// white space only. Writing keeps names, attribute order and the XML declaration as they were,
/// and indents nothing.
///
/// XmlDocument is a shared handle: copies refer to the same document.
///
/// The tree is our own over Qt's stream reader: QDomDocument writes attributes in hash order,
/// which changes from run to run, and messages must come out the same every time.
class XmlDocument
{
public:
    /// The deepest nesting of elements a loaded text may have: far beyond any message, and a
    /// bound on what a hostile or broken reply can make the program hold.
    static constexpr int MaxDepth = 10000;

    /// A new, empty document.
    XmlDocument();

    /// Replaces the content by the parsed text. False when the text is not well-formed XML.
    bool loadXml(const QString &text);
    /// The same for bytes, decoded as their declaration or byte-order mark says (UTF-8 when
    /// neither does).
    bool loadBytes(const QByteArray &bytes);
    /// The same for a file. False (with parseError()) when it cannot be read or parsed.
    bool load(const QString &path);
    /// Why the last load failed; empty after a load that succeeded.
    QString parseError() const;

    /// A document parsed from text; raises Error (XmlError::NotWellFormed) when it is not XML.
    static XmlDocument parse(const QString &text);

    bool isEmpty() const;
    /// The whole document written as XML.
    QString xml() const;
    /// The document as UTF-8 bytes; a declaration that names another encoding is written as
    /// UTF-8 so the bytes say what they are.
    QByteArray toUtf8() const;
    /// Writes toUtf8() to a file, replacing it whole. Raises Error when it cannot.
    void save(const QString &path) const;

    /// The document node, parent of the document element and of top-level instructions.
    XmlNode node() const;
    /// The document element, or a null node.
    XmlNode documentElement() const;
    /// Makes the element the document element, replacing the one there was.
    void setDocumentElement(const XmlNode &element);
    /// Appends a node at the top level (a processing instruction, a comment, the element).
    XmlNode appendChild(const XmlNode &child);

    XmlNode createElement(const QString &name) const;
    XmlNode createTextNode(const QString &text) const;
    XmlNode createProcessingInstruction(const QString &target, const QString &data) const;
    XmlNode createComment(const QString &text) const;

    /// Paths from the document node (see XmlNode::selectNodes).
    XmlNode selectSingleNode(const QString &path) const;
    QList<XmlNode> selectNodes(const QString &path) const;
    /// All text of the document joined.
    QString text() const;

private:
    bool adopt(std::shared_ptr<XmlNodeData> tree);

    XmlNode m_document; // the same node for the document's whole life
    std::shared_ptr<QString> m_parseError;
};
