#include "Codec.h"

#include "Error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include <zlib.h>

namespace {

const QString kSource = QStringLiteral("Codec");

constexpr int kGzipWindowBits = 15 + 16; // zlib's way of asking for the gzip wrapper
constexpr int kChunk = 64 * 1024;

[[noreturn]] void raiseInvalid(const QString &what)
{
    throw Error(CodecError::InvalidData, kSource, what);
}

bool looksLikeGzip(const unsigned char *data, uInt size)
{
    return size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

// Deflate state with its end guaranteed on every path.
class Deflater
{
public:
    explicit Deflater(int level)
    {
        if (deflateInit2(&m_stream, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw Error(CodecError::InvalidData, kSource, QStringLiteral("The compressor could not start."));
        }
    }
    ~Deflater() { deflateEnd(&m_stream); }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // Compresses one piece; finish on the last one. Output goes to sink(bytes).
    template<typename Sink>
    void feed(const char *data, qsizetype size, bool finish, Sink &&sink)
    {
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        m_stream.avail_in = static_cast<uInt>(size);
        char out[kChunk];
        int rc = Z_OK;
        do {
            m_stream.next_out = reinterpret_cast<Bytef *>(out);
            m_stream.avail_out = sizeof out;
            rc = deflate(&m_stream, finish ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) {
                throw Error(CodecError::InvalidData, kSource, QStringLiteral("The compressor failed."));
            }
            sink(out, static_cast<qsizetype>(sizeof out - m_stream.avail_out));
        } while (m_stream.avail_out == 0 || (finish && rc != Z_STREAM_END));
    }

private:
    z_stream m_stream{};
};

} // namespace

QString Codec::toBase64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray Codec::fromBase64(const QString &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' || c == u'\r' || c == u'\n' || c == u'\t') {
            continue;
        }
        if (c.unicode() > 0x7f) {
            raiseInvalid(QStringLiteral("The text is not base64: it holds the character U+%1.")
                             .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        }
        compact.append(static_cast<char>(c.unicode()));
    }
    if (compact.size() % 4 != 0) {
        raiseInvalid(QStringLiteral("The text is not base64: its length does not fit."));
    }
    const auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!result) {
        raiseInvalid(QStringLiteral("The text is not base64."));
    }
    return result.decoded;
}

QByteArray Codec::gzip(const QByteArray &bytes, int level)
{
    QByteArray out;
    Deflater deflater(level);
    deflater.feed(bytes.constData(), bytes.size(), true,
                  [&out](const char *data, qsizetype size) { out.append(data, size); });
    return out;
}

QByteArray Codec::gunzip(const QByteArray &compressed)
{
    const auto *data = reinterpret_cast<const unsigned char *>(compressed.constData());
    const auto total = static_cast<uInt>(compressed.size());
    if (!looksLikeGzip(data, total)) {
        raiseInvalid(QStringLiteral("The data is not in the gzip format."));
    }
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        raiseInvalid(QStringLiteral("The decompressor could not start."));
    }
    // Ends the stream whatever happens below.
    const std::unique_ptr<z_stream, int (*)(z_stream *)> guard(&stream, inflateEnd);

    QByteArray out;
    char buffer[kChunk];
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = total;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        const int rc = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        if (rc == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                return out;
            }
            // Several members follow one another, as concatenated gzip files do.
            if (!looksLikeGzip(stream.next_in, stream.avail_in)) {
                raiseInvalid(QStringLiteral("The gzip data is followed by something else."));
            }
            inflateReset(&stream);
            continue;
        }
        if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            raiseInvalid(QStringLiteral("The gzip data is damaged (%1).")
                             .arg(QString::fromLatin1(stream.msg ? stream.msg : "no detail")));
        }
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            raiseInvalid(QStringLiteral("The gzip data ends too early."));
        }
    }
}

void Codec::gzipFile(const QString &sourcePath, const QString &targetPath, int level)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        throw Error(CodecError::FileFailure, kSource,
                    QStringLiteral("Cannot read %1: %2").arg(sourcePath, source.errorString()));
    }
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        throw Error(CodecError::FileFailure, kSource,
                    QStringLiteral("Cannot write %1: %2").arg(targetPath, target.errorString()));
    }
    bool writeFailed = false;
    auto sink = [&](const char *data, qsizetype size) {
        if (size > 0 && target.write(data, size) != size) {
            writeFailed = true;
        }
    };
    Deflater deflater(level);
    QByteArray piece;
    do {
        piece = source.read(kChunk);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError) {
            throw Error(CodecError::FileFailure, kSource,
                        QStringLiteral("Cannot read %1: %2").arg(sourcePath, source.errorString()));
        }
        deflater.feed(piece.constData(), piece.size(), source.atEnd(), sink);
    } while (!source.atEnd());
    if (writeFailed || !target.commit()) {
        throw Error(CodecError::FileFailure, kSource,
                    QStringLiteral("Cannot write %1: %2").arg(targetPath, target.errorString()));
    }
}

QString Codec::newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString Codec::md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
