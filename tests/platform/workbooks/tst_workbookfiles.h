#pragma once

// Workbook files built byte by byte, as other programs (or damage) leave them: zip packages part
// by part, the few parts of an .xlsx around one sheet, and legacy workbooks (BIFF records in a
// compound document). The tests and the fuzz seeds both use them.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <minizip/zip.h>
#include <optional>
#include <zlib.h>

namespace WorkbookFiles {

// ---- Zip packages ----

struct Part
{
    QByteArray name;
    QByteArray content;
    /// What a damaged header claims: another uncompressed size, a checksum that does not fit.
    std::optional<quint64> claimedSize = std::nullopt;
    bool badChecksum = false;
    /// Kept as it is rather than deflated.
    bool stored = false;
};

inline QByteArray rawDeflate(const QByteArray &content)
{
    z_stream stream{};
    QByteArray out;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return out;
    }
    out.resize(qsizetype(deflateBound(&stream, uLong(content.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline bool writePackage(const QString &path, const QList<Part> &parts)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip) {
        return false;
    }
    bool ok = true;
    for (const Part &part : parts) {
        zip_fileinfo info{};
        const bool raw = part.claimedSize || part.badChecksum;
        ok = ok
             && zipOpenNewFileInZip2_64(zip, part.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        part.stored ? 0 : Z_DEFLATED, 6, raw ? 1 : 0, 1)
                    == ZIP_OK;
        const QByteArray bytes = raw && !part.stored ? rawDeflate(part.content) : part.content;
        ok = ok && zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
        if (raw) {
            uLong crc = crc32(0, reinterpret_cast<const Bytef *>(part.content.constData()),
                              uInt(part.content.size()));
            if (part.badChecksum) {
                crc ^= 0x5A5A5A5A;
            }
            ok = ok
                 && zipCloseFileInZipRaw64(zip, part.claimedSize.value_or(quint64(part.content.size())), crc)
                        == ZIP_OK;
        } else {
            ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

inline const QByteArray &mainNamespace()
{
    static const QByteArray name = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    return name;
}

/// An .xlsx of one sheet "Data": the sheet's inner XML (what <worksheet> holds), optional shared
/// strings (<si> items) and cell formats (<xf> items of cellXfs, none for no styles part).
inline QList<Part> sheetPackage(const QByteArray &sheetInner, const QByteArray &sharedItems = {},
                                const QByteArray &cellFormats = {})
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\""
                      + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    QList<Part> parts = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\""
             + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns=\"" + mainNamespace() + "\" xmlns:r=\"" + rel
                                + "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                                  "</workbook>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"" + mainNamespace() + "\">" + sheetInner + "</worksheet>"},
    };
    if (!sharedItems.isEmpty()) {
        rels += "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.append(
            {"xl/sharedStrings.xml", "<sst xmlns=\"" + mainNamespace() + "\">" + sharedItems + "</sst>"});
    }
    if (!cellFormats.isEmpty()) {
        rels += "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
        parts.append(
            {"xl/styles.xml", "<styleSheet xmlns=\"" + mainNamespace()
                                  + "\"><fonts><font/></fonts><fills><fill/></fills><borders><border/>"
                                    "</borders><cellXfs>"
                                  + cellFormats + "</cellXfs></styleSheet>"});
    }
    parts.append({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    return parts;
}

// ---- Legacy workbooks: BIFF8 records in a compound document ----

inline void le16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

inline void le32(QByteArray &out, quint32 value)
{
    le16(out, quint16(value & 0xFFFF));
    le16(out, quint16(value >> 16));
}

inline void le64(QByteArray &out, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    le32(out, quint32(bits & 0xFFFFFFFF));
    le32(out, quint32(bits >> 32));
}

inline void record(QByteArray &out, quint16 type, const QByteArray &body)
{
    le16(out, type);
    le16(out, quint16(body.size()));
    out += body;
}

// A BIFF8 text: character count, then UTF-16 characters.
inline QByteArray unicodeText(const QString &text, bool longCount = true)
{
    QByteArray out;
    if (longCount) {
        le16(out, quint16(text.size()));
    } else {
        out.append(char(text.size()));
    }
    out.append('\x01');
    for (QChar c : text) {
        le16(out, c.unicode());
    }
    return out;
}

// A text of the 5.0/95 format: a count, then bytes of the code page (here Windows-1252).
inline QByteArray byteText(const QString &text, bool longCount)
{
    QByteArray out;
    if (longCount) {
        le16(out, quint16(text.size()));
    } else {
        out.append(char(text.size()));
    }
    return out + text.toLatin1();
}

inline QByteArray bof(quint16 kind, bool biff8 = true)
{
    QByteArray body;
    le16(body, biff8 ? 0x0600 : 0x0500);
    le16(body, kind);
    le16(body, 0x0DBB);
    le16(body, 0x07CC);
    if (biff8) {
        le32(body, 0);
        le32(body, 6);
    }
    return body;
}

struct LegacyCell
{
    int row;
    int column;
    QVariant value; ///< double, QString (shared string), QDate (date format) or bool
    /// A formula cell whose saved result is the value (a QString result "#DIV/0!" or "#N/A" is
    /// an error).
    bool formula = false;
    QString format = {}; ///< a number format of its own ("00000"), else General (dates: format 14)
    /// A whole number kept in the short form (RK); such cells side by side share one record.
    bool shortForm = false;
};

struct LegacySheet
{
    QByteArray name;
    QList<LegacyCell> cells;
    quint8 state = 0; ///< 0 visible, 1 hidden, 2 very hidden
};

/// The records of a workbook of the 97-2003 format, or of the 5.0/95 one (texts in the code page
/// and in each cell, no shared strings).
inline QByteArray biffStream(const QList<LegacySheet> &sheets, bool biff8 = true)
{
    auto text = [biff8](const QString &value, bool longCount) {
        return biff8 ? unicodeText(value, longCount) : byteText(value, longCount);
    };
    QStringList strings;
    QStringList formats;
    for (const LegacySheet &sheet : sheets) {
        for (const LegacyCell &cell : sheet.cells) {
            if (biff8 && cell.value.typeId() == QMetaType::QString && !cell.formula
                && !strings.contains(cell.value.toString())) {
                strings.append(cell.value.toString());
            }
            if (!cell.format.isEmpty() && !formats.contains(cell.format)) {
                formats.append(cell.format);
            }
        }
    }
    // Formats 0 and 1 are General and the short date; own formats follow from 2 (codes from 164).
    auto xfOf = [&](const LegacyCell &cell) -> quint16 {
        if (!cell.format.isEmpty()) {
            return quint16(2 + formats.indexOf(cell.format));
        }
        return cell.value.typeId() == QMetaType::QDate ? 1 : 0;
    };
    auto globals = [&](const QList<quint32> &offsets) {
        QByteArray out;
        record(out, 0x0809, bof(0x0005, biff8));
        QByteArray codePage;
        le16(codePage, biff8 ? 0x04B0 : 0x04E4);
        record(out, 0x0042, codePage);
        QByteArray dateMode;
        le16(dateMode, 0);
        record(out, 0x0022, dateMode);
        for (qsizetype i = 0; i < formats.size(); ++i) {
            QByteArray format;
            le16(format, quint16(164 + i));
            format += biff8 ? unicodeText(formats[i]) : byteText(formats[i], false);
            record(out, 0x041E, format);
        }
        QList<quint16> xfFormats = {0, 14};
        for (qsizetype i = 0; i < formats.size(); ++i) {
            xfFormats.append(quint16(164 + i));
        }
        for (quint16 format : std::as_const(xfFormats)) {
            QByteArray xf;
            le16(xf, 0);
            le16(xf, format);
            xf.append(biff8 ? 16 : 12, '\0');
            record(out, 0x00E0, xf);
        }
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            QByteArray sheet;
            le32(sheet, offsets.value(i));
            sheet.append(char(sheets[i].state));
            sheet.append('\0');
            sheet.append(char(sheets[i].name.size()));
            if (biff8) {
                sheet.append('\0');
            }
            sheet += sheets[i].name;
            record(out, 0x0085, sheet);
        }
        if (!biff8) {
            record(out, 0x000A, {});
            return out;
        }
        QByteArray sst;
        le32(sst, quint32(strings.size()));
        le32(sst, quint32(strings.size()));
        for (const QString &text : std::as_const(strings)) {
            sst += unicodeText(text);
        }
        record(out, 0x00FC, sst);
        record(out, 0x000A, {});
        return out;
    };
    QList<QByteArray> sheetStreams;
    for (const LegacySheet &sheet : sheets) {
        QByteArray out;
        record(out, 0x0809, bof(0x0010, biff8));
        int lastRow = 0;
        int lastColumn = 0;
        for (const LegacyCell &cell : sheet.cells) {
            lastRow = std::max(lastRow, cell.row);
            lastColumn = std::max(lastColumn, cell.column);
        }
        QByteArray dimensions;
        le32(dimensions, 0);
        le32(dimensions, quint32(lastRow + 1));
        le16(dimensions, 0);
        le16(dimensions, quint16(lastColumn + 1));
        le16(dimensions, 0);
        record(out, 0x0200, dimensions);
        for (qsizetype c = 0; c < sheet.cells.size(); ++c) {
            const LegacyCell &cell = sheet.cells[c];
            QByteArray body;
            le16(body, quint16(cell.row));
            le16(body, quint16(cell.column));
            le16(body, xfOf(cell));
            const int type = cell.value.typeId();
            if (cell.formula) {
                QByteArray result;
                if (type == QMetaType::QString) {
                    const QString value = cell.value.toString();
                    const int error = value == QLatin1String("#DIV/0!") ? 0x07
                                      : value == QLatin1String("#N/A")  ? 0x2A
                                                                        : -1;
                    body.append(char(error >= 0 ? 2 : (value.isEmpty() ? 3 : 0)));
                    body.append('\0');
                    body.append(char(error >= 0 ? error : 0));
                    body.append(3, '\0');
                    le16(body, 0xFFFF);
                    if (error < 0 && !value.isEmpty()) {
                        result = text(value, true);
                    }
                } else if (type == QMetaType::Bool) {
                    body.append('\x01');
                    body.append('\0');
                    body.append(char(cell.value.toBool() ? 1 : 0));
                    body.append(3, '\0');
                    le16(body, 0xFFFF);
                } else {
                    le64(body, type == QMetaType::QDate
                                   ? double(QDate(1899, 12, 30).daysTo(cell.value.toDate()))
                                   : cell.value.toDouble());
                }
                le16(body, 0); // options
                le32(body, 0); // cache
                le16(body, 3); // the formula's tokens: a whole number
                body += QByteArray("\x1E\x01\x00", 3);
                record(out, 0x0006, body);
                // Records hold 8224 bytes at most: a long text goes on in CONTINUE records,
                // each starting with its own flags byte.
                if (!result.isEmpty()) {
                    const QByteArray characters = result.mid(3);
                    record(out, 0x0207, result.left(3) + characters.left(8220));
                    for (qsizetype at = 8220; at < characters.size(); at += 8222) {
                        record(out, 0x003C, "\x01" + characters.mid(at, 8222));
                    }
                }
                continue;
            }
            if (cell.shortForm) {
                // Whole numbers side by side share one record: row, first column, a format and a
                // number for each, last column.
                QByteArray numbers;
                int last = cell.column;
                for (; c < sheet.cells.size() && sheet.cells[c].shortForm && sheet.cells[c].row == cell.row
                       && sheet.cells[c].column == last + (numbers.isEmpty() ? 0 : 1);
                     ++c) {
                    last = sheet.cells[c].column;
                    le16(numbers, xfOf(sheet.cells[c]));
                    le32(numbers, quint32(sheet.cells[c].value.toInt()) << 2 | 0x02);
                }
                --c;
                if (last == cell.column) {
                    record(out, 0x027E, body + numbers.mid(2));
                } else {
                    QByteArray run = body.left(4) + numbers;
                    le16(run, quint16(last));
                    record(out, 0x00BD, run);
                }
                continue;
            }
            if (type == QMetaType::QString && !biff8) {
                record(out, 0x0204, body + byteText(cell.value.toString(), true));
                continue;
            }
            if (type == QMetaType::QString) {
                le32(body, quint32(strings.indexOf(cell.value.toString())));
                record(out, 0x00FD, body);
                continue;
            }
            if (type == QMetaType::Bool) {
                body.append(char(cell.value.toBool() ? 1 : 0));
                body.append('\0');
                record(out, 0x0205, body);
                continue;
            }
            const double number = type == QMetaType::QDate
                                      ? double(QDate(1899, 12, 30).daysTo(cell.value.toDate()))
                                      : cell.value.toDouble();
            le64(body, number);
            record(out, 0x0203, body);
        }
        record(out, 0x000A, {});
        sheetStreams.append(out);
    }
    QList<quint32> offsets;
    quint32 at = quint32(globals(QList<quint32>(sheets.size(), 0)).size());
    for (const QByteArray &stream : std::as_const(sheetStreams)) {
        offsets.append(at);
        at += quint32(stream.size());
    }
    QByteArray stream = globals(offsets);
    for (const QByteArray &sheet : std::as_const(sheetStreams)) {
        stream += sheet;
    }
    return stream;
}

/// The compound document: header, one FAT sector, one directory sector, then the stream, kept at
/// 4096 bytes or more so it lives in ordinary sectors; or, small, in 64-byte pieces of the root
/// entry's stream, chained by a mini FAT.
inline QByteArray compoundDocument(QByteArray stream, const QString &streamName = QStringLiteral("Workbook"),
                                   bool small = false)
{
    constexpr int sector = 512;
    constexpr quint32 endOfChain = 0xFFFFFFFE;
    const quint32 streamSize = small ? quint32(stream.size()) : 0;
    if (small) {
        stream.append(qsizetype((stream.size() + 63) / 64 * 64 - stream.size()), '\0');
    }
    const quint32 miniSectors = small ? quint32(stream.size() / 64) : 0;
    stream.append(
        qsizetype(std::max<qsizetype>(small ? 0 : 4096, (stream.size() + sector - 1) / sector * sector)
                  - stream.size()),
        '\0');
    const quint32 streamSectors = quint32(stream.size() / sector);
    // Sector 0 the FAT, 1 the directory, 2 the mini FAT when small, then the stream.
    const quint32 first = small ? 3 : 2;
    QByteArray header;
    header += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    le16(header, 0x003E);
    le16(header, 0x0003);
    le16(header, 0xFFFE);
    le16(header, 0x0009);
    le16(header, 0x0006);
    header.append(6, '\0');
    le32(header, 0);                      // directory sectors (version 3)
    le32(header, 1);                      // FAT sectors
    le32(header, 1);                      // first directory sector
    le32(header, 0);                      // transaction
    le32(header, 0x1000);                 // mini stream cut-off
    le32(header, small ? 2 : endOfChain); // first mini FAT sector
    le32(header, small ? 1 : 0);          // mini FAT sectors
    le32(header, endOfChain);             // no DIFAT sectors
    le32(header, 0);
    le32(header, 0); // the FAT is sector 0
    for (int i = 1; i < 109; ++i) {
        le32(header, 0xFFFFFFFF);
    }
    QByteArray fat;
    le32(fat, 0xFFFFFFFD);
    le32(fat, endOfChain);
    if (small) {
        le32(fat, endOfChain);
    }
    for (quint32 i = 0; i < streamSectors; ++i) {
        le32(fat, i + 1 < streamSectors ? first + i + 1 : endOfChain);
    }
    while (fat.size() < sector) {
        le32(fat, 0xFFFFFFFF);
    }
    QByteArray miniFat;
    for (quint32 i = 0; i < miniSectors; ++i) {
        le32(miniFat, i + 1 < miniSectors ? i + 1 : endOfChain);
    }
    while (small && miniFat.size() < sector) {
        le32(miniFat, 0xFFFFFFFF);
    }
    auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray out;
        for (QChar c : name) {
            le16(out, c.unicode());
        }
        out.append(64 - out.size(), '\0');
        le16(out, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        out.append(char(type));
        out.append(char(1)); // black
        le32(out, 0xFFFFFFFF);
        le32(out, 0xFFFFFFFF);
        le32(out, child);
        out.append(16 + 4 + 8 + 8, '\0');
        le32(out, start);
        le32(out, size);
        le32(out, 0);
        return out;
    };
    QByteArray directory = small ? entry(QStringLiteral("Root Entry"), 5, 1, first, miniSectors * 64)
                                 : entry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0);
    directory += small ? entry(streamName, 2, 0xFFFFFFFF, 0, streamSize)
                       : entry(streamName, 2, 0xFFFFFFFF, first, quint32(stream.size()));
    directory += entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    directory += entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    return QByteArray(header + fat + directory + miniFat + stream);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace WorkbookFiles
