#include "EngineCompare.h"

#include "EngineStep.h"

#include "platform/core/Error.h"

#include <QSqlQuery>

namespace ThanhLyE {

namespace {

struct Comparison
{
    QString sql;
    QVariantList params;
};

// The rows are counted on the statement with its values bound; the text handed back only shows
// them, so a code with an apostrophe can never change what runs.
QString compare(const char *name, const std::function<Comparison(const EngineBatch &)> &build,
                qint32 batchKey, EngineMessages *told)
{
    const QString location = stepLocation(name);
    try {
        const Comparison c = build(readBatch(batchKey));
        QSqlQuery q = query(c.sql, c.params);
        qint32 count = 0;
        while (q.next()) {
            ++count;
        }
        tell(told, EngineMessage::Kind::Notice,
             QStringLiteral("Cã ") + QString::number(count) + QStringLiteral(" kh¸c nhau"));
        return statementWithValues(c.sql, c.params);
    } catch (const Error &e) {
        // Reported by the caller as any error: its location before its description.
        if (told) {
            const Error located(e.number(), e.source(), location + e.description(), e.providerErrors());
            told->append(EngineMessage{EngineMessage::Kind::Failure, located.description(), located});
        }
        return e.description();
    }
}

// A row whose opening stock is empty always counts as different. The first engine's lines of the
// dossier are taken apart first (DISTINCT keeps them so), so the match is looked up in them by its
// key rather than tried against every line of the dossier.
Comparison perGoodsLine(const EngineBatch &b)
{
    return {
        QStringLiteral(
            "SELECT A.* FROM ENPLNHAP_TL A WHERE A.LAN_TL = ? AND A.MA_DV = ? AND A.MA_HQ = ? "
            "AND NOT EXISTS (SELECT 1 FROM (SELECT DISTINCT SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, MA_PHU, TON "
            "FROM DNPLNHAP_TL_CT WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?) B "
            "WHERE B.SOTK = A.SOTK AND B.MA_LH = A.MA_LH AND B.MA_HQ = A.MA_HQ AND B.NAMDK = A.NAMDK "
            "AND B.MA_NPL = A.MA_NPL AND B.MA_PHU = A.MA_PHU AND B.TON = A.TON AND A.TON_DAU IS NOT NULL)"),
        {b.lanTL, b.maDV, b.maHQ, b.lanTL, b.maDV, b.maHQ}};
}

QString groups(const char *table)
{
    return QStringLiteral(
               "(SELECT MA_DV, LAN_TL, MA_NPL, SOTK, MA_LH, MA_HQ, NAMDK, SUM(TON_DAU) AS TON_DAU, "
               "SUM(TON) AS TON FROM %1 WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? "
               "GROUP BY MA_DV, LAN_TL, MA_NPL, SOTK, MA_LH, MA_HQ, NAMDK)")
        .arg(QLatin1String(table));
}

// The groups of `mine` that no equal group of `theirs` matches, its own sum of opening stock
// filled.
QString unmatched(const char *mine, const char *theirs, const QString &alias)
{
    return groups(mine) + QLatin1Char(' ') + alias + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ")
           + groups(theirs)
           + QStringLiteral(" O WHERE O.MA_DV = %1.MA_DV AND O.LAN_TL = %1.LAN_TL "
                            "AND O.SOTK = %1.SOTK AND O.MA_LH = %1.MA_LH AND O.MA_HQ = %1.MA_HQ "
                            "AND O.NAMDK = %1.NAMDK AND O.MA_NPL = %1.MA_NPL "
                            "AND O.TON = %1.TON AND %1.TON_DAU IS NOT NULL)")
                 .arg(alias);
}

Comparison perMaterial(const EngineBatch &b)
{
    const QVariantList batch{b.lanTL, b.maDV, b.maHQ};
    return {QStringLiteral("SELECT A.MA_NPL, A.SOTK, A.MA_LH, A.NAMDK, A.MA_NPL AS MA_NPL_1, "
                           "A.TON - B.TON AS CHENH_LECH, A.TON AS TON_V2, B.TON AS TON_V1 FROM "
                           "(SELECT G2.* FROM ")
                + unmatched("ENPLNHAP_TL", "DNPLNHAP_TL_CT", QStringLiteral("G2"))
                + QStringLiteral(") A INNER JOIN (SELECT G1.* FROM ")
                + unmatched("DNPLNHAP_TL_CT", "ENPLNHAP_TL", QStringLiteral("G1"))
                + QStringLiteral(") B ON A.SOTK = B.SOTK AND A.MA_LH = B.MA_LH AND A.NAMDK = B.NAMDK "
                                 "AND A.MA_NPL = B.MA_NPL WHERE ABS(A.TON - B.TON) > 0.00000002 "
                                 "ORDER BY A.SOTK, A.NAMDK"),
            batch + batch + batch + batch};
}

} // namespace

QString E_DoiChieu_TL(qint32 batchKey, EngineMessages *told)
{
    return compare("E_DoiChieu_TL", perGoodsLine, batchKey, told);
}

QString E_DoiChieu_TL_TheoNPL(qint32 batchKey, EngineMessages *told)
{
    return compare("E_DoiChieu_TL_TheoNPL", perMaterial, batchKey, told);
}

QString E_DoiChieu_TL(qint32 batchKey)
{
    return E_DoiChieu_TL(batchKey, nullptr);
}

QString E_DoiChieu_TL_TheoNPL(qint32 batchKey)
{
    return E_DoiChieu_TL_TheoNPL(batchKey, nullptr);
}

QString statementWithValues(const QString &sql, const QVariantList &params)
{
    QString text;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c != QLatin1Char('?') || next >= params.size()) {
            text += c;
            continue;
        }
        const QVariant &v = params.at(next++);
        if (v.isNull()) {
            text += QStringLiteral("NULL");
        } else if (v.typeId() == QMetaType::QString) {
            text += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                    + QLatin1Char('\'');
        } else {
            text += v.toString();
        }
    }
    return text;
}

} // namespace ThanhLyE
