#pragma once

#include "XmlNode.h"

#include <QString>
#include <memory>

class QIODevice;

/// Reads a document element by element, for documents too large to hold as one tree: only the
/// element taken with readElement() is built, the rest passes by. The text is read as
/// XmlDocument reads it and within the same limits: entities are refused, elements nest at most
/// XmlDocument::MaxDepth levels, no element holds more than a thousand attributes, and white
/// space alone between elements is dropped.
///
///     XmlElementStream stream(&file);
///     while (stream.readNextElement()) {
///         if (stream.depth() == 3) {
///             const XmlNode row = stream.readElement();
///             ...
///         }
///     }
///     if (stream.hasError()) { ... stream.errorString() ... }
class XmlElementStream
{
public:
    /// Reads the device from where it stands, in pieces as it gives them; the bytes are decoded
    /// as their declaration or byte-order mark says (UTF-8 when neither does).
    explicit XmlElementStream(QIODevice *device);
    /// Reads a text.
    explicit XmlElementStream(const QString &text);
    ~XmlElementStream();
    XmlElementStream(const XmlElementStream &) = delete;
    XmlElementStream &operator=(const XmlElementStream &) = delete;

    /// Moves to the start of the next element in document order: false at the end of the
    /// document or on an error.
    bool readNextElement();
    /// The depth of the current element: 1 for the document element.
    int depth() const;
    /// The qualified name of the current element.
    QString name() const;
    /// The current element with all it holds, as a node of its own (not attached anywhere); the
    /// stream goes on after the element's end. A null node when the text breaks off inside it.
    XmlNode readElement();
    /// Passes over the current element and all it holds.
    void skipElement();

    bool hasError() const;
    /// Why the text could not be read, with line and column.
    QString errorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
