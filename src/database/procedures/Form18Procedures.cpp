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

// The narrower product read of forms 03 (BC929_03_SUB): the columns form 18 prints, with the
// product's code and the export's number and type for the form to make the texts of from the
// catalogues read once; joined for every row they cost more than the rest of the read.
void bctt79_18Sub(ProcedureCall &call, bool whole)
{
    const auto [sql, params] = answerOf(QStringLiteral("BC929_03_SUB"), call, whole);
    call.setResult(sql, params);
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
