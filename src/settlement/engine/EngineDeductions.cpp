#include "EngineDeductions.h"

#include "EngineSetup.h"
#include "EngineStep.h"

#include "common/core/ProgramConnections.h"
#include "common/core/ValueText.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace ThanhLyE {

namespace {

// Runs a deduction: the refusal it sets is answered as it stands (nothing logged), an error as
// every step answers it; either way its writes are undone.
QString runDeduction(const char *name, const std::function<void(QString &refusal)> &body)
{
    QString refusal;
    const QString failure = runStep(stepLocation(name), [&] {
        StepSavepoint savepoint(gConn());
        body(refusal);
        if (refusal.isEmpty()) {
            savepoint.commit();
        }
    });
    return refusal.isEmpty() ? failure : refusal;
}

QString plain(const QVariant &value)
{
    return checkNull(value);
}

QString plain(double value)
{
    return checkNull(QVariant(value));
}

// A quantity the step cannot do without: a schedule row or stock line lacking one stops it.
double required(const QVariant &value, const QString &what)
{
    if (value.isNull()) {
        throw Error(-1, QStringLiteral("ThanhLyE"), what);
    }
    return value.toDouble();
}

QString noQuantity()
{
    return QStringLiteral("Dßng b¶ng kª kh«ng cã sè l\u00adîng");
}

QString noStock()
{
    return QStringLiteral("Dßng hµng kh«ng cã sè l\u00adîng tån");
}

// The dossier's stock lines of one declaration and raw material (codes differing only in case are
// one raw material). Parameters: dossier key, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL.
const char *const kLinesOfMaterial = "L._DLanThanhLyID = ? AND L.SOTK = ? AND L.MA_LH = ? AND L.NAMDK = ? "
                                     "AND L.MA_HQ = ? AND UPPER(L.MA_NPL) = UPPER(?)";

// Columns of a stock line that a detail row copies, then its key and held-back quantity.
const char *const kLineColumns
    = "L.MA_DV, L.LAN_TL, L.MA_NPL, L.MA_PHU, L.SOTK, L.MA_LH, L.MA_HQ, L.NAMDK, L.NGAY_DK, L.NGAY_THN_THX, "
      "L.DGIA_TT, L.TYGIA_VND, L.TS_XNK, L.TS_TTDB, L.TS_VAT, L.TYLE_THUKHAC, L.TON, L.ENPLNHAP_TLID, "
      "L.LUONG_CTL";
enum LineColumn { LinePrice = 10, LineTon = 16, LineKey = 17, LineCtl = 18 };

QVariantList linesKey(qint32 batchKey, const QVariantList &row, int first)
{
    // row: SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL from `first` on
    return {batchKey,          row.at(first),     row.at(first + 1),
            row.at(first + 2), row.at(first + 3), row.at(first + 4)};
}

// The dossier's stock lines every row of one schedule deducts from (kLineColumns), read with one
// query when the step starts and kept as the step writes them: read again for every schedule row,
// they were a round trip each. The database matches lines to rows as kLinesOfMaterial does, so
// codes compare as the database compares them.
class ScheduleLines
{
public:
    // `schedule` is read for rows of the dossier; `rowKey` is its row key column.
    ScheduleLines(qint32 batchKey, const char *schedule, const char *rowKey)
    {
        const QList<QVariantList> rows
            = readRows(QStringLiteral("SELECT A.%1, %2 FROM %3 A INNER JOIN ENPLNHAP_TL L ON L.SOTK = A.SOTK "
                                      "AND L.MA_LH = A.MA_LH AND L.NAMDK = A.NAMDK AND L.MA_HQ = A.MA_HQ "
                                      "AND UPPER(L.MA_NPL) = UPPER(A.MA_NPL) WHERE A._DLanThanhLyID = ? "
                                      "AND L._DLanThanhLyID = ?")
                           .arg(QLatin1String(rowKey), QLatin1String(kLineColumns), QLatin1String(schedule)),
                       {batchKey, batchKey});
        for (const QVariantList &row : rows) {
            QVariantList line = row.mid(1);
            const qint64 id = line.at(LineKey).toLongLong();
            m_ofRow[row.at(0).toLongLong()].push_back(id);
            m_lines.try_emplace(id, std::move(line));
        }
    }

    // The lines of a schedule row by price, cheapest or dearest first, then by row key.
    QList<QVariantList> lines(const QVariant &rowKey, bool cheapestFirst) const
    {
        std::vector<const QVariantList *> found;
        const auto ids = m_ofRow.constFind(rowKey.toLongLong());
        if (ids != m_ofRow.cend()) {
            for (const qint64 id : *ids) {
                found.push_back(&m_lines.at(id));
            }
        }
        // Empty prices first when cheapest first, last when dearest first; ties by row key.
        std::sort(found.begin(), found.end(), [cheapestFirst](const QVariantList *a, const QVariantList *b) {
            const QVariant &pa = a->at(LinePrice);
            const QVariant &pb = b->at(LinePrice);
            if (pa.isNull() != pb.isNull()) {
                return cheapestFirst ? pa.isNull() : pb.isNull();
            }
            if (!pa.isNull() && pa.toDouble() != pb.toDouble()) {
                return cheapestFirst ? pa.toDouble() < pb.toDouble() : pa.toDouble() > pb.toDouble();
            }
            return a->at(LineKey).toLongLong() < b->at(LineKey).toLongLong();
        });
        QList<QVariantList> out;
        out.reserve(qsizetype(found.size()));
        for (const QVariantList *line : found) {
            out << *line;
        }
        return out;
    }

    // The sum over `lines` of the stock, less what they hold back when `free`; Null when no line
    // has stock, as SUM answers.
    static QVariant total(const QList<QVariantList> &lines, bool free)
    {
        std::vector<const QVariantList *> byKey;
        for (const QVariantList &line : lines) {
            byKey.push_back(&line);
        }
        std::sort(byKey.begin(), byKey.end(), [](const QVariantList *a, const QVariantList *b) {
            return a->at(LineKey).toLongLong() < b->at(LineKey).toLongLong();
        });
        bool any = false;
        double sum = 0;
        for (const QVariantList *line : byKey) {
            if (line->at(LineTon).isNull()) {
                continue;
            }
            sum += line->at(LineTon).toDouble() - (free ? line->at(LineCtl).toDouble() : 0.0);
            any = true;
        }
        return any ? QVariant(sum) : QVariant();
    }

    // A line as the step has left it so far, from the line as the database holds it (which is
    // current only for a line the step has not changed, so such a line is taken in).
    QVariantList current(const QVariantList &read)
    {
        return m_lines.try_emplace(read.at(LineKey).toLongLong(), read).first->second;
    }

    // The stock left on a line, flagged re-exported by a re-export.
    void setStock(const QVariant &lineKey, double ton, bool reExport)
    {
        if (set(lineKey, LineTon, ton)) {
            Change &c = m_changes[lineKey.toLongLong()];
            c.stock = true;
            c.reExport = c.reExport || reExport;
        }
    }

    void setHeldBack(const QVariant &lineKey, double held)
    {
        if (set(lineKey, LineCtl, held)) {
            m_changes[lineKey.toLongLong()].heldBack = true;
        }
    }

    // Writes what the step changed, a few statements for all lines: a statement a line was a
    // round trip each on a server. Only the last value of a line counts, so no order is lost.
    void write() const
    {
        writeColumn(
            "TON", LineTon, [](const Change &c) { return c.stock && !c.reExport; }, QString());
        writeColumn(
            "TON", LineTon, [](const Change &c) { return c.stock && c.reExport; },
            QStringLiteral(", IS_TX = 'Y'"));
        writeColumn(
            "LUONG_CTL", LineCtl, [](const Change &c) { return c.heldBack; }, QString());
    }

private:
    struct Change
    {
        bool stock = false;
        bool reExport = false;
        bool heldBack = false;
    };

    // Every line a step changes comes from here.
    bool set(const QVariant &lineKey, int column, double value)
    {
        const auto line = m_lines.find(lineKey.toLongLong());
        if (line == m_lines.end()) {
            return false;
        }
        line->second[column] = value;
        return true;
    }

    void writeColumn(const char *column, int from, bool (*changed)(const Change &), const QString &also) const
    {
        // Bound values stay well below what either database takes in one statement.
        constexpr int kLinesAStatement = 200;
        std::vector<qint64> keys;
        for (const auto &[key, change] : m_changes) {
            if (changed(change)) {
                keys.push_back(key);
            }
        }
        for (size_t first = 0; first < keys.size(); first += kLinesAStatement) {
            const size_t end = std::min(keys.size(), first + kLinesAStatement);
            QString cases;
            QString in;
            QVariantList values;
            QVariantList ids;
            for (size_t i = first; i < end; ++i) {
                cases += QStringLiteral(" WHEN ? THEN ?");
                in += i == first ? QStringLiteral("?") : QStringLiteral(", ?");
                values << keys[i] << m_lines.at(keys[i]).at(from).toDouble();
                ids << keys[i];
            }
            const QString name = QLatin1String(column);
            exec(QStringLiteral("UPDATE ENPLNHAP_TL SET ") + name + QStringLiteral(" = CASE ENPLNHAP_TLID")
                     + cases + QStringLiteral(" ELSE ") + name + QStringLiteral(" END") + also
                     + QStringLiteral(" WHERE ENPLNHAP_TLID IN (") + in + QLatin1Char(')'),
                 values + ids);
        }
    }

    std::unordered_map<qint64, QVariantList> m_lines;
    QHash<qint64, std::vector<qint64>> m_ofRow;
    std::map<qint64, Change> m_changes;
};

// One deduction from one stock line, as the detail tables keep it.
struct DetailRow
{
    QVariantList line;     // kLineColumns
    double nhap = 0;       // TON before
    double deducted = 0;   // XUAT_TR275 = LUONG_SD
    double ton = 0;        // TON after
    QVariantList exportOf; // SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX (re-exports only)
};

void insertDetails(const char *table, const QString &note, qint32 batchKey, const QList<DetailRow> &rows)
{
    if (rows.isEmpty()) {
        return;
    }
    const bool reExport = QLatin1String(table) == QLatin1String("ETLNPLTX_CT");
    QStringList columns;
    for (const char *name :
         {"_DLanThanhLyID", "MA_DV",      "LAN_TL",     "MA_NPL",   "MA_PHU",   "SOTKN",
          "MA_LHN",         "MA_HQ",      "NAMDKN",     "NGAY_DKN", "NGAY_THN", "NHAP",
          "XUAT_TR275",     "XUAT_NG275", "SO_NGAY_QH", "TON",      "GHI_CHU",  "LUONG_SD",
          "DGIA_TT",        "TYGIA_VND",  "TS_XNK",     "TS_TTDB",  "TS_VAT",   "TS_CLGIA"}) {
        columns << QString::fromLatin1(name);
    }
    if (reExport) {
        for (const char *name : {"SOTKX", "MA_LHX", "MA_HQX", "NAMDKX", "NGAY_DKX", "NGAY_THX"}) {
            columns << QString::fromLatin1(name);
        }
    }
    // In one write: a statement a row was a round trip each on a server.
    Connection &c = gConn();
    RowWriter writer(c, targeted(QString::fromLatin1(table)), columns);
    for (const DetailRow &r : rows) {
        const QVariantList &l = r.line;
        writer.setInt(0, batchKey);
        for (int i = 0; i < 10; ++i) {
            writer.setValue(1 + i, l.at(i));
        }
        writer.setDouble(11, r.nhap);
        writer.setDouble(12, r.deducted);
        writer.setInt(13, 0);
        writer.setInt(14, 0);
        writer.setDouble(15, r.ton);
        writer.setText(16, note);
        writer.setDouble(17, r.deducted);
        for (int i = 10; i < 16; ++i) {
            writer.setValue(8 + i, l.at(i));
        }
        for (int i = 0; reExport && i < r.exportOf.size(); ++i) {
            writer.setValue(24 + i, r.exportOf.at(i));
        }
        if (!writer.addRow()) {
            throw c.lastError(QStringLiteral("ThanhLyE"));
        }
    }
    if (!writer.finish()) {
        throw c.lastError(QStringLiteral("ThanhLyE"));
    }
}

// BK03 holds back a quantity of the declaration and raw material, not of one line: a deduction may
// take a held-back line's stock while the group's other lines are free. The group is refused only
// when its stock no longer covers what it holds back; otherwise what a line can no longer hold
// moves to the group's free stock, dearest first as BK03 places it, so no line holds back more
// than it has when the allocation takes the quantities off.
QString keepHeldBack(const QString &head, const QVariantList &row, ScheduleLines &lines_,
                     const QVariant &rowKey, double tolerance)
{
    // ENPLNHAP_TLID, TON, LUONG_CTL
    QList<QVariantList> lines;
    for (const QVariantList &line : lines_.lines(rowKey, false)) {
        lines.append(QVariantList{line.at(LineKey), line.at(LineTon), line.at(LineCtl)});
    }
    double stock = 0;
    double held = 0;
    double excess = 0;
    double free = 0;
    for (const QVariantList &line : lines) {
        const double room = std::max(line.at(1).toDouble(), 0.0);
        const double ctl = line.at(2).toDouble();
        stock += line.at(1).toDouble();
        held += ctl;
        if (ctl > room) {
            excess += ctl - room;
        } else {
            free += room - ctl;
        }
    }
    if (held - stock > tolerance) {
        return head + plain(row.at(4)) + QStringLiteral(" trªn tê khai:") + plain(row.at(0))
               + QStringLiteral(" lµm sè cßn tån nhá h¬n l\u00adîng ch\u00ada thanh lý")
               + QStringLiteral(",L\u00adîng CTL:") + plain(held) + QStringLiteral(", L\u00ad¬ng tån:")
               + plain(stock);
    }
    // Short by no more than a re-export may pass the stock: left where it is, for the allocation.
    if (Rounding::round(excess - free, 8) > 0) {
        return {};
    }
    for (const QVariantList &line : lines) {
        const double room = std::max(line.at(1).toDouble(), 0.0);
        const double ctl = line.at(2).toDouble();
        double placed = ctl;
        if (ctl > room) {
            placed = room;
        } else if (excess > 0) {
            placed = std::min(room, ctl + excess);
            excess = std::max(excess - (room - ctl), 0.0);
        }
        if (placed != ctl) {
            lines_.setHeldBack(line.at(0), placed);
        }
    }
    return {};
}

// The destroyed and the tax-paid deductions: one design over two schedules.
struct ScheduleDeduction
{
    const char *step;
    const char *schedule;
    const char *scheduleKey;
    const char *quantity;
    const char *details;
    QString head;
    QString label;
};

QString deductSchedule(qint32 batchKey, const ScheduleDeduction &d)
{
    return runDeduction(d.step, [&](QString &refusal) {
        // SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, quantity, row key
        const QList<QVariantList> rows = readRows(
            QStringLiteral("SELECT A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, A.MA_NPL, A.%1, A.%3 FROM %2 A "
                           "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.MA_LH = B.MA_LH "
                           "AND A.NAMDK = B.NAMDK AND A.MA_HQ = B.MA_HQ "
                           "WHERE A._DLanThanhLyID = ? AND COALESCE(B.PhienBan_TK, '') IN ('', 'CT') "
                           "ORDER BY UPPER(A.MA_NPL), A.SOTK, B.NGAY_THN_THX, A.%3")
                .arg(QLatin1String(d.quantity), QLatin1String(d.schedule), QLatin1String(d.scheduleKey)),
            {batchKey});
        QList<DetailRow> details;
        ScheduleLines linesOf(batchKey, d.schedule, d.scheduleKey);
        for (const QVariantList &row : rows) {
            double q = required(row.at(5), noQuantity());
            const QList<QVariantList> lines = linesOf.lines(row.at(6), true);
            const QVariant stock = ScheduleLines::total(lines, false);
            if (!stock.isNull() && stock.toDouble() < q) {
                refusal = d.head + plain(row.at(4)) + QStringLiteral(" trªn tê khai:") + plain(row.at(0))
                          + QStringLiteral(" l¬n h¬n sè cßn tån") + d.label + plain(q)
                          + QStringLiteral(", L\u00ad¬ng tån:") + plain(stock);
                return;
            }
            bool heldBackTaken = false;
            for (int i = 0; q > 0 && i < lines.size(); ++i) {
                const QVariantList &line = lines.at(i);
                const double t = required(line.at(LineTon), noStock());
                DetailRow detail{line, t, 0, 0, {}};
                if (t >= q) {
                    detail.deducted = q;
                    detail.ton = t - q;
                    q = 0;
                } else {
                    detail.deducted = t;
                    detail.ton = 0;
                    q -= t;
                }
                heldBackTaken = heldBackTaken || line.at(LineCtl).toDouble() > detail.ton;
                linesOf.setStock(line.at(LineKey), detail.ton, false);
                details << detail;
            }
            if (heldBackTaken) {
                refusal = keepHeldBack(d.head, row, linesOf, row.at(6), 0);
                if (!refusal.isEmpty()) {
                    return;
                }
            }
        }
        linesOf.write();
        insertDetails(d.details, QStringLiteral("XH"), batchKey, details);
    });
}

} // namespace

QString E_ThucHien_NPLCTL(qint32 batchKey)
{
    return runDeduction("E_ThucHien_NPLCTL", [batchKey](QString &refusal) {
        const EngineBatch batch = readBatch(batchKey);
        // Only lines that hold something back: the snapshot writes 0, and rewriting every line
        // cost a server a new version of each.
        exec(QStringLiteral(
                 "UPDATE ENPLNHAP_TL SET LUONG_CTL = 0 WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? "
                 "AND (LUONG_CTL IS NULL OR LUONG_CTL <> 0)"),
             {batch.lanTL, batch.maDV, batch.maHQ});
        // SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, LUONG. A header of any version will do; one row is
        // read once however many versions its declaration has.
        const QList<QVariantList> rows = readRows(
            QStringLiteral(
                "SELECT A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, A.MA_NPL, A.LUONG, "
                "(SELECT MIN(B.NGAY_THN_THX) FROM DTOKHAIMD B WHERE B.SOTK = A.SOTK "
                "AND B.MA_LH = A.MA_LH AND B.NAMDK = A.NAMDK AND B.MA_HQ = A.MA_HQ) AS NGAY_THN, "
                "A.DNPLCHUATLID FROM DNPLCHUATL A WHERE A._DLanThanhLyID = ? "
                "AND EXISTS (SELECT 1 FROM DTOKHAIMD B WHERE B.SOTK = A.SOTK AND B.MA_LH = A.MA_LH "
                "AND B.NAMDK = A.NAMDK AND B.MA_HQ = A.MA_HQ) "
                "ORDER BY UPPER(A.MA_NPL), A.SOTK, NGAY_THN, A.DNPLCHUATLID"),
            {batchKey});
        // Held back from the dearest lines first.
        ScheduleLines linesOf(batchKey, "DNPLCHUATL", "DNPLCHUATLID");
        for (const QVariantList &row : rows) {
            double rest = required(row.at(5), noQuantity());
            // Two rows of one declaration and material both hold back: a row gets only what the
            // rows before it left free.
            const QList<QVariantList> lines = linesOf.lines(row.at(7), false);
            const QVariant stock = ScheduleLines::total(lines, true);
            if (!stock.isNull() && stock.toDouble() < rest) {
                refusal = QStringLiteral("Sè l\u00adîng ch\u00ada thanh lý cña nguyªn phô liÖu:")
                          + plain(row.at(4)) + QStringLiteral(" trªn tê khai:") + plain(row.at(0))
                          + QStringLiteral(" l¬n h¬n sè cßn tån") + QStringLiteral(",L\u00adîng CTL:")
                          + plain(rest) + QStringLiteral(", L\u00ad¬ng tån:") + plain(stock);
                return;
            }
            for (int i = 0; rest > 0 && i < lines.size(); ++i) {
                const double held = lines.at(i).at(LineCtl).toDouble();
                const double open = required(lines.at(i).at(LineTon), noStock()) - held;
                if (open <= 0) {
                    continue;
                }
                const double placed = rest <= open ? rest : open;
                rest -= placed;
                linesOf.setHeldBack(lines.at(i).at(LineKey), held + placed);
            }
        }
        linesOf.write();
    });
}

QString E_ThucHien_NPLNT(qint32 batchKey)
{
    return deductSchedule(batchKey,
                          {"E_ThucHien_NPLNT", "DNPLNTMAN", "DNPLNTMANID", "LUONG_NT", "ETLNPLNT_CT",
                           QStringLiteral("Sè l\u00adîng nép thuÕ cña nguyªn phô liÖu:"),
                           QStringLiteral(",L\u00adîng NT:")});
}

QString E_ThucHien_NPLXH(qint32 batchKey)
{
    return deductSchedule(batchKey, {"E_ThucHien_NPLXH", "DNPLXHMAN", "DNPLXHMANID", "LUONG_HUY",
                                     "ETLNPLXH_CT", QStringLiteral("Sè l\u00adîng huy cña nguyªn phô liÖu:"),
                                     QStringLiteral(",L\u00adîng XH:")});
}

QString E_ThucHien_NPLTX(qint32 batchKey)
{
    // A re-export may pass the stock by this much (what the declared quantities' decimals leave).
    constexpr double tolerance = 0.00000001;
    return runDeduction("E_ThucHien_NPLTX", [batchKey](QString &refusal) {
        const QString head = QStringLiteral("Sè l\u00adîng t¸i xuÊt cña nguyªn phô liÖu:");
        // SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, SOTKTX, MA_LHTX, MA_HQTX, NAMDKTX, LUONG_TX, DGIA_KB,
        // then the re-export's NGAY_DK and NGAY_THN_THX
        const QList<QVariantList> rows = readRows(
            QStringLiteral(
                "SELECT A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, A.MA_NPL, A.SOTKTX, A.MA_LHTX, A.MA_HQTX, "
                "A.NAMDKTX, A.LUONG_TX, A.DGIA_KB, B.NGAY_DK, B.NGAY_THN_THX, A.DNPLTXMANID FROM DNPLTXMAN A "
                "INNER JOIN DTOKHAIMD B ON A.SOTKTX = B.SOTK AND A.MA_LHTX = B.MA_LH "
                "AND A.NAMDKTX = B.NAMDK AND A.MA_HQTX = B.MA_HQ "
                "WHERE A._DLanThanhLyID = ? AND COALESCE(B.PhienBan_TK, '') IN ('', 'CT') "
                "ORDER BY UPPER(A.MA_NPL), A.SOTK, B.NGAY_THN_THX, A.SOTKTX, A.DNPLTXMANID"),
            {batchKey});
        QList<DetailRow> details;
        ScheduleLines linesOf(batchKey, "DNPLTXMAN", "DNPLTXMANID");
        for (const QVariantList &row : rows) {
            const double q = required(row.at(9), noQuantity());
            const QVariantList key = linesKey(batchKey, row, 0);
            const QVariantList exportOf{row.at(5), row.at(6), row.at(7), row.at(8), row.at(11), row.at(12)};
            const QString material = plain(row.at(4));
            const QString number = plain(row.at(0));
            if (!row.at(10).isNull()) {
                // The one line whose taxed goods line was declared at that price takes it whole.
                QVariantList params = key;
                params << row.at(10);
                const QList<QVariantList> lines = readRows(
                    QStringLiteral("SELECT ") + QLatin1String(kLineColumns)
                        + QStringLiteral(" FROM ENPLNHAP_TL L INNER JOIN DHANGMDTH G ON L.SOTK = G.SOTK "
                                         "AND L.MA_LH = G.MA_LH AND L.MA_HQ = G.MA_HQ AND L.NAMDK = G.NAMDK "
                                         "AND L.MA_PHU = G.MA_PHU WHERE ")
                        + QLatin1String(kLinesOfMaterial) + QStringLiteral(" AND G.DGIA_KB = ?"),
                    params);
                if (lines.isEmpty()) {
                    refusal = QStringLiteral("Khai sai ®¬n gi¸ cña NPL t¸i xuÊt: ") + material
                              + QStringLiteral(";SOTKN:") + number;
                    return;
                }
                if (lines.size() > 1) {
                    refusal = QStringLiteral("Nguyªn phô liÖu:") + material + QStringLiteral(" trªn tê khai:")
                              + number + QStringLiteral(" cã nhiÒu dßng hµng gièng nhau trïng ®¬n gi¸");
                    return;
                }
                const QVariantList line = linesOf.current(lines.first());
                const double t = required(line.at(LineTon), noStock());
                if (q - t > tolerance) {
                    refusal = head + material + QStringLiteral(" trªn tê khai:") + number
                              + QStringLiteral(" l¬n h¬n sè cßn tån");
                    return;
                }
                const DetailRow detail{line, t, q, t - q, exportOf};
                linesOf.setStock(line.at(LineKey), detail.ton, true);
                details << detail;
                if (line.at(LineCtl).toDouble() > detail.ton) {
                    refusal = keepHeldBack(head, row, linesOf, row.at(13), tolerance);
                    if (!refusal.isEmpty()) {
                        return;
                    }
                }
                continue;
            }
            const QList<QVariantList> lines = linesOf.lines(row.at(13), true);
            const QVariant stock = ScheduleLines::total(lines, false);
            if (!stock.isNull() && q - stock.toDouble() > tolerance) {
                refusal = head + material + QStringLiteral(" trªn tê khai:") + number
                          + QStringLiteral(" l¬n h¬n sè cßn tån") + QStringLiteral(",L\u00adîng TX:")
                          + plain(q) + QStringLiteral(", L\u00ad¬ng tån:") + plain(stock);
                return;
            }
            double rest = q;
            bool heldBackTaken = false;
            for (int i = 0; rest > 0 && i < lines.size(); ++i) {
                const QVariantList &line = lines.at(i);
                const double t = required(line.at(LineTon), noStock());
                DetailRow detail{line, t, 0, 0, exportOf};
                if (t >= rest) {
                    detail.deducted = rest;
                    detail.ton = t - rest;
                    rest = 0;
                } else {
                    detail.deducted = t;
                    detail.ton = 0;
                    rest -= t;
                }
                heldBackTaken = heldBackTaken || line.at(LineCtl).toDouble() > detail.ton;
                linesOf.setStock(line.at(LineKey), detail.ton, true);
                details << detail;
            }
            if (heldBackTaken) {
                refusal = keepHeldBack(head, row, linesOf, row.at(13), tolerance);
                if (!refusal.isEmpty()) {
                    return;
                }
            }
            // What is left when the lines run out is within the tolerance and dropped.
        }
        linesOf.write();
        insertDetails("ETLNPLTX_CT", QStringLiteral("TX"), batchKey, details);
    });
}

} // namespace ThanhLyE
