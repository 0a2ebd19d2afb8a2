#include "XlsxReader.h"

#include "WorkbookData.h"
#include "WorkbookFormula.h"
#include "WorkbookNumberFormat.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <minizip/unzip.h>
#include <optional>
#include <pugixml.hpp>
#include <utility>
#include <vector>
#include <zlib.h>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

const QString errorSource = QStringLiteral("Class:XlsxReader");
constexpr long applicationError = 1004;
// What unpacking may cost, checked against the sizes the package declares before anything is
// unpacked: a small file can hold parts that unpack to gigabytes. Reading may cost several
// times a part's size again; real workbooks stay far below.
constexpr qint64 maxPartSize = 100LL * 1024 * 1024;
constexpr qint64 maxPackageSize = 256LL * 1024 * 1024;
// A sheet read row by row costs a few runs of rows whatever its size, so it may be larger: a
// year's opening stock runs to hundreds of thousands of lines. Only unpacking time grows.
constexpr qint64 maxStreamedPartSize = 2048LL * 1024 * 1024;
constexpr qint64 megabyte = 1024 * 1024;

Error readError(const QString &path, const QString &why)
{
    return Error(
        applicationError, errorSource,
        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), why));
}

// The zip checksum of a part as it is unpacked. The library's own takes longer than the
// unpacking of a sheet nearly does; processors that multiply without carries fold 64 bytes a
// step, and the library finishes the last 16 and what is left over.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("pclmul,sse2"))) inline __m128i foldInto(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)),
                         next);
}

__attribute__((target("pclmul,sse2"))) quint32 foldedChecksum(quint32 crc, const uchar *data, size_t size)
{
    // x^k mod P of the zip polynomial, bit-reversed, for folding 512 and 128 bits on.
    const __m128i by4 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i by1 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    auto load = [](const uchar *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); };
    __m128i x0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(int(~crc)));
    __m128i x1 = load(data + 16);
    __m128i x2 = load(data + 32);
    __m128i x3 = load(data + 48);
    data += 64;
    size -= 64;
    while (size >= 64) {
        x0 = foldInto(x0, by4, load(data));
        x1 = foldInto(x1, by4, load(data + 16));
        x2 = foldInto(x2, by4, load(data + 32));
        x3 = foldInto(x3, by4, load(data + 48));
        data += 64;
        size -= 64;
    }
    x0 = foldInto(foldInto(foldInto(x0, by1, x1), by1, x2), by1, x3);
    while (size >= 16) {
        x0 = foldInto(x0, by1, load(data));
        data += 16;
        size -= 16;
    }
    alignas(16) uchar last[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(last), x0);
    const uLong folded = ::crc32(0xFFFFFFFFul, last, 16);
    return quint32(::crc32(folded, data, uInt(size)));
}
#endif

quint32 checksum(quint32 crc, const uchar *data, size_t size)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool folds = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    if (folds && size >= 64) {
        return foldedChecksum(crc, data, size);
    }
#endif
    return quint32(::crc32_z(crc, data, size));
}

class ZipIn
{
public:
    explicit ZipIn(const QString &path)
        : m_path(path)
        , m_zip(unzOpen64(QFile::encodeName(path).constData()))
        , m_file(path)
    {
        // The stored bytes of parts are read from the file itself (see forEachPiece).
        m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~ZipIn()
    {
        if (m_zip) {
            unzClose(m_zip);
        }
    }
    ZipIn(const ZipIn &) = delete;
    ZipIn &operator=(const ZipIn &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    /// What a part, and all parts together, may unpack to from now on.
    void setLimits(qint64 part, qint64 package)
    {
        m_partLimit = part;
        m_packageLimit = package;
    }
    qint64 partLimit() const { return m_partLimit; }
    /// Unpacks in pieces of that size from now on.
    void setPieceSize(qint64 size)
    {
        m_pieceSize = size;
        m_piece.reset();
    }

    /// Raises Error 1004 when the parts together would unpack to more than the package may.
    /// When sheets are `streamed`, a sheet counts what reading it whole may cost at most: a larger
    /// one can only be read row by row.
    void checkSize(bool streamed = false)
    {
        quint64 total = 0;
        QByteArray name(1024, Qt::Uninitialized);
        for (int status = unzGoToFirstFile(m_zip); status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(m_zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0)
                != UNZ_OK) {
                break;
            }
            quint64 cost = info.uncompressed_size;
            if (streamed && QByteArrayView(name.constData()).startsWith(QByteArrayView("xl/worksheets/"))) {
                cost = std::min<quint64>(cost, quint64(m_partLimit));
            }
            total += std::min<quint64>(cost, quint64(m_packageLimit) + 1);
            if (total > quint64(m_packageLimit)) {
                throw readError(m_path,
                                QStringLiteral("c¸c phÇn gi¶i nÐn ra h¬n %1 MB, qu¸ giíi h¹n cña mét b¶ng "
                                               "tÝnh; tÖp kh«ng ®\u00adîc më.")
                                    .arg(m_packageLimit / megabyte));
            }
        }
    }

    /// Whether the package holds the part (names compare without regard to case).
    bool has(QString name)
    {
        if (name.startsWith(QLatin1Char('/'))) {
            name.remove(0, 1);
        }
        return !name.isEmpty() && locate(name);
    }

    /// The part's bytes; nothing when it is not in the package. Raises Error 1004 when it is
    /// larger than a part may be or cannot be unpacked whole.
    std::optional<QByteArray> part(const QString &name)
    {
        QByteArray bytes;
        const bool found = forEachPiece(
            name, [&bytes](qint64 size) { bytes.reserve(qsizetype(size)); },
            [&bytes](const char *data, qsizetype size) { bytes.append(data, size); });
        if (!found) {
            return std::nullopt;
        }
        return bytes;
    }

    /// Unpacks the part a piece at a time: start(size) once, then piece(data, size) for each
    /// piece; false when the part is not in the package. Raises Error 1004 as part() does (a
    /// part may unpack to `limit`); a damaged part is found once its last piece is handed over.
    template<typename Start, typename Piece>
    bool forEachPiece(QString name, Start start, Piece piece, qint64 limit = -1)
    {
        if (limit < 0) {
            limit = m_partLimit;
        }
        if (name.startsWith(QLatin1Char('/'))) {
            name.remove(0, 1);
        }
        if (!locate(name)) {
            return false;
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            throw damaged(name);
        }
        if (info.uncompressed_size > quint64(limit)) {
            throw readError(
                m_path, QStringLiteral("phÇn %1 gi¶i nÐn ra %2 MB, qu¸ giíi h¹n %3 MB cña mét "
                                       "phÇn; tÖp kh«ng ®\u00adîc më.")
                            .arg(name, QString::number((info.uncompressed_size + megabyte - 1) / megabyte),
                                 QString::number(limit / megabyte)));
        }
        // Unpacked here from the stored bytes, which the package library only finds: it copies
        // them a byte at a time, hands the unpacker a small piece at a time and checks with the
        // slower checksum.
        int method = 0;
        int level = 0;
        if (unzOpenCurrentFile2(m_zip, &method, &level, 1) != UNZ_OK) {
            throw damaged(name);
        }
        const qint64 packedAt = qint64(unzGetCurrentFileZStreamPos64(m_zip));
        unzCloseCurrentFile(m_zip);
        if ((method != 0 && method != Z_DEFLATED) || !m_file.isOpen() || !m_file.seek(packedAt)) {
            throw damaged(name);
        }
        qint64 packedLeft = qint64(info.compressed_size);
        const qint64 size = qint64(info.uncompressed_size);
        start(size);
        if (!m_piece) {
            m_piece = std::make_unique<char[]>(size_t(m_pieceSize));
        }
        if (!m_packed) {
            m_packed = std::make_unique<char[]>(size_t(packedPieceSize));
        }
        Unpacker unpacker(method == Z_DEFLATED);
        if (!unpacker.ready) {
            throw damaged(name);
        }
        z_stream &stream = unpacker.stream;
        quint32 crc = 0;
        qint64 done = 0;
        bool ended = false;
        while (done < size && !ended) {
            if (stream.avail_in == 0) {
                const qint64 got
                    = packedLeft > 0 ? m_file.read(m_packed.get(), std::min(packedLeft, packedPieceSize)) : 0;
                if (got <= 0) {
                    break;
                }
                packedLeft -= got;
                stream.next_in = reinterpret_cast<Bytef *>(m_packed.get());
                stream.avail_in = uInt(got);
            }
            // Unpacking stops at the declared size.
            const uInt room = uInt(std::min(size - done, m_pieceSize));
            uInt got = 0;
            if (unpacker.deflated) {
                stream.next_out = reinterpret_cast<Bytef *>(m_piece.get());
                stream.avail_out = room;
                const int status = inflate(&stream, Z_NO_FLUSH);
                if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                    break;
                }
                ended = status == Z_STREAM_END;
                got = room - stream.avail_out;
                if (got == 0 && status == Z_BUF_ERROR) {
                    break;
                }
            } else {
                got = std::min(room, stream.avail_in);
                std::memcpy(m_piece.get(), stream.next_in, got);
                stream.next_in += got;
                stream.avail_in -= got;
            }
            done += got;
            crc = checksum(crc, reinterpret_cast<const uchar *>(m_piece.get()), got);
            piece(m_piece.get(), qsizetype(got));
        }
        // A part that holds less than its header says, or more (its checksum then does not fit
        // what was read), is damaged.
        if (done != size || crc != info.crc) {
            throw damaged(name);
        }
        return true;
    }

private:
    Error damaged(const QString &name) const
    {
        return readError(m_path, QStringLiteral("tÖp bÞ háng: phÇn %1 kh«ng gi¶i nÐn ®\u00adîc.").arg(name));
    }

    QString m_path;
    /// Makes the part current; false when the package has none of that name. Part names compare
    /// without regard to case (ASCII letters, as the package library compares them), the first of
    /// equal names counting. The library finds a name by reading every entry before it: a
    /// workbook of many sheets cost as many reads of its directory as it has parts.
    bool locate(const QString &name)
    {
        if (!m_positions) {
            m_positions.emplace();
            QByteArray entry(65536, Qt::Uninitialized); // a longer name cannot be stored
            for (int status = unzGoToFirstFile(m_zip); status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
                unz64_file_pos at{};
                if (unzGetCurrentFileInfo64(m_zip, nullptr, entry.data(), uLong(entry.size()), nullptr, 0,
                                            nullptr, 0)
                        != UNZ_OK
                    || unzGetFilePos64(m_zip, &at) != UNZ_OK) {
                    break;
                }
                const QByteArray key = QByteArray(entry.constData()).toLower();
                if (!m_positions->contains(key)) {
                    m_positions->insert(key, at);
                }
            }
        }
        const auto found = m_positions->constFind(name.toUtf8().toLower());
        return found != m_positions->constEnd() && unzGoToFilePos64(m_zip, &*found) == UNZ_OK;
    }

    unzFile m_zip;
    std::optional<QHash<QByteArray, unz64_file_pos>> m_positions;
    QFile m_file;
    qint64 m_pieceSize = 1 << 20;
    qint64 m_partLimit = maxPartSize;
    qint64 m_packageLimit = maxPackageSize;
    std::unique_ptr<char[]> m_piece;
    std::unique_ptr<char[]> m_packed;

    static constexpr qint64 packedPieceSize = 1 << 18;

    // Inflates a part's stored bytes, or passes them on as they are for a part stored whole.
    struct Unpacker
    {
        explicit Unpacker(bool deflatedPart)
            : deflated(deflatedPart)
        {
            ready = !deflated || inflateInit2(&stream, -MAX_WBITS) == Z_OK;
        }
        ~Unpacker()
        {
            if (deflated && ready) {
                inflateEnd(&stream);
            }
        }
        Unpacker(const Unpacker &) = delete;
        Unpacker &operator=(const Unpacker &) = delete;

        z_stream stream{};
        bool deflated;
        bool ready = false;
    };
};

// Names compare by their local part: some writers put every element under a prefix.
// Asked for every cell of a sheet and each of its parts: names are a few letters, looked at
// here rather than through the library's calls.
const char *localName(const char *name)
{
    for (const char *p = name; *p; ++p) {
        if (*p == ':') {
            return p + 1;
        }
    }
    return name;
}

bool sameName(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

bool is(const pugi::xml_node &node, const char *name)
{
    return sameName(localName(node.name()), name);
}

pugi::xml_node child(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && is(c, name)) {
            return c;
        }
    }
    return {};
}

template<typename Visit>
void children(const pugi::xml_node &node, const char *name, Visit visit)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && is(c, name)) {
            visit(c);
        }
    }
}

QString text(const pugi::xml_attribute &a);

// The relationship id of a node ("r:id", whatever the prefix).
QString relationId(const pugi::xml_node &node)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char *colon = std::strchr(a.name(), ':');
        if (colon && std::strcmp(colon + 1, "id") == 0) {
            return text(a);
        }
    }
    return {};
}

QString text(const pugi::xml_attribute &a)
{
    return QString::fromUtf8(a.value());
}

bool flag(const pugi::xml_node &node, const char *name, bool fallback = false)
{
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return fallback;
    }
    const char *v = a.value();
    return std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0 || std::strcmp(v, "on") == 0;
}

// An element whose presence means true unless it says val="0" (<b/>, <i val="0"/>).
bool presenceFlag(const pugi::xml_node &parent, const char *name)
{
    const pugi::xml_node node = child(parent, name);
    return node && flag(node, "val", true);
}

// Undoes the _xHHHH_ escapes of texts.
QString unescape(const QString &value)
{
    if (!value.contains(QLatin1String("_x"))) {
        return value;
    }
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        if (value[i] == QLatin1Char('_') && i + 6 < value.size() && value[i + 1] == QLatin1Char('x')
            && value[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = value.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 7;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

QString nodeText(const pugi::xml_node &node)
{
    return QString::fromUtf8(node.text().get());
}

// Texts of cells carry _xHHHH_ escapes; names and formulas do not. Most texts hold none, which
// their bytes tell before they are converted.
QString cellText(const pugi::xml_node &node)
{
    const char *bytes = node.text().get();
    return std::strstr(bytes, "_x") ? unescape(QString::fromUtf8(bytes)) : QString::fromUtf8(bytes);
}

// Plain text of a string item: <t> or the runs <r><t>.
QString stringItem(const pugi::xml_node &item)
{
    if (const pugi::xml_node t = child(item, "t")) {
        return cellText(t);
    }
    QString out;
    children(item, "r", [&out](const pugi::xml_node &run) {
        if (const pugi::xml_node t = child(run, "t")) {
            out += cellText(t);
        }
    });
    return out;
}

WorkbookColor color(const pugi::xml_node &node)
{
    WorkbookColor c;
    if (!node) {
        return c;
    }
    if (flag(node, "auto")) {
        c.kind = WorkbookColor::Kind::Auto;
    } else if (const auto rgb = node.attribute("rgb")) {
        bool ok = false;
        QString value = text(rgb);
        if (value.size() == 6) {
            value.prepend(QStringLiteral("FF"));
        }
        c.kind = WorkbookColor::Kind::Rgb;
        c.argb = value.toUInt(&ok, 16);
    } else if (const auto indexed = node.attribute("indexed")) {
        c.kind = WorkbookColor::Kind::Indexed;
        c.index = indexed.as_int();
    } else if (const auto theme = node.attribute("theme")) {
        c.kind = WorkbookColor::Kind::Theme;
        c.index = theme.as_int();
    }
    c.tint = node.attribute("tint").as_double();
    return c;
}

WorkbookLine line(const pugi::xml_node &node)
{
    WorkbookLine l;
    if (!node) {
        return l;
    }
    l.style = text(node.attribute("style"));
    if (l.style == QLatin1String("none")) {
        l.style.clear();
    }
    l.color = color(child(node, "color"));
    return l;
}

struct StyleParts
{
    QHash<int, QString> numberFormats;
    QList<WorkbookFontStyle> fonts;
    QList<WorkbookFill> fills;
    QList<WorkbookBorderStyle> borders;
    QList<WorkbookCellStyle> cellFormats;
};

StyleParts readStyles(const pugi::xml_node &root)
{
    StyleParts parts;
    children(child(root, "numFmts"), "numFmt", [&parts](const pugi::xml_node &n) {
        parts.numberFormats.insert(n.attribute("numFmtId").as_int(), text(n.attribute("formatCode")));
    });
    children(child(root, "fonts"), "font", [&parts](const pugi::xml_node &n) {
        WorkbookFontStyle font;
        font.name = text(child(n, "name").attribute("val"));
        if (font.name.isEmpty()) {
            font.name = QStringLiteral("Arial");
        }
        if (const pugi::xml_node size = child(n, "sz")) {
            font.size = size.attribute("val").as_double(10);
        }
        font.bold = presenceFlag(n, "b");
        font.italic = presenceFlag(n, "i");
        font.strike = presenceFlag(n, "strike");
        if (const pugi::xml_node u = child(n, "u")) {
            font.underline = u.attribute("val") ? text(u.attribute("val")) : QStringLiteral("single");
            if (font.underline == QLatin1String("none")) {
                font.underline.clear();
            }
        }
        font.vertAlign = text(child(n, "vertAlign").attribute("val"));
        if (font.vertAlign == QLatin1String("baseline")) {
            font.vertAlign.clear();
        }
        font.color = color(child(n, "color"));
        font.family = child(n, "family").attribute("val").as_int();
        font.charset = child(n, "charset") ? child(n, "charset").attribute("val").as_int() : -1;
        font.scheme = text(child(n, "scheme").attribute("val"));
        parts.fonts.append(font);
    });
    children(child(root, "fills"), "fill", [&parts](const pugi::xml_node &n) {
        WorkbookFill fill;
        if (const pugi::xml_node pattern = child(n, "patternFill")) {
            fill.pattern = pattern.attribute("patternType") ? text(pattern.attribute("patternType"))
                                                            : QStringLiteral("none");
            fill.foreground = color(child(pattern, "fgColor"));
            fill.background = color(child(pattern, "bgColor"));
        }
        parts.fills.append(fill);
    });
    children(child(root, "borders"), "border", [&parts](const pugi::xml_node &n) {
        WorkbookBorderStyle border;
        border.left = line(child(n, "left") ? child(n, "left") : child(n, "start"));
        border.right = line(child(n, "right") ? child(n, "right") : child(n, "end"));
        border.top = line(child(n, "top"));
        border.bottom = line(child(n, "bottom"));
        border.diagonal = line(child(n, "diagonal"));
        border.diagonalUp = flag(n, "diagonalUp");
        border.diagonalDown = flag(n, "diagonalDown");
        parts.borders.append(border);
    });
    children(child(root, "cellXfs"), "xf", [&parts](const pugi::xml_node &n) {
        WorkbookCellStyle style;
        const int font = n.attribute("fontId").as_int();
        const int fill = n.attribute("fillId").as_int();
        const int border = n.attribute("borderId").as_int();
        if (font >= 0 && font < parts.fonts.size()) {
            style.font = parts.fonts[font];
        }
        if (fill >= 0 && fill < parts.fills.size()) {
            style.fill = parts.fills[fill];
        }
        if (border >= 0 && border < parts.borders.size()) {
            style.border = parts.borders[border];
        }
        const int numFmt = n.attribute("numFmtId").as_int();
        style.numberFormat = parts.numberFormats.value(numFmt, WorkbookNumberFormat::builtinCode(numFmt));
        if (style.numberFormat.isEmpty()) {
            style.numberFormat = QStringLiteral("General");
        }
        if (const pugi::xml_node a = child(n, "alignment")) {
            style.alignment.horizontal = text(a.attribute("horizontal"));
            if (style.alignment.horizontal == QLatin1String("general")) {
                style.alignment.horizontal.clear();
            }
            style.alignment.vertical = text(a.attribute("vertical"));
            if (style.alignment.vertical == QLatin1String("bottom")) {
                style.alignment.vertical.clear();
            }
            style.alignment.wrap = flag(a, "wrapText");
            style.alignment.shrink = flag(a, "shrinkToFit");
            style.alignment.indent = a.attribute("indent").as_int();
            style.alignment.rotation = a.attribute("textRotation").as_int();
        }
        if (const pugi::xml_node p = child(n, "protection")) {
            style.locked = flag(p, "locked", true);
            style.hidden = flag(p, "hidden");
        }
        parts.cellFormats.append(style);
    });
    return parts;
}

// "'My sheet'!$A$1:$H$40" -> sheet name and block.
std::optional<std::pair<QString, WorkbookRect>> sheetBlock(const QString &reference)
{
    const auto [sheet, address] = WorkbookAddress::splitSheet(reference.trimmed());
    const auto rect = WorkbookAddress::parse(QString(address).remove(QLatin1Char('$')));
    if (!rect) {
        return std::nullopt;
    }
    return std::make_pair(sheet, *rect);
}

// Parts of a defined name's formula split at top-level commas (outside quotes).
QStringList splitAreas(const QString &formula)
{
    QStringList areas;
    QString current;
    bool quoted = false;
    for (QChar c : formula) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        }
        if (c == QLatin1Char(',') && !quoted) {
            areas.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    areas.append(current);
    return areas;
}

// The column of a plain cell name ("AB12") within the sheet's bounds, 0 for anything else
// (which the full address reading then decides on).
int plainCellColumn(const char *name)
{
    int column = 0;
    int letters = 0;
    // More than three letters is never plain; stop before the column can overflow.
    for (; *name >= 'A' && *name <= 'Z' && letters <= 3; ++name, ++letters) {
        column = column * 26 + (*name - 'A' + 1);
    }
    long long row = 0;
    int digits = 0;
    for (; *name >= '0' && *name <= '9' && digits < 8; ++name, ++digits) {
        row = row * 10 + (*name - '0');
    }
    const bool plain = !*name && letters >= 1 && letters <= 3 && digits >= 1;
    return plain && column <= WorkbookAddress::MaxColumns && row >= 1 && row <= WorkbookAddress::MaxRows
               ? column
               : 0;
}

// A number written plainly ("-12.5", "3E-4"), read as the full text reading would read it;
// false for anything else (spaces, signs, "INF"), which that reading then decides on.
bool plainNumber(const char *text, double &number)
{
    const char *p = text;
    // Up to 15 digits without an exponent are a whole number and a power of ten that a double
    // holds exactly: their quotient is the double nearest the text, as the full reading gives.
    quint64 digitsValue = 0;
    int digitCount = 0;
    int decimals = 0;
    auto digits = [&p, &digitsValue, &digitCount] {
        const char *start = p;
        while (*p >= '0' && *p <= '9') {
            digitsValue = digitsValue * 10 + quint64(*p - '0');
            ++digitCount;
            ++p;
        }
        return p > start;
    };
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    if (!digits()) {
        return false;
    }
    if (*p == '.') {
        ++p;
        const char *fraction = p;
        if (!digits()) {
            return false;
        }
        decimals = int(p - fraction);
    }
    bool exponent = false;
    if (*p == 'e' || *p == 'E') {
        exponent = true;
        ++p;
        if (*p == '+' || *p == '-') {
            ++p;
        }
        if (!digits()) {
            return false;
        }
    }
    if (*p) {
        return false;
    }
    if (!exponent && digitCount <= 15) {
        static constexpr double powers[]
            = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double magnitude = double(digitsValue) / powers[decimals];
        number = negative ? -magnitude : magnitude;
        return true;
    }
    const auto [end, error] = std::from_chars(text, p, number);
    return error == std::errc() && end == p;
}

// An index written as plain digits, -1 for anything else.
int plainIndex(const char *text)
{
    int index = 0;
    int digits = 0;
    for (; *text >= '0' && *text <= '9'; ++text, ++digits) {
        if (digits == 9) {
            return -1;
        }
        index = index * 10 + (*text - '0');
    }
    return digits > 0 && !*text ? index : -1;
}

// Where reading a sheet's rows stands between runs of rows.
struct RowsRead
{
    struct Shared
    {
        QString formula;
        int row;
        int column;
    };
    QHash<int, Shared> shared;
    int rowNumber = 0;
    size_t lastCellCount = 0;
};

bool isNameByte(char c)
{
    return std::isalnum(uchar(c)) || c == '_' || c == '-' || c == '.' || uchar(c) >= 0x80;
}

// The '<' of the first start tag named `local` (under any prefix) from `from`; the prefix,
// with its colon, goes to `prefix`.
qsizetype findStartTag(const QByteArray &bytes, qsizetype from, QByteArrayView local, QByteArray &prefix)
{
    for (qsizetype at = bytes.indexOf(local, from); at >= 0; at = bytes.indexOf(local, at + 1)) {
        const qsizetype after = at + local.size();
        if (after >= bytes.size()) {
            return -1; // the tag may go on in the next piece
        }
        const char next = bytes[after];
        if (!(next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' || next == '\n')) {
            continue;
        }
        qsizetype start = at;
        if (start > 0 && bytes[start - 1] == ':') {
            --start;
            while (start > 0 && isNameByte(bytes[start - 1])) {
                --start;
            }
        }
        if (start > 0 && bytes[start - 1] == '<') {
            prefix = bytes.mid(start, at - start);
            return start - 1;
        }
    }
    return -1;
}

// Just past the '>' that ends the tag opened at `open`, or -1 while it goes on.
qsizetype tagEnd(const QByteArray &bytes, qsizetype open)
{
    char quote = 0;
    for (qsizetype i = open; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return -1;
}

// Cuts a part as it is unpacked into what comes before its list element (the head), the list's
// content a run of whole items at a time, and what comes after (the tail): a list of millions of
// items costs the memory of a few runs. A part this cannot cut safely (another encoding,
// comments or declarations before the list) is kept whole in the head.
class PartRuns
{
public:
    /// Reads the first `length` bytes of the run, whole items; false when they cannot be read
    /// yet (cut inside a comment or a text section): tried again on twice as much. At the last
    /// run it raises instead.
    using Parse = std::function<bool(const QByteArray &run, qsizetype length, bool last)>;

    PartRuns(QByteArrayView list, QByteArrayView item, qsizetype runSize, Parse parse)
        : m_list(list.toByteArray())
        , m_item(item.toByteArray())
        , m_runSize(runSize)
        , m_parse(std::move(parse))
    {}

    void append(const char *data, qsizetype size)
    {
        (m_stage == Stage::Items ? m_items : m_stage == Stage::Tail ? m_tail : m_head).append(data, size);
        advance(false);
    }
    /// After the last piece; false when the list never ends.
    bool finish() { return advance(true); }
    /// Whether the list was read in runs; else the head holds the whole part.
    bool cut() const { return m_stage == Stage::Tail; }
    /// The part without the list's content (an empty list element in its place), or the whole
    /// part when it was not cut.
    QByteArray rest()
    {
        if (cut()) {
            m_head += "<" + m_prefix + m_list + "/>" + m_tail;
            m_tail = QByteArray();
        }
        return std::exchange(m_head, QByteArray());
    }

private:
    enum class Stage { Head, Items, Tail, Whole };

    bool parse(qsizetype length, bool last)
    {
        if (!m_parse(m_items, length, last)) {
            m_retryAt = m_items.size() * 2;
            return false;
        }
        m_items.remove(0, length);
        m_retryAt = 0;
        return true;
    }

    bool advance(bool last)
    {
        if (m_stage == Stage::Head) {
            if (m_head.startsWith("\xEF\xBB\xBF")) {
                m_head.remove(0, 3);
            }
            if (!m_head.isEmpty() && m_head[0] != '<') {
                m_stage = Stage::Whole; // not UTF-8 (a UTF-16 mark), read as the parser sees it
                return true;
            }
            const qsizetype open = findStartTag(m_head, m_scanned, m_list, m_prefix);
            if (open < 0) {
                m_scanned = std::max<qsizetype>(0, m_head.size() - 64);
                return true;
            }
            const qsizetype end = tagEnd(m_head, open);
            if (end < 0) {
                return true;
            }
            const QByteArray before = m_head.left(open);
            const qsizetype declarationEnd = before.startsWith("<?xml") ? before.indexOf("?>") : 0;
            const QByteArray declaration = before.left(declarationEnd);
            if (before.indexOf("<!") >= 0 || before.indexOf("<?", 1) >= 0
                || (declaration.contains("encoding") && !declaration.toLower().contains("utf-8"))) {
                m_stage = Stage::Whole;
                return true;
            }
            m_listEnd = "</" + m_prefix + m_list + ">";
            m_itemEnd = "</" + m_prefix + m_item + ">";
            const bool empty = m_head[end - 2] == '/';
            (empty ? m_tail : m_items) = m_head.mid(end);
            m_head.truncate(open);
            m_stage = empty ? Stage::Tail : Stage::Items;
            m_scanned = 0;
        }
        if (m_stage == Stage::Items) {
            const qsizetype close = m_items.indexOf(m_listEnd, m_scanned);
            if (close >= 0) {
                m_tail = m_items.mid(close + m_listEnd.size());
                parse(close, true);
                m_items = QByteArray();
                m_stage = Stage::Tail;
                return true;
            }
            m_scanned = std::max<qsizetype>(0, m_items.size() - m_listEnd.size());
            if (last) {
                return false;
            }
            if (m_items.size() < m_retryAt || m_items.size() < m_runSize) {
                return true;
            }
            const qsizetype cut = m_items.lastIndexOf(m_itemEnd);
            if (cut > 0 && parse(cut + m_itemEnd.size(), false)) {
                m_scanned = 0;
            }
        }
        return true;
    }

    const QByteArray m_list;
    const QByteArray m_item;
    const qsizetype m_runSize;
    const Parse m_parse;
    Stage m_stage = Stage::Head;
    QByteArray m_head;
    QByteArray m_items; // not read yet
    QByteArray m_tail;
    QByteArray m_prefix;
    QByteArray m_listEnd; // "</sheetData>" as this part spells it
    QByteArray m_itemEnd; // "</row>"
    qsizetype m_scanned = 0;
    qsizetype m_retryAt = 0;
};

// A workbook's shared texts, one after another in one buffer: a list of strings cost several
// times the part's size in headers and spare room, a part of millions of short texts most.
class SharedTexts
{
public:
    /// Room for a part of that many bytes, which never hold more characters; what is not
    /// filled is given back by squeeze().
    void reserve(qint64 partBytes) { m_text.reserve(qsizetype(partBytes)); }
    void append(QStringView text)
    {
        m_text.append(text);
        m_ends.push_back(m_text.size());
    }
    void squeeze()
    {
        m_text.squeeze();
        m_ends.shrink_to_fit();
    }
    qsizetype size() const { return qsizetype(m_ends.size()); }
    QString at(qsizetype index) const
    {
        const qsizetype begin = index > 0 ? m_ends[size_t(index) - 1] : 0;
        return m_text.mid(begin, m_ends[size_t(index)] - begin);
    }

private:
    QString m_text;
    std::vector<qsizetype> m_ends; // where each text ends in m_text
};

class Reader
{
public:
    Reader(const QString &path, ZipIn &zip)
        : m_path(path)
        , m_zip(zip)
    {}

    std::unique_ptr<WorkbookData> run()
    {
        auto data = open();
        for (size_t i = 0; i < data->sheets.size(); ++i) {
            if (!m_sheetParts[i].isEmpty()) {
                loadSheet(m_sheetParts[i], *data->sheets[i]);
            }
        }
        readNames(child(m_workbookDoc.document_element(), "definedNames"), *data);
        if (data->date1904) {
            shiftDates(*data);
        }
        return data;
    }

    /// The workbook without its sheets' contents: formats, shared texts, the sheets by name.
    std::unique_ptr<WorkbookData> open()
    {
        auto rootRels = relations(QStringLiteral("_rels/.rels"), QString());
        QString workbookPath = QStringLiteral("xl/workbook.xml");
        for (const auto &[type, target] : std::as_const(rootRels)) {
            if (type.endsWith(QLatin1String("/officeDocument"))) {
                workbookPath = target;
            }
        }
        const pugi::xml_node workbook = load(workbookPath, m_workbookDoc, true);
        const QString base = workbookPath.contains(QLatin1Char('/'))
                                 ? workbookPath.section(QLatin1Char('/'), 0, -2)
                                 : QString();
        const QString relsPath = (base.isEmpty() ? QString() : base + QLatin1Char('/'))
                                 + QStringLiteral("_rels/") + workbookPath.section(QLatin1Char('/'), -1)
                                 + QStringLiteral(".rels");
        QHash<QString, QString> outside;
        const auto rels = relations(relsPath, base, &outside);
        QHash<QString, QString> targetById;
        QString stylesPath, stringsPath, themePath;
        for (const auto &[id, pair] : rels.asKeyValueRange()) {
            const auto &[type, target] = pair;
            targetById.insert(id, target);
            if (type.endsWith(QLatin1String("/styles"))) {
                stylesPath = target;
            } else if (type.endsWith(QLatin1String("/sharedStrings"))) {
                stringsPath = target;
            } else if (type.endsWith(QLatin1String("/theme"))) {
                themePath = target;
            }
        }
        auto data = std::make_unique<WorkbookData>();
        if (!stylesPath.isEmpty()) {
            pugi::xml_document doc;
            if (const pugi::xml_node root = load(stylesPath, doc, false)) {
                const StyleParts parts = readStyles(root);
                if (!parts.cellFormats.isEmpty()) {
                    data->styles = WorkbookStyles(parts.cellFormats.front());
                }
                for (const WorkbookCellStyle &style : parts.cellFormats) {
                    m_styleMap.append(data->styles.intern(style));
                }
            }
        }
        if (!stringsPath.isEmpty()) {
            readSharedTexts(stringsPath);
        }
        if (!themePath.isEmpty()) {
            data->themeXml = m_zip.part(themePath).value_or(QByteArray());
        }
        data->date1904 = flag(child(workbook, "workbookPr"), "date1904");
        const QString calcMode = text(child(workbook, "calcPr").attribute("calcMode"));
        if (calcMode == QLatin1String("manual")) {
            data->calculation = xl::CalculationManual;
        } else if (calcMode == QLatin1String("autoNoTable")) {
            data->calculation = xl::CalculationSemiautomatic;
        }
        const pugi::xml_node view = child(child(workbook, "bookViews"), "workbookView");
        data->activeSheet = view.attribute("activeTab").as_int();
        children(child(workbook, "sheets"), "sheet", [&](const pugi::xml_node &node) {
            auto sheet = std::make_unique<WorkbookSheetData>();
            sheet->name = text(node.attribute("name"));
            const QString state = text(node.attribute("state"));
            if (state == QLatin1String("hidden")) {
                sheet->visibility = WorkbookSheetData::Visibility::Hidden;
            } else if (state == QLatin1String("veryHidden")) {
                sheet->visibility = WorkbookSheetData::Visibility::VeryHidden;
            }
            // A sheet that points out of the package, or at nothing in it, is damage: read as
            // an empty sheet it would pass for a sheet with nothing to import.
            const QString id = relationId(node);
            if (outside.contains(id)) {
                throw readError(m_path, QStringLiteral("t\u00d6p b\u00de h\u00e1ng: trang \"%1\" tr\u00e1 ra "
                                                       "ngo\u00b5i t\u00d6p (%2).")
                                            .arg(sheet->name, outside.value(id)));
            }
            const QString part = targetById.value(id);
            if (!id.isEmpty() && !m_zip.has(part)) {
                throw readError(m_path, QStringLiteral("t\u00d6p b\u00de h\u00e1ng: thi\u00d5u ph\u00c7n %2 "
                                                       "c\u00f1a trang \"%1\".")
                                            .arg(sheet->name, part.isEmpty() ? id : part));
            }
            m_sheetParts.append(part);
            data->sheets.push_back(std::move(sheet));
        });
        if (data->sheets.empty()) {
            throw readError(m_path, QStringLiteral("the workbook has no sheets."));
        }
        data->activeSheet = std::clamp(data->activeSheet, 0, int(data->sheets.size()) - 1);
        return data;
    }

    /// Hands the rows of the sheet at that 0-based position of open()'s workbook to visit as
    /// they are read; false, with nothing handed on, when the sheet cannot be read so.
    bool streamRows(const WorkbookData &data, int index, const XlsxReader::RowVisit &visit)
    {
        const QString part = m_sheetParts.value(index);
        if (part.isEmpty()) {
            return true;
        }
        if (!streamable(part)) {
            return false;
        }
        WorkbookSheetData sheet;
        sheet.name = data.sheets[size_t(index)]->name;
        m_visit = &visit;
        m_streamData = &data;
        // Rows handed on are not kept: smaller runs keep their document small too.
        m_runSize = 1 << 17;
        m_zip.setPieceSize(1 << 16);
        try {
            loadSheet(part, sheet);
        } catch (const StopReading &) {
            // The visitor has all it wanted; the part's unpacking ends with the stack.
        } catch (...) {
            m_visit = nullptr;
            throw;
        }
        m_visit = nullptr;
        return true;
    }

private:
    // Relationship id -> (type, target resolved against the base folder). A target outside the
    // package (external, an address, a path above the package's root) is left out, and given in
    // `outside` by its id as the file wrote it.
    QMap<QString, std::pair<QString, QString>> relations(const QString &path, const QString &base,
                                                         QHash<QString, QString> *outside = nullptr)
    {
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        QMap<QString, std::pair<QString, QString>> result;
        pugi::xml_document doc;
        const pugi::xml_node root = load(path, doc, false);
        children(root, "Relationship", [&](const pugi::xml_node &rel) {
            const QString id = text(rel.attribute("Id"));
            const QString written = text(rel.attribute("Target"));
            QString target = written;
            if (target.startsWith(QLatin1Char('/'))) {
                target.remove(0, 1);
            } else if (!base.isEmpty()) {
                target = QDir::cleanPath(base + QLatin1Char('/') + target);
            }
            target = QDir::cleanPath(target);
            if (text(rel.attribute("TargetMode")) == QLatin1String("External") || written.contains(scheme)
                || written.startsWith(QLatin1Char('\\')) || target == QLatin1String("..")
                || target.startsWith(QLatin1String("../")) || target.startsWith(QLatin1Char('/'))) {
                if (outside) {
                    outside->insert(id, written);
                }
                return;
            }
            result.insert(id, {text(rel.attribute("Type")), target});
        });
        return result;
    }

    // The shared texts are read as their part is unpacked, a run of whole items at a time: a
    // document of the whole part took several times its size. A part this cannot cut safely
    // (another encoding, declarations before the items) is read whole.
    void readSharedTexts(const QString &part)
    {
        constexpr unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
        QByteArray scratch;
        pugi::xml_document doc;
        const auto take = [this](const pugi::xml_node &parent) {
            children(parent, "si", [this](const pugi::xml_node &si) { m_strings.append(stringItem(si)); });
        };
        PartRuns runs("sst", "si", 1 << 18, [&](const QByteArray &items, qsizetype length, bool last) {
            scratch.resize(length);
            std::memcpy(scratch.data(), items.constData(), size_t(length));
            doc.reset();
            const pugi::xml_parse_result result = doc.load_buffer_inplace(
                scratch.data(), size_t(length), flags | pugi::parse_fragment, pugi::encoding_utf8);
            if (!result && last) {
                throw damagedPart(part, result);
            }
            if (result) {
                take(doc);
            }
            doc.reset();
            return bool(result);
        });
        const bool found = m_zip.forEachPiece(
            part, [this](qint64 size) { m_strings.reserve(size); },
            [&runs](const char *data, qsizetype size) { runs.append(data, size); });
        if (!found) {
            return;
        }
        if (!runs.finish()) {
            throw damagedPart(part, missingEnd());
        }
        // What surrounds the items is checked as the whole part was; a part read whole gives them.
        const QByteArray rest = runs.rest();
        const pugi::xml_parse_result result = doc.load_buffer(rest.constData(), size_t(rest.size()), flags);
        if (!result) {
            throw damagedPart(part, result);
        }
        if (!runs.cut()) {
            take(doc.document_element());
        }
        m_strings.squeeze();
    }

    // A sheet's rows can take far more memory as a document than as cells: its cells are read
    // from the part as it is unpacked, a run of whole rows at a time, and only what surrounds
    // them is kept as a document. A part this cannot cut safely (another encoding, comments or
    // declarations before the rows) is read whole.
    void loadSheet(const QString &part, WorkbookSheetData &sheet)
    {
        RowsRead read;
        pugi::xml_document doc;

        // Each run is parsed in place in one buffer kept for the sheet: a copy made and freed for
        // every run cost more in fresh memory than the parsing did.
        QByteArray scratch;
        PartRuns runs("sheetData", "row", m_runSize,
                      [&](const QByteArray &rows, qsizetype length, bool last) {
                          doc.reset();
                          if (scratch.capacity() < length) {
                              scratch.reserve(length + length / 4);
                          }
                          scratch.resize(length);
                          std::memcpy(scratch.data(), rows.constData(), size_t(length));
                          if (readPlainRows(scratch.data(), scratch.data() + length, sheet, read)) {
                              handOn(sheet);
                              return true;
                          }
                          // The plain reading ended values in place: the document reads a fresh copy.
                          std::memcpy(scratch.data(), rows.constData(), size_t(length));
                          const pugi::xml_parse_result result = doc.load_buffer_inplace(
                              scratch.data(), size_t(length),
                              pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment,
                              pugi::encoding_utf8);
                          if (!result) {
                              if (last) {
                                  throw damagedPart(part, result);
                              }
                              return false;
                          }
                          readRows(doc, sheet, read);
                          doc.reset();
                          handOn(sheet);
                          return true;
                      });
        const bool found = m_zip.forEachPiece(
            part, [](qint64) {}, [&runs](const char *data, qsizetype size) { runs.append(data, size); },
            m_visit ? maxStreamedPartSize : m_zip.partLimit());
        if (!found) {
            return;
        }
        if (!runs.finish()) {
            throw damagedPart(part, missingEnd());
        }
        const QByteArray head = runs.rest();
        const pugi::xml_parse_result result = doc.load_buffer(
            head.constData(), size_t(head.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!result) {
            throw damagedPart(part, result);
        }
        if (const pugi::xml_node root = doc.document_element(); root && is(root, "worksheet")) {
            readSheet(root, sheet);
        }
        handOn(sheet);
    }

    struct StopReading
    {
    };

    // While streaming, the rows read so far go to the visitor and are dropped.
    void handOn(WorkbookSheetData &sheet)
    {
        if (!m_visit) {
            return;
        }
        auto rows = std::move(sheet.rows);
        sheet.rows.clear();
        for (auto &[number, row] : rows) {
            if (row.cells.empty()) {
                continue;
            }
            if (m_streamData->date1904) {
                shiftDates(row, *m_streamData);
            }
            if (!(*m_visit)(number, row)) {
                throw StopReading();
            }
        }
    }

    // Whether a sheet's rows can be handed on as they are read: formulas read other cells, and
    // a row listed again or above one before it adds to that row. A part with either is read
    // whole. Looks at the tags only, so a doubt (a tag in a comment) also reads it whole.
    bool streamable(const QString &part)
    {
        QByteArray pending;
        long long lastRow = 0;
        bool safe = true;
        // Formulas after the rows (those of validations and conditional formats) are no cells.
        bool afterRows = false;
        auto scan = [&] {
            const char *bytes = pending.constData();
            const qsizetype size = pending.size();
            qsizetype kept = size;
            for (qsizetype at = pending.indexOf('<'); at >= 0 && !afterRows;
                 at = pending.indexOf('<', at + 1)) {
                const bool endTag = at + 1 < size && bytes[at + 1] == '/';
                qsizetype end = endTag ? at + 2 : at + 1;
                qsizetype local = end;
                while (end < size && (isNameByte(bytes[end]) || bytes[end] == ':')) {
                    if (bytes[end] == ':') {
                        local = end + 1;
                    }
                    ++end;
                }
                if (end >= size) {
                    kept = at;
                    break;
                }
                const QByteArrayView name(bytes + local, end - local);
                if (endTag) {
                    afterRows = name == "sheetData";
                    continue;
                }
                if (name == "f") {
                    return false;
                }
                if (name != "row") {
                    continue;
                }
                const qsizetype close = tagEnd(pending, end);
                if (close < 0) {
                    kept = at;
                    break;
                }
                const std::optional<long long> number
                    = rowAttribute(QByteArrayView(bytes + end, close - end));
                const long long row = number ? *number : lastRow + 1;
                if (row <= lastRow || row > WorkbookAddress::MaxRows) {
                    return false;
                }
                lastRow = row;
            }
            if (afterRows) {
                pending.clear();
                return true;
            }
            pending.remove(0, kept);
            // A tag that does not end within a megabyte is no tag of a sheet that reads safely.
            return pending.size() < megabyte;
        };
        m_zip.forEachPiece(
            part, [](qint64) {},
            [&](const char *data, qsizetype size) {
                if (safe && !afterRows) {
                    pending.append(data, size);
                    safe = scan();
                }
            },
            maxStreamedPartSize);
        return safe;
    }

    // The r attribute of a row tag's attributes: the number, nothing when there is none, 0 when
    // it is not plain digits.
    static std::optional<long long> rowAttribute(QByteArrayView tag)
    {
        auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        char quote = 0;
        for (qsizetype i = 1; i < tag.size(); ++i) {
            const char c = tag[i];
            if (quote) {
                quote = c == quote ? 0 : quote;
                continue;
            }
            if (c == '"' || c == '\'') {
                quote = c;
                continue;
            }
            if (c != 'r' || !space(tag[i - 1])) {
                continue;
            }
            qsizetype j = i + 1;
            while (j < tag.size() && space(tag[j])) {
                ++j;
            }
            if (j >= tag.size() || tag[j] != '=') {
                continue;
            }
            ++j;
            while (j < tag.size() && space(tag[j])) {
                ++j;
            }
            if (j >= tag.size() || (tag[j] != '"' && tag[j] != '\'')) {
                return 0;
            }
            const char open = tag[j++];
            long long number = 0;
            int digits = 0;
            for (; j < tag.size() && tag[j] >= '0' && tag[j] <= '9' && digits < 10; ++j, ++digits) {
                number = number * 10 + (tag[j] - '0');
            }
            return digits > 0 && j < tag.size() && tag[j] == open ? number : 0;
        }
        return std::nullopt;
    }

    static pugi::xml_parse_result missingEnd()
    {
        pugi::xml_parse_result result;
        result.status = pugi::status_end_element_mismatch;
        return result;
    }

    Error damagedPart(const QString &part, const pugi::xml_parse_result &result) const
    {
        return readError(m_path, QStringLiteral("the part %1 is damaged (%2).")
                                     .arg(part, QString::fromUtf8(result.description())));
    }

    pugi::xml_node load(const QString &part, pugi::xml_document &doc, bool required)
    {
        const auto bytes = m_zip.part(part);
        if (!bytes) {
            if (required) {
                throw readError(m_path, QStringLiteral("it is not a workbook (no %1).").arg(part));
            }
            return {};
        }
        const pugi::xml_parse_result result = doc.load_buffer(
            bytes->constData(), size_t(bytes->size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!result) {
            throw damagedPart(part, result);
        }
        return doc.document_element();
    }

    // Formats of rows and columns only show on cells without content: one the file lacks is
    // taken as the default.
    int style(const pugi::xml_attribute &a) const { return a ? styleAt(a.as_int()) : -1; }
    int styleAt(int index) const { return index >= 0 && index < m_styleMap.size() ? m_styleMap[index] : 0; }

    // A cell's format decides how its value reads (a date or a number): one the file lacks is
    // damage in that cell. Format 0 is the default even in a file without formats.
    int cellStyle(const char *a, const WorkbookSheetData &sheet, int row, int column) const
    {
        if (!a) {
            return 0;
        }
        if (const int index = plainIndex(a); index >= 0 && index < m_styleMap.size()) {
            return m_styleMap[index];
        }
        const QString raw = QString::fromUtf8(a).trimmed();
        bool ok = false;
        const int index = raw.toInt(&ok);
        if (raw.isEmpty() || (ok && index == 0 && m_styleMap.isEmpty())) {
            return 0;
        }
        if (!ok || index < 0 || index >= m_styleMap.size()) {
            throw readError(m_path,
                            QStringLiteral("« %1 cña trang \"%2\" dïng ®Þnh d¹ng sè %3 nh\u00adng tÖp chØ "
                                           "cã %4 ®Þnh d¹ng; tÖp bÞ háng.")
                                .arg(WorkbookAddress::cellName(row, column), sheet.name, raw,
                                     QString::number(m_styleMap.size())));
        }
        return m_styleMap[index];
    }

    QString sharedString(const QString &raw, const WorkbookSheetData &sheet, int row, int column) const
    {
        bool ok = false;
        const int index = raw.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= m_strings.size()) {
            throw readError(m_path,
                            QStringLiteral("« %1 cña trang \"%2\" dïng chuçi sè %3 nh\u00adng tÖp chØ cã "
                                           "%4 chuçi dïng chung; tÖp bÞ háng.")
                                .arg(WorkbookAddress::cellName(row, column), sheet.name, raw,
                                     QString::number(m_strings.size())));
        }
        return m_strings.at(index);
    }

    void readSheet(const pugi::xml_node &root, WorkbookSheetData &sheet)
    {
        const pugi::xml_node properties = child(root, "sheetPr");
        sheet.tabColor = color(child(properties, "tabColor"));
        sheet.pageSetup.fitToPage = flag(child(properties, "pageSetUpPr"), "fitToPage");
        if (const pugi::xml_node view = child(child(root, "sheetViews"), "sheetView")) {
            sheet.showGridLines = flag(view, "showGridLines", true);
            sheet.zoom = view.attribute("zoomScale").as_int(100);
            const QString shown = text(view.attribute("view"));
            if (shown == QLatin1String("pageBreakPreview")) {
                sheet.view = xl::PageBreakPreview;
            } else if (shown == QLatin1String("pageLayout")) {
                sheet.view = xl::PageLayoutView;
            }
            if (const pugi::xml_node pane = child(view, "pane");
                pane && text(pane.attribute("state")).startsWith(QLatin1String("frozen"))) {
                // A split off the sheet (or no number at all) freezes nothing.
                auto split
                    = [](double value, int count) { return value >= 0 && value < count ? int(value) : 0; };
                sheet.frozenColumns
                    = split(pane.attribute("xSplit").as_double(), WorkbookAddress::MaxColumns);
                sheet.frozenRows = split(pane.attribute("ySplit").as_double(), WorkbookAddress::MaxRows);
            }
            pugi::xml_node selection;
            children(view, "selection", [&selection](const pugi::xml_node &n) { selection = n; });
            if (selection) {
                const QString active = text(selection.attribute("activeCell"));
                if (const auto cell = WorkbookAddress::parse(active)) {
                    sheet.activeRow = cell->top;
                    sheet.activeColumn = cell->left;
                    sheet.selection = *cell;
                }
                const QString sqref = text(selection.attribute("sqref")).section(QLatin1Char(' '), 0, 0);
                if (const auto block = WorkbookAddress::parse(sqref);
                    block && block->contains(sheet.activeRow, sheet.activeColumn)) {
                    sheet.selection = *block;
                }
            }
        }
        if (const pugi::xml_node format = child(root, "sheetFormatPr")) {
            sheet.defaultRowHeight = format.attribute("defaultRowHeight").as_double(sheet.defaultRowHeight);
            if (format.attribute("defaultColWidth")) {
                sheet.defaultColumnWidth = format.attribute("defaultColWidth").as_double();
            } else if (format.attribute("baseColWidth")) {
                sheet.defaultColumnWidth = format.attribute("baseColWidth").as_double() + 0.43;
            }
        }
        children(child(root, "cols"), "col", [&](const pugi::xml_node &n) {
            const int first = std::clamp(n.attribute("min").as_int(1), 1, WorkbookAddress::MaxColumns);
            const int last = std::clamp(n.attribute("max").as_int(first), first, WorkbookAddress::MaxColumns);
            WorkbookColumnData column;
            if (n.attribute("width") && (flag(n, "customWidth") || !n.attribute("customWidth"))) {
                column.width = n.attribute("width").as_double();
            }
            column.hidden = flag(n, "hidden");
            column.style = style(n.attribute("style"));
            if (column.style == 0) {
                column.style = -1;
            }
            if (column.isDefault()) {
                return;
            }
            // A run over the whole width only formats: it is kept on the columns that exist.
            for (int c = first; c <= std::min(last, first + 1023); ++c) {
                sheet.columns[c] = column;
            }
        });
        readCells(child(root, "sheetData"), sheet);
        children(child(root, "mergeCells"), "mergeCell", [&sheet](const pugi::xml_node &n) {
            if (const auto rect = WorkbookAddress::parse(text(n.attribute("ref")))) {
                sheet.merges.append(*rect);
                sheet.mergesChanged();
            }
        });
        if (const pugi::xml_node filter = child(root, "autoFilter")) {
            sheet.autoFilter = WorkbookAddress::parse(text(filter.attribute("ref")));
        }
        WorkbookPageSetupData &page = sheet.pageSetup;
        if (const pugi::xml_node options = child(root, "printOptions")) {
            page.centerHorizontally = flag(options, "horizontalCentered");
            page.centerVertically = flag(options, "verticalCentered");
            page.printGridlines = flag(options, "gridLines");
        }
        if (const pugi::xml_node margins = child(root, "pageMargins")) {
            page.left = margins.attribute("left").as_double(page.left);
            page.right = margins.attribute("right").as_double(page.right);
            page.top = margins.attribute("top").as_double(page.top);
            page.bottom = margins.attribute("bottom").as_double(page.bottom);
            page.header = margins.attribute("header").as_double(page.header);
            page.footer = margins.attribute("footer").as_double(page.footer);
        }
        if (const pugi::xml_node setup = child(root, "pageSetup")) {
            page.paperSize = setup.attribute("paperSize").as_int(0);
            page.scale = setup.attribute("scale").as_int(100);
            page.fitToWidth = setup.attribute("fitToWidth").as_int(1);
            page.fitToHeight = setup.attribute("fitToHeight").as_int(1);
            const QString orientation = text(setup.attribute("orientation"));
            page.orientation = orientation == QLatin1String("landscape")
                                   ? 2
                                   : (orientation == QLatin1String("portrait") ? 1 : 0);
            if (flag(setup, "useFirstPageNumber")) {
                page.firstPageNumber = setup.attribute("firstPageNumber").as_int(0);
            }
        }
        if (const pugi::xml_node headerFooter = child(root, "headerFooter")) {
            page.headerText = nodeText(child(headerFooter, "oddHeader"));
            page.footerText = nodeText(child(headerFooter, "oddFooter"));
        }
        sheet.rowBreaks = breaks(child(root, "rowBreaks"), WorkbookAddress::MaxRows);
        sheet.columnBreaks = breaks(child(root, "colBreaks"), WorkbookAddress::MaxColumns);
    }

    // A break's id is the last row (or column) of its page; one that would start a page off
    // the sheet is no break. Kept in order, each once, as the sheet keeps them.
    static QList<int> breaks(const pugi::xml_node &list, int last)
    {
        QList<int> starts;
        children(list, "brk", [&](const pugi::xml_node &n) {
            const long long id = n.attribute("id").as_llong();
            if (id >= 1 && id < last) {
                starts.append(int(id) + 1);
            }
        });
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        return starts;
    }

    void readCells(const pugi::xml_node &sheetData, WorkbookSheetData &sheet)
    {
        RowsRead read;
        readRows(sheetData, sheet, read);
    }

    // The rows of a node (a sheetData, or a run of rows read from a stream), read on from where
    // the rows before them left off.
    void readRows(const pugi::xml_node &sheetData, WorkbookSheetData &sheet, RowsRead &read)
    {
        for (pugi::xml_node rowNode = sheetData.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
            if (!is(rowNode, "row")) {
                continue;
            }
            RowHead head;
            if (const pugi::xml_attribute r = rowNode.attribute("r")) {
                head.number = r.as_int();
            }
            if (const pugi::xml_attribute ht = rowNode.attribute("ht")) {
                head.height = ht.as_double();
            }
            head.customHeight = flag(rowNode, "customHeight");
            head.hidden = flag(rowNode, "hidden");
            head.customFormat = flag(rowNode, "customFormat");
            if (const pugi::xml_attribute s = rowNode.attribute("s")) {
                head.style = s.as_int();
            }
            WorkbookRowData *row = beginRow(head, sheet, read);
            if (!row) {
                continue;
            }
            RowCells cells;
            for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element || !is(c, "c")) {
                    continue;
                }
                // A cell's attributes and parts, each the first of its name, found in one walk:
                // looking each up by name walked them once a name.
                CellParts parts;
                for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
                    const char *name = a.name();
                    if (!name[0] || name[1]) {
                        continue;
                    }
                    if (name[0] == 'r' && !parts.r) {
                        parts.r = a.value();
                    } else if (name[0] == 's' && !parts.s) {
                        parts.s = a.value();
                    } else if (name[0] == 't' && !parts.t) {
                        parts.t = a.value();
                    }
                }
                pugi::xml_node v;
                for (pugi::xml_node part = c.first_child(); part; part = part.next_sibling()) {
                    if (part.type() != pugi::node_element) {
                        continue;
                    }
                    const char *name = localName(part.name());
                    if (name[0] == 'v' && !name[1]) {
                        v = v ? v : part;
                    } else if (name[0] == 'f' && !name[1]) {
                        parts.f = parts.f ? parts.f : part;
                    } else if (sameName(name, "is")) {
                        parts.inlineText = parts.inlineText ? parts.inlineText : part;
                    }
                }
                if (v) {
                    parts.v = v.text().get();
                }
                addCell(*row, cells, parts, sheet, read);
            }
            endRow(*row, cells, read);
        }
    }

    // A row's attributes as the cells are read from them.
    struct RowHead
    {
        std::optional<int> number;
        std::optional<double> height;
        bool customHeight = false;
        bool hidden = false;
        bool customFormat = false;
        std::optional<int> style;
    };

    // A cell's attributes and parts: nullptr (the nodes empty) for those it lacks.
    struct CellParts
    {
        const char *r = nullptr;
        const char *s = nullptr;
        const char *t = nullptr;
        const char *v = nullptr;
        pugi::xml_node f;
        pugi::xml_node inlineText;
    };

    // Where a row's cells stand while they are added.
    struct RowCells
    {
        int columnNumber = 0;
        bool inOrder = true;
    };

    // The row a row's cells go to; nullptr for a row off the sheet, whose cells are left out.
    WorkbookRowData *beginRow(const RowHead &head, WorkbookSheetData &sheet, RowsRead &read) const
    {
        int &rowNumber = read.rowNumber;
        rowNumber = head.number ? *head.number : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > WorkbookAddress::MaxRows) {
            // Rows that follow one past the last stay past it, without counting on to overflow.
            rowNumber = rowNumber < 1 ? rowNumber : WorkbookAddress::MaxRows;
            return nullptr;
        }
        // Rows come top to bottom: the end is the place to look first.
        WorkbookRowData &row = sheet.rows.try_emplace(sheet.rows.end(), rowNumber)->second;
        if (head.height) {
            row.height = *head.height;
            row.customHeight = head.customHeight;
        }
        row.hidden = head.hidden;
        if (head.customFormat) {
            row.style = head.style ? styleAt(*head.style) : -1;
        }
        // Rows of a sheet mostly hold as many cells as the row before.
        row.cells.reserve(row.cells.size() + read.lastCellCount);
        return &row;
    }

    void endRow(WorkbookRowData &row, const RowCells &cells, RowsRead &read) const
    {
        if (!cells.inOrder) {
            row.putInOrder();
        }
        read.lastCellCount = row.cells.size();
    }

    void addCell(WorkbookRowData &row, RowCells &cells, const CellParts &parts,
                 const WorkbookSheetData &sheet, RowsRead &read)
    {
        const int rowNumber = read.rowNumber;
        int &columnNumber = cells.columnNumber;
        if (parts.r) {
            if (const int column = plainCellColumn(parts.r)) {
                columnNumber = column;
            } else {
                const auto place = WorkbookAddress::parse(QString::fromUtf8(parts.r));
                columnNumber = place ? place->left : columnNumber + 1;
            }
        } else {
            ++columnNumber;
        }
        if (columnNumber < 1 || columnNumber > WorkbookAddress::MaxColumns) {
            return;
        }
        // Cells come left to right; a row listed otherwise is put in order once, after it is
        // read, rather than by an insertion per cell.
        cells.inOrder = cells.inOrder && (row.cells.empty() || row.cells.back().column < columnNumber);
        row.cells.push_back({});
        WorkbookCell &cell = row.cells.back();
        cell.column = columnNumber;
        cell.style = cellStyle(parts.s, sheet, rowNumber, columnNumber);
        const char *type = parts.t ? parts.t : "";
        const char *v = parts.v;
        WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
        double number = 0;
        QString value;
        int sharedIndex = -1;
        if (type[0] == 'i' && std::strcmp(type, "inlineStr") == 0) {
            kind = WorkbookCell::Kind::Text;
            value = stringItem(parts.inlineText);
        } else if (v && (!*type || std::strcmp(type, "n") == 0) && plainNumber(v, number)) {
            kind = WorkbookCell::Kind::Number;
        } else if (v) {
            const int index = std::strcmp(type, "s") == 0 ? plainIndex(v) : -1;
            const bool plainShared = index >= 0 && index < m_strings.size();
            sharedIndex = plainShared ? index : -1;
            const QString raw = plainShared ? QString() : QString::fromUtf8(v);
            if (std::strcmp(type, "s") == 0) {
                kind = WorkbookCell::Kind::Text;
                // A plain index shares the text with the cells that show it (below).
                if (!plainShared) {
                    value = sharedString(raw, sheet, rowNumber, columnNumber);
                }
            } else if (std::strcmp(type, "str") == 0) {
                kind = WorkbookCell::Kind::Text;
                value = unescape(raw);
            } else if (std::strcmp(type, "b") == 0) {
                kind = WorkbookCell::Kind::Boolean;
                number = raw.trimmed() == QLatin1String("1") ? 1 : 0;
            } else if (std::strcmp(type, "e") == 0) {
                kind = WorkbookCell::Kind::Error;
                value = raw;
            } else if (std::strcmp(type, "d") == 0) {
                const QDateTime moment = QDateTime::fromString(raw, Qt::ISODate);
                kind = WorkbookCell::Kind::Number;
                number = WorkbookNumberFormat::serialFromDateTime(moment);
            } else {
                bool ok = false;
                number = raw.toDouble(&ok);
                kind = ok ? WorkbookCell::Kind::Number : WorkbookCell::Kind::Empty;
            }
        }
        const pugi::xml_node f = parts.f;
        QString formula = f ? nodeText(f) : QString();
        if (f && text(f.attribute("t")) == QLatin1String("shared")) {
            const int index = f.attribute("si").as_int();
            if (!formula.isEmpty()) {
                read.shared.insert(index, {formula, rowNumber, columnNumber});
            } else if (const auto it = read.shared.constFind(index); it != read.shared.cend()) {
                formula = WorkbookFormula::moved(it->formula, rowNumber - it->row, columnNumber - it->column);
            }
        }
        if (!formula.isEmpty()) {
            cell.setFormula(formula);
            cell.setCached(kind, number, sharedIndex >= 0 ? m_strings.at(sharedIndex) : value);
        } else {
            cell.kind = kind;
            cell.number = number;
            if (sharedIndex >= 0 && m_visit) {
                // Rows handed on are dropped: a text kept for the cells to share would stay for
                // every text of the file.
                cell.setText(m_strings.at(sharedIndex));
            } else if (sharedIndex >= 0) {
                cell.shareText(stringCell(sharedIndex));
            } else if (!value.isEmpty()) { // a new cell holds no text
                cell.setText(value);
            }
        }
    }

    // A run of rows written as this program and most others write them (rows of cells with
    // values, nothing escaped, no formulas or inline texts) is read straight from its text, in
    // place: a document of it cost more than the cells. False, with nothing read, for a run
    // with anything else in it, which the document then reads.
    bool readPlainRows(char *begin, char *end, WorkbookSheetData &sheet, RowsRead &read)
    {
        m_plainRows.clear();
        m_plainCells.clear();
        PlainScan scan{begin, end};
        if (!scan.rows(m_plainRows, m_plainCells)) {
            return false;
        }
        for (const PlainRow &plain : m_plainRows) {
            WorkbookRowData *row = beginRow(plain.head, sheet, read);
            if (!row) {
                continue;
            }
            RowCells cells;
            for (size_t i = plain.firstCell; i < plain.firstCell + plain.cellCount; ++i) {
                addCell(*row, cells, m_plainCells[i], sheet, read);
            }
            endRow(*row, cells, read);
        }
        return true;
    }

    struct PlainRow
    {
        RowHead head;
        size_t firstCell = 0;
        size_t cellCount = 0;
    };

    // Reads rows only where the document would read the same: names of plain letters, values
    // in quotes holding nothing the document would change (escapes, line ends, tabs), and no
    // markup beyond rows, cells and values. Values are ended in place, as the document does.
    struct PlainScan
    {
        char *p;
        char *end;

        // What each byte may be, looked up once a byte.
        enum : quint8 { Space = 1, NameStart = 2, NameByte = 4, ValueStop = 8, TextStop = 16 };
        static constexpr std::array<quint8, 256> byteKinds = [] {
            std::array<quint8, 256> kinds{};
            for (int c = 0; c < 256; ++c) {
                const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
                const bool digit = c >= '0' && c <= '9';
                quint8 k = 0;
                k |= (c == ' ' || c == '\t' || c == '\r' || c == '\n') ? Space : 0;
                k |= letter ? NameStart : 0;
                k |= (letter || digit || c == '.' || c == '-' || c == ':') ? NameByte : 0;
                k |= (c == '&' || c == '<' || c == '\t' || c == '\r' || c == '\n' || c == 0 || c == '"'
                      || c == '\'')
                         ? ValueStop
                         : 0;
                k |= (c == '<' || c == '&' || c == '\r' || c == 0) ? TextStop : 0;
                kinds[size_t(c)] = k;
            }
            return kinds;
        }();
        static bool isKind(char c, quint8 kind) { return byteKinds[uchar(c)] & kind; }
        static bool space(char c) { return isKind(c, Space); }
        // Whether an element's name is `wanted` under any prefix (or none).
        static bool named(QByteArrayView name, char wanted0, char wanted1 = 0)
        {
            const char *n = name.data();
            qsizetype size = name.size();
            for (qsizetype i = 0; i < size; ++i) {
                if (n[i] == ':') {
                    n += i + 1;
                    size -= i + 1;
                    break;
                }
            }
            return wanted1 ? size == 2 && n[0] == wanted0 && n[1] == wanted1 : size == 1 && n[0] == wanted0;
        }
        static bool namedRow(QByteArrayView name)
        {
            const qsizetype size = name.size();
            const char *n = name.data();
            if (size < 3 || std::memcmp(n + size - 3, "row", 3) != 0) {
                return false;
            }
            // "row" alone, or after the first colon
            return size == 3 || (n[size - 4] == ':' && std::memchr(n, ':', size_t(size - 4)) == nullptr);
        }

        // The hot loops work on copies of the position: every byte written in place may, for
        // the compiler, have changed it.
        void skipSpace()
        {
            char *q = p;
            const char *const e = end;
            while (q < e && space(*q)) {
                ++q;
            }
            p = q;
        }
        bool name(QByteArrayView &out)
        {
            char *q = p;
            const char *const e = end;
            if (q >= e || !isKind(*q, NameStart)) {
                return false;
            }
            ++q;
            while (q < e && isKind(*q, NameByte)) {
                ++q;
            }
            out = QByteArrayView(p, q - p);
            p = q;
            return q < e;
        }
        // The attributes up to the tag's end; `closed` for a tag that ends with "/>".
        template<typename Visit>
        bool attributes(bool &closed, Visit visit)
        {
            char *q = p;
            const char *const e = end;
            for (;;) {
                const char *before = q;
                while (q < e && space(*q)) {
                    ++q;
                }
                if (q >= e) {
                    return false;
                }
                if (*q == '>') {
                    p = q + 1;
                    closed = false;
                    return true;
                }
                if (*q == '/') {
                    if (q + 1 >= e || q[1] != '>') {
                        return false;
                    }
                    p = q + 2;
                    closed = true;
                    return true;
                }
                if (q == before || !isKind(*q, NameStart)) {
                    return false;
                }
                const char *attribute = q++;
                while (q < e && isKind(*q, NameByte)) {
                    ++q;
                }
                const qsizetype attributeSize = q - attribute;
                if (e - q < 2 || *q != '=' || (q[1] != '"' && q[1] != '\'')) {
                    return false;
                }
                const char quote = q[1];
                q += 2;
                char *value = q;
                while (q < e && !isKind(*q, ValueStop)) {
                    ++q;
                }
                if (q >= e || *q != quote) {
                    return false;
                }
                *q++ = '\0';
                visit(QByteArrayView(attribute, attributeSize), static_cast<const char *>(value));
            }
        }
        // At "</": the end tag of `element`, exactly.
        bool endTag(QByteArrayView element)
        {
            const qsizetype size = element.size();
            const char *q = p;
            if (end - q < size + 3 || q[1] != '/' || q[2 + size] != '>') {
                return false;
            }
            const char *n = element.data();
            for (qsizetype i = 0; i < size; ++i) {
                if (q[2 + i] != n[i]) {
                    return false;
                }
            }
            p += size + 3;
            return true;
        }
        bool endTagNext() const { return end - p >= 2 && p[0] == '<' && p[1] == '/'; }

        static bool isTrue(const char *v)
        {
            return std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0 || std::strcmp(v, "on") == 0;
        }
        static std::optional<int> number(const char *value)
        {
            const int index = plainIndex(value);
            return index >= 0 ? std::optional<int>(index) : std::nullopt;
        }

        bool rows(std::vector<PlainRow> &rows, std::vector<CellParts> &cells)
        {
            for (;;) {
                skipSpace();
                if (p >= end) {
                    return true;
                }
                QByteArrayView element;
                if (*p++ != '<' || !name(element) || !namedRow(element)) {
                    return false;
                }
                PlainRow row;
                bool plain = true;
                bool closed = false;
                // Each attribute the first of its name, as the document finds it.
                quint8 seen = 0;
                auto first = [&seen](quint8 bit) {
                    const bool firstTime = !(seen & bit);
                    seen |= bit;
                    return firstTime;
                };
                const bool tagRead = attributes(closed, [&](QByteArrayView n, const char *value) {
                    if (n == QByteArrayView("r")) {
                        if (first(1)) {
                            row.head.number = number(value);
                            plain = plain && row.head.number;
                        }
                    } else if (n == QByteArrayView("ht")) {
                        if (first(2)) {
                            double height = 0;
                            plain = plain && plainNumber(value, height);
                            row.head.height = height;
                        }
                    } else if (n == QByteArrayView("customHeight")) {
                        if (first(4)) {
                            row.head.customHeight = isTrue(value);
                        }
                    } else if (n == QByteArrayView("hidden")) {
                        if (first(8)) {
                            row.head.hidden = isTrue(value);
                        }
                    } else if (n == QByteArrayView("customFormat")) {
                        if (first(16)) {
                            row.head.customFormat = isTrue(value);
                        }
                    } else if (n == QByteArrayView("s")) {
                        if (first(32)) {
                            row.head.style = number(value);
                            plain = plain && row.head.style;
                        }
                    }
                });
                if (!tagRead || !plain) {
                    return false;
                }
                row.firstCell = cells.size();
                if (!closed && !rowCells(element, cells)) {
                    return false;
                }
                row.cellCount = cells.size() - row.firstCell;
                rows.push_back(row);
            }
        }

        bool rowCells(QByteArrayView rowElement, std::vector<CellParts> &cells)
        {
            for (;;) {
                skipSpace();
                if (endTagNext()) {
                    return endTag(rowElement);
                }
                QByteArrayView element;
                if (p >= end || *p++ != '<' || !name(element) || !named(element, 'c')) {
                    return false;
                }
                CellParts &cell = cells.emplace_back();
                bool closed = false;
                const bool tagRead = attributes(closed, [&cell](QByteArrayView n, const char *value) {
                    if (n.size() != 1) {
                        return;
                    }
                    if (n[0] == 'r' && !cell.r) {
                        cell.r = value;
                    } else if (n[0] == 's' && !cell.s) {
                        cell.s = value;
                    } else if (n[0] == 't' && !cell.t) {
                        cell.t = value;
                    }
                });
                if (!tagRead || (!closed && !cellValue(element, cell))) {
                    return false;
                }
            }
        }

        bool cellValue(QByteArrayView cellElement, CellParts &cell)
        {
            for (;;) {
                skipSpace();
                if (endTagNext()) {
                    return endTag(cellElement);
                }
                QByteArrayView element;
                if (p >= end || *p++ != '<' || !name(element) || !named(element, 'v') || cell.v) {
                    return false;
                }
                bool closed = false;
                if (!attributes(closed, [](QByteArrayView, const char *) {})) {
                    return false;
                }
                if (closed) {
                    cell.v = "";
                    continue;
                }
                char *value = p;
                char *valueEnd = value;
                while (valueEnd < end && !isKind(*valueEnd, TextStop)) {
                    ++valueEnd;
                }
                p = valueEnd;
                if (p >= end || *p != '<' || !endTagNext() || !endTag(element)) {
                    return false;
                }
                *valueEnd = '\0';
                cell.v = value;
            }
        }
    };

    void readNames(const pugi::xml_node &names, WorkbookData &data)
    {
        children(names, "definedName", [&data](const pugi::xml_node &n) {
            const QString name = text(n.attribute("name"));
            const QString formula = nodeText(n);
            const int local = n.attribute("localSheetId") ? n.attribute("localSheetId").as_int() : -1;
            auto sheetOf = [&data, local](const QString &sheetName) -> WorkbookSheetData * {
                const int index = sheetName.isEmpty() ? local : data.sheetIndex(sheetName);
                return index >= 0 && index < int(data.sheets.size()) ? data.sheets[size_t(index)].get()
                                                                     : nullptr;
            };
            if (name.compare(QLatin1String("_xlnm.Print_Area"), Qt::CaseInsensitive) == 0) {
                if (const auto block = sheetBlock(splitAreas(formula).front())) {
                    if (WorkbookSheetData *sheet = sheetOf(block->first)) {
                        sheet->pageSetup.printArea = block->second;
                    }
                }
                return;
            }
            if (name.compare(QLatin1String("_xlnm.Print_Titles"), Qt::CaseInsensitive) == 0) {
                for (const QString &area : splitAreas(formula)) {
                    const auto block = sheetBlock(area);
                    WorkbookSheetData *sheet = block ? sheetOf(block->first) : nullptr;
                    if (!sheet) {
                        continue;
                    }
                    if (block->second.isEntireRows()) {
                        sheet->pageSetup.printTitleRows
                            = std::make_pair(block->second.top, block->second.bottom);
                    } else if (block->second.isEntireColumns()) {
                        sheet->pageSetup.printTitleColumns
                            = std::make_pair(block->second.left, block->second.right);
                    }
                }
                return;
            }
            if (name.compare(QLatin1String("_xlnm._FilterDatabase"), Qt::CaseInsensitive) == 0) {
                return; // written again from the sheet's filter
            }
            data.names.append({name, local, formula, flag(n, "hidden")});
        });
    }

    // The 1904 date system counts from 1904: the date cells are moved to the 1900 count.
    static void shiftDates(WorkbookData &data)
    {
        for (const auto &sheet : data.sheets) {
            for (auto &[row, rowData] : sheet->rows) {
                shiftDates(rowData, data);
            }
        }
        data.date1904 = false;
    }

    static void shiftDates(WorkbookRowData &row, const WorkbookData &data)
    {
        constexpr double offset = 1462;
        for (WorkbookCell &cell : row.cells) {
            if (cell.kind == WorkbookCell::Kind::Number
                && WorkbookNumberFormat::isDateFormat(data.styles.at(cell.style).numberFormat)) {
                cell.number += offset;
            }
        }
    }

    QString m_path;
    ZipIn &m_zip;
    // A cell holding each shared text, made when a cell first shows it: the cells that show
    // one text share its storage.
    const WorkbookCell &stringCell(int index)
    {
        if (m_stringCells.empty()) {
            m_stringCells.resize(size_t(m_strings.size()));
        }
        WorkbookCell &cell = m_stringCells[size_t(index)];
        if (cell.text().isEmpty()) {
            cell.setText(m_strings.at(index));
        }
        return cell;
    }

    pugi::xml_document m_workbookDoc;
    QStringList m_sheetParts; // each sheet's part, empty for a sheet without one
    const XlsxReader::RowVisit *m_visit = nullptr;
    // The least of a run of rows read at once: a quarter megabyte and the document made of it
    // stay in the processor's cache while the cells are taken out.
    qsizetype m_runSize = 1 << 18;
    const WorkbookData *m_streamData = nullptr;
    QList<int> m_styleMap;
    SharedTexts m_strings;
    std::vector<WorkbookCell> m_stringCells;
    // Kept from run to run of a sheet's rows.
    std::vector<PlainRow> m_plainRows;
    std::vector<CellParts> m_plainCells;
};

} // namespace

bool XlsxReader::looksLikeXlsx(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return file.read(4) == QByteArray("PK\x03\x04", 4);
}

namespace {
std::unique_ptr<WorkbookData> readWithin(const QString &path, qint64 partLimit, qint64 packageLimit)
{
    if (!QFileInfo(path).isFile()) {
        throw readError(path, QStringLiteral("the file could not be found."));
    }
    ZipIn zip(path);
    if (!zip.isOpen()) {
        throw readError(path, QStringLiteral("the file is not a workbook this program can read."));
    }
    zip.setLimits(partLimit, packageLimit);
    zip.checkSize();
    return Reader(path, zip).run();
}
} // namespace

std::unique_ptr<WorkbookData> XlsxReader::read(const QString &path)
{
    return readWithin(path, maxPartSize, maxPackageSize);
}

std::unique_ptr<WorkbookData> XlsxReader::read(const QString &path, qint64 maxPartBytes)
{
    return readWithin(path, maxPartBytes, std::max(maxPackageSize, 4 * maxPartBytes));
}

struct XlsxReader::RowStream::State
{
    explicit State(const QString &path)
        : zip(path)
        , reader(path, zip)
    {}
    ZipIn zip;
    Reader reader;
    std::unique_ptr<WorkbookData> data;
};

XlsxReader::RowStream::RowStream(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        throw readError(path, QStringLiteral("the file could not be found."));
    }
    auto state = std::make_unique<State>(path);
    if (!state->zip.isOpen()) {
        throw readError(path, QStringLiteral("the file is not a workbook this program can read."));
    }
    state->zip.checkSize(true);
    state->data = state->reader.open();
    d = std::move(state);
}

XlsxReader::RowStream::~RowStream() = default;

const WorkbookData &XlsxReader::RowStream::data() const
{
    return *d->data;
}

bool XlsxReader::RowStream::readRows(int sheet, const RowVisit &visit)
{
    return d->reader.streamRows(*d->data, sheet, visit);
}
