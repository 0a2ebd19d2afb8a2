#include "EngineRun.h"

#include "EngineAllocation.h"
#include "EngineDeductions.h"
#include "EngineExportProcessing.h"
#include "EngineSetup.h"
#include "EngineStep.h"
#include "EngineSummary.h"
#include "constants.h"

#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/core/FreedMemory.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <limits>
#include <optional>
#include <utility>

namespace ThanhLyE {

namespace {

const QString kModule = QStringLiteral("ThanhLyE");

QString noBatch()
{
    return QStringLiteral("LÇn thanh lý nµy kh«ng cã");
}
QString notEligible()
{
    return QStringLiteral("Kh«ng ®ñ ®iÒu kiÖn ch¹y thanh lý");
}

// The dossier row with both states read as the system reads them (Null as the empty text).
struct BatchState
{
    EngineBatch batch{};
    QString state{};   // TRANG_THAI
    QString stateV2{}; // TRANG_THAI_V2
};

QString stateText(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toInt());
}

std::optional<BatchState> readState(qint32 batchKey)
{
    QSqlQuery q = query(QStringLiteral("SELECT MA_DV, MA_HQ, LAN_TL, NGAY_BD_TL, TRANG_THAI, TRANG_THAI_V2 "
                                       "FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                        {batchKey});
    if (!q.next()) {
        return std::nullopt;
    }
    BatchState s;
    s.batch.key = batchKey;
    s.batch.maDV = q.value(0).toString();
    s.batch.maHQ = q.value(1).toString();
    s.batch.lanTL = q.value(2).toInt();
    s.batch.ngayBD = q.value(3).toDate();
    s.state = stateText(q.value(4));
    s.stateV2 = stateText(q.value(5));
    return s;
}

bool closed(const BatchState &s)
{
    const QString kClosed = QString::number(SettlementState::kClosed);
    return s.state == kClosed || s.stateV2 == kClosed;
}

// TRANG_THAI_V2 of the dossier `number` of the same enterprise and office; nullopt when none.
std::optional<QString> neighbourState(const EngineBatch &b, int number)
{
    QSqlQuery q = query(QStringLiteral("SELECT TRANG_THAI_V2 FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                                       "AND LAN_TL = ? ORDER BY _DLanThanhLyID"),
                        {b.maDV, b.maHQ, number});
    if (!q.next()) {
        return std::nullopt;
    }
    return stateText(q.value(0));
}

// The last dossier number the first engine settled, from the current enterprise's switch row.
int switchNumber()
{
    QSqlQuery q
        = query(QStringLiteral("SELECT ORIMNumber, DNCODE FROM SYSPARA WHERE Code = ? AND LICENSECODE = ? "
                               "ORDER BY SYSPARAID"),
                {QStringLiteral("THANH_LY_VER"), Global::state().Key_MADNCurr});
    if (!q.next() || q.value(0).isNull() || q.value(0).toDouble() != 2) {
        return 0;
    }
    bool ok = false;
    const int number = q.value(1).toString().trimmed().toInt(&ok);
    if (!ok || number < std::numeric_limits<short>::min() || number > std::numeric_limits<short>::max()) {
        throw Error(-1, kModule, QStringLiteral("Sè lÇn thanh lý chuyÓn tån kh«ng hîp lÖ"));
    }
    return number;
}

QVariantList triple(const EngineBatch &b)
{
    return {b.maDV, b.maHQ, b.lanTL};
}

const QString kOfDossier = QStringLiteral("MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?");

// The running rows of the enterprise and office whose declaration no dossier's snapshot holds,
// of the snapshot lines `others` picks (with `params`). With no such snapshot line left that is
// all of them, found without a join; else the snapshots' declarations are gathered once: probed
// per row, a server visited every snapshot line the deletion had just removed again for each.
// `refresh` first refreshes the statistics of both tables for that join.
void deleteUnheld(const EngineBatch &b, const char *table, const char *snapshot, const QString &kept,
                  bool refresh, const QString &others = {}, const QVariantList &params = {})
{
    const QString condition = QStringLiteral("MA_DV = ? AND MA_HQ = ?") + kept;
    const QString lines = QLatin1String(snapshot) + others;
    if (!query(QStringLiteral("SELECT 1 FROM ") + lines + QStringLiteral(" LIMIT 1"), params).next()) {
        deleteWhere(table, condition, {b.maDV, b.maHQ});
        return;
    }
    if (refresh) {
        refreshStatistics({snapshot, table});
    }
    deleteWhere(table,
                condition
                    + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM K WHERE K.SOTK = %1.SOTK "
                                     "AND K.MA_LH = %1.MA_LH AND K.MA_HQ = %1.MA_HQ AND K.NAMDK = %1.NAMDK)")
                          .arg(QLatin1String(table)),
                params + QVariantList{b.maDV, b.maHQ},
                QStringLiteral("WITH K AS MATERIALIZED (SELECT DISTINCT SOTK, MA_LH, MA_HQ, NAMDK FROM ")
                    + lines + QStringLiteral(")"));
}

const QString kCarriedOverKept = QStringLiteral(" AND COALESCE(IS_CHUYEN_TON, 0) = 0");

// Results and needs of the dossier, then the export needs no snapshot holds any more.
void deleteResults(const EngineBatch &b, bool refresh = false)
{
    for (const char *table : {"ETHUE_TL", "ETLNPLSD_TH", "ETLNPLSD", "ETLNPLTX_CT", "ETLNPLXH_CT",
                              "ETLNPLNT_CT", "ENPLXUAT_TL"}) {
        deleteWhere(table, kOfDossier, triple(b));
    }
    deleteUnheld(b, "ENPLXUAT", "ENPLXUAT_TL", QString(), refresh);
}

// The dossier's stock lines, then the stock lines no snapshot holds, except those carried over.
void deleteStockLines(const EngineBatch &b)
{
    deleteWhere("ENPLNHAP_TL", kOfDossier, triple(b));
    deleteUnheld(b, "ENPLNHAP", "ENPLNHAP_TL", kCarriedOverKept, false);
}

// Running stock lines take `column` of the dossier's snapshot line with the same six keys. A line
// without a sub-code matches one without a sub-code. The snapshot's values are gathered once and
// joined: looked up per running line, a planner without statistics of the rows just written
// scanned the whole snapshot for each.
void stockFromSnapshot(const EngineBatch &b, const char *column)
{
    // MIN keeps one value where two lines share all six keys. Lines already holding the value are
    // left alone: on a server every line written is a new row version with its index entries.
    exec(QStringLiteral(
             "WITH T AS MATERIALIZED (SELECT SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, COALESCE(MA_PHU, '') "
             "AS P, MIN(%1) AS V FROM ENPLNHAP_TL WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
             "GROUP BY SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, COALESCE(MA_PHU, '')) "
             "UPDATE ENPLNHAP SET TON = T.V FROM T WHERE T.SOTK = ENPLNHAP.SOTK "
             "AND T.MA_LH = ENPLNHAP.MA_LH AND T.MA_HQ = ENPLNHAP.MA_HQ AND T.NAMDK = ENPLNHAP.NAMDK "
             "AND T.MA_NPL = ENPLNHAP.MA_NPL AND T.P = COALESCE(ENPLNHAP.MA_PHU, '') "
             "AND ENPLNHAP.TON IS DISTINCT FROM T.V")
             .arg(QLatin1String(column)),
         triple(b));
}

void writeBackStock(const EngineBatch &b)
{
    stockFromSnapshot(b, "TON");
    exec(QStringLiteral("UPDATE ENPLNHAP SET TON = 0 WHERE MA_DV = ? AND MA_HQ = ? AND TON < 0"),
         {b.maDV, b.maHQ});
    // The dossier's export declarations are gathered once: as a subquery, a planner without
    // statistics looked them up again for every need line. Needs already closed stay as they are.
    exec(QStringLiteral("WITH X AS MATERIALIZED (SELECT DISTINCT _DToKhaiMDID AS I FROM ENPLXUAT_TL "
                        "WHERE _DLanThanhLyID = ?) UPDATE ENPLXUAT SET TON_NPL = 0 FROM X WHERE "
                        "ENPLXUAT._DToKhaiMDID = X.I "
                        "AND (ENPLXUAT.TON_NPL IS NULL OR ENPLXUAT.TON_NPL <> 0)"),
         {b.key});
}

const QString kSameImport
    = QStringLiteral("T.SOTK = DTOKHAIMD.SOTK AND T.MA_LH = DTOKHAIMD.MA_LH AND T.MA_HQ = DTOKHAIMD.MA_HQ "
                     "AND T.NAMDK = DTOKHAIMD.NAMDK");

// The declarations are looked up by their keys as one set: tested declaration by declaration,
// every declaration of the database scanned the dossier's schedule again.
void exportsLetter(const EngineBatch &b, const QString &letter)
{
    exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = ? WHERE (SOTK, MA_LH, MA_HQ, NAMDK) IN (SELECT "
                        "F.SOTKX, F.MA_LHX, F.MA_HQX, F.NAMDKX FROM DDSTKXFIFO F "
                        "WHERE F._DLanThanhLyID = ?)"),
         {letter, b.key});
}

void lettersOfRun(const EngineBatch &b)
{
    // A declaration whose lines sum below zero keeps the letter it had.
    for (const auto &[letter, condition] : {std::pair{"L", "> 0"}, std::pair{"H", "= 0"}}) {
        exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = ? WHERE (SOTK, MA_LH, NAMDK, MA_HQ) IN (SELECT "
                            "T.SOTK, T.MA_LH, T.NAMDK, T.MA_HQ FROM ENPLNHAP_TL T "
                            "WHERE T.MA_DV = ? AND T.MA_HQ = ? AND T.LAN_TL = ? "
                            "GROUP BY T.SOTK, T.MA_LH, T.NAMDK, T.MA_HQ HAVING SUM(T.TON) %1)")
                 .arg(QLatin1String(condition)),
             QVariantList{QString::fromLatin1(letter)} + triple(b));
    }
    exportsLetter(b, QStringLiteral("H"));
}

void lettersAfterDeletion(const EngineBatch &b)
{
    // BK01's declarations as one set, as the letters of a run are found, each written once:
    // "H" where the latest run still standing that holds it left it no stock (its stock left is
    // never below zero after the tax step), none where no stock line is left, else "L". The
    // latest runs' stock is summed in one grouped pass: looked up declaration by declaration, a
    // planner could walk every run's snapshot of the enterprise for each of them.
    exec(QStringLiteral(
             "WITH K AS MATERIALIZED (SELECT DISTINCT F.SOTK, F.MA_LH, F.MA_HQ, F.NAMDK FROM DDSTKNFIFO F "
             "WHERE F._DLanThanhLyID = ?), "
             "N AS MATERIALIZED (SELECT T.SOTK, T.MA_LH, T.MA_HQ, T.NAMDK, MAX(T.LAN_TL) AS LAN_TL "
             "FROM ENPLNHAP_TL T INNER JOIN K ON T.SOTK = K.SOTK AND T.MA_LH = K.MA_LH "
             "AND T.MA_HQ = K.MA_HQ AND T.NAMDK = K.NAMDK WHERE T.MA_DV = ? AND T.MA_HQ = ? "
             "GROUP BY T.SOTK, T.MA_LH, T.MA_HQ, T.NAMDK), "
             "S AS MATERIALIZED (SELECT T.SOTK, T.MA_LH, T.MA_HQ, T.NAMDK, SUM(T.TON) AS TON "
             "FROM ENPLNHAP_TL T INNER JOIN N ON T.SOTK = N.SOTK AND T.MA_LH = N.MA_LH "
             "AND T.MA_HQ = N.MA_HQ AND T.NAMDK = N.NAMDK AND T.LAN_TL = N.LAN_TL WHERE T.MA_DV = ? "
             "AND T.MA_HQ = ? GROUP BY T.SOTK, T.MA_LH, T.MA_HQ, T.NAMDK), "
             "L AS MATERIALIZED (SELECT K.SOTK, K.MA_LH, K.MA_HQ, K.NAMDK, S.TON FROM K LEFT JOIN S "
             "ON S.SOTK = K.SOTK AND S.MA_LH = K.MA_LH AND S.MA_HQ = K.MA_HQ AND S.NAMDK = K.NAMDK) "
             "UPDATE DTOKHAIMD SET THANH_LY = CASE WHEN L.TON = 0 THEN ? "
             "WHEN NOT EXISTS (SELECT 1 FROM ENPLNHAP T WHERE ")
             + kSameImport
             + QStringLiteral(") THEN ? ELSE ? END FROM L WHERE DTOKHAIMD.SOTK = L.SOTK "
                              "AND DTOKHAIMD.MA_LH = L.MA_LH AND DTOKHAIMD.MA_HQ = L.MA_HQ "
                              "AND DTOKHAIMD.NAMDK = L.NAMDK"),
         {b.key, b.maDV, b.maHQ, b.maDV, b.maHQ, QStringLiteral("H"), QStringLiteral(""),
          QStringLiteral("L")});
    exportsLetter(b, QStringLiteral(""));
}

void deletePlans(const EngineBatch &b)
{
    // The office's plans only: another office's batch may have the same number.
    exec(QStringLiteral("DELETE FROM EINBC_TL_NPL WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?"),
         {b.lanTL, b.maDV, b.maHQ});
}

// The dossier window's bar: a step's share while it fits, 0 and 100 as given.
class ProgressBar
{
public:
    explicit ProgressBar(const RunProgress &progress)
        : m_progress(progress)
    {}
    void show(int step)
    {
        if (m_value <= 100 - step) {
            m_value += step;
        }
        if (step == 0) {
            m_value = 0;
        }
        if (step == 100) {
            m_value = 100;
        }
        if (m_progress) {
            m_progress(m_value);
        }
    }

private:
    const RunProgress &m_progress;
    int m_value = 0;
};

void raiseText(const QString &text)
{
    if (!text.isEmpty()) {
        throw Error(-1, kModule, text);
    }
}

// The table each step fills that later steps read.
const std::pair<QString (*)(qint32), const char *> kFilled[] = {
    {E1_KhoiTao_NPLNHAP, "ENPLNHAP"},
    {E1_KhoiTao_NPLNHAP_TL, "ENPLNHAP_TL"},
    {E3_KhoiTao_NPLXUAT, "ENPLXUAT"},
    {E4_KhoiTao_NPLXUAT_TL, "ENPLXUAT_TL"},
    {E3_E4_KhoiTao_NPLXUAT, "ENPLXUAT"},
    {E3_E4_KhoiTao_NPLXUAT, "ENPLXUAT_TL"},
    {E_ThucHien_NPLNT, "ETLNPLNT_CT"},
    {E_ThucHien_NPLXH, "ETLNPLXH_CT"},
    {E_ThucHien_NPLTX, "ETLNPLTX_CT"},
    {E1_ThucHien_NPLSD, "ETLNPLSD"},
    // The usage summary is only written after it is made: its statistics wait for the database.
    {ThanhLyECX::ECX_KhoiTao_NPLNHAP, "ECX_NPLNHAP"},
    {ThanhLyECX::ECX_KhoiTao_NPLNHAP_TL, "ECX_NPLNHAP_TL"},
    {ThanhLyECX::ECX_KhoiTao_NPLXUAT, "ECX_NPLXUAT"},
    {ThanhLyECX::ECX_KhoiTao_NPLXUAT_TL, "ECX_NPLXUAT_TL"},
    {ThanhLyECX::ECX_KhoiTao_NPLTX_TL, "ECX_NPLTX_TL"},
};

} // namespace

void deleteWhere(const char *table, const QString &condition, const QVariantList &params, const QString &with)
{
    const QString prefix = with.isEmpty() ? QString() : with + QLatin1Char(' ');
    const QString name = QLatin1String(table);
    // A dossier that is the only one a table holds takes all its rows: emptied whole, the table
    // gives its pages back at once instead of losing its rows one by one from every index. Only
    // where the write transaction holds the whole database, so no row can come in between the
    // look and the delete.
    if (gConn().dialect().forUpdate().isEmpty()) {
        QSqlQuery q = query(
            prefix + QStringLiteral("SELECT 1 FROM %1 WHERE (%2) IS NOT TRUE LIMIT 1").arg(name, condition),
            params);
        if (!q.next()) {
            exec(QStringLiteral("DELETE FROM ") + name);
            return;
        }
    }
    exec(prefix + QStringLiteral("DELETE FROM %1 WHERE %2").arg(name, condition), params);
}

QString runFilling(QString (*step)(qint32), qint32 batchKey)
{
    const QString text = step(batchKey);
    if (!text.isEmpty()) {
        return text;
    }
    for (const auto &[filler, table] : kFilled) {
        if (filler != step) {
            continue;
        }
        const QString refreshed = runStep(stepLocation("E_Chay_TL"), [table] { refreshStatistics({table}); });
        if (!refreshed.isEmpty()) {
            return refreshed;
        }
    }
    return {};
}

void undoRun(const EngineBatch &b)
{
    // Planned from statistics older than the run, the deletes that join what it filled took
    // minutes; they are refreshed where such a join has rows to join. The stock goes back as the
    // run's write-back took it out, planned from what the run refreshed as it filled the tables.
    deleteResults(b, true);
    // The stock lines only the dossier's snapshot holds go first, as deleteStockLines() would
    // take them after it: their stock set back would only be deleted.
    deleteUnheld(b, "ENPLNHAP", "ENPLNHAP_TL", kCarriedOverKept, true,
                 QStringLiteral(" WHERE (") + kOfDossier + QStringLiteral(") IS NOT TRUE"), triple(b));
    // Stock back to where the dossier found it, before its lines go.
    stockFromSnapshot(b, "TON_DAU");
    deleteWhere("ENPLNHAP_TL", kOfDossier, triple(b));
}

QString E_ReSetChay_TL(qint32 batchKey)
{
    return runStep(stepLocation("E_ReSetChay_TL"), [batchKey] {
        const EngineBatch b = readBatch(batchKey);
        deleteResults(b);
        deleteStockLines(b);
    });
}

QString E_ThucHien_NPLTON(qint32 batchKey)
{
    return runStep(stepLocation("E_ThucHien_NPLTON"), [batchKey] { writeBackStock(readBatch(batchKey)); });
}

QString E_TrangThaiTK_TL(qint32 batchKey)
{
    return runStep(stepLocation("E_TrangThaiTK_TL"), [batchKey] { lettersOfRun(readBatch(batchKey)); });
}

QString E_TrangThaiTK_XoaTL(qint32 batchKey)
{
    return runStep(stepLocation("E_TrangThaiTK_XoaTL"),
                   [batchKey] { lettersAfterDeletion(readBatch(batchKey)); });
}

QString E_Xoa_Bao_CaoTL(qint32 batchKey)
{
    return runStep(stepLocation("E_Xoa_Bao_CaoTL"), [batchKey] { deletePlans(readBatch(batchKey)); });
}

namespace {

// The run conditions: the text of a failed check; why the dossier may not be run in `refusal`.
QString checkRun(qint32 batchKey, QString &refusal)
{
    return runStep(stepLocation("E_KiemTraDKChay_TL"), [batchKey, &refusal] {
        const std::optional<BatchState> s = readState(batchKey);
        if (!s) {
            refusal = noBatch();
            return;
        }
        if (s->stateV2 == QLatin1String("1")) {
            refusal = QStringLiteral("LÇn thanh lý nµy ®· ch¹y, kh«ng thÓ ch¹y l¹i");
            return;
        }
        if (closed(*s)) {
            refusal = QStringLiteral("Hå s¬ thanh lý nµy ®· ®ãng, kh«ng thÓ ch¹y thanh lý");
            return;
        }
        if (s->batch.lanTL - switchNumber() != 1) {
            const std::optional<QString> previous = neighbourState(s->batch, s->batch.lanTL - 1);
            if (previous && (previous->isEmpty() || *previous == QLatin1String("0"))) {
                refusal = QStringLiteral("LÇn thanh lý tr\u00adíc ch\u00ada ch¹y");
            }
        }
    });
}

} // namespace

QString E_KiemTraDKChay_TL(qint32 batchKey)
{
    QString refusal;
    const QString failed = checkRun(batchKey, refusal);
    return failed.isEmpty() ? refusal : failed;
}

QString E_Chay_TL(qint32 batchKey, const RunProgress &progress, EngineMessages *told, const RunScope &scope)
{
    // A year's run frees most of what it took: the reports printed next need none of it.
    const auto givenBack = qScopeGuard([] { FreedMemory::giveBack(); });
    if (scope.checkState) {
        QString refusal;
        const QString checkFailed = checkRun(batchKey, refusal);
        if (!checkFailed.isEmpty()) {
            tell(told, EngineMessage::Kind::Failure, checkFailed);
            return notEligible();
        }
        if (!refusal.isEmpty()) {
            tell(told, EngineMessage::Kind::Refusal, refusal);
            return notEligible();
        }
    }
    ProgressBar bar(progress);
    struct Step
    {
        QString (*run)(qint32);
        int advances; // tenths of the bar
    };
    // The needs and their snapshot in one step, which the bar counts as the two it stands for.
    static const Step kSteps[] = {
        {E_ReSetChay_TL, 0},        {E1_KhoiTao_NPLNHAP, 1},    {E1_KhoiTao_NPLNHAP_TL, 1},
        {E3_E4_KhoiTao_NPLXUAT, 2}, {E_ThucHien_NPLCTL, 0},     {E_ThucHien_NPLNT, 0},
        {E_ThucHien_NPLXH, 0},      {E_ThucHien_NPLTX, 1},      {E1_ThucHien_NPLSD, 1},
        {E2_ThucHien_NPLSD_TH, 1},  {E_ThucHien_NPLTHUE_TL, 1}, {ThanhLyECX::ECX_Chay_TL, 1},
        {E_ThucHien_NPLTON, 1},     {E_TrangThaiTK_TL, 1},
    };
    QString text;
    bool stopped = false;
    {
        // One transaction for the whole run, so a failure leaves no partial rows.
        std::optional<StepSavepoint> run;
        // Gone before the rollback, which a stop must not refuse.
        std::optional<AskedStatements> asked;
        const WholeRun whole;
        text = runStep(stepLocation("E_Chay_TL"), [&run] { run.emplace(gConn()); });
        if (scope.going && text.isEmpty()) {
            asked.emplace(gConn(), scope.going);
        }
        for (const Step &step : kSteps) {
            if (!text.isEmpty()) {
                break;
            }
            if (step.run == ThanhLyECX::ECX_Chay_TL && !scope.exportProcessing) {
                continue;
            }
            if (scope.going && !scope.going()) {
                stopped = true;
                break;
            }
            text = runFilling(step.run, batchKey);
            stopped = gConn().stopped();
            for (int tenth = 0; text.isEmpty() && tenth < step.advances; ++tenth) {
                bar.show(10);
            }
        }
        if (text.isEmpty() && !stopped) {
            asked.reset();
            text = runStep(stepLocation("E_Chay_TL"), [&run, &scope, batchKey] {
                if (scope.writeState) {
                    exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 1, TL_VERSION = ? "
                                        "WHERE _DLanThanhLyID = ?"),
                         {QStringLiteral("V2"), batchKey});
                }
                run->commit();
            });
        }
    }
    if (stopped) {
        tell(told, EngineMessage::Kind::Refusal, runStopped());
        return runStopped();
    }
    if (!text.isEmpty()) {
        tell(told, EngineMessage::Kind::Failure, text);
        return text;
    }
    bar.show(100);
    return {};
}

const QString &runStopped()
{
    static const QString text
        = QStringLiteral("\u00a7\u00b7 d\u00f5ng ch\u00b9y thanh l\u00fd, ch\u00ada ghi g\u00d7.");
    return text;
}

QString E_XoaChay_TL(qint32 batchKey, const RunProgress &progress, EngineMessages *told,
                     const RunScope &scope)
{
    QString refusal;
    std::optional<BatchState> s;
    QString text = runStep(stepLocation("E_XoaChay_TL"), [&] {
        s = readState(batchKey);
        if (!s) {
            refusal = noBatch();
        } else if (scope.checkState && closed(*s)) {
            refusal = QStringLiteral("Hå s¬ thanh lý nµy ®· ®ãng, kh«ng thÓ xo¸ ch¹y thanh lý");
        } else if (scope.checkState && (s->stateV2.isEmpty() || s->stateV2 == QLatin1String("0"))) {
            refusal = QStringLiteral("LÇn thanh lý nµy ch\u00ada ch¹y, kh«ng thÓ xo¸ ch¹y l¹i");
        } else if (neighbourState(s->batch, s->batch.lanTL + 1) == QStringLiteral("1")) {
            refusal = QStringLiteral("LÇn thanh lý tr\u00adíc ch\u00ada xo¸");
        }
    });
    if (text.isEmpty() && refusal.isEmpty()) {
        text = runStep(stepLocation("E_XoaChay_TL"), [&s, &scope, batchKey] {
            // All or nothing: a half-deleted run could neither be run again nor deleted.
            StepSavepoint deletion(gConn());
            const EngineBatch &b = s->batch;
            undoRun(b);
            lettersAfterDeletion(b);
            deletePlans(b);
            if (scope.exportProcessing) {
                raiseText(ThanhLyECX::ECX_XoaChay_TL(batchKey));
            }
            if (scope.writeState) {
                exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 0 WHERE _DLanThanhLyID = ?"),
                     {batchKey});
            }
            deletion.commit();
        });
    }
    if (!refusal.isEmpty()) {
        tell(told, EngineMessage::Kind::Refusal, refusal);
        return refusal;
    }
    if (!text.isEmpty()) {
        tell(told, EngineMessage::Kind::Failure, text);
        return text;
    }
    ProgressBar(progress).show(0);
    return {};
}

QString E_Chay_TL(const DossierKey &dossier, const RunProgress &progress, EngineMessages *told,
                  const RunScope &scope)
{
    return E_Chay_TL(dossier.id, progress, told, scope);
}

QString E_XoaChay_TL(const DossierKey &dossier, const RunProgress &progress, EngineMessages *told,
                     const RunScope &scope)
{
    return E_XoaChay_TL(dossier.id, progress, told, scope);
}

} // namespace ThanhLyE
