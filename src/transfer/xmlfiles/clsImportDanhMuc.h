#pragma once

#include <QString>
#include <optional>

class Recordset;
class XmlDocument;
class XmlElementStream;
class XmlNode;

/// Keeps a reference catalogue in step with the maker's catalogue service: fetches the table's
/// rows and adds those whose key the table lacks; writes a whole table to a catalogue file.
///
/// The service's host is the machine-wide setting MakerHost (program key, section ORIMVAR; an
/// https:// address is used with TLS), its wait MakerTimeoutMs (one minute when unset).
class clsImportDanhMuc
{
public:
    /// True once an exchange of this object failed; only the exchange sets it.
    bool isError = false;

    /// The result text for the user; after a failure, the failure text.
    QString importDanhMuc(const QString &TableName, const QString &key_field);
    /// True when the file was written, false after a reported error.
    bool ExportDanhMuc(const QString &TableName, const QString &filename);
    /// The rows of a query on the table as row elements; empty after a reported error.
    QString TableToNode(const QString &TableName, const QString &strSql);
    /// The column elements of the recordset's current row; empty after a reported error.
    QString RowToNode(const QString &TableName, const Recordset &oRsTable);
    /// Posts the request; the reply body, or empty when the exchange failed (isError is then set)
    /// or the service answered with an error status.
    QString SendRequest(const XmlDocument &oMsgDOM);
    /// The request of one table's rows.
    XmlDocument CreateGetDanhMucNode(const QString &TableName);
    /// The value converter of the row scheme.
    QString XMLData(const QString &value, qint32 varDataType) const;

    /// The failure text importDanhMuc answers when the catalogue could not be brought up to date.
    static QString failureText();
    /// What importDanhMuc answers when the service did answer, with a reply that is damaged or no
    /// catalogue (not XML, entities, a row it cannot take): no word of the connection then.
    static QString damagedReplyText();

private:
    QString GetDanhMucXML(const QString &TableName);
    void NodeToRow(Recordset &rs, const XmlNode &data, qsizetype row) const;
    // Adds the reply's rows whose key the table lacks; answers how many.
    int mergeRows(XmlElementStream &reply, Recordset &rs, const QString &TableName,
                  const QString &key_field) const;
    std::optional<QString> rowsOf(const QString &TableName, const QString &strSql, const QString &location);
};

/// The update button of a reference catalogue window: one table from the catalogue service,
/// answering the text shown to the user.
QString ImportDanhMuc(const QString &table, const QString &keyColumn);
