#include "clsExportToKhai.h"

#include "AttachedDocuments.h"
#include "RowScheme.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "common/WorkProgress.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseFailure.h"
#include "platform/data/LockWait.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/ValueMisfit.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElementStream.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kClass = QStringLiteral("clsExportToKhai");

QString location(const char *sub)
{
    return QStringLiteral("Class:clsExportToKhai\\Sub:") + QLatin1String(sub) + QStringLiteral("()\\");
}

const QString kNaturalKey = QStringLiteral(" WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?");

// The products whose files this program takes, spelled exactly.
const QStringList kAcceptedApps
    = {QStringLiteral("ORIM_X"),   QStringLiteral("ORIM_X3"), QStringLiteral("ORIM_EX2"),
       QStringLiteral("ORIM_EX4"), QStringLiteral("ORIM_K3"), QStringLiteral("ORIM_K4")};

// The seven sections in file order: section, table, own key, linked to the header by its key.
struct Section
{
    const char *section;
    const char *table;
    const char *key;
    bool byHeaderKey;
};
constexpr Section kSections[] = {
    {"DToKhaiMDIDs", "DToKhaiMD", "_DToKhaiMDID", true},
    {"DHangMDDKs", "DHangMDDK", "DHangMDDKID", true},
    {"DHangMDKHs", "DHangMDKH", "DHangMDKHID", true},
    {"DHangMDTHs", "DHangMDTH", "DHangMDTHID", true},
    {"DDieuChinhs", "DDieuChinh", "DDieuChinhID", false},
    {"DHangMDDCs", "DHangMDDC", "DHangMDDCID", false},
    {"DHangMDDC_CTs", "DHangMDDC_CT", "DHangMDDC_CTID", false},
};

// Val of a header element: the whole number it reads as, else 0. A number its column cannot
// hold is refused here, before the look-up would take it for another number.
qint32 wholeNumber(const XmlNode &header, const char *element)
{
    const QString name = QLatin1String(element);
    const QString text = header.firstChildElement(name).text();
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(d)) {
        return 0;
    }
    const double rounded = std::round(d);
    if (!std::isfinite(d)) {
        throw RowScheme::refusedValue(ValueMisfit(ValueMisfit::Reason::NotFinite, name, text, text),
                                      QStringLiteral("DToKhaiMD"), name, 1);
    }
    if (rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max())) {
        ValueMisfit misfit(ValueMisfit::Reason::OutOfRange, name, text, text);
        misfit.low = std::numeric_limits<qint32>::min();
        misfit.high = std::numeric_limits<qint32>::max();
        throw RowScheme::refusedValue(misfit, QStringLiteral("DToKhaiMD"), name, 1);
    }
    return qint32(rounded);
}

// A file that is not well-formed XML, told apart from a well-formed file of another kind.
bool isDamaged(const QString &filename)
{
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return reader.error() == QXmlStreamReader::NotWellFormedError
           || reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
}

QString fileNotOurs(const QString &filename)
{
    return QStringLiteral("File ") + filename
           + QStringLiteral(" kh\u00abng ph\u00b6i c\u00f1a ph\u00c7n m\u00d2m ") + QStringLiteral("ORIM_X")
           + QStringLiteral(", h\u00b7y ki\u00d3m tra l\u00b9i!");
}

QString fileDamaged(const QString &filename)
{
    return QStringLiteral("File ") + filename
           + QStringLiteral(
               " b\u00de h\u00e1ng, kh\u00abng \u00ae\u00e4c \u00ae\u00ad\u00eec n\u00e9i dung XML, "
               "h\u00b7y ki\u00d3m tra l\u00b9i!");
}

QString declarationExists(qint32 number)
{
    return QStringLiteral("T\u00ea khai c\u00e3 s\u00e8  ") + QString::number(number)
           + QStringLiteral(" \u00ae\u00b7 t\u00e5n t\u00b9i!");
}

// A fault of the database that is no refusal: the clerk is told what happened and what to do.
QString notStored()
{
    return QStringLiteral(
        "Kh\u00abng ghi \u00ae\u00ad\u00eec t\u00ea khai v\u00b5o c\u00ac s\u00eb d\u00f7 li\u00d6u, "
        "kh\u00abng c\u00e3 g\u00d7 \u00ae\u00ad\u00eec ghi. "
        "Chi ti\u00d5t l\u00e7i \u00eb th\u00abng b\u00b8o l\u00e7i; h\u00b7y b\u00b8o cho ng\u00ad\u00eai "
        "qu\u00b6n tr\u00de c\u00ac s\u00eb d\u00f7 li\u00d6u r\u00e5i nh\u00cbp l\u00b9i file.");
}

// A refusal of the database is the clerk's to read in the program's words; what the database
// said goes to the log only.
void logRefusal(const Error &error)
{
    BuildErrorLog(kClass, QStringLiteral("ImportToKhai"), &gConn(),
                  location("ImportToKhai") + error.description());
}

QString refusalText(const Error &error, DatabaseFailure failure)
{
    QString told = ProviderRefusalText(error.providerErrors());
    if (failure == DatabaseFailure::LockTimeout || failure == DatabaseFailure::Conflict) {
        // The import has rolled back: who still holds its tables is whom it waited for.
        QStringList tables;
        for (const Section &s : kSections) {
            tables << QLatin1String(s.table);
        }
        if (const QString note = LockWait::holderNote(LockWait::holders(gConn(), tables)); !note.isEmpty()) {
            told += QLatin1Char('\n') + note;
        }
    }
    return told;
}

QString codeMissing(int line, bool material, const QString &code)
{
    return QString::number(line)
           + (material ? QStringLiteral(".NPL c\u00e3 m\u00b7 [")
                       : QStringLiteral(".S\u00b6n ph\u00c8m c\u00e3 m\u00b7 ["))
           + code + QStringLiteral("] ch\u00ada c\u00e3 trong danh m\u00f4c \u00ae\u00a8ng k\u00fd!");
}

Error fileError(const QString &description)
{
    return Error(XmlError::NotWellFormed, kClass, description);
}

// Whether the goods of a declaration type are raw materials (true), products (false) or not
// checked (nullopt).
std::optional<bool> goodsAreMaterials(const QString &typeCode)
{
    if (typeCode.startsWith(u'N')) {
        return typeCode != QLatin1String("NSX05");
    }
    if (typeCode.startsWith(u'X')) {
        return typeCode.contains(QLatin1String("XTA")) || typeCode == QLatin1String("XSX05")
               || typeCode == QLatin1String("XGC06");
    }
    return std::nullopt;
}

// The current enterprise's raw-material or product codes, read once for the whole file.
QSet<QString> catalogueCodes(bool materials)
{
    const QString sql = materials ? QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ?")
                                  : QStringLiteral("SELECT MA_SP FROM SSP WHERE MA_DV = ?");
    const RecordsetPtr rs = Recordset::open(gConn(), sql, {Global::state().Key_MADNCurr.trimmed()});
    QSet<QString> codes;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        codes.insert(rs->value(0).toString());
    }
    return codes;
}

// What the first reading of a file finds: enough to refuse it before anything is written, and
// the columns each section's rows name.
struct FileOutline
{
    bool readable = false;
    bool damaged = false; // the text could not be read through (entities, broken markup)
    bool appSeen = false;
    QString app;
    QSet<QString> sections;                // the sections the file has
    XmlNode headerRow;                     // kept so that its Data still knows its table
    XmlNode header;                        // the header row's Data
    QStringList goodsCodes;                // MA_NPL_SP of each goods line, in file order
    QHash<QString, QSet<QString>> columns; // section -> the column names its rows' Data hold
};

const Section *sectionNamed(const QString &name)
{
    for (const Section &s : kSections) {
        if (name == QLatin1String(s.section)) {
            return &s;
        }
    }
    return nullptr;
}

// Reads the file through, holding one row at a time. Of each section the first in the file
// counts, as a path to it finds it; the header is the first DToKhaiMD/Data of any header section.
FileOutline outline(QIODevice &file)
{
    FileOutline out;
    XmlElementStream stream(&file);
    if (!stream.readNextElement() || stream.name() != QLatin1String("Root")) {
        // An entity declared before the document element is damage, as one used in it is.
        out.damaged = stream.hasError();
        return out; // another document element: no path of the file reaches into it
    }
    QString section; // the element of Root whose rows are being read
    while (stream.readNextElement()) {
        const QString name = stream.name();
        if (stream.depth() == 2) {
            section.clear();
            if (name == QLatin1String("App") && !out.appSeen) {
                out.appSeen = true;
                out.app = stream.readElement().text();
            } else if (sectionNamed(name)
                       && (!out.sections.contains(name)
                           || (name == QLatin1String("DToKhaiMDIDs") && out.header.isNull()))) {
                out.sections.insert(name);
                section = name;
            } else {
                stream.skipElement();
            }
            continue;
        }
        const XmlNode row = stream.readElement();
        const XmlNode data = row.firstChildElement(QStringLiteral("Data"));
        if (section == QLatin1String("DToKhaiMDIDs")) {
            if (out.header.isNull() && name == QLatin1String("DToKhaiMD")) {
                out.headerRow = row;
                out.header = data;
            }
            continue;
        }
        if (section == QLatin1String("DHangMDDKs")) {
            out.goodsCodes.append(row.selectSingleNode(QStringLiteral("Data/MA_NPL_SP")).text());
        }
        QSet<QString> &names = out.columns[section];
        for (const XmlNode &column : data.childElements()) {
            names.insert(column.name());
        }
    }
    out.readable = !stream.hasError();
    out.damaged = stream.hasError();
    return out;
}

} // namespace

void clsExportToKhai::InitForm()
{
    if (!m_initialised) {
        m_initialised = true;
        SetMouseDefault();
    }
}

QString clsExportToKhai::XMLData(const QString &value, qint32 varDataType) const
{
    return RowScheme::XMLData(value, varDataType);
}

qint32 clsExportToKhai::GetHangIDNewt(qint32 oldKey, const QList<qint32> &oldKeys,
                                      const QList<qint32> &newKeys)
{
    const qsizetype at = oldKeys.indexOf(oldKey);
    return at >= 0 && at < newKeys.size() ? newKeys.at(at) : 0;
}

std::optional<QString> clsExportToKhai::TableToNode(const QString &table, const QString &sql,
                                                    const QVariantList &params)
{
    try {
        return RowScheme::TableToNode(table, sql, params);
    } catch (...) {
        ReportCurrentError(location("TableToNode"));
        return std::nullopt;
    }
}

std::optional<QString> clsExportToKhai::TKTGPP1ToNode(const QString &table, const QString &sql,
                                                      const QVariantList &params)
{
    try {
        return AttachedDocuments::TKTGPP1ToNode(table, sql, params);
    } catch (...) {
        ReportCurrentError(location("TKTGPP1ToNode"));
        return std::nullopt;
    }
}

QString clsExportToKhai::RowToNode(const QString &table, const Recordset &rs) const
{
    return RowScheme::RowToNode(rs, RowScheme::columnNames(table, rs));
}

void clsExportToKhai::NodeToRow(Recordset &rs, const XmlNode &data, const QString &keyColumn,
                                qsizetype row) const
{
    RowScheme::NodeToRow(rs, data, keyColumn, RowScheme::UnknownColumn::Skip, row);
}

bool clsExportToKhai::NodeToCHUNG_TU(const QString &documentTable, const XmlDocument &doc,
                                     qint32 newKey) const
{
    return AttachedDocuments::NodeToCHUNG_TU(documentTable, doc, newKey);
}

void clsExportToKhai::writeRows(const QString &table, Recordset &rs, const QSet<int> &fields) const
{
    QList<int> indexes(fields.cbegin(), fields.cend());
    std::sort(indexes.begin(), indexes.end());
    QStringList names;
    for (int index : indexes) {
        names << rs.fieldName(index);
    }
    // Columns the file does not name are left to the table's defaults, as for a new row.
    RowWriter writer(gConn(), table, names);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        for (int j = 0; j < indexes.size(); ++j) {
            writer.setValue(j, rs.value(indexes.at(j)));
        }
        if (!writer.addRow()) {
            throw gConn().lastError(QStringLiteral("Insert into ") + table);
        }
    }
    if (!writer.finish()) {
        throw gConn().lastError(QStringLiteral("Insert into ") + table);
    }
    rs.cancelBatch();
}

bool clsExportToKhai::ExportToKhai(qint32 KEY_DTokhaiID, const QString &filename)
{
    try {
        const RecordsetPtr head = Recordset::open(
            gConn(), QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {KEY_DTokhaiID});
        if (head->eof()) {
            throw Error(ErrorNumber::NoCurrentRecord, kClass,
                        QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00ea khai (_DToKhaiMDID = %1).")
                            .arg(KEY_DTokhaiID));
        }
        const QVariantList naturalKey{qint32(std::llround(checkNullNum(head->value(0)))),
                                      head->value(1).toString(), head->value(2).toString(),
                                      qint32(std::llround(checkNullNum(head->value(3))))};
        head->close();

        QString text
            = QStringLiteral("<?xml version='1.0' ?><Root><App>ORIM_X</App><DBVersion>118</DBVersion>"
                             "<LastUpdate>05/04/2013</LastUpdate><VersionMessage>1.0</VersionMessage>"
                             "<Date>")
              + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("</Date>");
        for (const Section &s : kSections) {
            const QString table = QLatin1String(s.table);
            const QString sql = QStringLiteral("SELECT * FROM ") + table
                                + (s.byHeaderKey ? QStringLiteral(" WHERE _DToKhaiMDID = ?") : kNaturalKey);
            const QVariantList params = s.byHeaderKey ? QVariantList{KEY_DTokhaiID} : naturalKey;
            const std::optional<QString> rows = table == QLatin1String("DHangMDDK")
                                                    ? TKTGPP1ToNode(table, sql, params)
                                                    : TableToNode(table, sql, params);
            if (!rows) {
                return false; // reported by the builder; a file without the section would lose rows
            }
            const QString section = QLatin1String(s.section);
            text += u'<' + section + u'>' + *rows + QLatin1String("</") + section + u'>';
        }
        text += QLatin1String("</Root>");

        XmlDocument doc;
        if (!doc.loadXml(text)) {
            // A stored text with a character XML does not allow, say: no file rather than a broken one.
            throw fileError(
                QStringLiteral("N\u00e9i dung t\u00ea khai kh\u00abng t\u00b9o \u00ae\u00ad\u00eec file XML "
                               "h\u00eep l\u00d6: ")
                + doc.parseError());
        }
        RowScheme::saveDocument(doc, filename, kClass);
        return true;
    } catch (...) {
        ReportCurrentError(location("ExportToKhai"));
        return false;
    }
}

QString clsExportToKhai::ImportToKhai(const QString &filename)
{
    key_ToKhaiID = 0;
    try {
        return importFile(filename);
    } catch (const Error &e) {
        key_ToKhaiID = 0;
        if (gConn().stopped()) {
            // The clerk's stop: rolled back, and the window says so.
            return WorkStopped().description();
        }
        if (const DatabaseFailure failure = failureOf(e); failure != DatabaseFailure::None) {
            logRefusal(e);
            return refusalText(e, failure);
        }
        ReportCurrentError(location("ImportToKhai"));
        // What the database said is in the error window's details and the log, not the result.
        const bool database = e.number() == ErrorNumber::DatabaseFailure || !e.providerErrors().isEmpty();
        return database ? notStored() : e.description();
    } catch (...) {
        key_ToKhaiID = 0;
        ReportCurrentError(location("ImportToKhai"));
        return QStringLiteral("L\u00e7i kh\u00abng x\u00b8c \u00ae\u00denh khi nh\u00cbp file ") + filename;
    }
}

QString clsExportToKhai::importFile(const QString &filename)
{
    // The file is read twice, a row at a time: through once to refuse it before anything is
    // written, then again to write it; it is never held whole.
    QFile file(filename);
    FileOutline found;
    if (file.open(QIODevice::ReadOnly)) {
        found = outline(file);
    }
    if (!found.readable && (found.damaged || isDamaged(filename))) {
        return fileDamaged(filename);
    }
    if (!found.readable || !found.appSeen || !kAcceptedApps.contains(found.app)) {
        return fileNotOurs(filename); // also a file that cannot be read
    }
    for (const Section &s : kSections) {
        if (!found.sections.contains(QLatin1String(s.section))) {
            throw fileError(QStringLiteral("File thi\u00d5u ph\u00c7n ") + QLatin1String(s.section));
        }
    }
    const XmlNode header = found.header;
    if (header.isNull()) {
        throw fileError(QStringLiteral("File kh\u00abng c\u00e3 d\u00dfng t\u00ea khai (DToKhaiMD/Data)."));
    }
    const auto field
        = [&header](const char *name) { return header.firstChildElement(QLatin1String(name)).text(); };
    const qint32 number = wholeNumber(header, "SOTK");
    const qint32 year = wholeNumber(header, "NAMDK");
    const QString typeCode = field("MA_LH");
    const QString office = field("MA_HQ");

    const auto held = [&](const QString &lock) {
        return !Recordset::open(gConn(),
                                QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD") + kNaturalKey + lock,
                                {number, typeCode, office, year})
                    ->eof();
    };
    if (held({})) {
        return declarationExists(number);
    }

    const QStringList &goods = found.goodsCodes;
    if (const std::optional<bool> materials = goodsAreMaterials(typeCode); materials && !goods.isEmpty()) {
        const QSet<QString> codes = catalogueCodes(*materials);
        for (qsizetype i = 0; i < goods.size(); ++i) {
            if (!codes.contains(goods.at(i))) {
                return codeMissing(int(i + 1), *materials, goods.at(i));
            }
        }
    }

    try {
        return storeDeclaration(
            file, filename, found.columns, header, [&] { return held(gConn().dialect().forUpdate()); },
            number);
    } catch (const Error &error) {
        // Another workstation stored the same declaration after the check above.
        if (failureOf(error) == DatabaseFailure::Duplicate && held({})) {
            logRefusal(error);
            return declarationExists(number);
        }
        throw;
    }
}

QString clsExportToKhai::storeDeclaration(QIODevice &file, const QString &filename,
                                          const QHash<QString, QSet<QString>> &columns, const XmlNode &header,
                                          const std::function<bool()> &held, qint32 number)
{
    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        throw gConn().lastError(QStringLiteral("Begin transaction"));
    }
    // Checked again where the insert runs, so two workstations cannot both store the declaration.
    if (held()) {
        return declarationExists(number);
    }

    // The header first: its new key ties the goods lines to it.
    const RecordsetPtr head = RowScheme::emptyTable(QStringLiteral("DTOKHAIMD"));
    head->addNew();
    NodeToRow(*head, header, QStringLiteral("_DToKhaiMDID"), 1);
    head->updateBatch();
    const qint32 newKey = qint32(head->value(QStringLiteral("_DToKhaiMDID")).toLongLong());

    if (!file.seek(0)) {
        throw fileError(QStringLiteral("Kh\u00abng \u00ae\u00e4c l\u00b9i \u00ae\u00ad\u00eec file ")
                        + filename);
    }
    writeSections(file, columns, newKey);
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Commit"));
    }
    key_ToKhaiID = newKey;
    return {};
}

// The rows of one section as they are written: converted to their columns' types as new rows of
// the table, and written some rows at a time.
struct clsExportToKhai::SectionRows
{
    QString table;
    QString key;
    bool goodsLines = false;
    RecordsetPtr rs;
    QSet<int> written;
    int link = -1;
    qsizetype count = 0;   // rows read
    qsizetype pending = 0; // rows not yet written
    QList<qint32> oldLineKeys;
};

void clsExportToKhai::writeSections(QIODevice &file, const QHash<QString, QSet<QString>> &columns,
                                    qint32 newKey) const
{
    // Enough rows at once for the bulk writer, few enough that a large file is not held.
    constexpr qsizetype RowsAtOnce = 500;
    XmlElementStream stream(&file);
    stream.readNextElement(); // Root, as the first reading found it
    QSet<QString> done;
    std::optional<SectionRows> section;
    const auto finish = [&] {
        if (!section) {
            return;
        }
        if (section->pending > 0) {
            writeRows(section->table, *section->rs, section->written);
        }
        if (section->goodsLines && section->count > 0) {
            // The database gave the lines ascending keys in file order.
            const RecordsetPtr keys = Recordset::open(
                gConn(), QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {newKey});
            if (keys->value(0).toLongLong() != section->oldLineKeys.size()) {
                throw fileError(QStringLiteral("S\u00e8 d\u00dfng h\u00b5ng ghi \u00ae\u00ad\u00eec "
                                               "kh\u00abng kh\u00edp v\u00edi file."));
            }
        }
        section.reset();
    };
    while (stream.readNextElement()) {
        if (stream.depth() == 2) {
            finish();
            const QString name = stream.name();
            const Section *s = sectionNamed(name);
            // One declaration per file: a second header row is not read; of each section the
            // first counts.
            if (!s || done.contains(name) || name == QLatin1String("DToKhaiMDIDs")) {
                stream.skipElement();
                continue;
            }
            done.insert(name);
            section.emplace();
            section->table = QLatin1String(s->table);
            section->key = QLatin1String(s->key);
            section->goodsLines = section->table == QLatin1String("DHangMDDK");
            section->rs = RowScheme::emptyTable(section->table);
            section->link = s->byHeaderKey ? section->rs->fieldIndex(QStringLiteral("_DToKhaiMDID")) : -1;
            // The columns any row of the section names, for every row alike.
            for (const QString &column : columns.value(name)) {
                const int index = section->rs->fieldIndex(column);
                if (index >= 0 && column.compare(section->key, Qt::CaseInsensitive) != 0) {
                    section->written.insert(index);
                }
            }
            if (section->link >= 0) {
                section->written.insert(section->link);
            }
            continue;
        }
        const XmlNode row = stream.readElement();
        if (!section || row.isNull()) {
            break; // the file changed since it was first read; told below
        }
        const XmlNode data = row.firstChildElement(QStringLiteral("Data"));
        ++section->count;
        if (section->goodsLines) {
            bool ok = false;
            const qint32 old = data.firstChildElement(section->key).text().trimmed().toInt(&ok);
            if (!ok) {
                throw fileError(
                    QStringLiteral("D\u00dfng h\u00b5ng th\u00f8 %1 kh\u00abng c\u00e3 %2 h\u00eep l\u00d6.")
                        .arg(section->count)
                        .arg(section->key));
            }
            section->oldLineKeys.append(old);
        }
        section->rs->addNew();
        NodeToRow(*section->rs, data, section->key, section->count);
        if (section->link >= 0) {
            section->rs->setValue(section->link, newKey);
        }
        if (++section->pending == RowsAtOnce) {
            writeRows(section->table, *section->rs, section->written);
            section->pending = 0;
        }
    }
    if (stream.hasError() || stream.readNextElement()) {
        throw fileError(QStringLiteral("File \u00ae\u00b7 thay \u00ae\u00e6i trong khi nh\u00cbp: ")
                        + stream.errorString());
    }
    finish();
}
