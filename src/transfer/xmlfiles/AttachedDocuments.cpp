#include "AttachedDocuments.h"

#include "RowScheme.h"

#include "common/TablePro.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/xml/XmlDocument.h"

#include <functional>
#include <vector>

namespace {

// One child table of a row: its rows are those whose link column holds the row's value.
using Builder = std::function<QString(const QString &table, const QString &sql, const QVariantList &params)>;
struct Child
{
    Child(const QString &table, const QString &linkColumn, Builder build = {},
          const QString &extraCondition = {}, const QString &extraValue = {},
          const QString &parentColumn = {})
        : table(table)
        , linkColumn(linkColumn)
        , parentColumn(parentColumn.isEmpty() ? linkColumn : parentColumn)
        , build(std::move(build))
        , extraCondition(extraCondition)
        , extraValue(extraValue)
    {}
    QString table;
    QString linkColumn;
    QString parentColumn;   // the row's column whose value the link column holds
    Builder build;          // builds the child rows; plain rows when empty
    QString extraCondition; // "AND column = ?" with extraValue, when the child needs one more
    QString extraValue;
};

QString requireName(const QString &name)
{
    if (!IsPlainIdentifier(name)) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("AttachedDocuments"),
                    QStringLiteral("T\u00aan b\u00b6ng kh\u00abng h\u00eep l\u00d6: ") + name);
    }
    return name;
}

QString childRows(const Child &child, const QVariant &linkValue)
{
    QString sql = QStringLiteral("SELECT * FROM ") + requireName(child.table) + QStringLiteral(" WHERE ")
                  + requireName(child.linkColumn) + QStringLiteral(" = ?");
    QVariantList params{linkValue};
    if (!child.extraCondition.isEmpty()) {
        sql += u' ' + child.extraCondition;
        params.append(child.extraValue);
    }
    return child.build ? child.build(child.table, sql, params)
                       : RowScheme::TableToNode(child.table, sql, params);
}

QString nestedRows(const QString &table, const QString &sql, const QVariantList &params,
                   const std::vector<Child> &children)
{
    const RecordsetPtr rs = Recordset::open(gConn(), sql, params);
    const QStringList names = RowScheme::columnNames(table, *rs);
    QString out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        out += u'<' + table + QLatin1String("><Data>") + RowScheme::RowToNode(*rs, names)
               + QLatin1String("</Data>");
        for (const Child &child : children) {
            const QString section = child.table + u's';
            out += u'<' + section + u'>' + childRows(child, rs->value(child.parentColumn))
                   + QLatin1String("</") + section + u'>';
        }
        out += QLatin1String("</") + table + u'>';
    }
    rs->close();
    return out;
}

// The document kind: the document table's name without its leading "D".
QString kindOf(const QString &documentTable)
{
    return documentTable.mid(1);
}

qint32 writeRow(const QString &table, const XmlNode &data, const QString &keyColumn,
                const std::function<void(Recordset &)> &links = {})
{
    const RecordsetPtr rs = RowScheme::emptyTable(requireName(table));
    rs->addNew();
    RowScheme::NodeToRow(*rs, data, keyColumn);
    if (links) {
        links(*rs);
    }
    rs->updateBatch();
    return rs->fieldIndex(keyColumn) >= 0 ? qint32(rs->value(keyColumn).toLongLong()) : 0;
}

} // namespace

namespace AttachedDocuments {

QString TKTGPP1ToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return RowScheme::TableToNode(table, sql, params);
}

QString TTKTG_PP1ToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params, {{QStringLiteral("TCT_TKTG_PP1"), QStringLiteral("TTKTG_PP1ID")}});
}

QString DToKhaiMD_ChuyenCKToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params, {{QStringLiteral("DChuyenCK"), QStringLiteral("DChuyenCKID")}});
}

QString DVan_DonToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params,
                      {{QStringLiteral("DVAN_DON_CHI_TIET"), QStringLiteral("DVan_DonID")},
                       {QStringLiteral("DVAN_DON_HANG"), QStringLiteral("DVan_DonID")}});
}

QString DTBTToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params, {{QStringLiteral("DTBT_CT"), QStringLiteral("DTBTID")}});
}

QString DTOKHAIMD_GPToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params,
                      {{QStringLiteral("DGiayPhep"), QStringLiteral("DGiayPhepID"), DGiayPhepToNode}});
}

QString DGiayPhepToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params, {{QStringLiteral("DHANGMD_GP"), QStringLiteral("DGiayPhepID")}});
}

QString DTOKHAIMD_COToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params, {{QStringLiteral("DCO"), QStringLiteral("DCOID"), DCOToNode}});
}

QString DCOToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    return nestedRows(table, sql, params,
                      {{QStringLiteral("DCO_CHI_TIET"), QStringLiteral("DCOID")},
                       {QStringLiteral("DCO_HANG"), QStringLiteral("DCOID")}});
}

QString CHUNG_TUToNode(const QString &linkTable, const QString &documentTable, const QString &detailTable,
                       const QString &sql, const QVariantList &params)
{
    const auto documents = [documentTable, detailTable](const QString &, const QString &childSql,
                                                        const QVariantList &childParams) {
        return CHUNG_TU_SubToNode(documentTable, detailTable, childSql, childParams);
    };
    return nestedRows(linkTable, sql, params,
                      {{documentTable, documentTable + QStringLiteral("ID"), documents}});
}

QString CHUNG_TU_SubToNode(const QString &documentTable, const QString &detailTable, const QString &sql,
                           const QVariantList &params)
{
    const QString key = documentTable + QStringLiteral("ID");
    const QString kind = kindOf(documentTable);
    return nestedRows(documentTable, sql, params,
                      {{detailTable, key},
                       {QStringLiteral("DChungTu"),
                        QStringLiteral("ForeignID"),
                        {},
                        QStringLiteral("AND Code = ?"),
                        kind,
                        key},
                       {QStringLiteral("DLogInfo"),
                        QStringLiteral("ToKhaiID"),
                        {},
                        QStringLiteral("AND Loai = ?"),
                        kind,
                        key}});
}

bool NodeToCHUNG_TU(const QString &documentTable, const XmlDocument &doc, qint32 newDeclarationKey)
{
    const QString kind = kindOf(documentTable);
    const QString linkTable = QStringLiteral("DToKhaiMD_") + kind;
    const QString documentKey = documentTable + QStringLiteral("ID");
    const QString detailTable = documentTable + QStringLiteral("_Chi_Tiet");
    const XmlNode section = doc.selectSingleNode(QStringLiteral("/Root/") + linkTable + u's');
    if (section.isNull()) {
        return true;
    }
    for (const XmlNode &link : section.childElements()) {
        qint32 lastDocument = 0;
        for (const XmlNode &document : link.firstChildElement(documentTable + u's').childElements()) {
            const qint32 id
                = writeRow(documentTable, document.firstChildElement(QStringLiteral("Data")), documentKey);
            lastDocument = id;
            for (const XmlNode &detail : document.firstChildElement(detailTable + u's').childElements()) {
                writeRow(detailTable, detail.firstChildElement(QStringLiteral("Data")),
                         detailTable + QStringLiteral("ID"),
                         [&](Recordset &rs) { rs.setValue(documentKey, id); });
            }
            for (const XmlNode &row :
                 document.firstChildElement(QStringLiteral("DChungTus")).childElements()) {
                writeRow(QStringLiteral("DChungTu"), row.firstChildElement(QStringLiteral("Data")),
                         QStringLiteral("DChungTuID"),
                         [&](Recordset &rs) { rs.setValue(QStringLiteral("ForeignID"), id); });
            }
            // The log's own key is DLogInfoID: an old key from the file is never stored.
            for (const XmlNode &row :
                 document.firstChildElement(QStringLiteral("DLogInfos")).childElements()) {
                writeRow(QStringLiteral("DLogInfo"), row.firstChildElement(QStringLiteral("Data")),
                         QStringLiteral("DLogInfoID"),
                         [&](Recordset &rs) { rs.setValue(QStringLiteral("ToKhaiID"), id); });
            }
        }
        // The link row keeps no column back: its own key, when it has one, is given anew.
        const RecordsetPtr rs = RowScheme::emptyTable(requireName(linkTable));
        rs->addNew();
        RowScheme::NodeToRow(*rs, link.firstChildElement(QStringLiteral("Data")),
                             linkTable + QStringLiteral("ID"));
        rs->setValue(QStringLiteral("_DToKhaiMDID"), newDeclarationKey);
        rs->setValue(documentKey, lastDocument);
        rs->updateBatch();
    }
    return true;
}

} // namespace AttachedDocuments
