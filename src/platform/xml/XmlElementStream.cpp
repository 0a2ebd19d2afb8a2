#include "XmlElementStream.h"

#include "XmlDocument.h"
#include "XmlTreeBuilder.h"

#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {

// Hands the reader the device's bytes, looking each piece over for an element with too many
// attributes before the reader sees it; such a piece ends the text.
class ScanningDevice : public QIODevice
{
public:
    explicit ScanningDevice(QIODevice *source)
        : m_source(source)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool overfull() const { return m_scan.overfull(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_scan.overfull()) {
            return -1;
        }
        const qint64 count = m_source->read(data, maxSize);
        if (count <= 0) {
            return count;
        }
        if (m_first) {
            m_first = false;
            // Wide encodings are looked over as text; the others keep markup in single bytes.
            const auto encoding = QStringConverter::encodingForData(QByteArrayView(data, count), u'<');
            if (encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1) {
                m_wide.emplace(*encoding);
            }
        }
        const bool overfull
            = m_wide ? [&] {
                  const QString text = m_wide->decode(QByteArrayView(data, count));
                  return m_scan.take(text.utf16(), text.size());
              }()
                     : m_scan.take(reinterpret_cast<const uchar *>(data), count);
        return overfull ? -1 : count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    XmlAttributeScan m_scan;
    std::optional<QStringDecoder> m_wide;
    bool m_first = true;
};

} // namespace

struct XmlElementStream::Private
{
    std::unique_ptr<ScanningDevice> device;
    QXmlStreamReader reader;
    // A text is handed over in pieces, so the reader never decodes the whole of it at once.
    QString text;
    qsizetype fed = 0;
    bool overfullText = false;
    bool ended = false; // the reader is not asked past the end, where it reports an error
    int depth = 0;

    static constexpr qsizetype PieceSize = 1 << 16;

    bool feed()
    {
        if (fed >= text.size()) {
            return false;
        }
        const qsizetype size = std::min(PieceSize, text.size() - fed);
        reader.addData(text.mid(fed, size));
        fed += size;
        return true;
    }

    // What follows the document element, when a piece happened to end right after it.
    void checkRest()
    {
        QXmlStreamReader rest(QStringLiteral("<r/>") + QStringView(text).mid(fed));
        fed = text.size();
        while (!rest.atEnd()) {
            rest.readNext();
        }
        if (rest.hasError()) {
            reader.raiseError(QStringLiteral("Extra content at end of document."));
        }
    }

    QXmlStreamReader::TokenType readToken()
    {
        if (ended) {
            return reader.hasError() ? QXmlStreamReader::Invalid : QXmlStreamReader::EndDocument;
        }
        auto token = readPieces();
        ended = token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid;
        return token;
    }

    QXmlStreamReader::TokenType readPieces()
    {
        auto token = reader.readNext();
        while (token == QXmlStreamReader::Invalid
               && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed()) {
            token = reader.readNext();
        }
        if (token == QXmlStreamReader::EndDocument && fed < text.size()) {
            checkRest();
            return reader.hasError() ? QXmlStreamReader::Invalid : token;
        }
        return token;
    }

    // The next token, refused when the document may not hold it.
    QXmlStreamReader::TokenType next()
    {
        const auto token = readToken();
        switch (token) {
        case QXmlStreamReader::StartElement:
            if (++depth > XmlDocument::MaxDepth) {
                reader.raiseError(QStringLiteral("the elements are nested more than %1 levels deep")
                                      .arg(XmlDocument::MaxDepth));
                return QXmlStreamReader::Invalid;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty() || reader.text().contains(QLatin1String("<!ENTITY"))) {
                reader.raiseError(QStringLiteral("the document declares entities"));
                return QXmlStreamReader::Invalid;
            }
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(QStringLiteral("the entity \"%1\" is not declared").arg(reader.name()));
            return QXmlStreamReader::Invalid;
        default:
            break;
        }
        return token;
    }
};

XmlElementStream::XmlElementStream(QIODevice *device)
    : d(std::make_unique<Private>())
{
    d->device = std::make_unique<ScanningDevice>(device);
    d->reader.setDevice(d->device.get());
    d->reader.setNamespaceProcessing(false);
}

XmlElementStream::XmlElementStream(const QString &text)
    : d(std::make_unique<Private>())
{
    XmlAttributeScan scan;
    d->overfullText = scan.take(text.utf16(), text.size());
    d->text = text;
    d->reader.setNamespaceProcessing(false);
    d->feed();
}

XmlElementStream::~XmlElementStream() = default;

bool XmlElementStream::readNextElement()
{
    if (d->overfullText) {
        return false;
    }
    for (;;) {
        switch (d->next()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            break;
        }
    }
}

int XmlElementStream::depth() const
{
    return d->depth;
}

QString XmlElementStream::name() const
{
    return d->reader.qualifiedName().toString();
}

XmlNode XmlElementStream::readElement()
{
    if (!d->reader.isStartElement()) {
        return {};
    }
    auto holder = XmlNodeData::make(XmlNode::Kind::Document);
    XmlTreeBuilder builder(holder.get(), XmlDocument::MaxDepth);
    builder.take(d->reader, QXmlStreamReader::StartElement);
    while (builder.depth() > 0) {
        const auto token = d->next();
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            return {};
        }
        builder.take(d->reader, token);
    }
    if (d->reader.hasError() || holder->children.empty()) {
        return {};
    }
    std::shared_ptr<XmlNodeData> element = holder->children.front();
    holder->children.clear();
    element->parent = nullptr;
    return element->handle();
}

void XmlElementStream::skipElement()
{
    if (!d->reader.isStartElement()) {
        return;
    }
    const int outer = d->depth - 1;
    while (d->depth > outer) {
        const auto token = d->next();
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            return;
        }
    }
}

bool XmlElementStream::hasError() const
{
    return d->overfullText || d->reader.hasError();
}

QString XmlElementStream::errorString() const
{
    if (d->overfullText || (d->device && d->device->overfull())) {
        return XmlAttributeScan::errorText();
    }
    if (!d->reader.hasError()) {
        return {};
    }
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(d->reader.errorString())
        .arg(d->reader.lineNumber())
        .arg(d->reader.columnNumber());
}
