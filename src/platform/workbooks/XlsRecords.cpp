#include "XlsRecords.h"

#include "WorkbookNumberFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// Little-endian reads that answer 0 outside the bytes: every offset comes from the file.
class Bytes
{
public:
    explicit Bytes(const QByteArray &bytes)
        : m_data(bytes.constData())
        , m_size(bytes.size())
    {}
    Bytes(const char *data, qsizetype size)
        : m_data(data)
        , m_size(size)
    {}
    qsizetype size() const { return m_size; }
    const char *data() const { return m_data; }
    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= m_size - count; }
    quint8 u8(qint64 at) const { return has(at, 1) ? quint8(m_data[at]) : 0; }
    quint16 u16(qint64 at) const { return quint16(u8(at) | u8(at + 1) << 8); }
    quint32 u32(qint64 at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }
    double f64(qint64 at) const
    {
        const quint64 bits = quint64(u32(at)) | quint64(u32(at + 4)) << 32;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    Bytes mid(qint64 at, qint64 count) const
    {
        return has(at, count) ? Bytes(m_data + at, qsizetype(count)) : Bytes(m_data, 0);
    }

private:
    const char *m_data;
    qsizetype m_size;
};

// ---- The compound document that holds the workbook stream ----

constexpr quint32 lastSpecialSector = 0xFFFFFFFA; // this and above end a chain or mark sectors

class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray &file)
        : m_file(file)
    {}

    /// The stream named by the first of the names that the document holds.
    std::optional<QByteArray> stream(const QStringList &names)
    {
        if (!m_file.has(0, 512) || std::memcmp(m_file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) {
            return std::nullopt;
        }
        const int shift = m_file.u16(30);
        if ((shift != 9 && shift != 12) || m_file.u16(32) != 6) {
            return std::nullopt;
        }
        m_sectorSize = qint64(1) << shift;
        m_sectors = std::max<qint64>(0, (m_file.size() - m_sectorSize) / m_sectorSize);
        if (!readFat()) {
            return std::nullopt;
        }
        const auto directory = chain(m_file.u32(48), m_fat, -1);
        if (!directory) {
            return std::nullopt;
        }
        const Bytes entries(*directory);
        const qint64 entryCount = entries.size() / 128;
        if (entryCount == 0 || entries.u8(66) != 5) {
            return std::nullopt; // the first entry is the root
        }
        for (const QString &name : names) {
            for (qint64 e = 1; e < entryCount; ++e) {
                const Bytes entry = entries.mid(e * 128, 128);
                if (entry.u8(66) != 2 || entryName(entry).compare(name, Qt::CaseInsensitive) != 0) {
                    continue;
                }
                const qint64 size = entry.u32(120);
                if (size < m_file.u32(56)) {
                    return miniStream(entries.mid(0, 128), entry.u32(116), size);
                }
                return chain(entry.u32(116), m_fat, size);
            }
        }
        return std::nullopt;
    }

private:
    static QString entryName(const Bytes &entry)
    {
        const int bytes = std::min<int>(entry.u16(64), 64);
        QString name;
        for (int i = 0; i + 1 < bytes; i += 2) {
            const char16_t c = entry.u16(i);
            if (c == 0) {
                break;
            }
            name += QChar(c);
        }
        return name;
    }

    bool readFat()
    {
        // The FAT's sectors: 109 listed in the header, the rest in a chain of DIFAT sectors.
        const qint64 fatCount = std::min<qint64>(m_file.u32(44), m_sectors);
        QList<quint32> fatSectors;
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) {
            fatSectors.append(m_file.u32(76 + 4 * i));
        }
        const qint64 perDifat = m_sectorSize / 4 - 1;
        quint32 difat = m_file.u32(68);
        for (qint64 d = 0; fatSectors.size() < fatCount && d < m_sectors && difat < m_sectors; ++d) {
            const qint64 at = (qint64(difat) + 1) * m_sectorSize;
            for (qint64 i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) {
                fatSectors.append(m_file.u32(at + 4 * i));
            }
            difat = m_file.u32(at + 4 * perDifat);
        }
        m_fat.reserve(fatSectors.size() * (m_sectorSize / 4));
        for (quint32 sector : std::as_const(fatSectors)) {
            if (sector >= m_sectors) {
                return false;
            }
            const qint64 at = (qint64(sector) + 1) * m_sectorSize;
            for (qint64 i = 0; i < m_sectorSize / 4; ++i) {
                m_fat.append(m_file.u32(at + 4 * i));
            }
        }
        return true;
    }

    // The bytes of a chain of sectors, cut to size (-1: all of it). A chain that leaves the file
    // or the table, or runs in a circle, is damage.
    std::optional<QByteArray> chain(quint32 start, const QList<quint32> &table, qint64 size,
                                    const Bytes *mini = nullptr) const
    {
        const qint64 unit = mini ? 64 : m_sectorSize;
        const qint64 available = mini ? mini->size() / 64 : m_sectors;
        QByteArray out;
        qint64 steps = 0;
        for (quint32 sector = start; sector < lastSpecialSector; sector = table[sector]) {
            if (sector >= available || sector >= quint32(table.size()) || ++steps > available) {
                return std::nullopt;
            }
            if (size >= 0 && out.size() >= size) {
                break;
            }
            const qint64 at = mini ? qint64(sector) * 64 : (qint64(sector) + 1) * m_sectorSize;
            const Bytes &source = mini ? *mini : m_file;
            out.append(source.data() + at, qsizetype(unit));
        }
        if (size >= 0) {
            if (out.size() < size) {
                return std::nullopt;
            }
            out.truncate(qsizetype(size));
        }
        return out;
    }

    // Small streams live in 64-byte pieces of the root's own stream, chained by the mini FAT.
    std::optional<QByteArray> miniStream(const Bytes &root, quint32 start, qint64 size) const
    {
        const auto container = chain(root.u32(116), m_fat, root.u32(120));
        const auto miniFat = chain(m_file.u32(60), m_fat, -1);
        if (!container || !miniFat) {
            return std::nullopt;
        }
        const Bytes fatBytes(*miniFat);
        QList<quint32> table;
        table.reserve(fatBytes.size() / 4);
        for (qint64 i = 0; i + 4 <= fatBytes.size(); i += 4) {
            table.append(fatBytes.u32(i));
        }
        const Bytes pieces(*container);
        return chain(start, table, size, &pieces);
    }

    Bytes m_file;
    qint64 m_sectorSize = 512;
    qint64 m_sectors = 0;
    QList<quint32> m_fat;
};

// ---- The workbook's records ----

namespace Record {
constexpr quint16 Eof = 0x000A;
constexpr quint16 Bof = 0x0809;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Format = 0x041E;
constexpr quint16 CellFormat = 0x00E0;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Formula = 0x0006;
constexpr quint16 String = 0x0207;
constexpr quint16 Continue = 0x003C;
constexpr quint16 Number = 0x0203;
constexpr quint16 Rk = 0x027E;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Label = 0x0204;
constexpr quint16 RichLabel = 0x00D6;
constexpr quint16 BoolErr = 0x0205;
} // namespace Record

struct Header
{
    quint16 type = 0;
    Bytes body{nullptr, 0};
    qint64 next = 0;
};

// The record at an offset of the stream; nothing past its end.
std::optional<Header> recordAt(const Bytes &stream, qint64 at)
{
    if (!stream.has(at, 4)) {
        return std::nullopt;
    }
    const quint16 length = stream.u16(at + 2);
    if (!stream.has(at + 4, length)) {
        return std::nullopt;
    }
    return Header{stream.u16(at), stream.mid(at + 4, length), at + 4 + length};
}

QString errorCode(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

class Reader
{
public:
    explicit Reader(const QByteArray &stream)
        : m_stream(stream)
    {}

    std::optional<XlsRecords::Book> run()
    {
        const auto bof = recordAt(m_stream, 0);
        if (!bof || bof->type != Record::Bof) {
            return std::nullopt;
        }
        if (bof->body.u16(0) != 0x0600) {
            return std::nullopt; // older workbooks give their values only
        }
        XlsRecords::Book book;
        QList<std::pair<XlsRecords::Sheet, quint32>> sheets;
        for (auto record = recordAt(m_stream, bof->next); record && record->type != Record::Eof;
             record = recordAt(m_stream, record->next)) {
            const Bytes &body = record->body;
            switch (record->type) {
            case Record::FilePass:
                return std::nullopt; // encrypted: freexl says so
            case Record::DateMode:
                book.date1904 = body.u16(0) == 1;
                break;
            case Record::Format:
                book.ownCodes.insert(body.u16(0), unicodeText(body, 2, true));
                break;
            case Record::CellFormat:
                book.formatIds.append(body.u16(2));
                break;
            case Record::BoundSheet: {
                if (body.u8(5) != 0) {
                    break; // charts and macro sheets hold no cells
                }
                XlsRecords::Sheet sheet;
                sheet.name = unicodeText(body, 6, false);
                const quint8 state = body.u8(4) & 0x03;
                sheet.visibility = state == 1   ? WorkbookSheetData::Visibility::Hidden
                                   : state == 2 ? WorkbookSheetData::Visibility::VeryHidden
                                                : WorkbookSheetData::Visibility::Visible;
                sheets.append({sheet, body.u32(0)});
                break;
            }
            default:
                break;
            }
        }
        // A sheet's records end where the next sheet's begin, so that sheets pointing into one
        // another cost no more than the stream; sheets that share a place share its cells.
        QList<quint32> starts;
        for (const auto &[sheet, offset] : std::as_const(sheets)) {
            starts.append(offset);
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        QHash<quint32, XlsRecords::Sheet> read;
        for (auto &[sheet, offset] : sheets) {
            auto it = read.find(offset);
            if (it == read.end()) {
                const auto after = std::upper_bound(starts.cbegin(), starts.cend(), offset);
                XlsRecords::Sheet cells;
                readSheet(offset, after == starts.cend() ? m_stream.size() : qint64(*after), cells);
                it = read.insert(offset, cells);
            }
            sheet.formatOf = it->formatOf;
            sheet.results = it->results;
            book.sheets.append(std::move(sheet));
        }
        return book;
    }

private:
    // A text: a count, a flags byte, then one byte per character (Latin-1) or two.
    static QString unicodeText(const Bytes &body, qint64 at, bool longCount)
    {
        const qint64 count = longCount ? body.u16(at) : body.u8(at);
        qint64 p = at + (longCount ? 2 : 1);
        const bool wide = body.u8(p) & 0x01;
        ++p;
        QString text;
        for (qint64 i = 0; i < count && body.has(p, wide ? 2 : 1); ++i) {
            text += QChar(wide ? body.u16(p) : body.u8(p));
            p += wide ? 2 : 1;
        }
        return text;
    }

    // The text result of a formula: a STRING record, carried on in CONTINUE records that each
    // begin with their own flags byte.
    QString stringResult(const Header &string)
    {
        const qint64 count = string.body.u16(0);
        Bytes piece = string.body;
        qint64 p = 2;
        bool wide = piece.u8(p++) & 0x01;
        qint64 next = string.next;
        QString text;
        while (text.size() < count) {
            if (!piece.has(p, wide ? 2 : 1)) {
                const auto more = recordAt(m_stream, next);
                if (!more || more->type != Record::Continue || more->body.size() == 0) {
                    break;
                }
                piece = more->body;
                next = more->next;
                p = 0;
                wide = piece.u8(p++) & 0x01;
                continue;
            }
            text += QChar(wide ? piece.u16(p) : piece.u8(p));
            p += wide ? 2 : 1;
        }
        return text;
    }

    void readSheet(quint32 offset, qint64 end, XlsRecords::Sheet &sheet)
    {
        const auto bof = recordAt(m_stream, offset);
        if (!bof || bof->type != Record::Bof) {
            return;
        }
        // Charts inside a sheet bring their own BOF .. EOF: only the sheet's own level counts.
        int depth = 1;
        std::optional<quint32> pendingText;
        for (auto record = recordAt(m_stream, bof->next); record && record->next <= end;
             record = recordAt(m_stream, record->next)) {
            const Bytes &body = record->body;
            if (record->type == Record::Bof) {
                ++depth;
                continue;
            }
            if (record->type == Record::Eof && --depth == 0) {
                break;
            }
            if (depth != 1) {
                continue;
            }
            const quint32 cell = XlsRecords::key(body.u16(0), body.u16(2));
            switch (record->type) {
            case Record::Number:
            case Record::Rk:
            case Record::LabelSst:
            case Record::Label:
            case Record::RichLabel:
            case Record::BoolErr:
                sheet.formatOf.insert(cell, body.u16(4));
                break;
            case Record::MulRk: {
                // row, first column, then a format and a number per column, then the last column
                const int first = body.u16(2);
                for (qint64 p = 4, column = first; p + 6 <= body.size() - 2; p += 6, ++column) {
                    sheet.formatOf.insert(XlsRecords::key(body.u16(0), int(column)), body.u16(p));
                }
                break;
            }
            case Record::Formula: {
                sheet.formatOf.insert(cell, body.u16(4));
                XlsRecords::Result result;
                if (body.u16(12) != 0xFFFF) {
                    result.kind = WorkbookCell::Kind::Number;
                    result.number = body.f64(6);
                } else {
                    switch (body.u8(6)) {
                    case 0:
                        result.kind = WorkbookCell::Kind::Text;
                        pendingText = cell; // the text follows in a STRING record
                        break;
                    case 1:
                        result.kind = WorkbookCell::Kind::Boolean;
                        result.number = body.u8(8) ? 1 : 0;
                        break;
                    case 2:
                        result.kind = WorkbookCell::Kind::Error;
                        result.text = errorCode(body.u8(8));
                        break;
                    default:
                        result.kind = WorkbookCell::Kind::Text; // an empty text
                        break;
                    }
                }
                sheet.results.insert(cell, result);
                break;
            }
            case Record::String:
                if (pendingText) {
                    sheet.results[*pendingText].text = stringResult(*record);
                    pendingText.reset();
                }
                break;
            default:
                break;
            }
        }
    }

    Bytes m_stream;
};

} // namespace

QString XlsRecords::Book::formatCode(quint16 cellFormat) const
{
    if (cellFormat >= formatIds.size()) {
        return {};
    }
    const quint16 id = formatIds[cellFormat];
    return ownCodes.contains(id) ? ownCodes.value(id) : WorkbookNumberFormat::builtinCode(id);
}

std::optional<XlsRecords::Book> XlsRecords::read(const QByteArray &file)
{
    CompoundFile compound(file);
    const auto stream = compound.stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream) {
        return std::nullopt;
    }
    return Reader(*stream).run();
}
