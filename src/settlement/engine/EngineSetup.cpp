#include "EngineSetup.h"

#include "EngineStep.h"

#include "common/ProgramConnections.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ThanhLyE {

namespace {

// A date as a calendar day for binding; Null stays Null.
QVariant calendarDay(const QVariant &value)
{
    if (value.isNull()) {
        return QVariant(QMetaType::fromType<QDate>());
    }
    return value.toDateTime().date();
}

} // namespace

QList<QVariantList> readRows(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = query(sql, params);
    ColumnReader column(gConn().dialect());
    QList<QVariantList> rows;
    // The driver builds a record anew at every asking: once a query is enough.
    int columns = -1;
    while (q.next()) {
        QVariantList row;
        if (columns < 0) {
            columns = q.record().count();
        }
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            row << column(q, i);
        }
        rows << row;
    }
    return rows;
}

QString E1_KhoiTao_NPLNHAP(qint32 batchKey)
{
    return runStep(stepLocation("E1_KhoiTao_NPLNHAP"), [batchKey] {
        const EngineBatch batch = readBatch(batchKey);
        if (!batch.ngayBD.isValid()) {
            return; // no start date: nothing new comes into the stock
        }
        // The day itself at 00:00: a declaration imported later that day waits for the next dossier.
        const QList<QVariantList> declarations = readRows(
            QStringLiteral(
                "SELECT DISTINCT A.MA_DV, A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK, B.NGAY_DK, B.TYGIA_VND, "
                "B.NGAY_THN_THX FROM DDSTKNFIFO A "
                "INNER JOIN DTOKHAIMD B ON A._DToKhaiMDID = B._DToKhaiMDID "
                "WHERE A._DLanThanhLyID = ? AND B.NGAY_THN_THX <= ? "
                "AND NOT EXISTS (SELECT 1 FROM ENPLNHAP N WHERE N.SOTK = A.SOTK "
                "AND N.MA_LH = A.MA_LH AND N.NAMDK = A.NAMDK AND N.MA_HQ = A.MA_HQ) "
                "ORDER BY A.NAMDK, A.SOTK, A.MA_LH, A.MA_HQ, A.MA_DV"),
            {batchKey, batch.ngayBD});
        for (const QVariantList &d : declarations) {
            exec(QStringLiteral(
                     "INSERT INTO ENPLNHAP (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, MA_PHU, NGAY_DK, "
                     "NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC, LUONG, TON, "
                     "THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, TRIGIA_THUKHAC) "
                     "SELECT ?, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL_SP, MA_PHU, ?, ?, DGIA_TT, ?, TS_XNK, "
                     "TS_TTDB, TS_VAT, TYLE_THUKHAC, LUONG, LUONG, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, "
                     "TRIGIA_THUKHAC FROM DHANGMDDC "
                     "WHERE LAN_DC = 0 AND SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?"),
                 {d.at(0), calendarDay(d.at(5)), calendarDay(d.at(7)), d.at(6), d.at(1), d.at(2), d.at(3),
                  d.at(4)});
        }
    });
}

QString E1_KhoiTao_NPLNHAP_TL(qint32 batchKey)
{
    return runStep(stepLocation("E1_KhoiTao_NPLNHAP_TL"), [batchKey] {
        const EngineBatch batch = readBatch(batchKey);
        exec(QStringLiteral(
                 "INSERT INTO ENPLNHAP_TL (_DLanThanhLyID, LAN_TL, _DToKhaiMDID, MA_DV, SOTK, MA_LH, NAMDK, "
                 "MA_HQ, MA_NPL, MA_PHU, NGAY_DK, NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, "
                 "TYLE_THUKHAC, LUONG, TON_DAU, TON, LUONG_CTL, THUE_XNK, THUE_TTDB, THUE_VAT, "
                 "TRIGIA_THUKHAC, PHU_THU) "
                 "SELECT ?, ?, N._DToKhaiMDID, N.MA_DV, N.SOTK, N.MA_LH, N.NAMDK, N.MA_HQ, N.MA_NPL, "
                 "N.MA_PHU, N.NGAY_DK, N.NGAY_THN_THX, N.DGIA_TT, N.TYGIA_VND, N.TS_XNK, N.TS_TTDB, "
                 "N.TS_VAT, N.TYLE_THUKHAC, N.LUONG, N.TON, N.TON, 0, N.THUE_XNK, N.THUE_TTDB, N.THUE_VAT, "
                 "N.TRIGIA_THUKHAC, N.PHU_THU FROM ENPLNHAP N "
                 // BK01's keys looked up as one set, not scanned again for every stock line.
                 "WHERE (N.SOTK, N.MA_LH, N.NAMDK, N.MA_HQ) IN (SELECT F.SOTK, F.MA_LH, F.NAMDK, F.MA_HQ "
                 "FROM DDSTKNFIFO F WHERE F._DLanThanhLyID = ?) ORDER BY N.ENPLNHAPID"),
             {batchKey, batch.lanTL, batchKey});
    });
}

QString E3_KhoiTao_NPLXUAT(qint32 batchKey)
{
    return runStep(stepLocation("E3_KhoiTao_NPLXUAT"), [batchKey] {
        const EngineBatch batch = readBatch(batchKey);
        // Product exports of the current version only; a goods line whose product already has
        // needs on that declaration is not counted again, nor one listed twice in BK02. Each
        // stock line and need is copied once however often BK01 or BK02 lists its declaration.
        const QList<QVariantList> needs = readRows(
            QStringLiteral(
                // The exported lines first, kept apart: planned together with the norms, whose
                // enterprise and office are the same on every row, the join ran norm by line.
                "WITH A AS MATERIALIZED (SELECT L._DToKhaiMDID, L.SOTK, L.MA_LH, L.NAMDK, L.MA_HQ, "
                "L.MA_NPL_SP, L.LUONG, B.MA_DV AS B_MA_DV, B.MA_HQ AS B_MA_HQ FROM DHANGMDTH L "
                "INNER JOIN (SELECT DISTINCT _DToKhaiMDID, MA_DV, MA_HQ FROM DDSTKXFIFO WHERE _DLanThanhLyID "
                "= ?) B "
                "ON L._DToKhaiMDID = B._DToKhaiMDID) "
                "SELECT A._DToKhaiMDID, A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, A.MA_NPL_SP, E.NGAY_DK, "
                "E.NGAY_THN_THX, SUM(A.LUONG), C.MA_NPL, MAX(C.DM_SD), MAX(C.TL_HH) "
                "FROM A "
                "INNER JOIN DDINHMUC C ON C.MA_SP = A.MA_NPL_SP AND C.MA_DV = A.B_MA_DV "
                "AND C.MA_HQ = A.B_MA_HQ "
                "INNER JOIN DTOKHAIMD E ON E.SOTK = A.SOTK AND E.MA_LH = A.MA_LH AND E.NAMDK = A.NAMDK "
                "AND E.MA_HQ = A.MA_HQ "
                "WHERE COALESCE(E.PhienBan_TK, '') IN ('', 'CT') "
                "AND E.XUAT_NPL_SP = 'S' "
                "AND NOT EXISTS (SELECT 1 FROM ENPLXUAT X WHERE X.SOTK = A.SOTK AND X.MA_LH = A.MA_LH "
                "AND X.NAMDK = A.NAMDK AND X.MA_HQ = A.MA_HQ AND X.MA_SP = A.MA_NPL_SP) "
                "GROUP BY A._DToKhaiMDID, A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, A.MA_NPL_SP, E.NGAY_DK, "
                "E.NGAY_THN_THX, C.MA_NPL "
                "ORDER BY A._DToKhaiMDID, A.MA_NPL_SP, C.MA_NPL"),
            {batchKey});
        Connection &c = gConn();
        RowWriter insert(c, targeted(QStringLiteral("ENPLXUAT")),
                         {QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTK"), QStringLiteral("MA_LH"),
                          QStringLiteral("NAMDK"), QStringLiteral("MA_HQ"), QStringLiteral("MA_SP"),
                          QStringLiteral("NGAY_DK"), QStringLiteral("NGAY_THX"), QStringLiteral("MA_DV"),
                          QStringLiteral("LUONG"), QStringLiteral("MA_NPL"), QStringLiteral("DM_CHUNG"),
                          QStringLiteral("LUONG_NPL"), QStringLiteral("TON_NPL")});
        for (const QVariantList &n : needs) {
            // A norm line without a loss rate has no loss; one without a norm needs nothing.
            const double luong = n.at(8).toDouble();
            const double norm = n.at(10).toDouble() * (1 + n.at(11).toDouble() * 0.01);
            // Rounded, a norm below the eighth decimal would need nothing at all.
            const double need = target().smallNorms ? luong * norm : luong * Rounding::round(norm, 8);
            if (!insert.addRow({n.at(0), n.at(1), n.at(2), n.at(3), n.at(4), n.at(5), n.at(6), n.at(7),
                                batch.maDV, luong, n.at(9), norm, need, need})) {
                throw c.lastError(QStringLiteral("ThanhLyE"));
            }
        }
        if (!insert.finish()) {
            throw c.lastError(QStringLiteral("ThanhLyE"));
        }
    });
}

QString E4_KhoiTao_NPLXUAT_TL(qint32 batchKey)
{
    return runStep(stepLocation("E4_KhoiTao_NPLXUAT_TL"), [batchKey] {
        const EngineBatch batch = readBatch(batchKey);
        exec(QStringLiteral(
                 "INSERT INTO ENPLXUAT_TL (_DLanThanhLyID, LAN_TL, _DToKhaiMDID, MA_DV, MA_HQ, SOTK, MA_LH, "
                 "NAMDK, MA_SP, NGAY_DK, NGAY_THX, LUONG, MA_NPL, LUONG_NPL, DM_CHUNG, TON_DAU_NPL, TON_NPL) "
                 "SELECT ?, ?, X._DToKhaiMDID, X.MA_DV, X.MA_HQ, X.SOTK, X.MA_LH, X.NAMDK, X.MA_SP, "
                 "X.NGAY_DK, X.NGAY_THX, X.LUONG, X.MA_NPL, X.LUONG_NPL, X.DM_CHUNG, X.TON_NPL, X.TON_NPL "
                 // The dossier's BK02 keys are looked up as one set: matched row by row, every need
                 // scanned the whole BK02.
                 "FROM ENPLXUAT X WHERE (X.SOTK, X.MA_LH, X.NAMDK, X.MA_HQ) IN (SELECT F.SOTKX, F.MA_LHX, "
                 "F.NAMDKX, F.MA_HQX FROM DDSTKXFIFO F WHERE F._DLanThanhLyID = ?) ORDER BY X.ENPLXUATID"),
             {batchKey, batch.lanTL, batchKey});
    });
}

} // namespace ThanhLyE
