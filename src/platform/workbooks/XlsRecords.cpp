#include "XlsRecords.h"

#include "WorkbookNumberFormat.h"

#include <QStringDecoder>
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
        std::vector<bool> visited(size_t(std::min<qint64>(available, table.size())));
        for (quint32 sector = start; sector < lastSpecialSector; sector = table[sector]) {
            if (sector >= visited.size() || visited[sector]) {
                return std::nullopt;
            }
            visited[sector] = true;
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
constexpr quint16 CodePage = 0x0042;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Format = 0x041E;
constexpr quint16 CellFormat = 0x00E0;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 SharedStrings = 0x00FC;
constexpr quint16 Continue = 0x003C;
constexpr quint16 Formula = 0x0006;
constexpr quint16 String = 0x0207;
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

double rkNumber(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// A record and the CONTINUE records after it, read as one. Characters of a text split over
// records go on after a flags byte of their own, which says how wide they are from there.
class Continued
{
public:
    Continued(const Bytes &stream, const Header &first)
    {
        append(first.body);
        for (auto more = recordAt(stream, first.next); more && more->type == Record::Continue;
             more = recordAt(stream, more->next)) {
            m_starts.append(m_data.size());
            append(more->body);
        }
    }

    bool atEnd() const { return m_pos >= m_data.size(); }
    quint8 u8() { return take(1).u8(0); }
    quint16 u16() { return take(2).u16(0); }
    quint32 u32() { return take(4).u32(0); }
    void skip(qint64 count) { m_pos = std::min<qint64>(m_data.size(), m_pos + std::max<qint64>(0, count)); }

    QString characters(qint64 count, bool wide)
    {
        QString text;
        while (text.size() < count && !atEnd()) {
            if (std::binary_search(m_starts.cbegin(), m_starts.cend(), m_pos)) {
                wide = u8() & 0x01;
                if (atEnd()) {
                    break;
                }
            }
            text += QChar(wide ? u16() : u8());
        }
        return text;
    }

    // A text as the 97-2003 format keeps it: count, flags, and after the optional sizes of its
    // formatting runs and extra data, the characters; the runs and data are passed over.
    QString unicodeText()
    {
        const qint64 count = u16();
        const quint8 flags = u8();
        const qint64 runs = flags & 0x08 ? u16() : 0;
        const qint64 extra = flags & 0x04 ? qint64(u32()) : 0;
        QString text = characters(count, flags & 0x01);
        skip(runs * 4 + extra);
        return text;
    }

private:
    void append(const Bytes &body) { m_data.append(body.data(), body.size()); }
    Bytes take(qint64 count)
    {
        const Bytes data(m_data);
        const Bytes taken = data.mid(m_pos, count);
        m_pos = std::min<qint64>(m_data.size(), m_pos + count);
        return taken;
    }

    QByteArray m_data;
    QList<qint64> m_starts; // where each CONTINUE begins in m_data
    qint64 m_pos = 0;
};

class Reader
{
public:
    explicit Reader(const QByteArray &stream)
        : m_stream(stream)
    {}

    std::optional<XlsRecords::Book> run(XlsRecords::Failure &failure)
    {
        const auto bof = recordAt(m_stream, 0);
        if (!bof || bof->type != Record::Bof) {
            failure = XlsRecords::Failure::Damaged;
            return std::nullopt;
        }
        const quint16 version = bof->body.u16(0);
        if (version != 0x0600 && version != 0x0500) {
            failure = XlsRecords::Failure::TooOld;
            return std::nullopt;
        }
        m_biff8 = version == 0x0600;
        XlsRecords::Book book;
        QList<std::pair<XlsRecords::Sheet, quint32>> sheets;
        auto record = recordAt(m_stream, bof->next);
        for (; record && record->type != Record::Eof; record = recordAt(m_stream, record->next)) {
            const Bytes &body = record->body;
            switch (record->type) {
            case Record::FilePass:
                failure = XlsRecords::Failure::Protected;
                return std::nullopt;
            case Record::CodePage:
                setCodePage(body.u16(0));
                break;
            case Record::DateMode:
                book.date1904 = body.u16(0) == 1;
                break;
            case Record::Format: {
                Continued format(m_stream, *record);
                format.skip(2);
                book.ownCodes.insert(body.u16(0), m_biff8 ? format.unicodeText() : byteText(body, 2, false));
                break;
            }
            case Record::CellFormat:
                book.formatIds.append(body.u16(2));
                break;
            case Record::SharedStrings:
                readSharedStrings(*record);
                break;
            case Record::BoundSheet: {
                if (body.u8(5) != 0) {
                    break; // charts and macro sheets hold no cells
                }
                XlsRecords::Sheet sheet;
                sheet.name = m_biff8 ? shortUnicodeText(body, 6) : byteText(body, 6, false);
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
        if (!record) {
            failure = XlsRecords::Failure::Damaged; // the workbook's part never ends
            return std::nullopt;
        }
        // A sheet's records end where the next sheet's begin, so that sheets pointing into one
        // another cost no more than the stream; sheets that share a place share its cells.
        QList<quint32> starts;
        for (const auto &[sheet, offset] : std::as_const(sheets)) {
            starts.append(offset);
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        QHash<quint32, QList<XlsRecords::Cell>> read;
        for (auto &[sheet, offset] : sheets) {
            auto it = read.find(offset);
            if (it == read.end()) {
                const auto after = std::upper_bound(starts.cbegin(), starts.cend(), offset);
                it = read.insert(
                    offset, readSheet(offset, after == starts.cend() ? m_stream.size() : qint64(*after)));
            }
            sheet.cells = it.value();
            book.sheets.append(std::move(sheet));
        }
        book.sharedTexts = m_strings.size();
        return book;
    }

private:
    void setCodePage(quint16 codePage)
    {
        // Older workbooks keep texts in the code page they name; a code page Qt does not know
        // reads as Latin-1.
        if (codePage >= 874 && codePage <= 1258 && codePage != 1200) {
            m_decoder = QStringDecoder(QByteArray("windows-" + QByteArray::number(codePage)).constData(),
                                       QStringDecoder::Flag::Stateless);
        }
    }

    // A text of the 5.0/95 format: a count (one byte, or two), then bytes of the code page.
    QString byteText(const Bytes &body, qint64 at, bool longCount)
    {
        const qint64 count = longCount ? body.u16(at) : body.u8(at);
        const qint64 start = at + (longCount ? 2 : 1);
        const Bytes bytes = body.mid(start, std::clamp<qint64>(body.size() - start, 0, count));
        const QByteArrayView view(bytes.data(), bytes.size());
        return m_decoder.isValid() ? QString(m_decoder.decode(view)) : QString::fromLatin1(view);
    }

    // A short text of the 97-2003 format (sheet names): a one-byte count, flags, characters.
    static QString shortUnicodeText(const Bytes &body, qint64 at)
    {
        const qint64 count = body.u8(at);
        const bool wide = body.u8(at + 1) & 0x01;
        QString text;
        for (qint64 i = 0, p = at + 2; i < count && body.has(p, wide ? 2 : 1); ++i, p += wide ? 2 : 1) {
            text += QChar(wide ? body.u16(p) : body.u8(p));
        }
        return text;
    }

    void readSharedStrings(const Header &record)
    {
        Continued table(m_stream, record);
        table.skip(4);
        const quint32 unique = table.u32();
        // The count comes from the file: the texts the records really hold bound it.
        for (quint32 i = 0; i < unique && !table.atEnd(); ++i) {
            m_strings.append(table.unicodeText());
        }
    }

    QString cellText(const Header &record)
    {
        if (!m_biff8) {
            return byteText(record.body, 6, true);
        }
        Continued text(m_stream, record);
        text.skip(6);
        return text.unicodeText();
    }

    QList<XlsRecords::Cell> readSheet(quint32 offset, qint64 end)
    {
        QList<XlsRecords::Cell> cells;
        const auto bof = recordAt(m_stream, offset);
        if (!bof || bof->type != Record::Bof) {
            return cells;
        }
        // Charts inside a sheet bring their own BOF .. EOF: only the sheet's own level counts.
        int depth = 1;
        qsizetype pendingText = -1; // the formula cell whose text result comes next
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
            XlsRecords::Cell cell;
            cell.row = body.u16(0);
            cell.column = body.u16(2);
            cell.format = body.u16(4);
            switch (record->type) {
            case Record::Number:
                cell.kind = WorkbookCell::Kind::Number;
                cell.number = body.f64(6);
                break;
            case Record::Rk:
                cell.kind = WorkbookCell::Kind::Number;
                cell.number = rkNumber(body.u32(6));
                break;
            case Record::MulRk:
                // row, first column, then a format and a number per column, then the last column
                for (qint64 p = 4; p + 6 <= body.size() - 2; p += 6, ++cell.column) {
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.format = body.u16(p);
                    cell.number = rkNumber(body.u32(p + 2));
                    cells.append(cell);
                }
                continue;
            case Record::LabelSst: {
                const quint32 index = body.u32(6);
                cell.kind = WorkbookCell::Kind::Text;
                if (index < quint32(m_strings.size())) {
                    cell.text = m_strings[index];
                } else {
                    cell.missingText = index;
                }
                break;
            }
            case Record::Label:
            case Record::RichLabel:
                cell.kind = WorkbookCell::Kind::Text;
                cell.text = cellText(*record);
                break;
            case Record::BoolErr:
                if (body.u8(7)) {
                    cell.kind = WorkbookCell::Kind::Error;
                    cell.text = errorCode(body.u8(6));
                } else {
                    cell.kind = WorkbookCell::Kind::Boolean;
                    cell.number = body.u8(6) ? 1 : 0;
                }
                break;
            case Record::Formula:
                pendingText = -1;
                if (body.u16(12) != 0xFFFF) {
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = body.f64(6);
                    break;
                }
                switch (body.u8(6)) {
                case 0:
                    cell.kind = WorkbookCell::Kind::Text;
                    pendingText = cells.size(); // the text follows in a STRING record
                    break;
                case 1:
                    cell.kind = WorkbookCell::Kind::Boolean;
                    cell.number = body.u8(8) ? 1 : 0;
                    break;
                case 2:
                    cell.kind = WorkbookCell::Kind::Error;
                    cell.text = errorCode(body.u8(8));
                    break;
                default:
                    cell.kind = WorkbookCell::Kind::Text; // an empty text
                    break;
                }
                break;
            case Record::String:
                if (pendingText >= 0) {
                    if (m_biff8) {
                        Continued text(m_stream, *record);
                        const qint64 count = text.u16();
                        const bool wide = text.u8() & 0x01;
                        cells[pendingText].text = text.characters(count, wide);
                    } else {
                        cells[pendingText].text = byteText(body, 0, true);
                    }
                    pendingText = -1;
                }
                continue;
            default:
                continue;
            }
            cells.append(cell);
        }
        return cells;
    }

    Bytes m_stream;
    bool m_biff8 = true;
    QStringDecoder m_decoder;
    QStringList m_strings;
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

std::optional<XlsRecords::Book> XlsRecords::read(const QByteArray &file, Failure &failure)
{
    CompoundFile compound(file);
    const auto stream = compound.stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream) {
        failure = Failure::NotAWorkbook;
        return std::nullopt;
    }
    return Reader(*stream).run(failure);
}
