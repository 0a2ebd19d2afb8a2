#include "EngineExportProcessing.h"

#include "EngineRun.h"
#include "EngineStep.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace ThanhLyECX {

using ThanhLyE::EngineBatch;
using ThanhLyE::exec;
using ThanhLyE::query;
using ThanhLyE::readBatch;
using ThanhLyE::runStep;

namespace {

QString location(const char *name)
{
    return QStringLiteral("Module:ThanhLyECX\\Sub:%1()\\").arg(QLatin1String(name));
}

// Only the final version of a declaration (or one with no version mark) counts.
const QString kFinalVersion = QStringLiteral("CT");

QVariantList batchCondition(const EngineBatch &b)
{
    return {b.maDV, b.maHQ, b.lanTL};
}

// The per-batch tables' rows of the batch, in the order the reset and the deletion take them.
// Their MA_HQ is the declaration's office, so the rows of a declaration from another office are
// found through the batch's schedules; by the office alone they would outlive the batch and be
// written a second time by the next run.
void deleteBatchInputs(const EngineBatch &b)
{
    struct Input
    {
        const char *table;
        const char *schedule; // the schedule and its declaration key columns
    };
    static const Input inputs[] = {
        {"ECX_NPLTX_TL",
         "DNPLTXMAN F WHERE F._DLanThanhLyID = ? AND F.SOTKTX = T.SOTK AND F.MA_LHTX = T.MA_LH "
         "AND F.NAMDKTX = T.NAMDK AND F.MA_HQTX = T.MA_HQ"},
        {"ECX_NPLNHAP_TL",
         "DDSTKNFIFO F WHERE F._DLanThanhLyID = ? AND F.SOTK = T.SOTK AND F.MA_LH = T.MA_LH "
         "AND F.NAMDK = T.NAMDK AND F.MA_HQ = T.MA_HQ"},
        {"ECX_NPLXUAT_TL",
         "DDSTKXFIFO F WHERE F._DLanThanhLyID = ? AND F.SOTKX = T.SOTK AND F.MA_LHX = T.MA_LH "
         "AND F.NAMDKX = T.NAMDK AND F.MA_HQX = T.MA_HQ"},
    };
    for (const Input &input : inputs) {
        ThanhLyE::deleteWhere(
            input.table,
            QStringLiteral("MA_DV = ? AND LAN_TL = ? AND (MA_HQ = ? OR EXISTS (SELECT 1 FROM %1))")
                .arg(QLatin1String(input.schedule))
                .replace(QStringLiteral(" T."), QStringLiteral(" %1.").arg(QLatin1String(input.table))),
            {b.maDV, b.lanTL, b.maHQ, b.key});
    }
}

// Needs of export declarations that no batch's copy names any more, for the batch's enterprise
// only: another enterprise's rows are not this run's to clean.
void deleteUnusedNeeds(const EngineBatch &b)
{
    // The declarations the copies name are gathered once: the copies have no index by
    // declaration, and looked up per need every need scanned all the enterprise's copies.
    ThanhLyE::deleteWhere("ECX_NPLXUAT",
                          QStringLiteral("MA_DV = ? AND NOT EXISTS (SELECT 1 FROM K "
                                         "WHERE K.SOTK = ECX_NPLXUAT.SOTK AND K.MA_LH = ECX_NPLXUAT.MA_LH "
                                         "AND K.MA_HQ = ECX_NPLXUAT.MA_HQ AND K.NAMDK = ECX_NPLXUAT.NAMDK)"),
                          {b.maDV, b.maDV},
                          QStringLiteral("WITH K AS MATERIALIZED (SELECT DISTINCT SOTK, MA_LH, MA_HQ, NAMDK "
                                         "FROM ECX_NPLXUAT_TL WHERE MA_DV = ?)"));
}

void deleteBalance(const EngineBatch &b)
{
    ThanhLyE::deleteWhere("ECX_NPLSD_TL", QStringLiteral("MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                          batchCondition(b));
}

// Running rows whose raw material no batch's balance names, for the batch's enterprise only.
void deleteUnusedStock(const EngineBatch &b)
{
    exec(
        QStringLiteral("DELETE FROM ECX_NPLNHAP WHERE MA_DV = ? AND NOT EXISTS (SELECT 1 FROM ECX_NPLSD_TL S "
                       "WHERE S.MA_DV = ECX_NPLNHAP.MA_DV AND S.MA_HQ = ECX_NPLNHAP.MA_HQ "
                       "AND S.MA_NPL = ECX_NPLNHAP.MA_NPL)"),
        {b.maDV});
}

// Moves the running stock to a column of the batch's balance row of the same raw material.
void setStockFromBalance(const EngineBatch &b, const char *column)
{
    const QString match = QStringLiteral("FROM ECX_NPLSD_TL S WHERE S.MA_DV = ECX_NPLNHAP.MA_DV "
                                         "AND S.MA_HQ = ECX_NPLNHAP.MA_HQ AND S.MA_NPL = ECX_NPLNHAP.MA_NPL "
                                         "AND S.MA_DV = ? AND S.MA_HQ = ? AND S.LAN_TL = ?");
    exec(QStringLiteral("UPDATE ECX_NPLNHAP SET TON = (SELECT S.%1 ").arg(QLatin1String(column)) + match
             + QStringLiteral(") WHERE EXISTS (SELECT 1 ") + match + QStringLiteral(")"),
         batchCondition(b) + batchCondition(b));
}

void refreshAll()
{
    ThanhLyE::refreshStatistics(
        {"ECX_NPLNHAP", "ECX_NPLNHAP_TL", "ECX_NPLXUAT", "ECX_NPLXUAT_TL", "ECX_NPLTX_TL", "ECX_NPLSD_TL"});
}

double number(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// Sums of the batch's rows of a per-batch table, per raw material.
QHash<QString, QList<double>> sumsByMaterial(const EngineBatch &b, const char *table,
                                             std::initializer_list<const char *> columns)
{
    QStringList sums;
    for (const char *c : columns) {
        sums << QStringLiteral("SUM(%1)").arg(QLatin1String(c));
    }
    QSqlQuery q
        = query(QStringLiteral("SELECT MA_NPL, %1 FROM %2 WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                               "GROUP BY MA_NPL")
                    .arg(sums.join(QStringLiteral(", ")), QLatin1String(table)),
                batchCondition(b));
    QHash<QString, QList<double>> result;
    while (q.next()) {
        QList<double> values;
        for (int i = 1; i <= int(columns.size()); ++i) {
            values << number(q.value(i));
        }
        result.insert(q.value(0).toString(), values);
    }
    return result;
}

} // namespace

QString ECX_Chay_TL(qint32 batchKey)
{
    // All tables get fresh statistics before the clean-up, and each filled one once it is filled
    // (runFilling): planned from what an earlier run or its deletion left, a second run of one
    // batch spent minutes on a server in one statement.
    using Step = QString (*)(qint32);
    static constexpr Step steps[]
        = {ECX_ReSetChay_TL,       ECX_KhoiTao_NPLNHAP,  ECX_KhoiTao_NPLNHAP_TL, ECX_KhoiTao_NPLXUAT,
           ECX_KhoiTao_NPLXUAT_TL, ECX_KhoiTao_NPLTX_TL, ECX_ThucHien_NPLSD_TL};
    QString text = runStep(location("ECX_Chay_TL"), refreshAll);
    for (const Step step : steps) {
        if (!text.isEmpty()) {
            break;
        }
        text = ThanhLyE::runFilling(step, batchKey);
    }
    return text;
}

QString ECX_ReSetChay_TL(qint32 batchKey)
{
    return runStep(location("ECX_ReSetChay_TL"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        deleteBatchInputs(b);
        deleteUnusedNeeds(b);
        deleteBalance(b);
        deleteUnusedStock(b);
    });
}

QString ECX_KhoiTao_NPLNHAP(qint32 batchKey)
{
    // The batch's own enterprise and office, which the balance reads the running rows by.
    return runStep(location("ECX_KhoiTao_NPLNHAP"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        exec(QStringLiteral(
                 "INSERT INTO ECX_NPLNHAP (MA_DV, MA_HQ, MA_NPL, TON) "
                 "SELECT ?, ?, H.MA_NPL_SP, 0 FROM DHANGMDDC H WHERE H.LAN_DC = 0 "
                 "AND (H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ) IN (SELECT F.SOTK, F.MA_LH, F.NAMDK, F.MA_HQ "
                 "FROM DDSTKNFIFO F WHERE F._DLanThanhLyID = ?) "
                 "AND NOT EXISTS (SELECT 1 FROM ECX_NPLNHAP N WHERE N.MA_DV = ? AND N.MA_HQ = ? "
                 "AND N.MA_NPL = H.MA_NPL_SP) "
                 "GROUP BY H.MA_NPL_SP"),
             {b.maDV, b.maHQ, b.key, b.maDV, b.maHQ});
    });
}

QString ECX_KhoiTao_NPLNHAP_TL(qint32 batchKey)
{
    return runStep(location("ECX_KhoiTao_NPLNHAP_TL"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        const QString declaration = QStringLiteral("(H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ)");
        // A declaration counts in the first batch whose BK01 holds it, never again. The BK01 keys
        // are looked up as sets, not scanned again for every goods line; the lines taken have
        // whole keys, so leaving out keys with a Null keeps NOT IN as NOT EXISTS was.
        exec(
            QStringLiteral("INSERT INTO ECX_NPLNHAP_TL (LAN_TL, MA_DV, MA_HQ, MA_NPL, SOTK, MA_LH, NAMDK, "
                           "LUONG, NGAY_DK, NGAY_THN_THX) "
                           "SELECT ?, ?, G.MA_HQ, G.MA_NPL_SP, G.SOTK, G.MA_LH, G.NAMDK, G.LUONG, D.NGAY_DK, "
                           "D.NGAY_THN_THX FROM (SELECT H.MA_HQ, H.MA_NPL_SP, H.SOTK, H.MA_LH, H.NAMDK, "
                           "SUM(H.LUONG) AS LUONG FROM DHANGMDDC H WHERE H.LAN_DC = 0 AND ")
                + declaration
                + QStringLiteral(" IN (SELECT F.SOTK, F.MA_LH, F.NAMDK, F.MA_HQ FROM DDSTKNFIFO F "
                                 "WHERE F._DLanThanhLyID = ?) AND ")
                + declaration
                + QStringLiteral(" NOT IN (SELECT F.SOTK, F.MA_LH, F.NAMDK, F.MA_HQ FROM DDSTKNFIFO F "
                                 "WHERE F.MA_DV = ? AND F.LAN_TL < ? AND F.SOTK IS NOT NULL "
                                 "AND F.MA_LH IS NOT NULL AND F.NAMDK IS NOT NULL AND F.MA_HQ IS NOT NULL)")
                + QStringLiteral(" GROUP BY H.MA_HQ, H.MA_NPL_SP, H.SOTK, H.MA_LH, H.NAMDK) G "
                                 "INNER JOIN DTOKHAIMD D ON D.SOTK = G.SOTK AND D.MA_LH = G.MA_LH "
                                 "AND D.NAMDK = G.NAMDK AND D.MA_HQ = G.MA_HQ AND D.MA_DV = ? "
                                 "WHERE D.PhienBan_TK IS NULL OR D.PhienBan_TK = ?"),
            {b.lanTL, b.maDV, b.key, b.maDV, b.lanTL, b.maDV, kFinalVersion});
    });
}

QString ECX_KhoiTao_NPLXUAT(qint32 batchKey)
{
    return runStep(location("ECX_KhoiTao_NPLXUAT"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        // BK02 and the norms are taken once per declaration and per (product, raw material), so a
        // repeated schedule row or norm line cannot count a product twice; the largest norm wins.
        // A norm without a loss rate has no loss.
        exec(
            QStringLiteral(
                // Each part is made once: planned together before the database has statistics of
                // the year, the lines were paired with the norms row by row.
                "WITH X AS MATERIALIZED (SELECT _DToKhaiMDID, MA_DV, MA_HQ FROM DDSTKXFIFO "
                "WHERE _DLanThanhLyID = ? GROUP BY _DToKhaiMDID, MA_DV, MA_HQ), "
                // A line whose product already has needs on its declaration is left out here, once
                // a line, not once a raw material of its product.
                "H AS MATERIALIZED (SELECT L._DToKhaiMDID, L.SOTK, L.MA_LH, L.NAMDK, L.MA_HQ, L.MA_NPL_SP, "
                "L.LUONG, X.MA_DV AS X_MA_DV, X.MA_HQ AS X_MA_HQ FROM DHANGMDTH L INNER JOIN X "
                "ON X._DToKhaiMDID = L._DToKhaiMDID WHERE NOT EXISTS (SELECT 1 FROM ECX_NPLXUAT E "
                "WHERE E.MA_DV = ? AND E.SOTK = L.SOTK AND E.MA_LH = L.MA_LH AND E.NAMDK = L.NAMDK "
                "AND E.MA_HQ = L.MA_HQ AND E.MA_SP = L.MA_NPL_SP)), "
                "M AS MATERIALIZED (SELECT MA_DV, MA_HQ, MA_SP, MA_NPL, MAX(DM_SD) AS DM_SD, "
                "COALESCE(MAX(TL_HH), 0) AS TL_HH FROM DDINHMUC GROUP BY MA_DV, MA_HQ, MA_SP, MA_NPL) "
                "INSERT INTO ECX_NPLXUAT (SOTK, MA_LH, NAMDK, MA_HQ, MA_SP, NGAY_DK, NGAY_THX, MA_DV, LUONG, "
                "MA_NPL, LUONG_NPL, DM_CHUNG) "
                "SELECT H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ, H.MA_NPL_SP, D.NGAY_DK, D.NGAY_THN_THX, ?, "
                "SUM(H.LUONG), M.MA_NPL, SUM(H.LUONG) * MAX(M.DM_SD) * (1 + MAX(M.TL_HH) / 100), "
                "MAX(M.DM_SD) * (1 + MAX(M.TL_HH) / 100) "
                "FROM H "
                "INNER JOIN M ON M.MA_SP = H.MA_NPL_SP AND M.MA_DV = H.X_MA_DV AND M.MA_HQ = H.X_MA_HQ "
                "INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = H._DToKhaiMDID "
                "WHERE (D.PhienBan_TK IS NULL OR D.PhienBan_TK = ?) AND D.XUAT_NPL_SP = ? "
                "GROUP BY H.SOTK, H.MA_LH, H.NAMDK, D.NGAY_DK, D.NGAY_THN_THX, H.MA_HQ, H.MA_NPL_SP, "
                "M.MA_NPL"),
            {b.key, b.maDV, b.maDV, kFinalVersion, QStringLiteral("S")});
    });
}

QString ECX_KhoiTao_NPLXUAT_TL(qint32 batchKey)
{
    return runStep(location("ECX_KhoiTao_NPLXUAT_TL"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        // A declaration in the BK02 of several batches counts in full in each of them. BK02's keys
        // are looked up as one set: matched row by row, every need scanned the whole BK02.
        exec(QStringLiteral(
                 "INSERT INTO ECX_NPLXUAT_TL (LAN_TL, MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_SP, NGAY_DK, "
                 "NGAY_THX, LUONG, MA_NPL, LUONG_NPL, DM_CHUNG) "
                 "SELECT ?, E.MA_DV, E.MA_HQ, E.SOTK, E.MA_LH, E.NAMDK, E.MA_SP, E.NGAY_DK, E.NGAY_THX, "
                 "E.LUONG, E.MA_NPL, E.LUONG_NPL, E.DM_CHUNG FROM ECX_NPLXUAT E WHERE E.MA_DV = ? "
                 "AND (E.SOTK, E.MA_LH, E.NAMDK, E.MA_HQ) IN (SELECT X.SOTKX, X.MA_LHX, X.NAMDKX, X.MA_HQX "
                 "FROM DDSTKXFIFO X WHERE X._DLanThanhLyID = ?) ORDER BY E.ECX_NPLXUATID"),
             {b.lanTL, b.maDV, b.key});
    });
}

QString ECX_KhoiTao_NPLTX_TL(qint32 batchKey)
{
    return runStep(location("ECX_KhoiTao_NPLTX_TL"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        exec(QStringLiteral(
                 "INSERT INTO ECX_NPLTX_TL (LAN_TL, MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, NGAY_DK, NGAY_THX, "
                 "MA_NPL, LUONG_TX) "
                 "SELECT ?, ?, T.MA_HQTX, T.SOTKTX, T.MA_LHTX, T.NAMDKTX, D.NGAY_DK, D.NGAY_THN_THX, "
                 "T.MA_NPL, "
                 "SUM(T.LUONG_TX) FROM DNPLTXMAN T INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = T._DToKhaiMDID "
                 "WHERE T._DLanThanhLyID = ? AND (D.PhienBan_TK IS NULL OR D.PhienBan_TK = ?) "
                 "GROUP BY T.SOTKTX, T.MA_LHTX, T.NAMDKTX, T.MA_HQTX, T.MA_NPL, D.NGAY_DK, D.NGAY_THN_THX"),
             {b.lanTL, b.maDV, b.key, kFinalVersion});
    });
}

QString ECX_ThucHien_NPLSD_TL(qint32 batchKey)
{
    return runStep(location("ECX_ThucHien_NPLSD_TL"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        // Raw materials imported in the batch, and those with stock left from earlier batches.
        QSqlQuery list = query(
            QStringLiteral("SELECT MA_NPL FROM ECX_NPLNHAP_TL WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                           "UNION SELECT N.MA_NPL FROM ECX_NPLNHAP N WHERE N.MA_DV = ? AND N.MA_HQ = ? "
                           "AND N.TON > 0 AND NOT EXISTS (SELECT 1 FROM ECX_NPLNHAP_TL T WHERE T.MA_DV = ? "
                           "AND T.MA_HQ = ? AND T.LAN_TL = ? AND T.MA_NPL = N.MA_NPL) ORDER BY 1"),
            batchCondition(b) + QVariantList{b.maDV, b.maHQ} + batchCondition(b));
        QStringList materials;
        while (list.next()) {
            materials << list.value(0).toString();
        }

        // The running stock before the run: the first row of each raw material.
        QHash<QString, double> opening;
        QSqlQuery stock
            = query(QStringLiteral("SELECT MA_NPL, TON FROM ECX_NPLNHAP WHERE MA_DV = ? AND MA_HQ = ? "
                                   "ORDER BY ECX_NPLNHAPID"),
                    {b.maDV, b.maHQ});
        while (stock.next()) {
            const QString code = stock.value(0).toString();
            if (!opening.contains(code)) {
                opening.insert(code, number(stock.value(1)));
            }
        }
        const auto imports = sumsByMaterial(b, "ECX_NPLNHAP_TL", {"LUONG"});
        const auto needs = sumsByMaterial(b, "ECX_NPLXUAT_TL", {"LUONG", "LUONG_NPL"});
        const auto reExports = sumsByMaterial(b, "ECX_NPLTX_TL", {"LUONG_TX"});

        for (const QString &code : std::as_const(materials)) {
            const double tonDau = opening.value(code, 0.0);
            const double nhap = imports.value(code, {0.0}).at(0);
            const QList<double> need = needs.value(code, {0.0, 0.0});
            const double luongTx = reExports.value(code, {0.0}).at(0);
            // In this order, unrounded: the balance may go below 0.
            const double ton = (nhap + tonDau) - need.at(1) - luongTx;
            exec(QStringLiteral(
                     "INSERT INTO ECX_NPLSD_TL (LAN_TL, MA_DV, MA_HQ, MA_NPL, TON_DAU, NHAP, LUONG_SP, "
                     "LUONG_SD, LUONG_TX, TON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {b.lanTL, b.maDV, b.maHQ, code, tonDau, nhap, need.at(0), need.at(1), luongTx, ton});
        }

        setStockFromBalance(b, "TON");
        // The next batch starts a consumed-beyond-stock raw material from 0; the balance keeps the minus.
        exec(QStringLiteral("UPDATE ECX_NPLNHAP SET TON = 0 WHERE MA_DV = ? AND MA_HQ = ? AND TON < 0"),
             {b.maDV, b.maHQ});
    });
}

QString ECX_XoaChay_TL(qint32 batchKey)
{
    return runStep(location("ECX_XoaChay_TL"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        deleteBatchInputs(b);
        // The needs against the copies other batches left are the one large join here: planned
        // from statistics older than the run, it took minutes. The rest go by the batch or are a
        // few rows per raw material.
        if (query(QStringLiteral("SELECT 1 FROM ECX_NPLXUAT_TL WHERE MA_DV = ? LIMIT 1"), {b.maDV}).next()) {
            ThanhLyE::refreshStatistics({"ECX_NPLXUAT_TL", "ECX_NPLXUAT"});
        }
        deleteUnusedNeeds(b);
        setStockFromBalance(b, "TON_DAU");
        deleteBalance(b);
        deleteUnusedStock(b);
    });
}

} // namespace ThanhLyECX
