#include "Form18Procedures.h"

#include "ProcedureAnswer.h"

#include "platform/core/Error.h"
#include "platform/data/ProcedureRegistry.h"

namespace {

// Result lines of the batch (alias L).
const char *const kLines = "FROM DTLNPLSD L WHERE L.MA_DV = ? AND L.MA_HQ = ? AND L.LAN_TL = ?";

void bctt79_18(ProcedureCall &call)
{
    const auto [sql, params] = answerOf(QStringLiteral("BC01"), call);
    const QVariantList batch{call.value(QStringLiteral("@MADV")), call.value(QStringLiteral("@MAHQ")),
                             call.value(QStringLiteral("@LANTL"))};
    const QVariant from = call.value(QStringLiteral("@STT1"));
    const QVariant to = call.value(QStringLiteral("@STT2"));
    // The rows are numbered in BC01's order before they are filtered, so the filter keeps it. A raw
    // material belongs to the part holding its first line; the raw materials' first lines are read
    // once, not once a row.
    call.setResult(
        QStringLiteral("SELECT R.* FROM (SELECT B.*, ROW_NUMBER() OVER () AS F18_ROW FROM (") + sql
            + QStringLiteral(") B) R LEFT JOIN (SELECT L.MA_NPL, MIN(L.STT) AS STT1 ") + QLatin1String(kLines)
            + QStringLiteral(" GROUP BY L.MA_NPL) G ON G.MA_NPL = R.MA_NPL "
                             "WHERE G.STT1 BETWEEN ? AND ? OR G.MA_NPL IS NULL AND (SELECT MAX(L.STT) ")
            + QLatin1String(kLines) + QStringLiteral(") BETWEEN ? AND ? ORDER BY R.F18_ROW"),
        params + batch + QVariantList{from, to} + batch + QVariantList{from, to});
}

// BC01_SUBREPORT's rows (the batch's allocation to exports, less its copies of the re-exports,
// noted "TX") with the columns form 18 prints, but as codes: the product's, the export's number
// and type, and the allocation's own norm. The form makes the texts and the norm with its loss
// from the catalogues read once; joined to every row they cost more than the rest of the read.
// For all calls at once (`whole`) the rows come by raw material, as the batch's index holds them.
void bctt79_18Sub(ProcedureCall &call, bool whole)
{
    QString sql = QStringLiteral("SELECT S.MA_SP, S.SOTKX, S.MA_LHX, S.NGAY_DKX, S.NGAY_THX, S.LUONG_SP, "
                                 "S.DM_CHUNG, COALESCE(S.XUAT_TR275, 0) AS XUAT_TR275, "
                                 "COALESCE(S.XUAT_NG275, 0) AS XUAT_NG275, S.TON");
    QVariantList params{call.value(QStringLiteral("@MA_DV")), call.value(QStringLiteral("@LAN_TL")),
                        call.value(QStringLiteral("@MA_HQ"))};
    if (whole) {
        sql += QStringLiteral(", S.MA_NPL AS KEY_MA_NPL, S.SOTKN AS KEY_SOTK, S.MA_LHN AS KEY_MA_LHN, "
                              "S.NAMDKN AS KEY_NAMDKN");
    }
    sql += QStringLiteral(" FROM DTLNPLSD S WHERE S.MA_DV = ? AND S.LAN_TL = ? AND S.MA_HQ = ?");
    if (whole) {
        sql += QStringLiteral(" AND S.SOTKN IS NOT NULL");
    } else {
        sql += QStringLiteral(" AND S.MA_NPL = ? AND S.SOTKN = ? AND S.MA_LHN = ? AND S.NAMDKN = ?");
        for (const char *key : {"@MA_NPL", "@SOTK", "@MA_LHN", "@NAMDKN"}) {
            params << call.value(QLatin1String(key));
        }
    }
    sql += QStringLiteral(" AND S.SOTKX IS NOT NULL AND COALESCE(S.GHI_CHU, '') <> ? ORDER BY ")
           + (whole ? QStringLiteral("S.MA_NPL, S.STT") : QStringLiteral("S.STT"));
    call.setResult(sql, params << QStringLiteral("TX"));
}

// The norm lines of @MA_DV at @MA_HQ, one row a raw material and product as BC01_SUBREPORT joins
// them (MAX only guards against a duplicate).
void bctt79_18Norms(ProcedureCall &call)
{
    call.setResult(
        QStringLiteral("SELECT MA_NPL, MA_SP, MAX(DM_SD) AS DM_SD, MAX(TL_HH) AS TL_HH FROM DDINHMUC "
                       "WHERE MA_DV = ? AND MA_HQ = ? GROUP BY MA_NPL, MA_SP"),
        {call.value(QStringLiteral("@MA_DV")), call.value(QStringLiteral("@MA_HQ"))});
}

} // namespace

void Form18Procedures::registerBodies()
{
    ProcedureRegistry::setBody(QStringLiteral("BCTT79_18"), bctt79_18);
    ProcedureRegistry::setBody(QStringLiteral("BCTT79_18_SUB"),
                               [](ProcedureCall &call) { bctt79_18Sub(call, false); });
    // Asked once a declaration row: the whole form reads the batch's product rows in one statement,
    // keyed as the sub-report it wraps keys them.
    ProcedureRegistry::setWholeBody(QStringLiteral("BCTT79_18_SUB"),
                                    {QStringLiteral("@MA_NPL"), QStringLiteral("@SOTK"),
                                     QStringLiteral("@MA_LHN"), QStringLiteral("@NAMDKN")},
                                    [](ProcedureCall &call) { bctt79_18Sub(call, true); });
    const auto text = [](const char *name) {
        return CommandParameter{
            QLatin1String(name), ParameterDirection::Input, QMetaType::fromType<QString>(), {}};
    };
    ProcedureRegistry::add(
        {QStringLiteral("BCTT79_18_DM"), {text("@MA_DV"), text("@MA_HQ")}, bctt79_18Norms});
}
