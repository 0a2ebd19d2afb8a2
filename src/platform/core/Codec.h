#pragma once

#include <QByteArray>
#include <QString>

/// Byte codecs the exchanges need: base64 for binary XML nodes, gzip for attachments,
/// identifiers for messages and MD5 digests. All of them through Qt and zlib.
class Codec
{
public:
    /// Base64 text (standard alphabet with padding, no line breaks).
    static QString toBase64(const QByteArray &bytes);
    /// The bytes of a base64 text. White space between groups is allowed (some writers break
    /// lines); any other character outside the alphabet, or a wrong length, raises Error.
    static QByteArray fromBase64(const QString &text);

    /// The bytes compressed in the gzip format (one member, no file name in the header).
    static QByteArray gzip(const QByteArray &bytes, int level = 6);
    /// The bytes of a gzip stream (all of its members). A damaged, truncated or non-gzip
    /// input raises Error; nothing is returned half-decoded.
    static QByteArray gunzip(const QByteArray &compressed);
    /// Compresses a file into another in the gzip format, reading it in pieces. The target
    /// is written whole or not at all (a temporary file is renamed at the end). Raises Error.
    static void gzipFile(const QString &sourcePath, const QString &targetPath, int level = 6);

    /// A new UUID as 36 upper-case hexadecimal characters in 8-4-4-4-12 groups, no braces.
    static QString newGuid();
    /// Lower-case hexadecimal MD5 digest of the bytes.
    static QString md5Hex(const QByteArray &bytes);
};

/// Error numbers raised by the codecs.
namespace CodecError {
constexpr long InvalidData = -2147024883; // the input is not in the expected format (damaged data)
constexpr long FileFailure = 75;          // path/file access error
} // namespace CodecError
