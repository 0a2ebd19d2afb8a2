#include "clsExportToKhai.h"

#include "AttachedDocuments.h"
#include "RowScheme.h"

#include "common/ErrorReport.h"
#include "common/ErrorText.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/DatabaseFailure.h"
#include "platform/data/LockWait.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"
#include "platform/xml/XmlDocument.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <cmath>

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

// Val of a text: the whole number it reads as, else 0.
qint32 wholeNumber(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? qint32(std::llround(d)) : 0;
}

QString fileNotOurs(const QString &filename)
{
    return QStringLiteral("File ") + filename
           + QStringLiteral(" kh\u00abng ph\u00b6i c\u00f1a ph\u00c7n m\u00d2m ") + QStringLiteral("ORIM_X")
           + QStringLiteral(", h\u00b7y ki\u00d3m tra l\u00b9i!");
}

QString declarationExists(qint32 number)
{
    return QStringLiteral("T\u00ea khai c\u00e3 s\u00e8  ") + QString::number(number)
           + QStringLiteral(" \u00ae\u00b7 t\u00e5n t\u00b9i!");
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

void clsExportToKhai::NodeToRow(Recordset &rs, const XmlNode &data, const QString &keyColumn) const
{
    RowScheme::NodeToRow(rs, data, keyColumn);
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
        if (const DatabaseFailure failure = failureOf(e); failure != DatabaseFailure::None) {
            logRefusal(e);
            return refusalText(e, failure);
        }
        ReportCurrentError(location("ImportToKhai"));
        return e.description();
    } catch (...) {
        key_ToKhaiID = 0;
        ReportCurrentError(location("ImportToKhai"));
        return QStringLiteral("L\u00e7i kh\u00abng x\u00b8c \u00ae\u00denh khi nh\u00cbp file ") + filename;
    }
}

QString clsExportToKhai::importFile(const QString &filename)
{
    XmlDocument doc;
    doc.load(filename); // an unreadable file is an empty document, refused below
    const XmlNode app = doc.selectSingleNode(QStringLiteral("/Root/App"));
    if (app.isNull() || !kAcceptedApps.contains(app.text())) {
        return fileNotOurs(filename);
    }
    for (const Section &s : kSections) {
        if (doc.selectSingleNode(QStringLiteral("/Root/") + QLatin1String(s.section)).isNull()) {
            throw fileError(QStringLiteral("File thi\u00d5u ph\u00c7n ") + QLatin1String(s.section));
        }
    }
    const XmlNode header = doc.selectSingleNode(QStringLiteral("/Root/DToKhaiMDIDs/DToKhaiMD/Data"));
    if (header.isNull()) {
        throw fileError(QStringLiteral("File kh\u00abng c\u00e3 d\u00dfng t\u00ea khai (DToKhaiMD/Data)."));
    }
    const auto field
        = [&header](const char *name) { return header.firstChildElement(QLatin1String(name)).text(); };
    const qint32 number = wholeNumber(field("SOTK"));
    const qint32 year = wholeNumber(field("NAMDK"));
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

    const QList<XmlNode> goods = doc.selectSingleNode(QStringLiteral("/Root/DHangMDDKs")).childElements();
    if (const std::optional<bool> materials = goodsAreMaterials(typeCode); materials && !goods.isEmpty()) {
        const QSet<QString> codes = catalogueCodes(*materials);
        for (qsizetype i = 0; i < goods.size(); ++i) {
            const QString code = goods.at(i).selectSingleNode(QStringLiteral("Data/MA_NPL_SP")).text();
            if (!codes.contains(code)) {
                return codeMissing(int(i + 1), *materials, code);
            }
        }
    }

    try {
        return storeDeclaration(
            doc, header, [&] { return held(gConn().dialect().forUpdate()); }, number);
    } catch (const Error &error) {
        // Another workstation stored the same declaration after the check above.
        if (failureOf(error) == DatabaseFailure::Duplicate && held({})) {
            logRefusal(error);
            return declarationExists(number);
        }
        throw;
    }
}

QString clsExportToKhai::storeDeclaration(const XmlDocument &doc, const XmlNode &header,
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
    NodeToRow(*head, header, QStringLiteral("_DToKhaiMDID"));
    head->updateBatch();
    const qint32 newKey = qint32(head->value(QStringLiteral("_DToKhaiMDID")).toLongLong());

    QList<qint32> oldLineKeys;
    for (const Section &s : kSections) {
        const QString table = QLatin1String(s.table);
        if (table == QLatin1String("DToKhaiMD")) {
            continue; // one declaration per file: a second header row is not read
        }
        const QString key = QLatin1String(s.key);
        const QList<XmlNode> rows
            = doc.selectSingleNode(QStringLiteral("/Root/") + QLatin1String(s.section)).childElements();
        if (rows.isEmpty()) {
            continue;
        }
        const bool goodsLines = table == QLatin1String("DHangMDDK");
        if (goodsLines) {
            oldLineKeys.reserve(rows.size());
        }
        // Each row is converted to its columns' types as a new row of the table, then the whole
        // section is written at once.
        const RecordsetPtr rs = RowScheme::emptyTable(table);
        QSet<int> written;
        const int link = s.byHeaderKey ? rs->fieldIndex(QStringLiteral("_DToKhaiMDID")) : -1;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const XmlNode data = rows.at(i).firstChildElement(QStringLiteral("Data"));
            if (goodsLines) {
                bool ok = false;
                const qint32 old = data.firstChildElement(key).text().trimmed().toInt(&ok);
                if (!ok) {
                    throw fileError(
                        QStringLiteral(
                            "D\u00dfng h\u00b5ng th\u00f8 %1 kh\u00abng c\u00e3 %2 h\u00eep l\u00d6.")
                            .arg(i + 1)
                            .arg(key));
                }
                oldLineKeys.append(old);
            }
            rs->addNew();
            NodeToRow(*rs, data, key);
            for (const XmlNode &column : data.childElements()) {
                const int index = rs->fieldIndex(column.name());
                if (index >= 0 && column.name().compare(key, Qt::CaseInsensitive) != 0) {
                    written.insert(index);
                }
            }
            if (link >= 0) {
                rs->setValue(link, newKey);
                written.insert(link);
            }
        }
        writeRows(table, *rs, written);
        if (goodsLines) {
            // The database gave the lines ascending keys in file order.
            QList<qint32> newLineKeys;
            const RecordsetPtr keys = Recordset::open(
                gConn(),
                QStringLiteral(
                    "SELECT DHangMDDKID FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID"),
                {newKey});
            for (keys->moveFirst(); !keys->eof(); keys->moveNext()) {
                newLineKeys.append(qint32(keys->value(0).toLongLong()));
            }
            if (newLineKeys.size() != oldLineKeys.size()) {
                throw fileError(QStringLiteral("S\u00e8 d\u00dfng h\u00b5ng ghi \u00ae\u00ad\u00eec "
                                               "kh\u00abng kh\u00edp v\u00edi file."));
            }
        }
    }
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Commit"));
    }
    key_ToKhaiID = newKey;
    return {};
}
