#include "EngineSummary.h"

#include "EngineAllocation.h"
#include "EngineStep.h"
#include "common/ProgramConnections.h"

#include <QStringList>

namespace ThanhLyE {

namespace {

QString zeroed(const QString &column)
{
    return QStringLiteral("COALESCE(") + column + QStringLiteral(", 0)");
}

// Ascending with empty values first on both databases, as the reports expect.
QString orderBy(const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns) {
        parts << QStringLiteral("CASE WHEN ") + c + QStringLiteral(" IS NULL THEN 0 ELSE 1 END, ") + c;
    }
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

const QString kSummaryGroup = QStringLiteral(
    "MA_DV, LAN_TL, MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, SOTKX, MA_LHX, MA_HQX, "
    "NAMDKX, NGAY_DKX, NGAY_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TS_CLGIA");

const QString kSummaryColumns
    = kSummaryGroup
      + QStringLiteral(
          ", NHAP, NPL_TON, THUE_XNK_TON, THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON, LUONG_SD, "
          "THUE_XNK, THUE_TTDB, THUE_VAT, THUE_CLGIA");

const QString kDossierRows = QStringLiteral(" WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ?");

QVariantList dossierKey(const EngineBatch &b)
{
    return {b.maDV, b.lanTL, b.maHQ};
}

// The summary's order: import day, declaration, raw material, export day, declaration and price
// (empty values first, as the reports expect), ties in the order of the other grouping columns.
// Grouped in this order, the groups come out of the grouping's one sort already in it.
const QStringList kSummaryOrder = {
    QStringLiteral("NGAY_THN"), QStringLiteral("SOTKN"),    QStringLiteral("MA_NPL"),
    QStringLiteral("NGAY_THX"), QStringLiteral("SOTKX"),    QStringLiteral("DGIA_TT"),
    QStringLiteral("MA_DV"),    QStringLiteral("LAN_TL"),   QStringLiteral("MA_PHU"),
    QStringLiteral("MA_LHN"),   QStringLiteral("MA_HQ"),    QStringLiteral("NAMDKN"),
    QStringLiteral("NGAY_DKN"), QStringLiteral("MA_LHX"),   QStringLiteral("MA_HQX"),
    QStringLiteral("NAMDKX"),   QStringLiteral("NGAY_DKX"), QStringLiteral("TYGIA_VND"),
    QStringLiteral("TS_XNK"),   QStringLiteral("TS_TTDB"),  QStringLiteral("TS_VAT"),
    QStringLiteral("TS_CLGIA"),
};

QString summaryGrouping()
{
    QStringList order;
    for (const QString &c : kSummaryOrder) {
        order << c + QStringLiteral(" NULLS FIRST");
    }
    return QStringLiteral(" GROUP BY ") + kSummaryOrder.join(QStringLiteral(", "))
           + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

// Negative stock shows as none, its taxes as they are.
QString noneBelowZero(const QString &quantity)
{
    return QStringLiteral("CASE WHEN ") + quantity + QStringLiteral(" < 0 THEN 0 ELSE ") + quantity
           + QStringLiteral(" END");
}

void summariseUsage(const EngineBatch &batch)
{
    const QString grouping = summaryGrouping();
    const TaxColumns rates;

    // Quantities used, per import line and export declaration (its products summed together).
    const QStringList onStockLeft = taxes(QStringLiteral("MIN(TON)"), rates, false);
    const QStringList onUsed = taxes(QStringLiteral("SUM(LUONG_SD)"), rates, true);
    exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (") + kSummaryColumns + QStringLiteral(") SELECT ")
             + kSummaryGroup + QStringLiteral(", MAX(NHAP), ") + noneBelowZero(QStringLiteral("MIN(TON)"))
             + QStringLiteral(", ") + onStockLeft.join(QStringLiteral(", "))
             + QStringLiteral(", SUM(LUONG_SD), ") + onUsed.join(QStringLiteral(", "))
             + QStringLiteral(" FROM ETLNPLSD") + kDossierRows + QStringLiteral(" AND LUONG_SD IS NOT NULL")
             + grouping,
         dossierKey(batch));

    // Lines not used: kept-back, remaining-stock and negative rows that still show stock.
    const QStringList onImported = taxes(QStringLiteral("MIN(NHAP)"), rates, false);
    exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (") + kSummaryColumns + QStringLiteral(") SELECT ")
             + kSummaryGroup + QStringLiteral(", MAX(NHAP), ") + noneBelowZero(QStringLiteral("MIN(NHAP)"))
             + QStringLiteral(", ") + onImported.join(QStringLiteral(", "))
             + QStringLiteral(", 0, 0, 0, 0, 0 FROM ETLNPLSD") + kDossierRows
             + QStringLiteral(" AND LUONG_SD IS NULL AND TON > 0") + grouping,
         dossierKey(batch));
}

void taxStockLeft(const EngineBatch &batch)
{
    // One pass over the lines: negative stock counts none, the lines the allocation marked get
    // back the held-back quantity it took off them, and the taxes go on what that leaves.
    const QString cleared = QStringLiteral("(CASE WHEN TON < 0 THEN 0 ELSE TON END)");
    const QString ton = QStringLiteral("CASE WHEN _DToKhaiMDID = 1 THEN ") + cleared
                        + QStringLiteral(" + COALESCE(LUONG_CTL, 0) ELSE ") + cleared
                        + QStringLiteral(" END");
    TaxColumns line;
    line.other = QStringLiteral("TYLE_THUKHAC");
    const QStringList opening = taxes(QStringLiteral("TON_DAU"), line, true);
    const QStringList left = taxes(ton, line, true);
    exec(QStringLiteral("UPDATE ENPLNHAP_TL SET TON = ") + ton + QStringLiteral(", THUE_XNK_TDAU = ")
             + opening[0] + QStringLiteral(", THUE_TTDB_TDAU = ") + opening[1]
             + QStringLiteral(", THUE_VAT_TDAU = ") + opening[2] + QStringLiteral(", TRIGIA_THUKHAC_TDAU = ")
             + opening[3] + QStringLiteral(", THUE_XNK = ") + left[0] + QStringLiteral(", THUE_TTDB = ")
             + left[1] + QStringLiteral(", THUE_VAT = ") + left[2] + QStringLiteral(", TRIGIA_THUKHAC = ")
             + left[3] + kDossierRows,
         dossierKey(batch));

    exec(QStringLiteral(
             "INSERT INTO ETHUE_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_XNK_TON_DAU, "
             "THUE_TTDB_TON_DAU, THUE_VAT_TON_DAU, THUE_CLGIA_TON_DAU, THUE_TONG_TON_DAU, THUE_XNK_TON, "
             "THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON, THUE_TONG_TON) "
             "SELECT MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, SUM(THUE_XNK_TDAU), SUM(THUE_TTDB_TDAU), "
             "SUM(THUE_VAT_TDAU), SUM(TRIGIA_THUKHAC_TDAU), SUM(THUE_XNK_TDAU) + SUM(THUE_TTDB_TDAU) "
             "+ SUM(THUE_VAT_TDAU) + SUM(TRIGIA_THUKHAC_TDAU), SUM(THUE_XNK), SUM(THUE_TTDB), SUM(THUE_VAT), "
             "SUM(TRIGIA_THUKHAC), SUM(THUE_XNK) + SUM(THUE_TTDB) + SUM(THUE_VAT) + SUM(TRIGIA_THUKHAC) "
             "FROM ENPLNHAP_TL")
             + kDossierRows + QStringLiteral(" GROUP BY MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK"),
         dossierKey(batch));

    // Partly used lines: what is left of them, for the reports of small remaining tax.
    const QStringList imported = taxes(QStringLiteral("LUONG"), line, false);
    exec(QStringLiteral("INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_NPL, MA_PHU, MA_HQ, DGIA_TT, TYGIA_VND, "
                        "TS_XNK, TS_TTDB, TS_VAT, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, NGAY_THN, NHAP, "
                        "THUE_XNK_TON, THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON, TS_CLGIA, NPL_TON, "
                        "THUE_XNK_TKT, THUE_TTDB_TKT, THUE_VAT_TKT, THUE_CLGIA_TKT, GHI_CHU) "
                        "SELECT MA_DV, LAN_TL, MA_NPL, MA_PHU, MA_HQ, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, "
                        "TS_VAT, SOTK, MA_LH, NAMDK, NGAY_DK, NGAY_THN_THX, LUONG, ")
             + imported.join(QStringLiteral(", "))
             + QStringLiteral(", TYLE_THUKHAC, TON, THUE_XNK, THUE_TTDB, THUE_VAT, TRIGIA_THUKHAC, ? "
                              "FROM ENPLNHAP_TL")
             + kDossierRows + QStringLiteral(" AND TON > 0 AND TON < TON_DAU")
             + orderBy({QStringLiteral("NGAY_THN_THX"), QStringLiteral("SOTK"), QStringLiteral("MA_NPL"),
                        QStringLiteral("MA_PHU")}),
         QVariantList{QStringLiteral("DT")} + dossierKey(batch));
}

} // namespace

QStringList taxes(const QString &quantity, const TaxColumns &c, bool emptyRateIsZero)
{
    const QString base = QLatin1Char('(') + quantity + QStringLiteral(") * ") + c.price;
    const QString x = zeroed(c.duty);
    const QString t = emptyRateIsZero ? zeroed(c.special) : c.special;
    const QString v = emptyRateIsZero ? zeroed(c.vat) : c.vat;
    return {
        base + QStringLiteral(" * ") + x + QStringLiteral(" / 100"),
        base + QStringLiteral(" * (100 + ") + x + QStringLiteral(") * ") + t + QStringLiteral(" / 10000"),
        base + QStringLiteral(" * (10000 + 100 * ") + x + QStringLiteral(" + (100 + ") + x
            + QStringLiteral(") * ") + zeroed(c.special) + QStringLiteral(") * ") + v
            + QStringLiteral(" / 1000000"),
        base + QStringLiteral(" * ") + zeroed(c.other) + QStringLiteral(" / 100"),
    };
}

QString E2_ThucHien_NPLSD_TH(qint32 batchKey)
{
    return runStep(stepLocation("E2_ThucHien_NPLSD_TH"), [&] {
        const EngineBatch batch = readBatch(batchKey);
        StepSavepoint savepoint(gConn());
        summariseUsage(batch);
        savepoint.commit();
    });
}

QString E_ThucHien_NPLTHUE_TL(qint32 batchKey)
{
    return runStep(stepLocation("E_ThucHien_NPLTHUE_TL"), [&] {
        const EngineBatch batch = readBatch(batchKey);
        StepSavepoint savepoint(gConn());
        taxStockLeft(batch);
        savepoint.commit();
    });
}

} // namespace ThanhLyE
