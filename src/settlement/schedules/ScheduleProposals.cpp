#include "ScheduleProposals.h"

#include "common/TablePro.h"
#include "common/core/GlobalState.h"

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr;
}

QString office()
{
    return Global::state().MaHQ;
}

// Rows without a registration date come first on both databases (PostgreSQL alone would put
// them last).
const QString kByRegistration
    = QStringLiteral(" ORDER BY CASE WHEN d.NGAY_DK IS NULL THEN 0 ELSE 1 END, d.NGAY_DK, d._DToKhaiMDID");

// The raw materials the batch's exports took out: the material itself, or a product's through
// its norms. The exports' lines are read once for both; parameters: enterprise, batch, enterprise,
// office.
const QString kMaterials
    = QStringLiteral("WITH l (code, product) AS MATERIALIZED (SELECT DISTINCT g.MA_NPL_SP,"
                     " CASE WHEN e.XUAT_NPL_SP = 'S' THEN 1 ELSE 0 END FROM DHANGMDDK g"
                     " JOIN DTOKHAIMD e ON e._DToKhaiMDID = g._DToKhaiMDID"
                     " WHERE e._DToKhaiMDID IN (SELECT x._DToKhaiMDID FROM DDSTKXFIFO x"
                     " WHERE x.MA_DV = ? AND x._DLanThanhLyID = ?))"
                     " SELECT l.code AS MA_NPL FROM l WHERE l.product = 0"
                     " UNION"
                     " SELECT n.MA_NPL FROM DDINHMUC n WHERE n.MA_DV = ? AND n.MA_HQ = ?"
                     " AND n.MA_SP IN (SELECT l.code FROM l WHERE l.product = 1)");

QVariantList materialParams(qint32 batchKey)
{
    return {enterprise(), batchKey, enterprise(), office()};
}

// `letter` is one of the two conditions below, never outside text. The raw-material set is read
// once (a materialised table): left inline, PostgreSQL reads it again for every declaration.
RecordsetPtr imports(qint32 batchKey, const QDate &cutOff, const QString &letter)
{
    const QString sql
        = QStringLiteral("WITH m (MA_NPL) AS MATERIALIZED (") + kMaterials
          + QStringLiteral(
              ") SELECT d._XorN, d._DTokhaiMDID, d.IsNhanHS, d._SOTN, d.SoTK, d.Ngay_DK, d.Ma_LH,"
              " d.SO_GP, d.VAN_DON, d.SO_HD, d.TTTK, d.SoHSTK FROM DTOKHAIMD d WHERE d._XorN = 'N' AND ")
          + letter
          + QStringLiteral(" AND d.MA_DV = ? AND d.MA_HQ = ? AND d.NGAY_THN_THX IS NOT NULL AND d.NGAY_DK < ?"
                           " AND EXISTS (SELECT 1 FROM DHANGMDDK h WHERE h._DToKhaiMDID = d._DToKhaiMDID"
                           " AND h.MA_NPL_SP IN (SELECT m.MA_NPL FROM m)) ORDER BY d._DToKhaiMDID");
    // The whole cut-off day counts, whatever hour a registration carries: before the next day.
    const QVariant dayAfter
        = cutOff.isValid() ? QVariant(cutOff.addDays(1)) : QVariant(QMetaType::fromType<QDate>());
    return OpenRs(sql, materialParams(batchKey) + QVariantList{enterprise(), office(), dayAfter});
}

} // namespace

namespace ScheduleProposals {

RecordsetPtr batchExports(qint32 batchKey)
{
    return OpenRs(QStringLiteral("SELECT d._DTOKHAIMDID, d.XUAT_NPL_SP, d.NGAY_DK FROM DTOKHAIMD d"
                                 " WHERE d._DTOKHAIMDID IN (SELECT x._DToKhaiMDID FROM DDSTKXFIFO x"
                                 " WHERE x.MA_DV = ? AND x._DLanThanhLyID = ?)")
                      + kByRegistration,
                  {enterprise(), batchKey});
}

QDate cutOffDate(const RecordsetPtr &exports)
{
    if (!exports || exports->recordCount() == 0) {
        return {};
    }
    const RecordsetPtr last = exports->clone();
    last->moveLast();
    const QVariant date = last->value(QStringLiteral("NGAY_DK"));
    return date.isNull() ? QDate() : date.toDate();
}

RecordsetPtr batchMaterials(qint32 batchKey)
{
    return OpenRs(kMaterials + QStringLiteral(" ORDER BY 1"), materialParams(batchKey));
}

RecordsetPtr importsWithStock(qint32 batchKey, const QDate &cutOff)
{
    return imports(batchKey, cutOff, QStringLiteral("COALESCE(d.THANH_LY, '') = 'L'"));
}

RecordsetPtr importsNeverSettled(qint32 batchKey, const QDate &cutOff)
{
    return imports(batchKey, cutOff, QStringLiteral("COALESCE(d.THANH_LY, '') NOT IN ('L', 'H')"));
}

RecordsetPtr exportProposal()
{
    return OpenRs(
        QStringLiteral("SELECT d._XorN, d._DTokhaiMDID, d.IsNhanHS, d._SOTN, d.SoTK, d.Ngay_DK, d.Ma_LH,"
                       " d.SO_GP, d.VAN_DON, d.SO_HD, d.TTTK, d.SoHSTK, d.XUAT_NPL_SP FROM DTOKHAIMD d"
                       " WHERE d._XorN = 'X' AND COALESCE(d.THANH_LY, '') NOT IN ('L', 'H')"
                       " AND d.NGAY_THN_THX IS NOT NULL AND d.MA_DV = ?")
            + kByRegistration,
        {enterprise()});
}

} // namespace ScheduleProposals
