#include "XmlDocument.h"

#include "XmlNodeData.h"
#include "XmlTreeBuilder.h"
#include "platform/core/Error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

const QString kSource = QStringLiteral("XmlDocument");

bool hasOverfullElement(QStringView text)
{
    return XmlAttributeScan().take(text.utf16(), text.size());
}

bool hasOverfullElement(const QByteArray &bytes)
{
    // Wide encodings are looked over as text; the others keep markup in single bytes.
    const auto encoding = QStringConverter::encodingForData(bytes, u'<');
    if (encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1) {
        return hasOverfullElement(QString(QStringDecoder(*encoding).decode(bytes)));
    }
    return XmlAttributeScan().take(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

QString overfullError()
{
    return XmlAttributeScan::errorText();
}

// Builds the tree from the reader's tokens. rawText, when given, is the text being read, so
// the XML declaration can be kept exactly as it was written.
std::shared_ptr<XmlNodeData> buildTree(QXmlStreamReader &reader, const QString *rawText, QString &error)
{
    reader.setNamespaceProcessing(false); // names and xmlns attributes stay as written
    auto document = XmlNodeData::make(XmlNode::Kind::Document);
    XmlTreeBuilder builder(document.get(), XmlDocument::MaxDepth);

    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token != QXmlStreamReader::StartDocument) {
            builder.take(reader, token);
            continue;
        }
        if (reader.documentVersion().isEmpty()) {
            continue;
        }
        QString data;
        const qint64 end = reader.characterOffset();
        if (rawText && end > 0 && end <= rawText->size()) {
            const QString decl = rawText->left(end).trimmed();
            const auto open = decl.indexOf(QLatin1String("<?xml"));
            if (open >= 0 && decl.endsWith(QLatin1String("?>"))) {
                data = decl.mid(open + 5, decl.size() - open - 7).trimmed();
            }
        }
        if (data.isEmpty()) {
            data = QStringLiteral("version=\"%1\"").arg(reader.documentVersion());
            if (!reader.documentEncoding().isEmpty()) {
                data += QStringLiteral(" encoding=\"%1\"").arg(reader.documentEncoding());
            }
            if (reader.isStandaloneDocument()) {
                data += QLatin1String(" standalone=\"yes\"");
            }
        }
        auto declaration
            = XmlNodeData::make(XmlNode::Kind::ProcessingInstruction, QStringLiteral("xml"), data);
        declaration->parent = document.get();
        document->children.push_back(std::move(declaration));
    }
    if (reader.hasError()) {
        error = QStringLiteral("%1 (line %2, column %3)")
                    .arg(reader.errorString())
                    .arg(reader.lineNumber())
                    .arg(reader.columnNumber());
        return nullptr;
    }
    bool hasElement = false;
    for (const auto &c : document->children) {
        hasElement = hasElement || c->kind == XmlNode::Kind::Element;
    }
    if (!hasElement) {
        error = QStringLiteral("the text holds no element");
        return nullptr;
    }
    return document;
}

} // namespace

void XmlTreeBuilder::add(std::shared_ptr<XmlNodeData> node)
{
    node->parent = m_current;
    m_current->children.push_back(std::move(node));
}

// A run of character data becomes one text node, unless it is white space only.
void XmlTreeBuilder::flushText()
{
    if (!m_pendingText.isEmpty() && !QStringView(m_pendingText).trimmed().isEmpty()) {
        add(XmlNodeData::make(XmlNode::Kind::Text, {}, m_pendingText));
    }
    m_pendingText.clear();
}

void XmlTreeBuilder::take(QXmlStreamReader &reader, QXmlStreamReader::TokenType token)
{
    if (token == QXmlStreamReader::Characters && !reader.isCDATA()) {
        m_pendingText += reader.text();
        return;
    }
    flushText();
    switch (token) {
    case QXmlStreamReader::DTD:
        // An entity stands for text the document does not hold (or fetches from elsewhere):
        // what it names would be read as empty or as someone else's text.
        if (!reader.entityDeclarations().isEmpty() || reader.text().contains(QLatin1String("<!ENTITY"))) {
            reader.raiseError(QStringLiteral("the document declares entities"));
            break;
        }
        add(XmlNodeData::make(XmlNode::Kind::DocumentType, {}, reader.text().toString()));
        break;
    case QXmlStreamReader::StartElement: {
        if (++m_depth > m_maxDepth) {
            reader.raiseError(
                QStringLiteral("the elements are nested more than %1 levels deep").arg(m_maxDepth));
            break;
        }
        auto element = XmlNodeData::make(XmlNode::Kind::Element, reader.qualifiedName().toString());
        for (const QXmlStreamAttribute &a : reader.attributes()) {
            if (a.isDefault()) {
                continue; // only what the text itself holds
            }
            auto attribute = XmlNodeData::make(XmlNode::Kind::Attribute, a.qualifiedName().toString(),
                                               a.value().toString());
            attribute->parent = element.get();
            element->attributes.push_back(std::move(attribute));
        }
        XmlNodeData *raw = element.get();
        add(std::move(element));
        m_current = raw;
        break;
    }
    case QXmlStreamReader::EndElement:
        --m_depth;
        if (m_current->parent) {
            m_current = m_current->parent;
        }
        break;
    case QXmlStreamReader::Characters: // CDATA
        add(XmlNodeData::make(XmlNode::Kind::CData, {}, reader.text().toString()));
        break;
    case QXmlStreamReader::Comment:
        add(XmlNodeData::make(XmlNode::Kind::Comment, {}, reader.text().toString()));
        break;
    case QXmlStreamReader::ProcessingInstruction:
        add(XmlNodeData::make(XmlNode::Kind::ProcessingInstruction,
                              reader.processingInstructionTarget().toString(),
                              reader.processingInstructionData().toString()));
        break;
    case QXmlStreamReader::EntityReference:
        reader.raiseError(QStringLiteral("the entity \"%1\" is not declared").arg(reader.name()));
        break;
    default:
        break;
    }
}

XmlDocument::XmlDocument()
    : m_document(XmlNode::create(XmlNode::Kind::Document))
    , m_parseError(std::make_shared<QString>())
{}

bool XmlDocument::loadXml(const QString &text)
{
    if (hasOverfullElement(QStringView(text))) {
        *m_parseError = overfullError();
        return adopt(nullptr);
    }
    QXmlStreamReader reader(text);
    return adopt(buildTree(reader, &text, *m_parseError));
}

bool XmlDocument::loadBytes(const QByteArray &bytes)
{
    if (hasOverfullElement(bytes)) {
        *m_parseError = overfullError();
        return adopt(nullptr);
    }
    QXmlStreamReader reader(bytes);
    return adopt(buildTree(reader, nullptr, *m_parseError));
}

bool XmlDocument::adopt(std::shared_ptr<XmlNodeData> tree)
{
    // The content changes in place, so every copy of this document sees the new one.
    XmlNodeData &document = *m_document.m_d;
    for (auto &child : document.children) {
        child->parent = nullptr;
    }
    document.children.clear();
    if (!tree) {
        return false;
    }
    document.children = std::move(tree->children);
    tree->children.clear();
    for (auto &child : document.children) {
        child->parent = &document;
    }
    m_parseError->clear();
    return true;
}

bool XmlDocument::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *m_parseError = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return adopt(nullptr);
    }
    return loadBytes(file.readAll());
}

QString XmlDocument::parseError() const
{
    return *m_parseError;
}

XmlDocument XmlDocument::parse(const QString &text)
{
    XmlDocument document;
    if (!document.loadXml(text)) {
        throw Error(XmlError::NotWellFormed, kSource,
                    QStringLiteral("The text is not well-formed XML: %1").arg(document.parseError()));
    }
    return document;
}

bool XmlDocument::isEmpty() const
{
    return m_document.childNodes().isEmpty();
}

QString XmlDocument::xml() const
{
    return m_document.xml();
}

QByteArray XmlDocument::toUtf8() const
{
    QString text = xml();
    const XmlNode first = m_document.childNodes().value(0);
    if (first.kind() == XmlNode::Kind::ProcessingInstruction && first.name() == QLatin1String("xml")) {
        static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*(['\"])([^'\"]*)\\1"));
        const auto match = encoding.match(first.text());
        if (match.hasMatch() && match.captured(2).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
            QString data = first.text();
            data.replace(match.capturedStart(), match.capturedLength(),
                         QStringLiteral("encoding=%1UTF-8%1").arg(match.captured(1)));
            text = QLatin1String("<?xml ") + data + QLatin1String("?>") + text.mid(first.xml().size());
        }
    }
    return text.toUtf8();
}

void XmlDocument::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toUtf8()) < 0 || !file.commit()) {
        throw Error(XmlError::FileFailure, kSource,
                    QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    }
}

XmlNode XmlDocument::node() const
{
    return m_document;
}

XmlNode XmlDocument::documentElement() const
{
    return m_document.firstChildElement();
}

void XmlDocument::setDocumentElement(const XmlNode &element)
{
    const XmlNode old = documentElement();
    if (old == element) {
        return;
    }
    if (old.isNull()) {
        m_document.appendChild(element);
    } else {
        m_document.insertBefore(element, old);
        m_document.removeChild(old);
    }
}

XmlNode XmlDocument::appendChild(const XmlNode &child)
{
    if (child.isElement() && !documentElement().isNull() && child != documentElement()) {
        throw Error(XmlError::InvalidOperation, kSource,
                    QStringLiteral("A document has one document element."));
    }
    return m_document.appendChild(child);
}

XmlNode XmlDocument::createElement(const QString &name) const
{
    return XmlNode::create(XmlNode::Kind::Element, name);
}

XmlNode XmlDocument::createTextNode(const QString &text) const
{
    return XmlNode::create(XmlNode::Kind::Text, {}, text);
}

XmlNode XmlDocument::createProcessingInstruction(const QString &target, const QString &data) const
{
    return XmlNode::create(XmlNode::Kind::ProcessingInstruction, target, data);
}

XmlNode XmlDocument::createComment(const QString &text) const
{
    return XmlNode::create(XmlNode::Kind::Comment, {}, text);
}

XmlNode XmlDocument::selectSingleNode(const QString &path) const
{
    return m_document.selectSingleNode(path);
}

QList<XmlNode> XmlDocument::selectNodes(const QString &path) const
{
    return m_document.selectNodes(path);
}

QString XmlDocument::text() const
{
    return m_document.text();
}
