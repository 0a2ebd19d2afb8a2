#include "BK09AutoFill.h"

#include "SettlementState.h"
#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/data/Connection.h"

namespace BK09AutoFill {

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

/// Rows of the batch in BK09; -1 when they could not be counted.
int batchRows(qint32 batchKey)
{
    const RecordsetPtr rs
        = OpenRs(QStringLiteral("SELECT COUNT(*) FROM DCHITIETNT WHERE _DLanThanhLyID = ?"), {batchKey});
    return rs && !rs->eof() ? rs->value(0).toInt() : -1;
}

} // namespace

std::optional<QList<PaidTaxes>> latestAdjustment(const Declaration &d)
{
    // The adjustments are found by the declaration's customs key; the enterprise comes from the
    // declaration itself, as the adjustment tables carry none.
    const RecordsetPtr rs
        = OpenRs(QStringLiteral(
                     "SELECT H.MA_NPL_SP, SUM(H.THUE_XNK) AS THUE_XNK, SUM(H.THUE_TTDB) AS THUE_TTDB, "
                     "SUM(H.THUE_VAT) AS THUE_VAT, SUM(H.TRIGIA_THUKHAC) AS TRIGIA_THUKHAC FROM DHANGMDDC H "
                     "WHERE H.SOTK = ? AND H.MA_LH = ? AND H.NAMDK = ? AND H.MA_HQ = ? "
                     "AND EXISTS (SELECT 1 FROM DTOKHAIMD D WHERE D.SOTK = H.SOTK AND D.MA_LH = H.MA_LH "
                     "AND D.NAMDK = H.NAMDK AND D.MA_HQ = H.MA_HQ AND D.MA_DV = ?) "
                     "AND H.LAN_DC = (SELECT MAX(C.LAN_DC) FROM DDIEUCHINH C WHERE C.SOTK = H.SOTK "
                     "AND C.MA_LH = H.MA_LH AND C.NAMDK = H.NAMDK AND C.MA_HQ = H.MA_HQ) "
                     "GROUP BY H.MA_NPL_SP ORDER BY H.MA_NPL_SP"),
                 {d.soTK, d.maLH, d.namDK, d.maHQ, enterprise()});
    if (!rs) {
        return std::nullopt;
    }
    QList<PaidTaxes> rows;
    for (; !rs->eof(); rs->moveNext()) {
        rows.append({.maNPL = rs->value(QStringLiteral("MA_NPL_SP")).toString(),
                     .nk = rs->value(QStringLiteral("THUE_XNK")),
                     .vat = rs->value(QStringLiteral("THUE_VAT")),
                     .ttdb = rs->value(QStringLiteral("THUE_TTDB")),
                     .clGia = rs->value(QStringLiteral("TRIGIA_THUKHAC"))});
    }
    return rows;
}

double total(const QList<PaidTaxes> &rows)
{
    double sum = 0;
    for (const PaidTaxes &row : rows) {
        for (const QVariant *amount : {&row.nk, &row.vat, &row.ttdb, &row.clGia}) {
            if (!amount->isNull()) {
                sum += amount->toDouble();
            }
        }
    }
    return sum;
}

CarryOver carryOverCheck(qint32 batchKey, qint32 batchNumber, qint32 &previousKey)
{
    previousKey = 0;
    const int rows = batchRows(batchKey);
    if (rows < 0) {
        return CarryOver::Failed;
    }
    if (rows > 0) {
        return CarryOver::NotEmpty;
    }
    const qint32 previous = batchNumber - 1;
    if (previous <= 0) {
        return CarryOver::FirstBatch;
    }
    const RecordsetPtr rs = OpenRs(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY "
                                                  "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                                                  "ORDER BY _DLanThanhLyID"),
                                   {enterprise(), Global::state().MaHQ.trimmed(), previous});
    if (!rs) {
        return CarryOver::Failed;
    }
    if (rs->eof()) {
        return CarryOver::NoPrevious;
    }
    previousKey = rs->value(0).toInt();
    return CarryOver::Done;
}

CarryOver carryOver(qint32 batchKey, qint32 batchNumber, qint16 loadedState, qint32 previousKey)
{
    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        return CarryOver::Failed;
    }
    if (!SettlementState::stateUnchanged(batchKey, loadedState)) {
        return CarryOver::StateChanged;
    }
    const int rows = batchRows(batchKey);
    if (rows != 0) {
        return rows < 0 ? CarryOver::Failed : CarryOver::NotEmpty;
    }
    const bool inserted = ExecuteSQL(
        QStringLiteral(
            "INSERT INTO DCHITIETNT (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, "
            "NGAY_NT, NOP_NK, NOP_VAT, NOP_TTDB, NOP_CLGIA) "
            "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), A.MA_DV, A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, "
            "A.MA_NPL, A.NGAY_NT, A.NOP_NK, A.NOP_VAT, A.NOP_TTDB, A.NOP_CLGIA "
            "FROM DCHITIETNT A INNER JOIN DDSTKNFIFO B ON A.SOTK = B.SOTK AND A.MA_LH = B.MA_LH "
            "AND A.NAMDK = B.NAMDK AND A.MA_HQ = B.MA_HQ "
            "WHERE A._DLanThanhLyID = ? AND B._DLanThanhLyID = ? AND A.MA_DV = ? "
            "ORDER BY A.DCHITIETNTID"),
        {batchKey, batchNumber, previousKey, batchKey, enterprise()});
    if (!inserted || !transaction.commit()) {
        return CarryOver::Failed;
    }
    return CarryOver::Done;
}

} // namespace BK09AutoFill
