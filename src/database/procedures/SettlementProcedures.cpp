#include "SettlementProcedures.h"

#include "platform/data/ProcedureRegistry.h"

namespace {

// The batch's row key from its enterprise, office and number.
const char *const kBatch
    = "(SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?)";

QVariantList batchParams(const ProcedureCall &call)
{
    return {call.value(QStringLiteral("@MADV")), call.value(QStringLiteral("@MAHQ")),
            call.value(QStringLiteral("@LANTL"))};
}

void kiemTraTKN(ProcedureCall &call)
{
    const QVariant enterprise = call.value(QStringLiteral("@MADV"));
    // A declaration without tax lines (not yet computed) keeps what was declared.
    call.setResult(
        QStringLiteral(
            "SELECT A.SOTK, A.MA_LH, A.NAMDK, D.NGAY_HL AS Ngay_HL, "
            "COALESCE((SELECT SUM(COALESCE(H.THUE_XNK, 0) + COALESCE(H.THUE_TTDB, 0) + COALESCE(H.THUE_VAT, "
            "0) "
            "+ COALESCE(H.TRIGIA_THUKHAC, 0)) FROM DHANGMDTH H WHERE H._DToKhaiMDID = B._DToKhaiMDID), "
            "B.TongTienThue) AS TongThue "
            "FROM DDSTKNFIFO A "
            "LEFT JOIN DTOKHAIMD B ON B.SOTK = A.SOTK AND B.MA_LH = A.MA_LH AND B.NAMDK = A.NAMDK "
            "AND B.MA_HQ = A.MA_HQ AND B.MA_DV = A.MA_DV "
            "LEFT JOIN DDIEUCHINH D ON D.SOTK = A.SOTK AND D.MA_LH = A.MA_LH AND D.NAMDK = A.NAMDK "
            "AND D.MA_HQ = A.MA_HQ AND D.LAN_DC = 0 "
            "WHERE A.MA_DV = ? AND A._DLanThanhLyID IN ")
            + QLatin1String(kBatch) + QStringLiteral(" ORDER BY A.NAMDK, A.SOTK, A.MA_LH"),
        QVariantList{enterprise} + batchParams(call));
}

void chungTuTTTKX(ProcedureCall &call)
{
    const QVariant enterprise = call.value(QStringLiteral("@MADV"));
    // Export declarations of a batch may be of any office: the declaration's own office joins.
    call.setResult(
        QStringLiteral(
            "SELECT B.SO_HDTM AS SO_HD, B.NGAY_HDTM AS Ngay_HD, A.SOTKX, C.Ten_VT, "
            "A.NGAY_THX AS Ngay_THX, B.TONGTGKB AS TongTGNT "
            "FROM DDSTKXFIFO A "
            "INNER JOIN DTOKHAIMD B ON B.SOTK = A.SOTKX AND B.MA_LH = A.MA_LHX AND B.NAMDK = A.NAMDKX "
            "AND B.MA_HQ = A.MA_HQX AND B.MA_DV = A.MA_DV "
            "LEFT JOIN SLHINHMD C ON C.MA_LH = A.MA_LHX "
            "WHERE A.MA_DV = ? AND A._DLanThanhLyID IN ")
            + QLatin1String(kBatch) + QStringLiteral(" ORDER BY A.NGAY_THX, A.SOTKX, A.MA_LHX"),
        QVariantList{enterprise} + batchParams(call));
}

} // namespace

void SettlementProcedures::registerBodies()
{
    ProcedureRegistry::setBody(QStringLiteral("TL_KiemTra_TKN"), kiemTraTKN);
    ProcedureRegistry::setBody(QStringLiteral("TL_ChungTuTT_TKX"), chungTuTTTKX);
}
