#include "XlsxWriter.h"

#include "WorkbookData.h"
#include "WorkbookNumberFormat.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <minizip/zip.h>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

const QString errorSource = QStringLiteral("Class:XlsxWriter");
constexpr long permissionDenied = 70;
constexpr long pathAccessError = 75;

const char *const mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const relNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const packageRelNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
const char *const officeRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Text for XML: markup characters escaped and characters XML cannot carry written as _xHHHH_.
// In cell texts (cellText) a literal "_x" that would read as such an escape is protected too;
// names and formulas ("_xlnm.", "_xlfn.") are never read that way.
void appendEscaped(QByteArray &out, const QString &text, bool attribute, bool cellText = false)
{
    // Plain characters are gathered and appended a run at a time: a year's formulas and texts
    // were appended a character a call.
    char run[256];
    qsizetype n = 0;
    const auto flush = [&] {
        if (n > 0) {
            out.append(run, n);
            n = 0;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (n > qsizetype(sizeof run) - 4) {
            flush();
        }
        const QChar c = text[i];
        const char16_t u = c.unicode();
        switch (u) {
        case u'&':
            flush();
            out += "&amp;";
            continue;
        case u'<':
            flush();
            out += "&lt;";
            continue;
        case u'>':
            flush();
            out += "&gt;";
            continue;
        case u'"':
            if (attribute) {
                flush();
                out += "&quot;";
                continue;
            }
            break;
        case u'\t':
        case u'\n':
        case u'\r':
            if (attribute) {
                flush();
                out += "&#" + QByteArray::number(int(u)) + ';';
                continue;
            }
            break;
        case u'_':
            if (cellText && i + 6 < text.size() && text[i + 1] == QLatin1Char('x')
                && text[i + 6] == QLatin1Char('_')) {
                flush();
                out += "_x005F_";
                continue;
            }
            break;
        default:
            break;
        }
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF) {
            flush();
            out += "_x" + QByteArray::number(int(u), 16).rightJustified(4, '0').toUpper() + '_';
            continue;
        }
        if (u < 0x80) {
            run[n++] = char(u);
        } else if (u < 0x800) {
            run[n++] = char(0xC0 | (u >> 6));
            run[n++] = char(0x80 | (u & 0x3F));
        } else if (!c.isSurrogate()) {
            run[n++] = char(0xE0 | (u >> 12));
            run[n++] = char(0x80 | ((u >> 6) & 0x3F));
            run[n++] = char(0x80 | (u & 0x3F));
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            flush();
            out += QString(text.mid(i, 2)).toUtf8();
            ++i;
        } else {
            flush();
            out += QString(c).toUtf8();
        }
    }
    flush();
}

QByteArray escaped(const QString &text, bool attribute = true)
{
    QByteArray out;
    appendEscaped(out, text, attribute);
    return out;
}

// The shortest text that reads back as `value`, as std::to_chars writes it. Most numbers of a
// report are whole: those are written as integers, which is the same text unless the exponent
// form ("1e+05") is shorter, and much cheaper to make.
char *putShortest(char *at, char *end, double value)
{
    if (value != 0 && std::abs(value) < 1e15 && value == std::trunc(value)) {
        const qint64 whole = qint64(value);
        char *const stop = std::to_chars(at, end, whole).ptr;
        const qsizetype digits = stop - at - (whole < 0 ? 1 : 0);
        qsizetype zeros = 0;
        for (qint64 rest = whole; rest % 10 == 0; rest /= 10) {
            ++zeros;
        }
        const qsizetype significant = digits - zeros;
        // d.ddde+XX: the exponent is below 15, written with two digits.
        const qsizetype exponentForm = significant + (significant > 1 ? 1 : 0) + 4;
        if (digits <= exponentForm) {
            return stop;
        }
    }
    return std::to_chars(at, end, value).ptr;
}

void appendNumber(QByteArray &out, double value)
{
    char buffer[32];
    out.append(buffer, putShortest(buffer, buffer + sizeof buffer, value) - buffer);
}

// Cell references, style and text indexes come once a cell: written in place, not through a
// temporary array each.
void appendInteger(QByteArray &out, qint64 value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

QByteArray number(double value)
{
    QByteArray out;
    appendNumber(out, value);
    return out;
}

QByteArray colorXml(const char *element, const WorkbookColor &color)
{
    QByteArray out = QByteArray("<") + element;
    switch (color.kind) {
    case WorkbookColor::Kind::None:
        return {};
    case WorkbookColor::Kind::Auto:
        out += " auto=\"1\"";
        break;
    case WorkbookColor::Kind::Rgb:
        out += " rgb=\"" + QByteArray::number(color.argb, 16).rightJustified(8, '0').toUpper() + '"';
        break;
    case WorkbookColor::Kind::Indexed:
        out += " indexed=\"" + QByteArray::number(color.index) + '"';
        break;
    case WorkbookColor::Kind::Theme:
        out += " theme=\"" + QByteArray::number(color.index) + '"';
        if (color.tint != 0) {
            out += " tint=\"" + number(color.tint) + '"';
        }
        break;
    }
    return out + "/>";
}

QByteArray fontXml(const WorkbookFontStyle &font)
{
    QByteArray out = "<font>";
    if (font.bold) {
        out += "<b/>";
    }
    if (font.italic) {
        out += "<i/>";
    }
    if (font.strike) {
        out += "<strike/>";
    }
    if (!font.underline.isEmpty()) {
        out += font.underline == QLatin1String("single") ? QByteArray("<u/>")
                                                         : "<u val=\"" + escaped(font.underline) + "\"/>";
    }
    if (!font.vertAlign.isEmpty()) {
        out += "<vertAlign val=\"" + escaped(font.vertAlign) + "\"/>";
    }
    out += "<sz val=\"" + number(font.size) + "\"/>";
    out += colorXml("color", font.color);
    out += "<name val=\"" + escaped(font.name) + "\"/>";
    if (font.family > 0) {
        out += "<family val=\"" + QByteArray::number(font.family) + "\"/>";
    }
    if (font.charset >= 0) {
        out += "<charset val=\"" + QByteArray::number(font.charset) + "\"/>";
    }
    if (!font.scheme.isEmpty()) {
        out += "<scheme val=\"" + escaped(font.scheme) + "\"/>";
    }
    return out + "</font>";
}

QByteArray fillXml(const WorkbookFill &fill)
{
    QByteArray out = "<fill><patternFill patternType=\"" + escaped(fill.pattern) + '"';
    const QByteArray colors = colorXml("fgColor", fill.foreground) + colorXml("bgColor", fill.background);
    if (colors.isEmpty()) {
        return out + "/></fill>";
    }
    return out + '>' + colors + "</patternFill></fill>";
}

QByteArray lineXml(const char *element, const WorkbookLine &line)
{
    if (!line.isSet()) {
        return QByteArray("<") + element + "/>";
    }
    const QByteArray color = colorXml("color", line.color);
    QByteArray out = QByteArray("<") + element + " style=\"" + escaped(line.style) + '"';
    if (color.isEmpty()) {
        return out + "/>";
    }
    return out + '>' + color + "</" + element + '>';
}

QByteArray borderXml(const WorkbookBorderStyle &border)
{
    QByteArray out = "<border";
    if (border.diagonalUp) {
        out += " diagonalUp=\"1\"";
    }
    if (border.diagonalDown) {
        out += " diagonalDown=\"1\"";
    }
    out += '>';
    out += lineXml("left", border.left);
    out += lineXml("right", border.right);
    out += lineXml("top", border.top);
    out += lineXml("bottom", border.bottom);
    out += lineXml("diagonal", border.diagonal);
    return out + "</border>";
}

// Keeps the distinct entries of one kind of format part and their numbers.
class PartTable
{
public:
    int add(const QByteArray &xml)
    {
        const auto it = m_index.constFind(xml);
        if (it != m_index.cend()) {
            return it.value();
        }
        const int index = int(m_xml.size());
        m_index.insert(xml, index);
        m_xml.append(xml);
        return index;
    }
    QByteArray joined(const char *element) const
    {
        QByteArray out = QByteArray("<") + element + " count=\"" + QByteArray::number(m_xml.size()) + "\">";
        for (const QByteArray &xml : m_xml) {
            out += xml;
        }
        return out + "</" + element + '>';
    }

private:
    QHash<QByteArray, int> m_index;
    QList<QByteArray> m_xml;
};

QByteArray stylesXml(const WorkbookStyles &styles)
{
    PartTable fonts;
    PartTable fills;
    PartTable borders;
    QHash<QString, int> customFormats;
    QByteArray numFmts;
    // The two fills every file starts with.
    fills.add(fillXml(WorkbookFill{}));
    WorkbookFill gray;
    gray.pattern = QStringLiteral("gray125");
    fills.add(fillXml(gray));
    QByteArray xfs;
    for (int i = 0; i < styles.count(); ++i) {
        const WorkbookCellStyle &style = styles.at(i);
        int numFmtId = WorkbookNumberFormat::builtinId(style.numberFormat);
        if (numFmtId < 0) {
            auto it = customFormats.constFind(style.numberFormat);
            if (it == customFormats.cend()) {
                it = customFormats.insert(style.numberFormat, 164 + int(customFormats.size()));
                numFmts += "<numFmt numFmtId=\"" + QByteArray::number(it.value()) + "\" formatCode=\""
                           + escaped(style.numberFormat) + "\"/>";
            }
            numFmtId = it.value();
        }
        const int font = fonts.add(fontXml(style.font));
        const int fill = fills.add(fillXml(style.fill));
        const int border = borders.add(borderXml(style.border));
        xfs += "<xf numFmtId=\"" + QByteArray::number(numFmtId) + "\" fontId=\"" + QByteArray::number(font)
               + "\" fillId=\"" + QByteArray::number(fill) + "\" borderId=\"" + QByteArray::number(border)
               + "\" xfId=\"0\"";
        if (i > 0) {
            xfs += " applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" "
                   "applyAlignment=\"1\"";
        }
        const WorkbookAlignment &a = style.alignment;
        QByteArray alignment;
        if (!a.horizontal.isEmpty()) {
            alignment += " horizontal=\"" + escaped(a.horizontal) + '"';
        }
        if (!a.vertical.isEmpty()) {
            alignment += " vertical=\"" + escaped(a.vertical) + '"';
        }
        if (a.wrap) {
            alignment += " wrapText=\"1\"";
        }
        if (a.shrink) {
            alignment += " shrinkToFit=\"1\"";
        }
        if (a.indent) {
            alignment += " indent=\"" + QByteArray::number(a.indent) + '"';
        }
        if (a.rotation) {
            alignment += " textRotation=\"" + QByteArray::number(a.rotation) + '"';
        }
        QByteArray protection;
        if (!style.locked) {
            protection += " locked=\"0\"";
        }
        if (style.hidden) {
            protection += " hidden=\"1\"";
        }
        if (alignment.isEmpty() && protection.isEmpty()) {
            xfs += "/>";
            continue;
        }
        if (!protection.isEmpty()) {
            xfs += " applyProtection=\"1\"";
        }
        xfs += '>';
        if (!alignment.isEmpty()) {
            xfs += "<alignment" + alignment + "/>";
        }
        if (!protection.isEmpty()) {
            xfs += "<protection" + protection + "/>";
        }
        xfs += "</xf>";
    }
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet xmlns=\"";
    out += mainNamespace;
    out += "\">";
    if (!customFormats.isEmpty()) {
        out += "<numFmts count=\"" + QByteArray::number(customFormats.size()) + "\">" + numFmts
               + "</numFmts>";
    }
    out += fonts.joined("fonts");
    out += fills.joined("fills");
    out += borders.joined("borders");
    // One base format: the default cell's font, fill and border.
    out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>";
    out += "<cellXfs count=\"" + QByteArray::number(styles.count()) + "\">" + xfs + "</cellXfs>";
    out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    out += "<dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
    return out;
}

// Parts past this size are packed at the fastest level, and packed a piece at a time on helper
// threads while the rest of the part is still being made: packing a year's sheet whole took as
// long as making it, and a report of ten thousand rows spent half its saving packing.
constexpr qsizetype kLargePart = 1 << 20;
constexpr qsizetype kPieceSize = 1 << 20;

// A few threads that pack pieces handed to them, in any order.
class Packer
{
public:
    Packer() = default;
    ~Packer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads) {
            thread.join();
        }
    }
    Packer(const Packer &) = delete;
    Packer &operator=(const Packer &) = delete;

    void submit(std::function<void()> task)
    {
        // Started with the first piece: most workbooks are small and never need them.
        if (m_threads.empty()) {
            // The processors this process may use (its CPU set), not all the machine has.
            const int cores = QThread::idealThreadCount();
            const int helpers = cores > 2 ? cores - 1 : 1;
            for (int i = 0; i < helpers; ++i) {
                m_threads.emplace_back([this] { run(); });
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
            ++m_open;
        }
        m_wake.notify_one();
    }
    /// Packs one piece waiting for a thread on the caller's; false when none waits.
    bool runOne()
    {
        std::function<void()> task;
        {
            const std::lock_guard lock(m_mutex);
            if (m_tasks.empty()) {
                return false;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        perform(task);
        return true;
    }
    /// Returns once every piece handed over is packed.
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_open == 0; });
    }

private:
    void run()
    {
        while (true) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
                if (m_tasks.empty()) {
                    return;
                }
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            perform(task);
        }
    }
    // A piece packed, on whichever thread took it.
    void perform(const std::function<void()> &task)
    {
        task();
        {
            const std::lock_guard lock(m_mutex);
            --m_open;
        }
        m_done.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_tasks;
    qsizetype m_open = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

class ZipOut
{
public:
    explicit ZipOut(const QString &path)
        : m_zip(zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE))
    {}
    ~ZipOut()
    {
        if (m_zip) {
            zipClose(m_zip, nullptr);
        }
    }
    bool isOpen() const { return m_zip != nullptr; }
    bool add(const char *name, const QByteArray &content)
    {
        const zip_fileinfo info = fileInfo();
        // A large sheet is packed at the fastest level: it costs some size but most of the time
        // of writing a report of many thousand rows is otherwise spent packing.
        const int level = content.size() > kLargePart ? Z_BEST_SPEED : 6;
        if (zipOpenNewFileInZip64(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, 0)
            != ZIP_OK) {
            return false;
        }
        const bool written
            = zipWriteInFileInZip(m_zip, content.constData(), unsigned(content.size())) == ZIP_OK;
        return zipCloseFileInZip(m_zip) == ZIP_OK && written;
    }
    /// A part packed already, written as it comes (PackedPart): opened, its packed pieces in
    /// order, closed with the size and checksum of its text.
    bool openRaw(const char *name)
    {
        const zip_fileinfo info = fileInfo();
        return zipOpenNewFileInZip2_64(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_BEST_SPEED, 1, 0)
               == ZIP_OK;
    }
    bool writeRaw(const QByteArray &packed)
    {
        return zipWriteInFileInZip(m_zip, packed.constData(), unsigned(packed.size())) == ZIP_OK;
    }
    bool closeRaw(qsizetype size, uLong crc)
    {
        return zipCloseFileInZipRaw64(m_zip, ZPOS64_T(size), crc) == ZIP_OK;
    }
    bool close()
    {
        const bool ok = zipClose(m_zip, nullptr) == ZIP_OK;
        m_zip = nullptr;
        return ok;
    }

private:
    static zip_fileinfo fileInfo()
    {
        zip_fileinfo info{};
        // A fixed time: the same workbook gives the same file.
        info.tmz_date.tm_year = 2013;
        info.tmz_date.tm_mday = 1;
        return info;
    }

    zipFile m_zip;
};

// One part's text: kept whole while it is small, else handed to the packer piece by piece and
// written into the zip as its pieces are packed, in order; a year's sheet held every packed
// piece until the file was written. Each piece is packed on its own and ends on a byte boundary
// (the last one ends the stream), so the pieces joined are the part's one stream.
class PackedPart
{
public:
    PackedPart(Packer &packer, ZipOut &zip, QByteArray name)
        : m_packer(packer)
        , m_zip(zip)
        , m_name(std::move(name))
    {}

    /// Hands the text made so far over once the part is large; `text` is then empty.
    void offer(QByteArray &text)
    {
        if (text.size() >= (m_started ? kPieceSize : kLargePart)) {
            hand(text, false);
        }
    }
    /// The part's last text: the whole part when it stayed small. The part is then in the zip.
    void finish(QByteArray &text)
    {
        if (!m_started) {
            m_ok = m_zip.add(m_name.constData(), text);
            text = QByteArray();
            return;
        }
        hand(text, true);
        while (m_packer.runOne()) {
        }
        m_packer.wait();
        writePacked();
        m_ok = m_zip.closeRaw(m_size, m_crc) && m_ok;
    }
    /// Whether the zip took the whole part.
    bool written() const { return m_ok; }

private:
    struct Piece
    {
        QByteArray packed;
        uLong crc = 0;
        qsizetype size = 0;
        bool ok = false;
        std::atomic<bool> done = false;
    };
    // Pieces packed but not yet written, beyond which the text waits for the packer.
    static constexpr size_t kMostPending = 32;

    void hand(QByteArray &text, bool last)
    {
        if (!m_started) {
            m_started = true;
            m_ok = m_zip.openRaw(m_name.constData());
        }
        auto piece = std::make_shared<Piece>();
        m_pending.push_back(piece);
        m_packer.submit([piece, last, input = std::move(text)] {
            piece->size = input.size();
            piece->crc = crc32_z(0, reinterpret_cast<const Bytef *>(input.constData()), size_t(input.size()));
            z_stream stream{};
            if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK) {
                piece->packed.resize(qsizetype(deflateBound(&stream, uLong(input.size()))) + 16);
                stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
                stream.avail_in = uInt(input.size());
                stream.next_out = reinterpret_cast<Bytef *>(piece->packed.data());
                stream.avail_out = uInt(piece->packed.size());
                const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
                piece->ok = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
                piece->packed.resize(qsizetype(stream.total_out));
                deflateEnd(&stream);
            }
            piece->done.store(true, std::memory_order_release);
        });
        text = QByteArray();
        text.reserve(kPieceSize + kPieceSize / 4);
        writePacked();
        while (m_pending.size() > kMostPending) {
            if (!m_packer.runOne()) {
                m_packer.wait();
            }
            writePacked();
        }
    }
    // Writes the pieces packed so far, in order, and lets them go.
    void writePacked()
    {
        while (!m_pending.empty() && m_pending.front()->done.load(std::memory_order_acquire)) {
            const Piece &piece = *m_pending.front();
            m_ok = m_ok && piece.ok && m_zip.writeRaw(piece.packed);
            m_crc = crc32_combine(m_crc, piece.crc, z_off_t(piece.size));
            m_size += piece.size;
            m_pending.pop_front();
        }
    }

    Packer &m_packer;
    ZipOut &m_zip;
    QByteArray m_name;
    bool m_started = false;
    bool m_ok = false;
    std::deque<std::shared_ptr<Piece>> m_pending;
    qsizetype m_size = 0;
    uLong m_crc = crc32_z(0, nullptr, 0);
};

class SharedStrings
{
public:
    int add(const QString &text)
    {
        const auto it = m_index.constFind(text);
        if (it != m_index.cend()) {
            return it.value();
        }
        const int index = int(m_index.size());
        m_index.insert(text, index);
        m_xml += "<si><t";
        if (!text.isEmpty()
            && (text.front().isSpace() || text.back().isSpace() || text.contains(QLatin1Char('\n')))) {
            m_xml += " xml:space=\"preserve\"";
        }
        m_xml += '>';
        appendEscaped(m_xml, text, false, true);
        m_xml += "</t></si>";
        ++m_uses;
        return index;
    }
    void used() { ++m_uses; }
    QByteArray xml() const
    {
        QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"";
        out += mainNamespace;
        out += "\" count=\"" + QByteArray::number(m_uses) + "\" uniqueCount=\""
               + QByteArray::number(m_index.size()) + "\">";
        return out + m_xml + "</sst>";
    }

private:
    QHash<QString, int> m_index;
    QByteArray m_xml;
    qint64 m_uses = 0;
};

const QByteArray &columnName(int column)
{
    static const QList<QByteArray> names = [] {
        QList<QByteArray> all(WorkbookAddress::MaxColumns + 1);
        for (int c = 1; c <= WorkbookAddress::MaxColumns; ++c) {
            all[c] = WorkbookAddress::columnLetters(c).toLatin1();
        }
        return all;
    }();
    return names[column];
}

// A constant cell's element, put together in place at the end of the part's text: a year's
// sheet holds millions of them, and appending each piece on its own cost more than making it.
class CellText
{
public:
    explicit CellText(QByteArray &out)
        : m_out(out)
        , m_start(out.size())
    {
        m_out.resize(m_start + kRoom);
        m_text = m_out.data() + m_start;
    }
    ~CellText() { m_out.resize(m_start + m_size); }
    CellText(const CellText &) = delete;
    CellText &operator=(const CellText &) = delete;

    template<qsizetype N>
    void put(const char (&text)[N])
    {
        std::memcpy(m_text + m_size, text, N - 1);
        m_size += N - 1;
    }
    void put(const QByteArray &text)
    {
        std::memcpy(m_text + m_size, text.constData(), size_t(text.size()));
        m_size += text.size();
    }
    void put(char c) { m_text[m_size++] = c; }
    void put(std::string_view text)
    {
        std::memcpy(m_text + m_size, text.data(), text.size());
        m_size += qsizetype(text.size());
    }
    void putInteger(qint64 value)
    {
        m_size = std::to_chars(m_text + m_size, m_text + kRoom, value).ptr - m_text;
    }
    void putNumber(double value) { m_size = putShortest(m_text + m_size, m_text + kRoom, value) - m_text; }
    /// Nothing of the element is kept.
    void drop() { m_size = 0; }

private:
    // The longest element: a reference of 3 letters and 7 digits, a style, a shortest double.
    static constexpr qsizetype kRoom = 160;
    QByteArray &m_out;
    qsizetype m_start;
    char *m_text = nullptr;
    qsizetype m_size = 0;
};

// A row's number as its cells' references spell it, made once for the row's cells.
class RowDigits
{
public:
    explicit RowDigits(int row)
        : m_size(size_t(std::to_chars(m_text, m_text + sizeof m_text, row).ptr - m_text))
    {}
    std::string_view view() const { return {m_text, m_size}; }

private:
    char m_text[12];
    size_t m_size;
};

const QString &textOf(const WorkbookCell &cell)
{
    return cell.text();
}

const QString &textOf(const WorkbookCellView &cell)
{
    static const QString none;
    return cell.text ? *cell.text : none;
}

// A cell of a sheet's rows or a packed row's view of one.
template<typename Cell>
bool appendConstantCell(QByteArray &out, const RowDigits &row, const Cell &cell, SharedStrings &strings)
{
    if (cell.kind == WorkbookCell::Kind::Error) {
        return false;
    }
    CellText c(out);
    c.put("<c r=\"");
    c.put(columnName(cell.column));
    c.put(row.view());
    c.put('"');
    if (cell.style != 0) {
        c.put(" s=\"");
        c.putInteger(cell.style);
        c.put('"');
    }
    switch (cell.kind) {
    case WorkbookCell::Kind::Empty:
        c.put("/>");
        return true;
    case WorkbookCell::Kind::Number:
        // Other programs refuse "nan" or "inf" in a number cell; a spreadsheet shows #NUM! there.
        if (!std::isfinite(cell.number)) {
            c.put(" t=\"e\"><v>#NUM!");
            break;
        }
        c.put("><v>");
        c.putNumber(cell.number);
        break;
    case WorkbookCell::Kind::Text:
        c.put(" t=\"s\"><v>");
        c.putInteger(strings.add(textOf(cell)));
        break;
    case WorkbookCell::Kind::Boolean:
        c.put(" t=\"b\"><v>");
        c.put(cell.number != 0 ? '1' : '0');
        break;
    case WorkbookCell::Kind::Error:
        c.drop();
        return false;
    }
    c.put("</v></c>");
    return true;
}

void appendCell(QByteArray &out, int row, const RowDigits &digits, const WorkbookCell &cell, int sheetIndex,
                WorkbookData::Evaluation &evaluation, SharedStrings &strings)
{
    if (!cell.hasFormula() && appendConstantCell(out, digits, cell, strings)) {
        return;
    }
    out += "<c r=\"";
    out += columnName(cell.column);
    out.append(digits.view().data(), qsizetype(digits.view().size()));
    out += '"';
    if (cell.style != 0) {
        out += " s=\"";
        appendInteger(out, cell.style);
        out += '"';
    }
    if (cell.hasFormula()) {
        WorkbookValue value = evaluation.value(sheetIndex, row, cell.column);
        if (value.kind == WorkbookValue::Kind::Number && !std::isfinite(value.number)) {
            value = WorkbookValue::error(QStringLiteral("#NUM!"));
        }
        switch (value.kind) {
        case WorkbookValue::Kind::Text:
            out += " t=\"str\"";
            break;
        case WorkbookValue::Kind::Boolean:
            out += " t=\"b\"";
            break;
        case WorkbookValue::Kind::Error:
            out += " t=\"e\"";
            break;
        default:
            break;
        }
        out += "><f>";
        appendEscaped(out, cell.formula(), false);
        out += "</f>";
        switch (value.kind) {
        case WorkbookValue::Kind::Number:
        case WorkbookValue::Kind::Boolean:
            out += "<v>";
            appendNumber(out, value.number);
            out += "</v>";
            break;
        case WorkbookValue::Kind::Text:
        case WorkbookValue::Kind::Error:
            out += "<v>";
            appendEscaped(out, value.text, false, true);
            out += "</v>";
            break;
        case WorkbookValue::Kind::Empty:
            break;
        }
        out += "</c>";
        return;
    }
    switch (cell.kind) {
    case WorkbookCell::Kind::Empty:
        out += "/>";
        return;
    case WorkbookCell::Kind::Number:
        // Other programs refuse "nan" or "inf" in a number cell; a spreadsheet shows #NUM! there.
        if (!std::isfinite(cell.number)) {
            out += " t=\"e\"><v>#NUM!";
            break;
        }
        out += "><v>";
        appendNumber(out, cell.number);
        break;
    case WorkbookCell::Kind::Text:
        out += " t=\"s\"><v>";
        appendInteger(out, strings.add(cell.text()));
        break;
    case WorkbookCell::Kind::Boolean:
        out += " t=\"b\"><v>";
        out += cell.number != 0 ? '1' : '0';
        break;
    case WorkbookCell::Kind::Error:
        out += " t=\"e\"><v>";
        appendEscaped(out, cell.text(), false);
        break;
    }
    out += "</v></c>";
}

QByteArray rectName(const WorkbookRect &rect)
{
    return WorkbookAddress::name(rect).toLatin1();
}

// A merged block's element, its reference spelt as rectName() spells it but put together in
// place: a report that merges its columns over each group of rows holds a million and a half.
void appendMergeCell(QByteArray &out, const WorkbookRect &rect)
{
    const auto isColumn = [](int column) { return column >= 1 && column <= WorkbookAddress::MaxColumns; };
    if (rect.isEntireRows() || rect.isEntireColumns() || !isColumn(rect.left) || !isColumn(rect.right)) {
        out += "<mergeCell ref=\"" + rectName(rect) + "\"/>";
        return;
    }
    CellText c(out);
    c.put("<mergeCell ref=\"");
    c.put(columnName(rect.left));
    c.putInteger(rect.top);
    if (rect.top != rect.bottom || rect.left != rect.right) {
        c.put(':');
        c.put(columnName(rect.right));
        c.putInteger(rect.bottom);
    }
    c.put("\"/>");
}

// Rows of the sheets counted for the save's progress: each sheet from its first used row to its
// last.
qint64 rowsOf(const std::optional<WorkbookRect> &used)
{
    return used ? qint64(used->bottom) - used->top + 1 : 0;
}

// The save's progress between rows: the rows before this sheet's and this sheet's so far.
struct RowsWritten
{
    const XlsxWriter::Progress &progress;
    qint64 before = 0;
    qint64 all = 0;
};

// The sheet's window: the active tab, grid lines, view, zoom, frozen panes and selection.
void sheetViewsXml(QByteArray &out, const WorkbookData &data, int index)
{
    const WorkbookSheetData &sheet = *data.sheets[size_t(index)];
    out += "<sheetViews><sheetView workbookViewId=\"0\"";
    if (index == data.activeSheet) {
        out += " tabSelected=\"1\"";
    }
    if (!sheet.showGridLines) {
        out += " showGridLines=\"0\"";
    }
    if (sheet.view == xl::PageBreakPreview) {
        out += " view=\"pageBreakPreview\"";
    } else if (sheet.view == xl::PageLayoutView) {
        out += " view=\"pageLayout\"";
    }
    if (sheet.zoom != 100) {
        out += " zoomScale=\"" + QByteArray::number(sheet.zoom) + "\" zoomScaleNormal=\""
               + QByteArray::number(sheet.zoom) + '"';
    }
    out += '>';
    QByteArray pane = "";
    if (sheet.frozenRows > 0 || sheet.frozenColumns > 0) {
        const char *active = sheet.frozenRows && sheet.frozenColumns ? "bottomRight"
                             : sheet.frozenRows                      ? "bottomLeft"
                                                                     : "topRight";
        out += "<pane";
        if (sheet.frozenColumns) {
            out += " xSplit=\"" + QByteArray::number(sheet.frozenColumns) + '"';
        }
        if (sheet.frozenRows) {
            out += " ySplit=\"" + QByteArray::number(sheet.frozenRows) + '"';
        }
        out += " topLeftCell=\""
               + WorkbookAddress::cellName(sheet.frozenRows + 1, sheet.frozenColumns + 1).toLatin1()
               + "\" activePane=\"" + active + "\" state=\"frozen\"/>";
        pane = QByteArray(" pane=\"") + active + '"';
    }
    out += "<selection" + pane + " activeCell=\""
           + WorkbookAddress::cellName(sheet.activeRow, sheet.activeColumn).toLatin1() + "\" sqref=\""
           + rectName(sheet.selection) + "\"/></sheetView></sheetViews>";
}

// The default row height and column width, and each run of columns of one setting.
void columnsXml(QByteArray &out, const WorkbookSheetData &sheet)
{
    out += "<sheetFormatPr defaultRowHeight=\"" + number(sheet.defaultRowHeight) + '"';
    if (std::fabs(sheet.defaultColumnWidth - 8.43) > 1e-9) {
        out += " defaultColWidth=\"" + number(sheet.defaultColumnWidth) + '"';
    }
    out += "/>";
    // Columns: runs of equal settings in one element.
    if (!sheet.columns.empty()) {
        out += "<cols>";
        auto it = sheet.columns.begin();
        while (it != sheet.columns.end()) {
            const int first = it->first;
            const WorkbookColumnData settings = it->second;
            int last = first;
            auto next = std::next(it);
            while (next != sheet.columns.end() && next->first == last + 1 && next->second == settings) {
                last = next->first;
                ++next;
            }
            it = next;
            if (settings.isDefault()) {
                continue;
            }
            out += "<col min=\"" + QByteArray::number(first) + "\" max=\"" + QByteArray::number(last)
                   + "\" width=\"" + number(settings.width >= 0 ? settings.width : sheet.defaultColumnWidth)
                   + '"';
            if (settings.width >= 0) {
                out += " customWidth=\"1\"";
            }
            if (settings.hidden) {
                out += " hidden=\"1\"";
            }
            if (settings.style >= 0) {
                out += " style=\"" + QByteArray::number(settings.style) + '"';
            }
            out += "/>";
        }
        out += "</cols>";
    }
}

// The rows and their cells, each row offered to the packed part as soon as it is written.
void rowsXml(QByteArray &out, const WorkbookData &data, int index, int firstRow,
             WorkbookData::Evaluation &evaluation, SharedStrings &strings, PackedPart &part,
             RowsWritten &written)
{
    const WorkbookSheetData &sheet = *data.sheets[size_t(index)];
    out += "<sheetData>";
    // A packed row is written from its packed cells; only a formula or an error is made.
    WorkbookCell scratch;
    // The rows are visited in order: the sheet's own row of a visit is found walking along.
    auto heldIt = sheet.rows.cbegin();
    const auto heldAt = [&](int row) -> const WorkbookRowData * {
        while (heldIt != sheet.rows.cend() && heldIt->first < row) {
            ++heldIt;
        }
        return heldIt != sheet.rows.cend() && heldIt->first == row ? &heldIt->second : nullptr;
    };
    sheet.forEachRowView([&](int row, const WorkbookRowData &rowData,
                             const std::vector<WorkbookCellView> &cells) {
        if (cells.empty() && rowData.height < 0 && !rowData.hidden && rowData.style < 0) {
            return;
        }
        out += "<row r=\"";
        appendInteger(out, row);
        out += '"';
        if (rowData.style >= 0) {
            out += " s=\"" + QByteArray::number(rowData.style) + "\" customFormat=\"1\"";
        }
        if (rowData.height >= 0) {
            out += " ht=\"" + number(rowData.height) + '"';
            if (rowData.customHeight) {
                out += " customHeight=\"1\"";
            }
        }
        if (rowData.hidden) {
            out += " hidden=\"1\"";
        }
        if (cells.empty()) {
            out += "/>";
            return;
        }
        out += '>';
        const RowDigits digits(row);
        const WorkbookRowData *held = nullptr;
        for (const WorkbookCellView &cell : cells) {
            if (!cell.formula && appendConstantCell(out, digits, cell, strings)) {
                continue;
            }
            // A formula or an error is a cell the sheet holds, never one a block gives.
            held = held ? held : heldAt(row);
            const WorkbookCell *made = held ? sheet.peekCell(*held, cell, scratch) : nullptr;
            if (made) {
                appendCell(out, row, digits, *made, index, evaluation, strings);
            }
        }
        out += "</row>";
        part.offer(out);
        if (written.progress) {
            written.progress(std::min(written.before + std::max(row - firstRow + 1, 0), written.all),
                             written.all);
        }
    });
    out += "</sheetData>";
}

// How the sheet prints: options, margins, paper and scale, header and footer, page breaks.
void pageXml(QByteArray &out, const WorkbookSheetData &sheet)
{
    const WorkbookPageSetupData &page = sheet.pageSetup;
    if (page.centerHorizontally || page.centerVertically || page.printGridlines) {
        out += "<printOptions";
        if (page.centerHorizontally) {
            out += " horizontalCentered=\"1\"";
        }
        if (page.centerVertically) {
            out += " verticalCentered=\"1\"";
        }
        if (page.printGridlines) {
            out += " gridLines=\"1\"";
        }
        out += "/>";
    }
    out += "<pageMargins left=\"" + number(page.left) + "\" right=\"" + number(page.right) + "\" top=\""
           + number(page.top) + "\" bottom=\"" + number(page.bottom) + "\" header=\"" + number(page.header)
           + "\" footer=\"" + number(page.footer) + "\"/>";
    out += "<pageSetup";
    if (page.paperSize > 0) {
        out += " paperSize=\"" + QByteArray::number(page.paperSize) + '"';
    }
    if (page.scale != 100) {
        out += " scale=\"" + QByteArray::number(page.scale) + '"';
    }
    if (page.firstPageNumber > 0) {
        out += " firstPageNumber=\"" + QByteArray::number(page.firstPageNumber) + '"';
    }
    if (page.fitToWidth != 1) {
        out += " fitToWidth=\"" + QByteArray::number(page.fitToWidth) + '"';
    }
    if (page.fitToHeight != 1) {
        out += " fitToHeight=\"" + QByteArray::number(page.fitToHeight) + '"';
    }
    if (page.orientation == 1 || page.orientation == 2) {
        out += page.orientation == 2 ? " orientation=\"landscape\"" : " orientation=\"portrait\"";
    }
    if (page.firstPageNumber > 0) {
        out += " useFirstPageNumber=\"1\"";
    }
    out += "/>";
    if (!page.headerText.isEmpty() || !page.footerText.isEmpty()) {
        out += "<headerFooter>";
        if (!page.headerText.isEmpty()) {
            out += "<oddHeader>" + escaped(page.headerText, false) + "</oddHeader>";
        }
        if (!page.footerText.isEmpty()) {
            out += "<oddFooter>" + escaped(page.footerText, false) + "</oddFooter>";
        }
        out += "</headerFooter>";
    }
    auto breaks = [&out](const char *element, const QList<int> &starts, int max) {
        if (starts.isEmpty()) {
            return;
        }
        const QByteArray count = QByteArray::number(starts.size());
        out += QByteArray("<") + element + " count=\"" + count + "\" manualBreakCount=\"" + count + "\">";
        for (int start : starts) {
            // A break is kept under the last row (column) before the new page.
            out += "<brk id=\"" + QByteArray::number(start - 1) + "\" max=\"" + QByteArray::number(max)
                   + "\" man=\"1\"/>";
        }
        out += QByteArray("</") + element + '>';
    };
    breaks("rowBreaks", sheet.rowBreaks, WorkbookAddress::MaxColumns - 1);
    breaks("colBreaks", sheet.columnBreaks, WorkbookAddress::MaxRows - 1);
}

void sheetXml(const WorkbookData &data, int index, const std::optional<WorkbookRect> &used,
              WorkbookData::Evaluation &evaluation, SharedStrings &strings, PackedPart &part,
              RowsWritten &written)
{
    const WorkbookSheetData &sheet = *data.sheets[size_t(index)];
    QByteArray out;
    out.reserve(std::min(kLargePart + kPieceSize, 1024 + qsizetype(sheet.rows.size()) * 256));
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"";
    out += mainNamespace;
    out += "\" xmlns:r=\"";
    out += relNamespace;
    out += "\">";
    const WorkbookPageSetupData &page = sheet.pageSetup;
    if (sheet.tabColor.isSet() || page.fitToPage) {
        out += "<sheetPr>" + colorXml("tabColor", sheet.tabColor);
        if (page.fitToPage) {
            out += "<pageSetUpPr fitToPage=\"1\"/>";
        }
        out += "</sheetPr>";
    }
    const int firstRow = used ? used->top : 1;
    out += "<dimension ref=\"" + (used ? rectName(*used) : QByteArray("A1")) + "\"/>";
    sheetViewsXml(out, data, index);
    columnsXml(out, sheet);
    rowsXml(out, data, index, firstRow, evaluation, strings, part, written);
    if (sheet.autoFilter) {
        out += "<autoFilter ref=\"" + rectName(*sheet.autoFilter) + "\"/>";
    }
    if (!sheet.merges.isEmpty()) {
        out += "<mergeCells count=\"" + QByteArray::number(sheet.merges.size()) + "\">";
        // Offered as they come, like the rows: a year's blocks were packed as one last piece
        // on one thread while the save waited.
        for (const WorkbookRect &merge : sheet.merges) {
            appendMergeCell(out, merge);
            part.offer(out);
        }
        out += "</mergeCells>";
    }
    pageXml(out, sheet);
    out += "</worksheet>";
    part.finish(out);
}

QByteArray definedNamesXml(const WorkbookData &data)
{
    QByteArray out;
    auto add = [&out](const QString &name, int sheet, const QString &formula, bool hidden) {
        out += "<definedName name=\"" + escaped(name) + '"';
        if (sheet >= 0) {
            out += " localSheetId=\"" + QByteArray::number(sheet) + '"';
        }
        if (hidden) {
            out += " hidden=\"1\"";
        }
        out += '>' + escaped(formula, false) + "</definedName>";
    };
    for (size_t i = 0; i < data.sheets.size(); ++i) {
        const WorkbookSheetData &sheet = *data.sheets[i];
        const QString prefix = WorkbookAddress::quotedSheet(sheet.name) + QLatin1Char('!');
        if (sheet.autoFilter) {
            add(QStringLiteral("_xlnm._FilterDatabase"), int(i),
                prefix + WorkbookAddress::name(*sheet.autoFilter, true), true);
        }
        const WorkbookPageSetupData &page = sheet.pageSetup;
        if (page.printArea) {
            add(QStringLiteral("_xlnm.Print_Area"), int(i),
                prefix + WorkbookAddress::name(*page.printArea, true), false);
        }
        QStringList titles;
        if (page.printTitleColumns) {
            titles << prefix + QLatin1Char('$')
                          + WorkbookAddress::columnLetters(page.printTitleColumns->first)
                          + QStringLiteral(":$")
                          + WorkbookAddress::columnLetters(page.printTitleColumns->second);
        }
        if (page.printTitleRows) {
            titles << prefix + QLatin1Char('$') + QString::number(page.printTitleRows->first)
                          + QStringLiteral(":$") + QString::number(page.printTitleRows->second);
        }
        if (!titles.isEmpty()) {
            add(QStringLiteral("_xlnm.Print_Titles"), int(i), titles.join(QLatin1Char(',')), false);
        }
    }
    for (const WorkbookDefinedName &name : data.names) {
        add(name.name, name.localSheet, name.formula, name.hidden);
    }
    return out.isEmpty() ? out : "<definedNames>" + out + "</definedNames>";
}

QByteArray workbookXml(const WorkbookData &data)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook xmlns=\"";
    out += mainNamespace;
    out += "\" xmlns:r=\"";
    out += relNamespace;
    out += "\"><workbookPr/><bookViews><workbookView activeTab=\"" + QByteArray::number(data.activeSheet)
           + "\"/></bookViews><sheets>";
    for (size_t i = 0; i < data.sheets.size(); ++i) {
        const WorkbookSheetData &sheet = *data.sheets[i];
        out += "<sheet name=\"" + escaped(sheet.name) + "\" sheetId=\""
               + QByteArray::number(qulonglong(i + 1)) + "\" r:id=\"rId"
               + QByteArray::number(qulonglong(i + 1)) + '"';
        if (sheet.visibility == WorkbookSheetData::Visibility::Hidden) {
            out += " state=\"hidden\"";
        } else if (sheet.visibility == WorkbookSheetData::Visibility::VeryHidden) {
            out += " state=\"veryHidden\"";
        }
        out += "/>";
    }
    out += "</sheets>" + definedNamesXml(data) + "<calcPr calcId=\"0\"";
    if (data.calculation == xl::CalculationManual) {
        out += " calcMode=\"manual\"";
    } else if (data.calculation == xl::CalculationSemiautomatic) {
        out += " calcMode=\"autoNoTable\"";
    }
    out += " fullCalcOnLoad=\"1\"/></workbook>";
    return out;
}

QByteArray relationships(const QList<std::pair<QByteArray, QByteArray>> &typeAndTarget)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"";
    out += packageRelNamespace;
    out += "\">";
    int id = 1;
    for (const auto &[type, target] : typeAndTarget) {
        out += "<Relationship Id=\"rId" + QByteArray::number(id++) + "\" Type=\"" + type + "\" Target=\""
               + target + "\"/>";
    }
    return out + "</Relationships>";
}
} // namespace

void XlsxWriter::write(const WorkbookData &data, const QString &path)
{
    WorkbookData::Evaluation evaluation(data);
    write(data, path, evaluation);
}

void XlsxWriter::write(const WorkbookData &data, const QString &path, WorkbookData::Evaluation &evaluation,
                       const Progress &progress)
{
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    if (!target.absoluteDir().exists()) {
        throw Error(pathAccessError, errorSource,
                    QStringLiteral("The folder of %1 does not exist.").arg(shown));
    }
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".parv-XXXXXX.xlsx")));
    if (!temporary.open()) {
        throw Error(permissionDenied, errorSource, QStringLiteral("Permission denied: %1").arg(shown));
    }
    temporary.close();

    QByteArray types
        = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    QList<std::pair<QByteArray, QByteArray>> workbookRels;
    for (qsizetype i = 0; i < qsizetype(data.sheets.size()); ++i) {
        const QByteArray name = "sheet" + QByteArray::number(i + 1) + ".xml";
        types += "<Override PartName=\"/xl/worksheets/" + name
                 + "\" "
                   "ContentType=\"application/"
                   "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        workbookRels.append({QByteArray(officeRel) + "worksheet", "worksheets/" + name});
    }
    types
        += "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "<Override PartName=\"/xl/sharedStrings.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    workbookRels.append({QByteArray(officeRel) + "styles", "styles.xml"});
    workbookRels.append({QByteArray(officeRel) + "sharedStrings", "sharedStrings.xml"});
    if (!data.themeXml.isEmpty()) {
        types += "<Override PartName=\"/xl/theme/theme1.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>";
        workbookRels.append({QByteArray(officeRel) + "theme", "theme/theme1.xml"});
    }
    types += "</Types>";

    SharedStrings strings;
    Packer packer;
    RowsWritten written{progress};
    // Each sheet's used block is found once: it takes a walk over every cell of the sheet.
    std::vector<std::optional<WorkbookRect>> used;
    used.reserve(data.sheets.size());
    for (size_t i = 0; i < data.sheets.size(); ++i) {
        used.push_back(evaluation.usedRect(int(i)));
        written.all += rowsOf(used.back());
    }
    bool ok = false;
    {
        // The sheets go into the zip as they are made: a year's sheet is never held whole.
        ZipOut zip(temporary.fileName());
        ok = zip.isOpen() && zip.add("[Content_Types].xml", types)
             && zip.add("_rels/.rels",
                        relationships({{QByteArray(officeRel) + "officeDocument", "xl/workbook.xml"}}))
             && zip.add("xl/workbook.xml", workbookXml(data))
             && zip.add("xl/_rels/workbook.xml.rels", relationships(workbookRels))
             && zip.add("xl/styles.xml", stylesXml(data.styles));
        for (size_t i = 0; ok && i < data.sheets.size(); ++i) {
            PackedPart sheet(packer, zip,
                             "xl/worksheets/sheet" + QByteArray::number(qulonglong(i + 1)) + ".xml");
            sheetXml(data, int(i), used[i], evaluation, strings, sheet, written);
            ok = sheet.written();
            written.before += rowsOf(used[i]);
        }
        ok = ok && zip.add("xl/sharedStrings.xml", strings.xml());
        if (ok && !data.themeXml.isEmpty()) {
            ok = zip.add("xl/theme/theme1.xml", data.themeXml);
        }
        ok = zip.close() && ok;
    }
    if (!ok) {
        throw Error(pathAccessError, errorSource,
                    QStringLiteral("The workbook %1 could not be written.").arg(shown));
    }
    // The temporary file was private to us; the workbook is an ordinary file.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::ReadOther);
    // Moved over the old file in one step, so there is always one whole file under the name.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), failed);
    if (failed) {
        throw Error(permissionDenied, errorSource, QStringLiteral("Permission denied: %1").arg(shown));
    }
    temporary.setAutoRemove(false);
}
