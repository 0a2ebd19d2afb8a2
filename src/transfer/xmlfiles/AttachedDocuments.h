#pragma once

#include <QString>
#include <QVariantList>

class XmlDocument;

/// Rows of attached documents with their child tables nested after Data, one section per child
/// table (its name and "s"), in the row scheme. The declaration files do not carry them yet; the
/// builders and the reader keep the format whole. Failures raise Error.
namespace AttachedDocuments {

/// Plain rows, as RowScheme::TableToNode.
QString TKTGPP1ToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Rows with TCT_TKTG_PP1s.
QString TTKTG_PP1ToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Rows with DChuyenCKs.
QString DToKhaiMD_ChuyenCKToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Rows with DVAN_DON_CHI_TIETs and DVAN_DON_HANGs.
QString DVan_DonToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Rows with DTBT_CTs.
QString DTBTToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Rows with DGiayPheps, each licence with its DHANGMD_GPs.
QString DTOKHAIMD_GPToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Licence rows with DHANGMD_GPs.
QString DGiayPhepToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Rows with DCOs, each certificate with its DCO_CHI_TIETs and DCO_HANGs.
QString DTOKHAIMD_COToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Certificate rows with DCO_CHI_TIETs and DCO_HANGs.
QString DCOToNode(const QString &table, const QString &sql, const QVariantList &params = {});
/// Link rows, each with the section of its document rows (CHUNG_TU_SubToNode).
QString CHUNG_TUToNode(const QString &linkTable, const QString &documentTable, const QString &detailTable,
                       const QString &sql, const QVariantList &params = {});
/// Document rows, each with its detail rows, DChungTus and DLogInfos.
QString CHUNG_TU_SubToNode(const QString &documentTable, const QString &detailTable, const QString &sql,
                           const QVariantList &params = {});

/// Reads the section "DToKhaiMD_<kind>s" of a declaration file (kind: the document table's name
/// without its first letter) into the link table, the document table, its "_Chi_Tiet" detail
/// table, DChungTu and DLogInfo, with new keys, the links set to the new declaration and
/// documents. Runs in the caller's transaction. True.
bool NodeToCHUNG_TU(const QString &documentTable, const XmlDocument &doc, qint32 newDeclarationKey);

} // namespace AttachedDocuments
