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

// BC01_SUBREPORT's rows with the columns form 18 prints alone (and, for all calls at once, their
// keys): the allocation's keys and parts it never reads were most of what was read of each row.
void bctt79_18Sub(ProcedureCall &call, bool whole)
{
    const auto [sql, params] = answerOf(QStringLiteral("BC01_SUBREPORT"), call, whole);
    call.setResult(
        QStringLiteral("SELECT W.TEN_MA_SP, W.SO_LH_TKX, W.NGAY_DKX, W.NGAY_THX, W.LUONG_SP, "
                       "W.DVT_SP, W.DM_DON_VI, W.TL_HH, W.XUAT_TR275, W.XUAT_NG275, W.TON")
            + (whole ? QStringLiteral(", W.KEY_MA_NPL, W.KEY_SOTK, W.KEY_MA_LHN, W.KEY_NAMDKN") : QString())
            + QStringLiteral(" FROM (") + sql + QStringLiteral(") W"),
        params);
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
}
