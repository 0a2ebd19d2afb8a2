#include "EngineExportProcessing.h"

#include "EngineGroups.h"
#include "EngineRun.h"
#include "EngineStep.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace ThanhLyECX {

using ThanhLyE::compareCells;
using ThanhLyE::EngineBatch;
using ThanhLyE::exec;
using ThanhLyE::GroupCell;
using ThanhLyE::GroupValues;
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
        const char *schedule; // the schedule's declaration key columns and the schedule
    };
    static const Input inputs[] = {
        {"ECX_NPLTX_TL", "F.SOTKTX, F.MA_LHTX, F.NAMDKTX, F.MA_HQTX FROM DNPLTXMAN F"},
        {"ECX_NPLNHAP_TL", "F.SOTK, F.MA_LH, F.NAMDK, F.MA_HQ FROM DDSTKNFIFO F"},
        {"ECX_NPLXUAT_TL", "F.SOTKX, F.MA_LHX, F.NAMDKX, F.MA_HQX FROM DDSTKXFIFO F"},
    };
    // The schedule's declarations are matched as a set: as a correlated test PostgreSQL costed
    // them per row and spent longer compiling the statement than deleting.
    for (const Input &input : inputs) {
        ThanhLyE::deleteWhere(input.table,
                              QStringLiteral("MA_DV = ? AND LAN_TL = ? AND (MA_HQ = ? OR (SOTK, MA_LH, NAMDK, MA_HQ) "
                                             "IN (SELECT %1 WHERE F._DLanThanhLyID = ?))")
                                  .arg(QLatin1String(input.schedule)),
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

// Sums of the batch's rows of a per-batch table, per raw material, added in the order the rows
// were written. A server adds them in the order it comes across them (its parallel workers' shares,
// rows an update moved), and a sum then differed from one run to the next in its last digits.
QHash<QString, QList<double>> sumsByMaterial(const EngineBatch &b, const char *table,
                                             std::initializer_list<const char *> columns)
{
    QStringList names;
    for (const char *c : columns) {
        names << QLatin1String(c);
    }
    const QString name = QLatin1String(table);
    QSqlQuery q
        = query(QStringLiteral("SELECT MA_NPL, %1 FROM %2 WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                               "ORDER BY %2ID")
                    .arg(names.join(QStringLiteral(", ")), name),
                batchCondition(b));
    const int count = int(columns.size());
    QHash<QString, QList<double>> result;
    while (q.next()) {
        QList<double> &sums = result[q.value(0).toString()];
        if (sums.isEmpty()) {
            sums.resize(count, 0.0);
        }
        for (int i = 0; i < count; ++i) {
            if (!q.isNull(i + 1)) {
                sums[i] += q.value(i + 1).toDouble();
            }
        }
    }
    return result;
}

using Amount = std::optional<double>;

Amount amount(const QVariant &v)
{
    return v.isNull() ? Amount() : Amount(v.toDouble());
}

Amount larger(Amount a, Amount b)
{
    return !a || (b && *b > *a) ? b : a;
}

// A norm line: the largest use and loss of a raw material in a product.
struct Norm
{
    GroupCell material;
    Amount use;
    double loss = 0;
};

// Declaration, its days and office, product and raw material: what a need is one of.
constexpr int kNeedKey = 8;

// What a line adds to the need of one raw material.
struct NeedPart
{
    GroupCell material;
    Amount luong;
    const Norm *norm = nullptr;
};

// A need written that the batch's copy of the needs takes as well.
struct CopiedNeed
{
    size_t line = 0; // the first of its lines
    GroupCell material;
    Amount luong, luongNpl, dmChung;
};

// The raw-material needs of BK02's products, once per export declaration and product, grouped
// and written here: grouped by the database, the year's products times their norms took seconds
// to sort. With `copied`, the needs whose declaration is one of BK02's are written to the batch's
// copy too (ECX_KhoiTao_NPLXUAT_TL), after those the copy took before: read back from the needs,
// they were sorted and written a second time.
void writeNeeds(const EngineBatch &b, bool copied = false)
{
    ThanhLyE::StepSavepoint savepoint(gConn());
    // Values are grouped and written as stored, a date as its stored text on SQLite.
    GroupValues values;
    const auto column = [](const QSqlQuery &q, int i) { return q.value(i); };

    // The norms by enterprise, office and product; the largest norm wins. A norm without a loss
    // rate has no loss.
    std::map<std::tuple<qint64, qint64, qint64>, std::vector<Norm>> norms;
    QSqlQuery n = query(QStringLiteral("SELECT MA_DV, MA_HQ, MA_SP, MA_NPL, MAX(DM_SD), "
                                       "COALESCE(MAX(TL_HH), 0) FROM DDINHMUC "
                                       "GROUP BY MA_DV, MA_HQ, MA_SP, MA_NPL"));
    std::vector<std::pair<std::array<GroupCell, 3>, Norm>> normRows;
    while (n.next()) {
        std::array<GroupCell, 3> key;
        for (int i = 0; i < 3; ++i) {
            key[size_t(i)] = values.of(column(n, i));
        }
        normRows.push_back(
            {key, Norm{values.of(column(n, 3)), amount(column(n, 4)), column(n, 5).toDouble()}});
    }

    // BK02's goods lines, once per declaration and row of the schedule's enterprise and office; a
    // line whose product already has needs on its declaration is left out, once a line, not once
    // a raw material of its product. In the order the lines' sums add them up.
    struct Line
    {
        std::array<GroupCell, 3> norm{}; // the schedule's enterprise and office, the product
        std::array<GroupCell, kNeedKey - 1> key{};
        Amount luong;
        bool copied = false; // its declaration is one of BK02's, matched by the database
    };
    std::vector<Line> lines;
    QSqlQuery q = query(
        QStringLiteral(
            "SELECT X.MA_DV, X.MA_HQ, L.MA_NPL_SP, L.SOTK, L.MA_LH, L.NAMDK, D.NGAY_DK, D.NGAY_THN_THX, "
            "L.MA_HQ, L.MA_NPL_SP, L.LUONG, CASE WHEN (L.SOTK, L.MA_LH, L.NAMDK, L.MA_HQ) IN (SELECT "
            "F.SOTKX, F.MA_LHX, F.NAMDKX, F.MA_HQX FROM DDSTKXFIFO F WHERE F._DLanThanhLyID = ?) "
            "THEN 1 ELSE 0 END "
            "FROM (SELECT _DToKhaiMDID, MA_DV, MA_HQ FROM DDSTKXFIFO WHERE _DLanThanhLyID = ? "
            "GROUP BY _DToKhaiMDID, MA_DV, MA_HQ) X "
            "INNER JOIN DHANGMDTH L ON L._DToKhaiMDID = X._DToKhaiMDID "
            "INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = L._DToKhaiMDID "
            "WHERE (D.PhienBan_TK IS NULL OR D.PhienBan_TK = ?) AND D.XUAT_NPL_SP = ? "
            "AND NOT EXISTS (SELECT 1 FROM ECX_NPLXUAT E WHERE E.MA_DV = ? AND E.SOTK = L.SOTK "
            "AND E.MA_LH = L.MA_LH AND E.NAMDK = L.NAMDK AND E.MA_HQ = L.MA_HQ AND E.MA_SP = L.MA_NPL_SP) "
            "ORDER BY X._DToKhaiMDID, X.MA_DV, X.MA_HQ, L.MA_PHU, L.DHangMDTHID"),
        {b.key, b.key, kFinalVersion, QStringLiteral("S"), b.maDV});
    while (q.next()) {
        Line l;
        for (int i = 0; i < 3; ++i) {
            l.norm[size_t(i)] = values.of(column(q, i));
        }
        for (int i = 0; i < kNeedKey - 1; ++i) {
            l.key[size_t(i)] = values.of(column(q, 3 + i));
        }
        l.luong = amount(column(q, 10));
        l.copied = q.value(11).toInt() == 1;
        lines.push_back(l);
    }

    const std::vector<qint64> rank = values.rankTexts();
    const auto ranked = [&rank](GroupCell &c) {
        if (c.kind == GroupCell::Text) {
            c.integer = rank[size_t(c.integer)];
        }
    };
    const auto place = [](const GroupCell &c) { return c.kind == GroupCell::Text ? c.integer : -1; };
    for (auto &[key, norm] : normRows) {
        for (GroupCell &c : key) {
            ranked(c);
        }
        ranked(norm.material);
        // Only texts match: an empty key matches nothing.
        if (place(key[0]) >= 0 && place(key[1]) >= 0 && place(key[2]) >= 0) {
            norms[{key[0].integer, key[1].integer, key[2].integer}].push_back(norm);
        }
    }

    for (Line &l : lines) {
        for (GroupCell &c : l.norm) {
            ranked(c);
        }
        for (GroupCell &c : l.key) {
            ranked(c);
        }
    }
    // The lines in the needs' order, a declaration's product's lines in the order read; each
    // product's raw materials are sorted in turn.
    std::vector<int> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = int(i);
    }
    const auto sameNeed = [&lines](int x, int y) {
        for (int c = 0; c < kNeedKey - 1; ++c) {
            if (const int d
                = compareCells(lines[size_t(x)].key[size_t(c)], lines[size_t(y)].key[size_t(c)])) {
                return d;
            }
        }
        return 0;
    };
    std::stable_sort(order.begin(), order.end(), [&sameNeed](int x, int y) { return sameNeed(x, y) < 0; });

    RowWriter writer(gConn(), QStringLiteral("ECX_NPLXUAT"),
                     {QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                      QStringLiteral("NGAY_DK"), QStringLiteral("NGAY_THX"), QStringLiteral("MA_HQ"),
                      QStringLiteral("MA_SP"), QStringLiteral("MA_NPL"), QStringLiteral("MA_DV"),
                      QStringLiteral("LUONG"), QStringLiteral("LUONG_NPL"), QStringLiteral("DM_CHUNG")});
    // The needs are worked out while the server stores the ones before.
    writer.setStreaming(true);
    const auto setAmount = [&writer](int c, Amount a) {
        if (a) {
            writer.setDouble(c, *a);
        } else {
            writer.setNull(c);
        }
    };
    std::vector<NeedPart> parts;
    std::vector<CopiedNeed> copies;
    for (size_t first = 0; first < order.size();) {
        // The raw materials of one declaration's product, from each of its lines.
        parts.clear();
        size_t next = first;
        for (; next < order.size() && sameNeed(order[first], order[next]) == 0; ++next) {
            const Line &l = lines[size_t(order[next])];
            if (place(l.norm[0]) < 0 || place(l.norm[1]) < 0 || place(l.norm[2]) < 0) {
                continue;
            }
            const auto found = norms.find({l.norm[0].integer, l.norm[1].integer, l.norm[2].integer});
            if (found == norms.end()) {
                continue;
            }
            for (const Norm &norm : found->second) {
                parts.push_back({norm.material, l.luong, &norm});
            }
        }
        const size_t needLine = size_t(order[first]);
        const Line &need = lines[needLine];
        first = next;
        const auto before
            = [](const NeedPart &x, const NeedPart &y) { return compareCells(x.material, y.material) < 0; };
        std::stable_sort(parts.begin(), parts.end(), before);
        for (size_t from = 0; from < parts.size();) {
            Amount luong, use;
            double loss = 0;
            size_t to = from;
            for (; to < parts.size() && !before(parts[from], parts[to]); ++to) {
                const NeedPart &p = parts[to];
                if (p.luong) {
                    luong = luong ? Amount(*luong + *p.luong) : p.luong;
                }
                use = larger(use, p.norm->use);
                loss = to == from ? p.norm->loss : std::max(loss, p.norm->loss);
            }
            for (int c = 0; c < kNeedKey - 1; ++c) {
                values.write(writer, c, need.key[size_t(c)]);
            }
            const GroupCell material = parts[from].material;
            values.write(writer, kNeedKey - 1, material);
            from = to;
            writer.setText(kNeedKey, b.maDV);
            const Amount luongNpl = luong && use ? Amount(*luong * *use * (1 + loss / 100)) : Amount();
            const Amount dmChung = use ? Amount(*use * (1 + loss / 100)) : Amount();
            setAmount(kNeedKey + 1, luong);
            setAmount(kNeedKey + 2, luongNpl);
            setAmount(kNeedKey + 3, dmChung);
            if (!writer.addRow()) {
                throw gConn().lastError(QStringLiteral("ThanhLyECX"));
            }
            if (copied && need.copied) {
                copies.push_back({needLine, material, luong, luongNpl, dmChung});
            }
        }
    }
    if (!writer.finish()) {
        throw gConn().lastError(QStringLiteral("ThanhLyECX"));
    }
    if (copied) {
        RowWriter copy(gConn(), QStringLiteral("ECX_NPLXUAT_TL"),
                       {QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                        QStringLiteral("NGAY_DK"), QStringLiteral("NGAY_THX"), QStringLiteral("MA_HQ"),
                        QStringLiteral("MA_SP"), QStringLiteral("MA_NPL"), QStringLiteral("MA_DV"),
                        QStringLiteral("LUONG"), QStringLiteral("LUONG_NPL"), QStringLiteral("DM_CHUNG"),
                        QStringLiteral("LAN_TL")});
        copy.setStreaming(true);
        const auto setCopied = [&copy](int c, Amount a) {
            if (a) {
                copy.setDouble(c, *a);
            } else {
                copy.setNull(c);
            }
        };
        for (const CopiedNeed &n : copies) {
            for (int c = 0; c < kNeedKey - 1; ++c) {
                values.write(copy, c, lines[n.line].key[size_t(c)]);
            }
            values.write(copy, kNeedKey - 1, n.material);
            copy.setText(kNeedKey, b.maDV);
            setCopied(kNeedKey + 1, n.luong);
            setCopied(kNeedKey + 2, n.luongNpl);
            setCopied(kNeedKey + 3, n.dmChung);
            copy.setInt(kNeedKey + 4, b.lanTL);
            if (!copy.addRow()) {
                throw gConn().lastError(QStringLiteral("ThanhLyECX"));
            }
        }
        if (!copy.finish()) {
            throw gConn().lastError(QStringLiteral("ThanhLyECX"));
        }
    }
    savepoint.commit();
}

} // namespace

namespace {

// ECX_KhoiTao_NPLXUAT then ECX_KhoiTao_NPLXUAT_TL, as the run makes them: the copy first takes the
// needs already there, as it would take them before the new ones (by row key); the new ones then
// go into both tables as they are written.
QString needsAndCopies(qint32 batchKey)
{
    const QString text = ECX_KhoiTao_NPLXUAT_TL(batchKey);
    if (!text.isEmpty()) {
        return text;
    }
    return runStep(location("ECX_KhoiTao_NPLXUAT"), [batchKey] { writeNeeds(readBatch(batchKey), true); });
}

} // namespace

QString ECX_Chay_TL(qint32 batchKey)
{
    // All tables get fresh statistics before the clean-up, and each filled one once it is filled
    // (runFilling): planned from what an earlier run or its deletion left, a second run of one
    // batch spent minutes on a server in one statement.
    using Step = QString (*)(qint32);
    static constexpr Step steps[] = {ECX_ReSetChay_TL, ECX_KhoiTao_NPLNHAP,  ECX_KhoiTao_NPLNHAP_TL,
                                     needsAndCopies,   ECX_KhoiTao_NPLTX_TL, ECX_ThucHien_NPLSD_TL};
    QString text = runStep(location("ECX_Chay_TL"), refreshAll);
    for (const Step step : steps) {
        if (!text.isEmpty()) {
            break;
        }
        text = ThanhLyE::runFilling(step, batchKey);
        if (text.isEmpty() && step == needsAndCopies) {
            text = runStep(location("ECX_Chay_TL"), [] {
                ThanhLyE::refreshStatistics({"ECX_NPLXUAT", "ECX_NPLXUAT_TL"});
            });
        }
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
    return runStep(location("ECX_KhoiTao_NPLXUAT"), [batchKey] { writeNeeds(readBatch(batchKey)); });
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

        // Written together: a statement a raw material cost a server's round trip each.
        RowWriter writer(gConn(), QStringLiteral("ECX_NPLSD_TL"),
                         {QStringLiteral("LAN_TL"), QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"),
                          QStringLiteral("MA_NPL"), QStringLiteral("TON_DAU"), QStringLiteral("NHAP"),
                          QStringLiteral("LUONG_SP"), QStringLiteral("LUONG_SD"), QStringLiteral("LUONG_TX"),
                          QStringLiteral("TON")});
        for (const QString &code : std::as_const(materials)) {
            const double tonDau = opening.value(code, 0.0);
            const double nhap = imports.value(code, {0.0}).at(0);
            const QList<double> need = needs.value(code, {0.0, 0.0});
            const double luongTx = reExports.value(code, {0.0}).at(0);
            // In this order, unrounded: the balance may go below 0.
            const double ton = (nhap + tonDau) - need.at(1) - luongTx;
            if (!writer.addRow(
                    {b.lanTL, b.maDV, b.maHQ, code, tonDau, nhap, need.at(0), need.at(1), luongTx, ton})) {
                throw gConn().lastError(QStringLiteral("ThanhLyECX"));
            }
        }
        if (!writer.finish()) {
            throw gConn().lastError(QStringLiteral("ThanhLyECX"));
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
