#include "clsImportDanhMuc.h"

#include "RowScheme.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/ProgramConnections.h"
#include "common/update/MakerSite.h"
#include "platform/core/Error.h"
#include "platform/core/PrivateFile.h"
#include "platform/data/Recordset.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/web/HttpClient.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElementStream.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>

namespace {

const QString kClass = QStringLiteral("clsImportDanhMuc");

QString location(const char *sub)
{
    return QStringLiteral("Class:clsImportDanhMuc\\Sub:") + QLatin1String(sub) + QStringLiteral("()\\");
}

// Table and column names go into statement texts: only plain names are taken.
const QString &plainName(const QString &name)
{
    if (!IsPlainIdentifier(name)) {
        throw Error(ErrorNumber::InvalidArgument, kClass,
                    QStringLiteral("T\u00aan b\u00b6ng ho\u00c6c c\u00e9t kh\u00abng h\u00eep l\u00d6: ")
                        + name);
    }
    return name;
}

} // namespace

QString clsImportDanhMuc::failureText()
{
    return QStringLiteral(
        "C\u00e3 l\u00e7i khi c\u00cbp nh\u00cbt danh m\u00f4c t\u00f5 INTERNET. \r\n"
        "H\u00b7y \u00ae\u00b6m b\u00b6o m\u00b8y t\u00ddnh c\u00f1a b\u00b9n \u00aeang k\u00d5t "
        "n\u00e8i internet sau \u00ae\u00e3 th\u00f9c hi\u00d6n l\u00b9i thao t\u00b8c ");
}

QString clsImportDanhMuc::damagedReplyText()
{
    return QStringLiteral(
        "D\u00f7 li\u00d6u danh m\u00f4c nh\u00cbn v\u00d2 t\u00f5 INTERNET b\u00de h\u00e1ng n\u00aan "
        "ch\u00ada c\u00cbp nh\u00cbt \u00ae\u00ad\u00eec. \r\n"
        "H\u00b7y th\u00f9c hi\u00d6n l\u00b9i thao t\u00b8c sau \u00ddt ph\u00f3t; n\u00d5u v\u00c9n "
        "l\u00e7i, h\u00b7y b\u00b8o cho nh\u00b5 cung c\u00cap ph\u00c7n m\u00d2m.");
}

QString clsImportDanhMuc::XMLData(const QString &value, qint32 varDataType) const
{
    return RowScheme::XMLData(value, varDataType);
}

XmlDocument clsImportDanhMuc::CreateGetDanhMucNode(const QString &TableName)
{
    XmlDocument doc;
    try {
        doc.appendChild(
            doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version='1.0'")));
        XmlNode root = doc.appendChild(doc.createElement(QStringLiteral("Root")));
        root.appendElement(QStringLiteral("Function"), QStringLiteral("GetDanhMuc"));
        root.appendElement(QStringLiteral("SanPham"), QStringLiteral("ORIM_KD"));
        root.appendElement(QStringLiteral("TableName"), TableName);
        root.appendElement(QStringLiteral("Version"), QStringLiteral("1.6.2.1 (79/Q\u00a7-TCHQ)"));
        root.appendElement(QStringLiteral("Demo"), QStringLiteral("Yes"));
        root.appendElement(QStringLiteral("MaDN"),
                           GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                                          QStringLiteral("Key_MADN")));
    } catch (...) {
        ReportCurrentError(location("CreateGetDanhMucNode"));
    }
    return doc;
}

QString clsImportDanhMuc::SendRequest(const XmlDocument &oMsgDOM)
{
    try {
        const QUrl url = MakerSite::address(QStringLiteral("/DanhMuc/DanhMucFunction.asp"));
        if (url.isEmpty()) {
            throw Error(
                HttpError::InvalidUrl, kClass,
                QStringLiteral("Ch\u00ada thi\u00d5t l\u00cbp \u00ae\u00dea ch\u00d8 d\u00dech v\u00f4 danh "
                               "m\u00f4c (MakerHost)."));
        }
        HttpRequest request;
        request.url = url;
        request.headers
            = {{"SOAPAction", "http://schemas.xmlsoap.org#PutHopDong"}, {"Content-Type", "text/xml"}};
        request.body = oMsgDOM.toUtf8();
        QCoreApplication::processEvents();
        // A reply larger than the site's limit is broken off as it comes: told, nothing stored.
        const HttpResponse response = MakerSite::send(request);
        {
            const PrivateFile::CreationScope privately;
            oMsgDOM.save(AppPaths::dataFolder() + QStringLiteral("/send.xml"));
        }
        // An error page of the server is no catalogue: handled as a reply that is not XML.
        return response.isSuccess() ? response.text() : QString();
    } catch (...) {
        isError = true;
        ReportCurrentError(location("SendRequest"));
        return {};
    }
}

QString clsImportDanhMuc::GetDanhMucXML(const QString &TableName)
{
    try {
        // Read once, as the rows are merged: a reply is not made into a tree first.
        return SendRequest(CreateGetDanhMucNode(TableName));
    } catch (...) {
        ReportCurrentError(location("GetDanhMucXML"));
        return {};
    }
}

void clsImportDanhMuc::NodeToRow(Recordset &rs, const XmlNode &data, qsizetype row) const
{
    RowScheme::NodeToRow(rs, data, {}, RowScheme::UnknownColumn::Refuse, row);
}

int clsImportDanhMuc::mergeRows(XmlElementStream &reply, Recordset &rs, const QString &TableName,
                                const QString &key_field) const
{
    // Keys compare without regard to case, as the recordset's search does; only the key column
    // is read, so a large catalogue is neither held whole nor searched row by row.
    QSet<QString> keys;
    {
        const RecordsetPtr held = Recordset::open(gConn(), QStringLiteral("SELECT ") + key_field
                                                               + QStringLiteral(" FROM ") + TableName);
        for (held->moveFirst(); !held->eof(); held->moveNext()) {
            if (!held->value(0).isNull()) {
                keys.insert(RowScheme::valueText(held->value(0)).toLower());
            }
        }
    }
    const QString sectionName = TableName + u's';
    const bool rooted = reply.readNextElement() && reply.name() == QLatin1String("Root");
    bool found = false;
    int added = 0;
    qsizetype rowNumber = 0;
    while (rooted && reply.readNextElement()) {
        if (reply.depth() == 2) {
            // The first section of that name counts, as a path to it finds it.
            if (found || reply.name() != sectionName) {
                reply.skipElement();
            } else {
                found = true;
            }
            continue;
        }
        const XmlNode row = reply.readElement();
        if (row.isNull()) {
            break; // the reply breaks off: told as a reply that is not XML
        }
        // Refusals name the row by its place in the section, the rows already held counted.
        ++rowNumber;
        const XmlNode key = row.selectSingleNode(QStringLiteral("Data/") + key_field);
        if (key.isNull()) {
            throw Error(ErrorNumber::ItemNotFound, kClass,
                        QStringLiteral("D\u00dfng tr\u00b6 l\u00eai th\u00f8 %1 thi\u00d5u ").arg(rowNumber)
                            + key_field);
        }
        // A row without its key could never be found again, nor told from the next one.
        const QString keyText = key.text().trimmed();
        if (keyText.isEmpty() || keyText == QLatin1String("NULL")) {
            throw Error(ErrorNumber::InvalidArgument, kClass,
                        QStringLiteral("D\u00dfng tr\u00b6 l\u00eai th\u00f8 %1 \u00ae\u00d3 tr\u00e8ng ")
                                .arg(rowNumber)
                            + key_field);
        }
        if (keys.contains(key.text().toLower())) {
            continue;
        }
        rs.addNew();
        NodeToRow(rs, row.firstChildElement(QStringLiteral("Data")), rowNumber);
        keys.insert(key.text().toLower());
        ++added;
    }
    if (!reply.hasError() && !found) {
        throw Error(ErrorNumber::ItemNotFound, kClass,
                    QStringLiteral("Tr\u00b6 l\u00eai kh\u00abng c\u00e3 ph\u00c7n ") + sectionName);
    }
    return added;
}

QString clsImportDanhMuc::importDanhMuc(const QString &TableName, const QString &key_field)
{
    SetMouseWait();
    try {
        plainName(TableName);
        plainName(key_field);
        const QString text = GetDanhMucXML(TableName);
        if (text.isEmpty()) {
            SetMouseDefault();
            return failureText();
        }
        XmlElementStream reply(text);
        const RecordsetPtr rs = RowScheme::emptyTable(TableName);
        std::optional<Error> refusal;
        int added = 0;
        try {
            if (rs->fieldIndex(key_field) < 0) {
                throw Error(
                    ErrorNumber::ItemNotFound, kClass,
                    QStringLiteral("B\u00b6ng %1 kh\u00abng c\u00e3 c\u00e9t %2.").arg(TableName, key_field));
            }
            added = mergeRows(reply, *rs, TableName, key_field);
        } catch (const Error &e) {
            // A reply that is not XML is told as such, whatever was wrong before its fault.
            refusal = e;
            while (reply.readNextElement()) {
                reply.skipElement();
            }
        }
        // The service answered: what is wrong is its reply, not the connection.
        if (reply.hasError()) {
            SetMouseDefault();
            return damagedReplyText();
        }
        if (refusal) {
            SetMouseDefault();
            ReportError(*refusal, location("importDanhMuc"));
            return damagedReplyText();
        }
        SetMouseDefault();
        if (added == 0) {
            return QStringLiteral("Kh\u00abng c\u00e3 danh m\u00f4c m\u00edi [") + TableName + u']';
        }
        rs->updateBatch();
        return QStringLiteral("\u00a7\u00b7 c\u00cbp nh\u00cbt th\u00aam s\u00e8 l\u00ad\u00eeng danh "
                              "m\u00f4c m\u00edi [")
               + TableName + QStringLiteral("]: ") + QString::number(added);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("importDanhMuc"));
        return failureText();
    }
}

std::optional<QString> clsImportDanhMuc::rowsOf(const QString &TableName, const QString &strSql,
                                                const QString &where)
{
    try {
        return RowScheme::TableToNode(plainName(TableName), strSql);
    } catch (...) {
        ReportCurrentError(where);
        return std::nullopt;
    }
}

QString clsImportDanhMuc::TableToNode(const QString &TableName, const QString &strSql)
{
    return rowsOf(TableName, strSql, location("TableToNode")).value_or(QString());
}

QString clsImportDanhMuc::RowToNode(const QString &TableName, const Recordset &oRsTable)
{
    try {
        return RowScheme::RowToNode(oRsTable, RowScheme::columnNames(TableName, oRsTable));
    } catch (...) {
        ReportCurrentError(location("RowToNode"));
        return {};
    }
}

bool clsImportDanhMuc::ExportDanhMuc(const QString &TableName, const QString &filename)
{
    try {
        const std::optional<QString> rows = rowsOf(
            TableName, QStringLiteral("SELECT * FROM ") + plainName(TableName), location("TableToNode"));
        if (!rows) {
            return false; // reported; an empty section would pass for an empty table
        }
        const QString section = TableName + u's';
        const QString text
            = QStringLiteral("<?xml version='1.0' ?><Root><App>ORIM_KD</App><Table>") + TableName
              + QStringLiteral("</Table><DBVersion>118</DBVersion><LastUpdate>04/04/2008</LastUpdate>"
                               "<VersionMessage>1.0</VersionMessage><Date>")
              + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("</Date><")
              + section + u'>' + *rows + QStringLiteral("</") + section + QStringLiteral("></Root>");
        XmlDocument doc;
        if (!doc.loadXml(text)) {
            throw Error(
                XmlError::NotWellFormed, kClass,
                QStringLiteral("Danh m\u00f4c kh\u00abng t\u00b9o \u00ae\u00ad\u00eec file XML h\u00eep "
                               "l\u00d6: ")
                    + doc.parseError());
        }
        RowScheme::saveDocument(doc, filename, kClass);
        return true;
    } catch (...) {
        ReportCurrentError(location("ExportDanhMuc"));
        return false;
    }
}

QString ImportDanhMuc(const QString &table, const QString &keyColumn)
{
    clsImportDanhMuc importer;
    return importer.importDanhMuc(table, keyColumn);
}
