#include "FirstEngineReportProcedures.h"

#include "ReportProcedures.h"

#include "platform/core/Error.h"
#include "platform/data/ProcedureRegistry.h"

#include <QStringList>

namespace {

QVariantList batchParams(const ProcedureCall &call)
{
    return {call.value(QStringLiteral("@MADV")), call.value(QStringLiteral("@MAHQ")),
            call.value(QStringLiteral("@LANTL"))};
}

const char *const kTaxes[] = {"XNK", "TTDB", "VAT", "CLGIA"};

// The four taxes of a stage of the tax summary T, each 0 where none: `column` holds "%1" for the
// tax, `alias` likewise.
QString fourTaxes(const char *column, const char *alias)
{
    QStringList list;
    for (const char *tax : kTaxes) {
        list << QStringLiteral("COALESCE(%1, 0) AS %2")
                    .arg(QString::fromLatin1(column).arg(QLatin1String(tax)),
                         QString::fromLatin1(alias).arg(QLatin1String(tax)));
    }
    return list.join(QStringLiteral(", "));
}

QString sumOfFour(const char *column)
{
    QStringList list;
    for (const char *tax : kTaxes) {
        list << QStringLiteral("COALESCE(%1, 0)").arg(QString::fromLatin1(column).arg(QLatin1String(tax)));
    }
    return QLatin1Char('(') + list.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

// The number, "/" and the short name of the type (V, the catalogue) of declaration columns.
QString declarationText(const QString &number, const QString &type)
{
    return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '') || '/' || COALESCE(V.Ten_VT, %2, '')")
        .arg(number, type);
}

const char *const kRefunded = "T.THUE_%1_HOAN";
const char *const kNotCollected = "T.THUE_%1_KHONGTHU";

// The tax summary rows of the batch (T) with their type (V), completion date (H) and, on
// request, BK09's payments (P) and the declaration's currency and rates (K), by declaration;
// `where` further conditions on them. The look-ups are grouped once for the batch.
void summaryRows(ProcedureCall &call, const QString &columns, const QString &where = {}, bool paid = false,
                 bool rates = false)
{
    const QVariantList batch = batchParams(call);
    QVariantList params = batch;
    QString sql
        = QStringLiteral("SELECT ") + columns
          + QStringLiteral(" FROM DTLNPLTH_TH T LEFT JOIN SLHINHMD V ON V.MA_LH = T.MA_LH "
                           "LEFT JOIN (SELECT SOTK, MA_LH, NAMDK, MIN(NGAY_THN) AS NGAY_THN FROM DTLNPLTH "
                           "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? GROUP BY SOTK, MA_LH, NAMDK) H "
                           "ON H.SOTK = T.SOTK AND H.MA_LH = T.MA_LH AND H.NAMDK = T.NAMDK");
    if (paid) {
        // The batch's BK09 (by its dossier row), summed once per declaration.
        sql += QStringLiteral(
            " LEFT JOIN (SELECT N.SOTK, N.MA_LH, N.NAMDK, N.MA_HQ, SUM(COALESCE(N.NOP_NK, 0)) AS "
            "XNK, SUM(COALESCE(N.NOP_TTDB, 0)) AS TTDB, SUM(COALESCE(N.NOP_VAT, 0)) AS VAT, "
            "SUM(COALESCE(N.NOP_CLGIA, 0)) AS CLGIA FROM DCHITIETNT N INNER JOIN DLANTHANHLY L "
            "ON L._DLanThanhLyID = N._DLanThanhLyID WHERE L.MA_DV = ? AND L.MA_HQ = ? "
            "AND L.LAN_TL = ? GROUP BY N.SOTK, N.MA_LH, N.NAMDK, N.MA_HQ) P ON P.SOTK = T.SOTK "
            "AND P.MA_LH = T.MA_LH AND P.NAMDK = T.NAMDK AND P.MA_HQ = T.MA_HQ");
        params += batch;
    }
    if (rates) {
        // The enterprise's import declarations in their current version, as the batch's other
        // refund reports take them; a declaration kept twice gives one row.
        sql += QStringLiteral(
            " LEFT JOIN (SELECT SOTK, MA_LH, NAMDK, MA_HQ, MAX(MA_NT) AS MA_NT, MAX(TyGia_VND) AS "
            "TYGIA_VND, MAX(TyGia_USD) AS TYGIA_USD FROM DTOKHAIMD WHERE MA_DV = ? AND _XorN = ? "
            "AND (PhienBan_TK = ? OR PhienBan_TK IS NULL) GROUP BY SOTK, MA_LH, NAMDK, MA_HQ) K ON K.SOTK = "
            "T.SOTK AND K.MA_LH = T.MA_LH "
            "AND K.NAMDK = T.NAMDK AND K.MA_HQ = T.MA_HQ");
        params << batch.at(0) << QStringLiteral("N") << QStringLiteral("CT");
    }
    sql += QStringLiteral(" WHERE T.MA_DV = ? AND T.MA_HQ = ? AND T.LAN_TL = ?");
    params += batch;
    if (!where.isEmpty()) {
        sql += QStringLiteral(" AND (") + where + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY T.NAMDK, T.SOTK, T.MA_LH, T.MA_HQ");
    call.setResult(sql, params);
}

QString tkn()
{
    return declarationText(QStringLiteral("T.SOTK"), QStringLiteral("T.MA_LH"))
           + QStringLiteral(" AS TKN_LH");
}

void bc17(ProcedureCall &call)
{
    summaryRows(call,
                tkn() + QStringLiteral(", T.NGAY_DK, ") + fourTaxes("T.THUE_%1_TON_DAU", "TON_DAU_%1")
                    + QStringLiteral(", ") + fourTaxes("P.%1", "THUE_%1_NOP") + QStringLiteral(", ")
                    + fourTaxes(kRefunded, "THUE_%1_HOAN") + QStringLiteral(", ")
                    + fourTaxes(kNotCollected, "THUE_%1_KHONGTHU") + QStringLiteral(", ")
                    + fourTaxes("T.TON_%1", "TON_%1"),
                {}, true);
}

void bc18(ProcedureCall &call)
{
    summaryRows(call,
                tkn() + QStringLiteral(", T.NGAY_DK, ") + fourTaxes("T.THUE_%1_TON_DAU", "TON_DAU_%1")
                    + QStringLiteral(", ") + fourTaxes("T.TON_%1", "TON_%1") + QStringLiteral(", ")
                    + fourTaxes(kNotCollected, "THUE_%1_KHONGTHU"),
                sumOfFour(kNotCollected) + QStringLiteral(" > 0"));
}

void bc19(ProcedureCall &call)
{
    summaryRows(call, tkn() + QStringLiteral(", T.NGAY_DK, H.NGAY_THN"),
                sumOfFour(kRefunded) + QStringLiteral(" > 0"));
}

void bcmr6(ProcedureCall &call)
{
    summaryRows(call, tkn() + QStringLiteral(", T.NGAY_DK, H.NGAY_THN, T.SOTK, V.Ten_VT, T.NAMDK"));
}

void bcmr7(ProcedureCall &call)
{
    summaryRows(call,
                tkn() + QStringLiteral(", T.NGAY_DK, ") + sumOfFour("T.THUE_%1_TON_DAU")
                    + QStringLiteral(" AS TON_DAU, ") + sumOfFour(kRefunded)
                    + QStringLiteral(" AS HOAN, K.MA_NT AS Ma_NT, K.TYGIA_VND AS TyGia_VND, K.TYGIA_USD, ")
                    + sumOfFour(kNotCollected) + QStringLiteral(" AS KHONG_THU, ") + sumOfFour("T.TON_%1")
                    + QStringLiteral(" AS TON_CUOI"),
                sumOfFour(kRefunded) + QStringLiteral(" > 0 OR ") + sumOfFour(kNotCollected)
                    + QStringLiteral(" > 0"),
                false, true);
}

// The batch's stock per import declaration and raw material (S) with the quantity used (U), the
// stock left (H), the registration date (D) and the catalogue's name and unit (N), in `order`.
void useDetail(ProcedureCall &call, const QString &order)
{
    const QVariantList batch = batchParams(call);
    call.setResult(
        QStringLiteral(
            "SELECT COALESCE(CAST(S.SOTK AS TEXT), '') || '/' || COALESCE(V.Ten_VT, S.MA_LH, '') || '/' || "
            "COALESCE(CAST(S.NAMDK AS TEXT), '') AS SO_LH_NAMDK, D.NGAY_DK, H.NGAY_THN, S.MA_NPL, N.Ten_NPL, "
            "N.DVT_NPL, COALESCE(S.TON_DAU, 0) AS NHAP, COALESCE(U.Q, 0) AS LuongKTH, COALESCE(H.TON, 0) AS "
            "Ton, "
            "S.MA_DV AS Ma_DV, S.LAN_TL, S.SOTK, S.MA_LH, S.NAMDK, S.MA_HQ "
            "FROM DNPLNHAP_TL S LEFT JOIN SLHINHMD V ON V.MA_LH = S.MA_LH "
            // The allocation's rows of exports, without its copies of the re-exports.
            "LEFT JOIN (SELECT SOTKN, MA_LHN, NAMDKN, MA_NPL, SUM(LUONG_SD) AS Q FROM DTLNPLSD "
            "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? AND SOTKX IS NOT NULL AND COALESCE(GHI_CHU, '') <> "
            "? "
            "GROUP BY SOTKN, MA_LHN, NAMDKN, MA_NPL) U ON U.SOTKN = S.SOTK AND U.MA_LHN = S.MA_LH "
            "AND U.NAMDKN = S.NAMDK AND U.MA_NPL = S.MA_NPL "
            "LEFT JOIN DTLNPLTH H ON H.MA_DV = S.MA_DV AND H.MA_HQ = S.MA_HQ AND H.LAN_TL = S.LAN_TL "
            "AND H.SOTK = S.SOTK AND H.MA_LH = S.MA_LH AND H.NAMDK = S.NAMDK AND H.MA_NPL = S.MA_NPL "
            "LEFT JOIN DTLNPLTH_TH D ON D.MA_DV = S.MA_DV AND D.MA_HQ = S.MA_HQ AND D.LAN_TL = S.LAN_TL "
            "AND D.SOTK = S.SOTK AND D.MA_LH = S.MA_LH AND D.NAMDK = S.NAMDK "
            // The catalogue keeps one row a code; MAX only guards against a duplicate.
            "LEFT JOIN (SELECT C.MA_NPL, MAX(C.Ten_NPL) AS Ten_NPL, MAX(W.TEN_DVT) AS DVT_NPL FROM SNPL C "
            "LEFT JOIN SDVT W ON W.MA_DVT = C.MA_DVT WHERE C.MA_DV = ? AND C.MA_HQ = ? GROUP BY C.MA_NPL) N "
            "ON N.MA_NPL = S.MA_NPL WHERE S.MA_DV = ? AND S.MA_HQ = ? AND S.LAN_TL = ? ORDER BY ")
            + order,
        batch + QVariantList{QStringLiteral("TX"), batch.at(0), batch.at(1)} + batch);
}

void bcmr10(ProcedureCall &call)
{
    useDetail(call, QStringLiteral("S.MA_NPL, S.NAMDK, S.SOTK, S.MA_LH, S.MA_HQ"));
}

void bcmr10a(ProcedureCall &call)
{
    useDetail(call, QStringLiteral("S.NAMDK, S.SOTK, S.MA_LH, S.MA_HQ, S.MA_NPL"));
}

void bctt79_19(ProcedureCall &call)
{
    // The part's declarations read once from the summary; a declaration's lines are one run of
    // STT. Only their allocation rows are grouped, not the batch's.
    ReportProcedures::bctt59Of(
        call,
        QStringLiteral("SELECT SOTKN, MA_LHN, NAMDKN FROM DTLNPLSD_TH WHERE MA_DV = ? "
                       "AND MA_HQ = ? AND LAN_TL = ? AND STT BETWEEN ? AND ?"),
        batchParams(call)
            + QVariantList{call.value(QStringLiteral("@STT1")), call.value(QStringLiteral("@STT2"))});
}

} // namespace

void FirstEngineReportProcedures::registerBodies()
{
    ProcedureRegistry::setBody(QStringLiteral("BCTT79_19_V2"), bctt79_19);
    ProcedureRegistry::setBody(QStringLiteral("BC17"), bc17);
    ProcedureRegistry::setBody(QStringLiteral("BC18"), bc18);
    ProcedureRegistry::setBody(QStringLiteral("BC19"), bc19);
    ProcedureRegistry::setBody(QStringLiteral("BCMR6"), bcmr6);
    ProcedureRegistry::setBody(QStringLiteral("BCMR7"), bcmr7);
    ProcedureRegistry::setBody(QStringLiteral("BCMR10"), bcmr10);
    ProcedureRegistry::setBody(QStringLiteral("BCMR10A"), bcmr10a);
}
