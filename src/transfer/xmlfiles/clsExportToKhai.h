#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QIODevice;
class Recordset;
class XmlNode;
class XmlDocument;

/// One declaration between the database and its XML file: ExportToKhai writes the declaration
/// of a key into a file, ImportToKhai reads a file into a new declaration.
class clsExportToKhai
{
public:
    /// The key of the declaration the last successful ImportToKhai created, else 0.
    qint32 key_ToKhaiID = 0;

    void InitForm();
    /// Empty on success, else the reason the file was not imported.
    QString ImportToKhai(const QString &filename);
    /// True when the file was saved; false after a reported error (no file is left then).
    bool ExportToKhai(qint32 KEY_DTokhaiID, const QString &filename);
    /// The value converter of the file (kinds 1 to 4).
    QString XMLData(const QString &value, qint32 varDataType) const;

    /// The new goods-line key of an old one, 0 when the old one is not listed.
    static qint32 GetHangIDNewt(qint32 oldKey, const QList<qint32> &oldKeys, const QList<qint32> &newKeys);

private:
    // Builders report their own failure and give nothing, so the caller writes no file.
    std::optional<QString> TableToNode(const QString &table, const QString &sql, const QVariantList &params);
    std::optional<QString> TKTGPP1ToNode(const QString &table, const QString &sql,
                                         const QVariantList &params);
    QString RowToNode(const QString &table, const Recordset &rs) const;
    /// `row`: the row's place in its section, named when a value is refused (0: unknown).
    void NodeToRow(Recordset &rs, const XmlNode &data, const QString &keyColumn, qsizetype row = 0) const;
    bool NodeToCHUNG_TU(const QString &documentTable, const XmlDocument &doc, qint32 newKey) const;
    QString importFile(const QString &filename);
    // Writes the rows of the file's sections (the header's aside) for the new declaration, the
    // columns each section's rows name in every row of it.
    struct SectionRows;
    void writeSections(QIODevice &file, const QHash<QString, QSet<QString>> &columns, qint32 newKey) const;
    // The writing of a checked file, in one transaction; `held` looks for the declaration again
    // inside it. Empty when stored, else the text that the declaration is there already.
    QString storeDeclaration(QIODevice &file, const QString &filename,
                             const QHash<QString, QSet<QString>> &columns, const XmlNode &header,
                             const std::function<bool()> &held, qint32 number);
    // Writes the new rows of the recordset, the fields given, in one go.
    void writeRows(const QString &table, Recordset &rs, const QSet<int> &fields) const;

    bool m_initialised = false;
};
