#include "EngineAllocation.h"

#include "EngineStep.h"
#include "common/ProgramConnections.h"
#include "database/Schema.h"
#include "platform/core/Rounding.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ThanhLyE {

namespace {

const char *const kSource = "ThanhLyE";

// Result columns. The first 31 are the ones a re-export row copies from its detail row, in the
// order the detail query reads them.
enum Column : int {
    cMA_DV,
    cLAN_TL,
    cMA_NPL,
    cMA_PHU,
    cSOTKN,
    cMA_LHN,
    cMA_HQ,
    cNAMDKN,
    cNGAY_DKN,
    cNGAY_THN,
    cNHAP,
    cMA_SP,
    cSOTKX,
    cMA_LHX,
    cMA_HQX,
    cNAMDKX,
    cNGAY_DKX,
    cNGAY_THX,
    cLUONG_SP,
    cXUAT_TR275,
    cXUAT_NG275,
    cSO_NGAY_QH,
    cTON,
    cGHI_CHU,
    cLUONG_SD,
    cDGIA_TT,
    cTYGIA_VND,
    cTS_XNK,
    cTS_TTDB,
    cTS_VAT,
    cTS_CLGIA,
    kCopiedColumns,
    cDM_CHUNG = kCopiedColumns,
    cLUONG_SD_AM,
    cGHI_CHU_AM,
    cSTT,
    kColumns
};

const char *const kColumnNames[kColumns] = {
    "MA_DV",      "LAN_TL",   "MA_NPL",   "MA_PHU",   "SOTKN",       "MA_LHN",     "MA_HQ",
    "NAMDKN",     "NGAY_DKN", "NGAY_THN", "NHAP",     "MA_SP",       "SOTKX",      "MA_LHX",
    "MA_HQX",     "NAMDKX",   "NGAY_DKX", "NGAY_THX", "LUONG_SP",    "XUAT_TR275", "XUAT_NG275",
    "SO_NGAY_QH", "TON",      "GHI_CHU",  "LUONG_SD", "DGIA_TT",     "TYGIA_VND",  "TS_XNK",
    "TS_TTDB",    "TS_VAT",   "TS_CLGIA", "DM_CHUNG", "LUONG_SD_AM", "GHI_CHU_AM", "STT",
};

using Row = QVariantList;

double round8(double value)
{
    return Rounding::round(value, 8);
}

QString columnList(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << QString::fromLatin1(kColumnNames[i]);
    }
    return names.join(QLatin1String(", "));
}

/// A stock line of the dossier (ENPLNHAP_TL).
struct StockLine
{
    qint64 id = 0;
    QVariant maDV, lanTL, sotk, maLH, namDK, maHQ, maNPL, maPhu, ngayDK, ngayTHN, dgia, tygia, tsXNK, tsTTDB,
        tsVAT, tyleThuKhac;
    QDate imported;
    QString material; // upper-cased code: codes differing in case are one raw material
    double ton = 0;
    double held = 0; // LUONG_CTL
    bool marked = false;
    bool reexported = false; // IS_TX "Y"
    bool changed = false;
};

/// A need line of the dossier (ENPLXUAT_TL).
struct NeedLine
{
    qint64 id = 0;
    QVariant maNPL, maSP, sotk, maLH, namDK, maHQ, ngayDK, ngayTHX, luong, dmChung;
    QDate exported;
    QString material;
    double tonNPL = 0;
};

/// A re-export detail row (ETLNPLTX_CT).
struct DetailRow
{
    qint64 id = 0;
    Row values; // the copied columns
    QString material;
    double ton = 0;
};

// Nulls first; texts without regard to letter case, so both databases give one order.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn) {
        return an == bn ? 0 : (an ? -1 : 1);
    }
    const int ta = a.typeId();
    if (ta == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const QString sa = a.toString();
        const QString sb = b.toString();
        const int c = sa.toUpper().compare(sb.toUpper());
        return c != 0 ? c : sa.compare(sb);
    }
    if (ta == QMetaType::QDateTime || ta == QMetaType::QDate) {
        const QDateTime da = a.toDateTime();
        const QDateTime db = b.toDateTime();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    const double da = a.toDouble();
    const double db = b.toDouble();
    return da < db ? -1 : (db < da ? 1 : 0);
}

// Equal texts of a sort share one copy, so that comparing them is comparing two pointers: a
// year's sort met the same raw-material code millions of times.
class TextPool
{
public:
    QString operator()(const QString &text)
    {
        const auto it = m_texts.constFind(text);
        if (it != m_texts.cend()) {
            return *it;
        }
        m_texts.insert(text, text);
        return text;
    }

private:
    QHash<QString, QString> m_texts;
};

int compareTexts(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size() ? 0 : a.compare(b);
}

// Values of a sort made comparable once, in compareValues' order: a comparison then converts
// nothing, where the year's sorts made hundreds of thousands of texts and dates per run.
class SortKey
{
public:
    SortKey(const QVariantList &values, TextPool &pool)
    {
        m_parts.reserve(size_t(values.size()));
        for (const QVariant &v : values) {
            m_parts.push_back(Part::of(v, pool));
        }
    }
    bool operator<(const SortKey &other) const
    {
        for (size_t i = 0; i < m_parts.size(); ++i) {
            const int c = Part::compare(m_parts[i], other.m_parts[i]);
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    }

private:
    static constexpr qint64 kMsecsPerDay = 86400000;
    struct Part
    {
        enum Kind : quint8 { Null, Text, Time, Number };
        Kind kind = Null;
        double number = 0;
        qint64 time = 0;
        QString upper;
        QString text;
        QVariant value; // for a pair of kinds compareValues would convert

        static Part of(const QVariant &v, TextPool &pool)
        {
            Part p;
            if (v.isNull() || !v.isValid()) {
                p.kind = Null;
            } else if (v.typeId() == QMetaType::QString) {
                p.kind = Text;
                p.text = pool(v.toString());
                p.upper = pool(p.text.toUpper());
            } else if (v.typeId() == QMetaType::QDate) {
                p.kind = Time;
                p.time = v.toDate().toJulianDay() * kMsecsPerDay;
            } else if (v.typeId() == QMetaType::QDateTime) {
                // As the clock shows it: no zone look-up, the same order where no clock is moved.
                const QDateTime dt = v.toDateTime();
                p.kind = Time;
                p.time = dt.date().toJulianDay() * kMsecsPerDay + dt.time().msecsSinceStartOfDay();
            } else {
                p.kind = Number;
                p.number = v.toDouble();
            }
            if (p.kind != Null && p.kind != Text) {
                p.value = v;
            }
            return p;
        }
        static int compare(const Part &a, const Part &b)
        {
            if (a.kind == Null || b.kind == Null) {
                return a.kind == b.kind ? 0 : (a.kind == Null ? -1 : 1);
            }
            if (a.kind != b.kind) {
                return compareValues(a.kind == Text ? QVariant(a.text) : a.value,
                                     b.kind == Text ? QVariant(b.text) : b.value);
            }
            switch (a.kind) {
            case Text: {
                const int c = compareTexts(a.upper, b.upper);
                return c != 0 ? c : compareTexts(a.text, b.text);
            }
            case Time:
                return a.time < b.time ? -1 : (b.time < a.time ? 1 : 0);
            default:
                return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
            }
        }
    };
    std::vector<Part> m_parts;
};

// Stable-sorts `items` by the key `keyOf` makes of each, each key made once; the items move once.
template<typename T, typename KeyOf>
void sortByKeys(std::vector<T> &items, KeyOf keyOf)
{
    TextPool pool;
    std::vector<SortKey> keys;
    keys.reserve(items.size());
    for (const T &item : items) {
        keys.emplace_back(keyOf(item), pool);
    }
    std::vector<quint32> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = quint32(i);
    }
    std::stable_sort(order.begin(), order.end(), [&keys](quint32 a, quint32 b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const quint32 i : order) {
        sorted.push_back(std::move(items[i]));
    }
    items = std::move(sorted);
}

QDate dayOf(const QVariant &value)
{
    return value.isNull() ? QDate() : value.toDateTime().date();
}

QString materialKey(const QVariant &code)
{
    return code.toString().toUpper();
}

QString declarationNumber(const QVariant &sotk)
{
    return sotk.isNull() ? QString() : QString::number(sotk.toLongLong());
}

class Allocation
{
public:
    explicit Allocation(const EngineBatch &batch)
        : m_batch(batch)
        , m_connection(gConn())
        , m_dialect(m_connection.dialect())
    {}

    /// Empty on success, else the refusal to answer (nothing written).
    QString run()
    {
        m_gap = readDayGap();
        readStock();
        readNeeds();
        readDetails();
        appendOrphanReexports();
        const QString refusal = allocate();
        if (!refusal.isEmpty()) {
            return refusal;
        }
        save();
        return {};
    }

private:
    int readDayGap()
    {
        QSqlQuery q = query(QStringLiteral("SELECT PARAM_VALUE FROM SXXK_SYSPARAMS WHERE PARAM_NAME = ?"),
                            {QStringLiteral("DELTA_THN_THX")});
        if (!q.next()) {
            return 0;
        }
        const QString text = q.value(0).toString().trimmed();
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || value != std::floor(value) || value < -32768 || value > 32767) {
            throw Error(-1, QString::fromLatin1(kSource),
                        QStringLiteral("Sè ngµy tèi thiÓu tõ ngµy nhËp ®Õn ngµy xuÊt trong tham sè hÖ thèng "
                                       "kh«ng ph¶i lµ sè nguyªn: ")
                            + text);
        }
        return int(value);
    }

    void readStock()
    {
        QSqlQuery q = query(
            QStringLiteral("SELECT ENPLNHAP_TLID, _DToKhaiMDID, MA_DV, LAN_TL, SOTK, MA_LH, NAMDK, MA_HQ, "
                           "MA_NPL, MA_PHU, NGAY_DK, NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, "
                           "TS_VAT, TYLE_THUKHAC, TON, LUONG_CTL, IS_TX FROM ENPLNHAP_TL "
                           "WHERE _DLanThanhLyID = ? AND TON > 0"),
            {m_batch.key});
        ColumnReader column(m_dialect);
        while (q.next()) {
            StockLine s;
            s.id = q.value(0).toLongLong();
            s.marked = !q.value(1).isNull();
            s.maDV = column(q, 2);
            s.lanTL = column(q, 3);
            s.sotk = column(q, 4);
            s.maLH = column(q, 5);
            s.namDK = column(q, 6);
            s.maHQ = column(q, 7);
            s.maNPL = column(q, 8);
            s.maPhu = column(q, 9);
            s.ngayDK = column(q, 10);
            s.ngayTHN = column(q, 11);
            s.dgia = column(q, 12);
            s.tygia = column(q, 13);
            s.tsXNK = column(q, 14);
            s.tsTTDB = column(q, 15);
            s.tsVAT = column(q, 16);
            s.tyleThuKhac = column(q, 17);
            s.ton = q.value(18).toDouble();
            s.held = q.value(19).toDouble();
            s.reexported = q.value(20).toString().trimmed() == QLatin1String("Y");
            s.imported = dayOf(s.ngayTHN);
            s.material = materialKey(s.maNPL);
            m_stock.push_back(std::move(s));
        }
        // The first-in-first-out order; the key breaks ties the same way on every run.
        static const QStringList kinds = {QStringLiteral("NSX"), QStringLiteral("NDT"), QStringLiteral("NKD"),
                                          QStringLiteral("NGC"), QStringLiteral("NTA")};
        for (StockLine &s : m_stock) {
            const QString type = s.maLH.toString().toUpper();
            if (std::any_of(kinds.begin(), kinds.end(),
                            [&](const QString &k) { return type.startsWith(k); })) {
                m_list.push_back(&s);
            }
        }
        sortByKeys(m_list, [](const StockLine *s) {
            return QVariantList{s->material, s->ngayTHN, s->maLH, s->sotk, s->dgia, s->maPhu, s->id};
        });
    }

    void readNeeds()
    {
        QSqlQuery q
            = query(QStringLiteral(
                        "SELECT ENPLXUAT_TLID, MA_NPL, MA_SP, SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THX, "
                        "LUONG, TON_NPL, DM_CHUNG FROM ENPLXUAT_TL WHERE _DLanThanhLyID = ? AND TON_NPL > 0"),
                    {m_batch.key});
        ColumnReader column(m_dialect);
        while (q.next()) {
            NeedLine n;
            n.id = q.value(0).toLongLong();
            n.maNPL = column(q, 1);
            n.material = materialKey(n.maNPL);
            n.maSP = column(q, 2);
            n.sotk = column(q, 3);
            n.maLH = column(q, 4);
            n.namDK = column(q, 5);
            n.maHQ = column(q, 6);
            n.ngayDK = column(q, 7);
            n.ngayTHX = column(q, 8);
            n.luong = column(q, 9);
            n.tonNPL = q.value(10).toDouble();
            n.dmChung = column(q, 11);
            n.exported = dayOf(n.ngayTHX);
            m_needs.push_back(std::move(n));
        }
        sortByKeys(m_needs, [](const NeedLine &n) {
            return QVariantList{n.material, n.ngayTHX, n.sotk, n.maSP, n.id};
        });
        for (NeedLine &n : m_needs) {
            m_needsOf[n.material].push_back(&n);
        }
    }

    void readDetails()
    {
        QSqlQuery q = query(QStringLiteral("SELECT ") + columnList(kCopiedColumns)
                                + QStringLiteral(", ETLNPLTX_CTID FROM ETLNPLTX_CT WHERE _DLanThanhLyID = ?"),
                            {m_batch.key});
        ColumnReader column(m_dialect);
        while (q.next()) {
            DetailRow d;
            for (int i = 0; i < kCopiedColumns; ++i) {
                d.values << column(q, i);
            }
            d.id = q.value(kCopiedColumns).toLongLong();
            d.material = materialKey(d.values.at(cMA_NPL));
            d.ton = d.values.at(cTON).toDouble();
            m_details.push_back(std::move(d));
        }
        for (const DetailRow &d : m_details) {
            m_detailsOf[d.material].push_back(&d);
        }
    }

    Row &append()
    {
        m_rows.push_back(Row(kColumns));
        return m_rows.back();
    }

    // The re-export rows of raw materials that have no stock line with stock left.
    void appendOrphanReexports()
    {
        QSet<QString> withStock;
        for (const StockLine &s : m_stock) {
            withStock.insert(s.material);
        }
        std::vector<const DetailRow *> orphans;
        for (const DetailRow &d : m_details) {
            if (!withStock.contains(d.material)) {
                orphans.push_back(&d);
            }
        }
        const auto keys = [](const DetailRow *d) {
            const Row &v = d->values;
            return QVariantList{d->material,     v.at(cNGAY_THN), v.at(cSOTKN),
                                v.at(cNGAY_THX), v.at(cSOTKX),    d->id};
        };
        sortByKeys(orphans, keys);
        for (const DetailRow *d : orphans) {
            append() = d->values + Row(kColumns - kCopiedColumns);
        }
    }

    // The raw material's re-export rows; answers the re-export remainder R.
    double appendReexports(const QString &material)
    {
        std::vector<const DetailRow *> rows = m_detailsOf.value(material);
        const auto keys = [](const DetailRow *d) {
            const Row &v = d->values;
            return QVariantList{d->ton, v.at(cNGAY_THN), v.at(cSOTKN), v.at(cNGAY_THX), v.at(cSOTKX), d->id};
        };
        sortByKeys(rows, keys);
        double remainder = 0;
        if (rows.empty()) {
            return remainder;
        }
        // R sums the stock left after the last row of each run of rows of one declaration.
        QVariant remembered = rows.front()->values.at(cSOTKN);
        for (size_t k = 0; k < rows.size(); ++k) {
            append() = rows[k]->values + Row(kColumns - kCopiedColumns);
            if (k + 1 == rows.size()) {
                remainder = round8(rows[k]->ton + remainder);
                m_rows.back()[cTON] = remainder;
            } else if (compareValues(rows[k + 1]->values.at(cSOTKN), remembered) != 0) {
                remainder = round8(rows[k]->ton + remainder);
                remembered = rows[k + 1]->values.at(cSOTKN);
            }
        }
        return remainder;
    }

    bool eligible(const NeedLine &need, const StockLine &stock) const
    {
        // A line without either date cannot be shown to meet the gap, as with the stored dates' Null.
        return need.exported.isValid() && stock.imported.isValid()
               && stock.imported.daysTo(need.exported) >= m_gap;
    }

    Row &appendForStock(const StockLine &s, double nhap)
    {
        Row &r = append();
        r[cMA_DV] = s.maDV;
        r[cLAN_TL] = s.lanTL;
        r[cMA_NPL] = s.maNPL;
        r[cMA_PHU] = s.maPhu;
        r[cSOTKN] = s.sotk;
        r[cMA_LHN] = s.maLH;
        r[cMA_HQ] = s.maHQ;
        r[cNAMDKN] = s.namDK;
        r[cNGAY_DKN] = s.ngayDK;
        r[cNGAY_THN] = s.ngayTHN;
        r[cNHAP] = nhap;
        r[cXUAT_TR275] = 0.0;
        r[cXUAT_NG275] = 0.0;
        r[cSO_NGAY_QH] = 0;
        r[cDGIA_TT] = s.dgia;
        r[cTYGIA_VND] = s.tygia;
        r[cTS_XNK] = s.tsXNK;
        r[cTS_TTDB] = s.tsTTDB;
        r[cTS_VAT] = s.tsVAT;
        r[cTS_CLGIA] = s.tyleThuKhac;
        return r;
    }

    static void setExportSide(Row &r, const NeedLine &x)
    {
        r[cMA_SP] = x.maSP;
        r[cSOTKX] = x.sotk;
        r[cMA_LHX] = x.maLH;
        r[cMA_HQX] = x.maHQ;
        r[cNAMDKX] = x.namDK;
        r[cNGAY_DKX] = x.ngayDK;
        r[cNGAY_THX] = x.ngayTHX;
    }

    Row &appendForNeed(const StockLine &s, const NeedLine &x, double nhap)
    {
        Row &r = appendForStock(s, nhap);
        setExportSide(r, x);
        return r;
    }

    // The first engine counts what was exported after the tax-free term apart, with the days over.
    static void splitAtTerm(Row &r, const StockLine &s, const NeedLine &x, double used)
    {
        if (!target().split275 || !s.imported.isValid() || !x.exported.isValid()) {
            return;
        }
        const qint64 days = s.imported.daysTo(x.exported);
        if (days > kTerm275) {
            r[cXUAT_TR275] = 0.0;
            r[cXUAT_NG275] = used;
            r[cSO_NGAY_QH] = int(days - kTerm275);
        }
    }

    static void markShortage(Row &r, double need)
    {
        r[cLUONG_SD_AM] = need;
        r[cGHI_CHU_AM] = QStringLiteral("ORIM_NPL_SD_AM");
    }

    void appendNegative(const StockLine &s, const NeedLine &x, double nhap, double shortage, double need)
    {
        Row &r = appendForNeed(s, x, nhap);
        r[cLUONG_SP] = x.luong;
        r[cDM_CHUNG] = x.dmChung;
        r[cTON] = shortage;
        r[cGHI_CHU] = QStringLiteral("ORIM_NPL_AM");
        markShortage(r, need);
    }

    // The needs of raw materials that no line of the stock list holds stand as shortages too,
    // in the dossier's rows; with no line to charge, they show their export side only.
    void appendUnstocked()
    {
        QSet<QString> listed;
        for (const StockLine *s : m_list) {
            listed.insert(s->material);
        }
        QString material;
        double shortage = 0;
        for (const NeedLine &x : m_needs) {
            if (listed.contains(x.material)) {
                continue;
            }
            if (x.material != material) {
                material = x.material;
                shortage = 0;
            }
            shortage = round8(shortage - x.tonNPL);
            Row &r = append();
            r[cMA_DV] = m_batch.maDV;
            r[cLAN_TL] = m_batch.lanTL;
            r[cMA_NPL] = x.maNPL;
            r[cMA_HQ] = m_batch.maHQ;
            r[cNHAP] = 0.0;
            r[cXUAT_TR275] = 0.0;
            r[cXUAT_NG275] = 0.0;
            r[cSO_NGAY_QH] = 0;
            setExportSide(r, x);
            r[cLUONG_SP] = x.luong;
            r[cDM_CHUNG] = x.dmChung;
            r[cTON] = shortage;
            r[cGHI_CHU] = QStringLiteral("ORIM_NPL_AM");
            markShortage(r, x.tonNPL);
        }
    }

    // Remaining-stock rows of the current raw material's lines from the cursor on.
    void appendRemaining(size_t &i, double total)
    {
        while (i < m_list.size() && m_list[i]->material == m_current) {
            const StockLine &s = *m_list[i];
            if (!s.reexported) {
                total = round8(s.ton + total);
                Row &r = appendForStock(s, s.ton);
                r[cTON] = total;
                r[cGHI_CHU] = QStringLiteral("Kh«ng trõ cho tê khai xuÊt nµo");
            }
            ++i;
        }
    }

    static QString carryNote(const StockLine &m)
    {
        return QStringLiteral("NPL ©m chuyÓn sang tê khai ") + declarationNumber(m.sotk) + QLatin1Char(' ')
               + dayOf(m.ngayDK).toString(QStringLiteral("dd/MM/yyyy"));
    }

    QString allocate()
    {
        std::vector<NeedLine *> needs;
        size_t i = 0;
        size_t j = 0;
        int uses = 0;
        bool started = false;
        while (i < m_list.size()) {
            StockLine &L = *m_list[i];
            if (!started || L.material != m_current) {
                started = true;
                m_current = L.material;
                const double remainder = appendReexports(m_current);
                needs.clear();
                double early = 0;
                for (NeedLine *x : m_needsOf.value(m_current)) {
                    if (eligible(*x, L)) {
                        needs.push_back(x);
                    } else {
                        // Too soon after the first line, so after every line: it stands as a
                        // shortage on the first, the line it would have been served from.
                        early = round8(early - x->tonNPL);
                        appendNegative(L, *x, L.ton, early, x->tonNPL);
                    }
                }
                j = 0;
                uses = 0;
                if (needs.empty()) {
                    appendRemaining(i, remainder);
                    continue;
                }
            }

            // The held-back quantity comes off the line once, the first time the line is met.
            const double before = L.ton;
            if (!L.marked) {
                if (L.held > L.ton) {
                    return heldBackRefusal(L);
                }
                L.ton = L.ton - L.held;
                L.marked = true;
                L.changed = true;
                if (L.ton == 0) {
                    Row &r = appendForStock(L, before);
                    r[cTON] = L.held;
                    r[cGHI_CHU] = QStringLiteral("Giu lai het khong thanh ly lan nay");
                    ++i;
                    // This line served nothing, so nothing checked the day gap for the next one. A
                    // need it comes too late for no later line can serve (they come in import
                    // order): it stands as a shortage on this line, as in a carry; so does every
                    // need left when this was the raw material's last line.
                    const bool last = i >= m_list.size() || m_list[i]->material != m_current;
                    double b = 0;
                    bool charged = false;
                    for (; j < needs.size() && (last || !eligible(*needs[j], *m_list[i])); ++j) {
                        // A need partly served already shows its shortage in its row.
                        if (uses == 0) {
                            const double n = needs[j]->tonNPL;
                            b = round8(b - n);
                            appendNegative(L, *needs[j], before, b, n);
                            charged = true;
                        }
                        uses = 0;
                    }
                    if (!last && j >= needs.size()) {
                        appendRemaining(i, 0);
                    } else if (!last && charged) {
                        m_rows.back()[cGHI_CHU] = carryNote(*m_list[i]);
                    }
                    continue;
                }
            }

            NeedLine &X = *needs[j];
            const double a = L.ton;
            double n = X.tonNPL;
            ++uses;
            const double q = a >= n ? n : a;
            double d = round8(a - n);
            {
                Row &r = appendForNeed(L, X, before);
                r[cXUAT_TR275] = q;
                r[cLUONG_SD] = q;
                splitAtTerm(r, L, X, q);
                r[cTON] = d;
                if (uses == 1) {
                    r[cLUONG_SP] = X.luong;
                    r[cDM_CHUNG] = X.dmChung;
                }
                // The shortage as the run rounds it; one it rounds away is none.
                const double shortage = round8(n - q);
                r[cGHI_CHU]
                    = shortage != 0 ? QStringLiteral("¢m :") + plainNumberText(shortage) : QStringLiteral("");
            }
            const size_t allocationRow = m_rows.size() - 1;
            L.changed = true;
            if (d > 0) {
                X.tonNPL = 0;
                L.ton = d;
                ++j;
                if (uses > 1) {
                    markShortage(m_rows[allocationRow], n);
                }
                uses = 0;
            } else if (d < 0) {
                L.ton = d;
                X.tonNPL = X.tonNPL - q;
                ++i;
                markShortage(m_rows[allocationRow], n);
            } else {
                X.tonNPL = 0;
                L.ton = 0;
                ++i;
                ++j;
                uses = 0;
            }

            if (d <= 0) {
                // The shortage is carried to the next line that may serve the need, or charged here.
                bool first = true;
                while (i < m_list.size() && j < needs.size()) {
                    const StockLine &M = *m_list[i];
                    if (M.material != m_current || eligible(*needs[j], M)) {
                        m_rows.back()[cGHI_CHU] = carryNote(M);
                        break;
                    }
                    if (first) {
                        first = false;
                        markShortage(m_rows.back(), n);
                        if (d < 0) {
                            ++j;
                            uses = 0;
                        }
                    }
                    if (j >= needs.size()) {
                        break;
                    }
                    if (!eligible(*needs[j], M)) {
                        n = needs[j]->tonNPL;
                        d = round8(d - n);
                        appendNegative(L, *needs[j], before, d, n);
                        ++j;
                    }
                }
                // No line of this raw material is left: its remaining needs are charged to L.
                if (j < needs.size() && (i >= m_list.size() || m_list[i]->material != m_current)) {
                    if (d < 0) {
                        ++j;
                    }
                    uses = 0;
                    double b = L.ton;
                    for (; j < needs.size(); ++j) {
                        if (eligible(*needs[j], L)) {
                            n = needs[j]->tonNPL;
                            b = round8(b - n);
                            d = b;
                            appendNegative(L, *needs[j], before, b, n);
                        }
                    }
                }
            }

            // Stock left after the raw material's last need.
            if (i < m_list.size() && j >= needs.size()) {
                double total = 0;
                if (d > 0) {
                    total = L.ton + (L.marked ? L.held : 0);
                    ++i;
                }
                appendRemaining(i, total);
            }
        }
        appendUnstocked();
        return {};
    }

    QString heldBackRefusal(const StockLine &s) const
    {
        return QStringLiteral("Sè l­îng ch­a thanh lý cña nguyªn phô liÖu:") + s.maNPL.toString()
               + QStringLiteral(" trªn tê khai:") + declarationNumber(s.sotk)
               + QStringLiteral(" lín h¬n sè cßn tån khi ph©n bæ,L­îng ch­a thanh lý:")
               + QString::number(s.held, 'g', 15) + QStringLiteral(", L­îng tån:")
               + QString::number(s.ton, 'g', 15);
    }

    void save()
    {
        StepSavepoint savepoint(m_connection);
        QStringList columns;
        for (const char *name : kColumnNames) {
            columns << QString::fromLatin1(name);
        }
        RowWriter writer(m_connection, targeted(QStringLiteral("ETLNPLSD")), columns);
        // Rows are numbered in the order they were made: the reports order and find them so.
        for (int k = 0; k < int(m_rows.size()); ++k) {
            Row &row = m_rows[k];
            row[cSTT] = k + 1;
            if (!writer.addRow(row)) {
                throw m_connection.lastError(QString::fromLatin1(kSource));
            }
        }
        if (!writer.finish()) {
            throw m_connection.lastError(QString::fromLatin1(kSource));
        }

        saveStock();
        // The needs are covered or charged as shortages: none stays open after the run.
        exec(QStringLiteral("UPDATE ENPLXUAT_TL SET TON_NPL = 0 WHERE _DLanThanhLyID = ?"), {m_batch.key});
        savepoint.commit();
    }

    // The changed stock lines go to a work table of the session and into the lines with one
    // statement: a statement a line was a round trip each, on a server a hundred thousand of them.
    void saveStock()
    {
        const QString work = QStringLiteral("TL_PHANBO_TON");
        if (!Schema::program().createWorkTable(m_connection, work)) {
            throw m_connection.lastError(QString::fromLatin1(kSource));
        }
        RowWriter writer(m_connection, work,
                         {QStringLiteral("ID"), QStringLiteral("TON"), QStringLiteral("DANHDAU")});
        for (const StockLine &s : m_stock) {
            if (!s.changed) {
                continue;
            }
            writer.setInt(0, s.id);
            writer.setDouble(1, s.ton);
            if (s.marked) {
                writer.setInt(2, 1);
            }
            if (!writer.addRow()) {
                throw m_connection.lastError(QString::fromLatin1(kSource));
            }
        }
        if (!writer.finish()) {
            throw m_connection.lastError(QString::fromLatin1(kSource));
        }
        exec(QStringLiteral("UPDATE ENPLNHAP_TL SET TON = W.TON, _DToKhaiMDID = W.DANHDAU FROM ") + work
                 + QStringLiteral(" W WHERE ENPLNHAP_TL.ENPLNHAP_TLID = W.ID"),
             {});
        if (!Schema::program().dropWorkTable(m_connection, work)) {
            throw m_connection.lastError(QString::fromLatin1(kSource));
        }
    }

    const EngineBatch &m_batch;
    Connection &m_connection;
    const SqlDialect &m_dialect;
    int m_gap = 0;
    std::vector<StockLine> m_stock;
    std::vector<StockLine *> m_list;
    std::vector<NeedLine> m_needs;
    QHash<QString, std::vector<NeedLine *>> m_needsOf;
    std::vector<DetailRow> m_details;
    QHash<QString, std::vector<const DetailRow *>> m_detailsOf;
    std::vector<Row> m_rows;
    QString m_current;
};

} // namespace

QString plainNumberText(double value)
{
    const double magnitude = std::abs(value);
    QString text = QString::number(magnitude, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        // the same 15 significant digits, written out
        const int exponent = int(std::floor(std::log10(magnitude)));
        text = QString::number(magnitude, 'f', std::max(0, 14 - exponent));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0'))) {
                text.chop(1);
            }
            if (text.endsWith(QLatin1Char('.'))) {
                text.chop(1);
            }
        }
    }
    if (text.startsWith(QLatin1String("0."))) {
        text.remove(0, 1);
    }
    return (value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + text;
}

QString E1_ThucHien_NPLSD(qint32 batchKey)
{
    QString refusal;
    const QString failure = runStep(QStringLiteral("Module:ThanhLyE\\Sub:E1_ThucHien_NPLSD()\\"), [&] {
        const EngineBatch batch = readBatch(batchKey);
        refusal = Allocation(batch).run();
    });
    return failure.isEmpty() ? refusal : failure;
}

} // namespace ThanhLyE
