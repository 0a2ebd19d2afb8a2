#include "EngineCarryOver.h"

#include "EngineStep.h"

#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"

#include <QSet>
#include <QSqlQuery>
#include <QtMath>
#include <optional>
#include <vector>

namespace ThanhLyE {

namespace {

const QString kVersionCode = QStringLiteral("THANH_LY_VER");
const QString kSecondEngine = QStringLiteral("V2");
// Totals of the last dossier may differ by this much before its lines are not trusted.
constexpr double kTrustedGap = 5;

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}
QString office()
{
    return Global::state().MaHQ.trimmed();
}
QVariantList here()
{
    return {enterprise(), office()};
}

QVariant scalarOf(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = query(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Whether the first engine's lines of dossier n can be carried over as they are: their total
// matches the dossier's stock and at least one of them moved.
bool linesTrusted(int n)
{
    if (n <= 0) {
        return true;
    }
    const QVariantList batch = here() << n;
    const QString where = QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?");
    const double total
        = scalarOf(QStringLiteral("SELECT COALESCE(SUM(TON), 0) FROM DNPLNHAP_TL") + where, batch).toDouble();
    const double lines
        = scalarOf(QStringLiteral("SELECT COALESCE(SUM(TON), 0) FROM DNPLNHAP_TL_CT") + where, batch)
              .toDouble();
    if (qAbs(total - lines) > kTrustedGap) {
        return false;
    }
    QSqlQuery q = query(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN TON = TON_DAU THEN 1 ELSE 0 END) "
                                       "FROM DNPLNHAP_TL_CT")
                            + where,
                        batch);
    q.next();
    return q.value(0).toLongLong() != q.value(1).toLongLong();
}

// Goods lines of dossiers n..1, latest first, so each line keeps the latest dossier's quantities.
void carryLines(int n)
{
    for (int k = n; k >= 1; --k) {
        exec(QStringLiteral(
                 "INSERT INTO ENPLNHAP (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, MA_PHU, LUONG, TON, "
                 "IS_CHUYEN_TON) SELECT C.MA_DV, C.SOTK, C.MA_LH, C.NAMDK, C.MA_HQ, C.MA_NPL, C.MA_PHU, "
                 "C.LUONG, C.TON, ? FROM DNPLNHAP_TL_CT C WHERE C.MA_DV = ? AND C.MA_HQ = ? AND C.LAN_TL = ? "
                 "AND NOT EXISTS (SELECT 1 FROM ENPLNHAP E WHERE E.MA_DV = C.MA_DV AND E.SOTK = C.SOTK "
                 "AND E.MA_LH = C.MA_LH AND E.MA_HQ = C.MA_HQ AND E.NAMDK = C.NAMDK AND E.MA_NPL = C.MA_NPL "
                 "AND COALESCE(E.MA_PHU, '') = COALESCE(C.MA_PHU, ''))"),
             QVariantList{1} + here() << k);
    }
}

// Sets each column of the enterprise's stock rows at the office from the one row the condition
// finds; rows it finds none for keep their values.
void copyColumns(const QString &table, const QStringList &columns, const QString &condition,
                 const QVariantList &conditionParams)
{
    QStringList sets;
    QVariantList params;
    for (const QString &column : columns) {
        sets << QStringLiteral("%1 = (SELECT MIN(S.%1) FROM %2 S WHERE %3)").arg(column, table, condition);
        params += conditionParams;
    }
    exec(QStringLiteral("UPDATE ENPLNHAP SET ") + sets.join(QStringLiteral(", "))
             + QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND EXISTS (SELECT 1 FROM %1 S WHERE %2)")
                   .arg(table, condition),
         params + here() + conditionParams);
}

// Dates and rate of the official declaration, price, rates and taxes of the goods line as taxed
// before any adjustment.
void completeRows()
{
    const QString sameDeclaration
        = QStringLiteral("S.SOTK = ENPLNHAP.SOTK AND S.MA_LH = ENPLNHAP.MA_LH AND S.MA_HQ = ENPLNHAP.MA_HQ "
                         "AND S.NAMDK = ENPLNHAP.NAMDK");
    copyColumns(QStringLiteral("DTOKHAIMD"),
                {QStringLiteral("NGAY_DK"), QStringLiteral("NGAY_THN_THX"), QStringLiteral("TYGIA_VND")},
                sameDeclaration
                    + QStringLiteral(" AND S.MA_DV = ENPLNHAP.MA_DV "
                                     "AND (COALESCE(S.PhienBan_TK, ?) = ? OR S.PhienBan_TK = ?)"),
                {QStringLiteral(""), QStringLiteral(""), QStringLiteral("CT")});
    copyColumns(QStringLiteral("DHANGMDDC"),
                {QStringLiteral("DGIA_TT"), QStringLiteral("TS_XNK"), QStringLiteral("TS_TTDB"),
                 QStringLiteral("TS_VAT"), QStringLiteral("TYLE_THUKHAC"), QStringLiteral("THUE_XNK"),
                 QStringLiteral("THUE_TTDB"), QStringLiteral("THUE_VAT"), QStringLiteral("PHU_THU"),
                 QStringLiteral("TRIGIA_THUKHAC")},
                sameDeclaration
                    + QStringLiteral(" AND S.MA_NPL_SP = ENPLNHAP.MA_NPL "
                                     "AND COALESCE(S.MA_PHU, '') = COALESCE(ENPLNHAP.MA_PHU, '') "
                                     "AND S.LAN_DC = ?"),
                {0});
}

void recordVersion(int n)
{
    const QVariantList row{kVersionCode, enterprise()};
    const QVariant rows
        = scalarOf(QStringLiteral("SELECT COUNT(*) FROM SYSPARA WHERE Code = ? AND LICENSECODE = ?"), row);
    if (rows.toLongLong() == 0) {
        exec(
            QStringLiteral("INSERT INTO SYSPARA (Code, DNCODE, LICENSECODE, ORIMNumber) VALUES (?, ?, ?, ?)"),
            row.mid(0, 1) << QString::number(n) << enterprise() << 2);
    } else {
        exec(QStringLiteral(
                 "UPDATE SYSPARA SET DNCODE = ?, ORIMNumber = ? WHERE Code = ? AND LICENSECODE = ?"),
             QVariantList{QString::number(n), 2} + row);
    }
}

struct StockRow
{
    QVariantList key{}; // SOTK, MA_LH, MA_HQ, NAMDK
    QVariant material{};
    QVariant quantity{};
    QVariant stock{};
};

// The goods line a stock row is placed on, as the check for a row already there compares it;
// empty when a part is Null, which that comparison never matches.
QString goodsLineKey(const QVariantList &goodsLine)
{
    QStringList parts;
    for (const QVariant &v : goodsLine) {
        if (v.isNull()) {
            return {};
        }
        const QString text = v.toString();
        parts << QString::number(text.size()) + QLatin1Char(':') + text;
    }
    return parts.join(QLatin1Char(' '));
}

// One stock row per declaration and raw material, placed on the cheapest taxed goods line.
void carryStockRows()
{
    std::vector<StockRow> rows;
    {
        QSqlQuery q
            = query(QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, LUONG, TON FROM DNPLNHAP "
                                   "WHERE MA_DV = ? AND MA_HQ = ? ORDER BY DNPLNHAPID"),
                    here());
        while (q.next()) {
            rows.push_back(
                {{q.value(0), q.value(1), q.value(2), q.value(3)}, q.value(4), q.value(5), q.value(6)});
        }
    }
    Connection &c = gConn();
    RowWriter carried(c, targeted(QStringLiteral("ENPLNHAP")),
                      {QStringLiteral("MA_DV"), QStringLiteral("SOTK"), QStringLiteral("MA_LH"),
                       QStringLiteral("MA_HQ"), QStringLiteral("NAMDK"), QStringLiteral("MA_NPL"),
                       QStringLiteral("MA_PHU"), QStringLiteral("LUONG"), QStringLiteral("TON"),
                       QStringLiteral("IS_CHUYEN_TON")});
    // The goods lines given a row here, whose rows may still wait in the writer.
    QSet<QString> placed;
    for (const StockRow &r : rows) {
        // The message before the fallback promises the lowest unit price; lines without a price last.
        QSqlQuery line = query(
            QStringLiteral("SELECT MA_PHU FROM DHANGMDTH WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? "
                           "AND NAMDK = ? AND MA_NPL_SP = ? ORDER BY CASE WHEN DGIA_TT IS NULL THEN 1 ELSE 0 "
                           "END, DGIA_TT, STTHANG, DHangMDTHID"),
            r.key + QVariantList{r.material});
        if (!line.next()) {
            continue;
        }
        const QVariant subCode = line.value(0);
        const QVariantList goodsLine = QVariantList{enterprise()} + r.key
                                       << r.material
                                       << (subCode.isNull() ? QStringLiteral("") : subCode.toString());
        const QString key = goodsLineKey(goodsLine);
        if ((!key.isEmpty() && placed.contains(key))
            || scalarOf(
                   QStringLiteral("SELECT COUNT(*) FROM ENPLNHAP WHERE MA_DV = ? AND SOTK = ? AND MA_LH = ? "
                                  "AND MA_HQ = ? AND NAMDK = ? AND MA_NPL = ? "
                                  "AND COALESCE(MA_PHU, '') = ?"),
                   goodsLine)
                       .toLongLong()
                   > 0) {
            continue;
        }
        if (!carried.addRow(QVariantList{enterprise()} + r.key << r.material << subCode << r.quantity
                                                               << r.stock << 1)) {
            throw c.lastError(QStringLiteral("ThanhLyE"));
        }
        if (!key.isEmpty()) {
            placed.insert(key);
        }
    }
    if (!carried.finish()) {
        throw c.lastError(QStringLiteral("ThanhLyE"));
    }
}

QString fallbackNotice()
{
    return QStringLiteral("ChuyÓn tån víi chÕ xuÊt sÏ ®Ó tån víi ®¬n gi¸ thÊp nhÊt");
}

// The first dossier (by number) of the enterprise at the office that stands in the way.
QString switchRefusal(bool *anyRun)
{
    QSqlQuery q = query(QStringLiteral("SELECT LAN_TL, TRANG_THAI, _ISSUATL FROM DLANTHANHLY WHERE MA_DV = ? "
                                       "AND MA_HQ = ? AND TRANG_THAI > 0 ORDER BY LAN_TL"),
                        here());
    struct Batch
    {
        int number;
        int state;
        int correction;
    };
    std::vector<Batch> batches;
    while (q.next()) {
        batches.push_back(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).isNull() ? 0 : q.value(2).toInt()});
    }
    *anyRun = !batches.empty();
    const auto first = [&batches](const std::function<bool(const Batch &)> &holds) -> std::optional<int> {
        for (const Batch &b : batches) {
            if (holds(b)) {
                return b.number;
            }
        }
        return std::nullopt;
    };
    if (const auto n = first([](const Batch &b) { return b.state == 1; })) {
        return QStringLiteral("LÇn thanh lý:") + QString::number(*n)
               + QStringLiteral("ch\u00ada ®ãng, kh«ng thÓ chuyÓn tån");
    }
    if (const auto n = first([](const Batch &b) { return b.correction == 1; })) {
        return QStringLiteral("§ang söa lÇn thanh lý:") + QString::number(*n)
               + QStringLiteral(" kh«ng thÓ chuyÓn tån");
    }
    if (const auto n = first([](const Batch &b) { return b.correction == 2 || b.correction == 3; })) {
        return QStringLiteral("§ang cã lÇn thanh lý:") + QString::number(*n)
               + QStringLiteral(" bÞ lçi khi söa, b¹n kh«ng thÓ chuyÓn tån");
    }
    return {};
}

} // namespace

int lastFirstEngineBatch()
{
    const QVariant n = scalarOf(
        QStringLiteral(
            "SELECT MAX(LAN_TL) FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND TRANG_THAI > 0"),
        here());
    return n.isNull() ? 0 : n.toInt();
}

QString E_ChuyenTon_TL()
{
    return E_ChuyenTon_TL(nullptr);
}

QString E_ChuyenTon_TL(EngineMessages *told)
{
    bool fallback = false;
    const QString text = runStep(stepLocation("E_ChuyenTon_TL"), [&fallback] {
        StepSavepoint carryOver(gConn());
        const int n = lastFirstEngineBatch();
        if (!linesTrusted(n)) {
            fallback = true;
            return;
        }
        carryLines(n);
        completeRows();
        recordVersion(n);
        carryOver.commit();
    });
    if (text.isEmpty() && fallback) {
        tell(told, EngineMessage::Kind::Notice, fallbackNotice());
        return E_ChuyenTon_TL_CX();
    }
    return text;
}

QString E_ChuyenTon_TL_CX()
{
    return runStep(stepLocation("E_ChuyenTon_TL_CX"), [] {
        StepSavepoint carryOver(gConn());
        const int n = lastFirstEngineBatch();
        carryStockRows();
        completeRows();
        recordVersion(n);
        carryOver.commit();
    });
}

QString E_ChuyenSang_V2(EngineMessages *told)
{
    const QString location = stepLocation("E_ChuyenSang_V2");
    QString refusal;
    bool anyRun = false;
    QString text;
    {
        // The check and the carry-over in one transaction: nothing half switched.
        std::optional<StepSavepoint> change;
        text = runStep(location, [&] {
            change.emplace(gConn());
            refusal = switchRefusal(&anyRun);
            if (refusal.isEmpty() && !anyRun) {
                recordVersion(0);
            }
        });
        if (text.isEmpty() && refusal.isEmpty() && anyRun) {
            text = E_ChuyenTon_TL(told);
        }
        if (text.isEmpty() && refusal.isEmpty()) {
            text = runStep(location, [&change] { change->commit(); });
        }
    }
    if (!refusal.isEmpty()) {
        tell(told, EngineMessage::Kind::Refusal, refusal);
        return refusal;
    }
    if (!text.isEmpty()) {
        tell(told, EngineMessage::Kind::Failure, text);
    }
    return text;
}

QString E_HuyChuyenTon_TL(qint16 carryOverBatch, EngineMessages *told)
{
    const QString text = runStep(stepLocation("E_HuyChuyenTon_TL"), [carryOverBatch] {
        StepSavepoint undo(gConn());
        // Only the current office's rows: another office of the enterprise may still settle here.
        for (const char *table : {"ETHUE_TL", "ETLNPLSD_TH", "ETLNPLSD", "ETLNPLTX_CT", "ENPLXUAT_TL",
                                  "ENPLXUAT", "ENPLNHAP_TL", "ENPLNHAP"}) {
            exec(QStringLiteral("DELETE FROM %1 WHERE MA_DV = ? AND MA_HQ = ?").arg(QLatin1String(table)),
                 here());
        }
        exec(QStringLiteral("DELETE FROM SYSPARA WHERE Code = ? AND LICENSECODE = ?"),
             {kVersionCode, enterprise()});
        exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 0, ISSUATL_V2 = NULL, "
                            "TRANG_THAI_BAK_V2 = NULL, TL_VERSION = NULL "
                            "WHERE MA_DV = ? AND MA_HQ = ? AND TL_VERSION = ?"),
             here() << kSecondEngine);
        exec(QStringLiteral("DELETE FROM EINBC_TL_NPL WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL > ?"),
             here() << int(carryOverBatch));
        undo.commit();
    });
    if (!text.isEmpty()) {
        tell(told, EngineMessage::Kind::Failure, text);
    }
    return text;
}

} // namespace ThanhLyE
