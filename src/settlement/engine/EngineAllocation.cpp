#include "EngineAllocation.h"

#include "EngineStep.h"
#include "EngineSummary.h"
#include "common/core/ProgramConnections.h"
#include "constants.h"
#include "database/Schema.h"
#include "platform/core/Rounding.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <optional>
#include <span>
#include <unordered_map>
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
    kColumns,
    // Written only where the target asks for it, after the others.
    kStockOffice = kColumns
};

const char *const kColumnNames[kColumns] = {
    "MA_DV",      "LAN_TL",   "MA_NPL",   "MA_PHU",   "SOTKN",       "MA_LHN",     "MA_HQ",
    "NAMDKN",     "NGAY_DKN", "NGAY_THN", "NHAP",     "MA_SP",       "SOTKX",      "MA_LHX",
    "MA_HQX",     "NAMDKX",   "NGAY_DKX", "NGAY_THX", "LUONG_SP",    "XUAT_TR275", "XUAT_NG275",
    "SO_NGAY_QH", "TON",      "GHI_CHU",  "LUONG_SD", "DGIA_TT",     "TYGIA_VND",  "TS_XNK",
    "TS_TTDB",    "TS_VAT",   "TS_CLGIA", "DM_CHUNG", "LUONG_SD_AM", "GHI_CHU_AM", "STT",
};

// The allocation's quantities at the eight places the run keeps.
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

/// A value read from a line, typed once as the row writer types a value: a year's lines go into
/// hundreds of thousands of result rows, and a variant per value and row was most of the run.
struct Cell
{
    enum Kind : quint8 { Null, Int, Double, Text, Day, Other };
    Kind kind = Null;
    union {
        qint64 number = 0; // Int; Text: its place among the texts; Day: Julian day; Other: its place
        double real;       // Double
    };
};

/// The texts of the allocation's lines, each distinct one kept once, and the few values of other
/// kinds, which the cells name by place.
class Values
{
public:
    /// The cell of a value read from a line.
    Cell of(const QVariant &v)
    {
        Cell c;
        if (v.isNull()) {
            return c;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            c.kind = Cell::Int;
            c.number = v.toLongLong();
            return c;
        case QMetaType::Double:
            c.kind = Cell::Double;
            c.real = v.toDouble();
            return c;
        case QMetaType::QString: {
            const QString t = v.toString();
            return t.isNull() ? c : text(t);
        }
        case QMetaType::QDateTime: {
            // A local midnight, which is what the date columns hold, is written as its day.
            const QDateTime dt = v.toDateTime();
            if (dt.timeSpec() == Qt::LocalTime && dt.time() == QTime(0, 0)) {
                c.kind = Cell::Day;
                c.number = dt.date().toJulianDay();
                return c;
            }
            break;
        }
        default:
            break;
        }
        c.kind = Cell::Other;
        c.number = qint64(m_others.size());
        m_others.push_back(v);
        return c;
    }

    /// The cell of a text; an empty text and no text are one text here, as in a hash of texts.
    Cell text(const QString &t)
    {
        auto it = m_places.constFind(t);
        if (it == m_places.cend()) {
            it = m_places.insert(t, qint64(m_texts.size()));
            m_texts.push_back(t.isNull() ? QStringLiteral("") : t);
        }
        Cell c;
        c.kind = Cell::Text;
        c.number = *it;
        return c;
    }

    const QString &textOf(Cell c) const { return m_texts[size_t(c.number)]; }
    size_t textCount() const { return m_texts.size(); }

    /// The number a cell is as a double column stores it; nullopt when empty or not a number.
    std::optional<double> numberOf(Cell c) const
    {
        switch (c.kind) {
        case Cell::Int:
            return double(c.number);
        case Cell::Double:
            return c.real;
        case Cell::Text: {
            bool ok = false;
            const double value = textOf(c).toDouble(&ok);
            return ok ? std::optional<double>(value) : std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }

    /// The value the cell was made of, as the notes, the messages and comparisons of two kinds
    /// of value read it.
    QVariant variant(Cell c) const
    {
        switch (c.kind) {
        case Cell::Null:
            break;
        case Cell::Int:
            return QVariant(qlonglong(c.number));
        case Cell::Double:
            return QVariant(c.real);
        case Cell::Text:
            return QVariant(textOf(c));
        case Cell::Day:
            return QVariant(QDate::fromJulianDay(c.number).startOfDay());
        case Cell::Other:
            return m_others[size_t(c.number)];
        }
        return {};
    }

    void write(RowWriter &writer, int column, Cell c) const
    {
        switch (c.kind) {
        case Cell::Null:
            writer.setNull(column);
            break;
        case Cell::Int:
            writer.setInt(column, c.number);
            break;
        case Cell::Double:
            writer.setDouble(column, c.real);
            break;
        case Cell::Text:
            writer.setText(column, textOf(c));
            break;
        case Cell::Day:
            writer.setDay(column, c.number);
            break;
        case Cell::Other:
            writer.setValue(column, m_others[size_t(c.number)]);
            break;
        }
    }

    /// The place of each text in the sorts' order: without regard to letter case, then exactly.
    const std::vector<qint64> &ranks()
    {
        if (m_ranks.size() != m_texts.size()) {
            std::vector<QString> upper;
            upper.reserve(m_texts.size());
            for (const QString &t : m_texts) {
                upper.push_back(t.toUpper());
            }
            std::vector<qint64> order(m_texts.size());
            for (size_t i = 0; i < order.size(); ++i) {
                order[i] = qint64(i);
            }
            std::sort(order.begin(), order.end(), [&](qint64 a, qint64 b) {
                const int c = upper[size_t(a)].compare(upper[size_t(b)]);
                return c != 0 ? c < 0 : m_texts[size_t(a)].compare(m_texts[size_t(b)]) < 0;
            });
            m_ranks.assign(m_texts.size(), 0);
            for (size_t k = 0; k < order.size(); ++k) {
                m_ranks[size_t(order[k])] = qint64(k);
            }
        }
        return m_ranks;
    }

private:
    QHash<QString, qint64> m_places;
    std::vector<QString> m_texts;
    std::vector<QVariant> m_others;
    std::vector<qint64> m_ranks;
};

/// A stock line of the dossier (ENPLNHAP_TL).
struct StockLine
{
    qint64 id = 0;
    Cell maDV, lanTL, sotk, maLH, namDK, maHQ, maNPL, maPhu, ngayDK, ngayTHN, dgia, tygia, tsXNK, tsTTDB,
        tsVAT, tyleThuKhac;
    QDate imported;
    qint64 material = 0; // the upper-cased code's text: codes differing in case are one raw material
    double ton = 0;
    double held = 0; // LUONG_CTL
    bool marked = false;
    bool reexported = false; // IS_TX "Y"
    bool listed = false;     // of a kind the allocation serves from
    bool changed = false;
};

/// The export declaration of need lines: the values every need of it repeats.
struct ExportSide
{
    Cell sotk, maLH, namDK, maHQ, ngayDK, ngayTHX;
    QDate exported;
};

/// A need line of the dossier (ENPLXUAT_TL).
struct NeedLine
{
    qint64 id = 0;
    const ExportSide *side = nullptr;
    Cell maNPL, maSP, luong, dmChung;
    QDate exported;
    qint64 material = 0;
    double tonNPL = 0;
};

/// A re-export detail row (ETLNPLTX_CT).
struct DetailRow
{
    qint64 id = 0;
    std::array<Cell, kCopiedColumns> values; // the copied columns
    qint64 material = 0;
    double ton = 0;
};

/// A result row: the lines it shows and the values the allocation gives it. A row of a stock or
/// need line has every value below but the flagged ones only when flagged; a re-export row has
/// its detail row's columns, TON replaced when flagged. Any other column is Null.
struct Row
{
    const StockLine *stock = nullptr; // the import side
    const NeedLine *need = nullptr;   // the export side
    const DetailRow *detail = nullptr;
    double nhap = 0;
    double xuatTR275 = 0;
    double xuatNG275 = 0;
    double ton = 0;
    double used = 0;     // LUONG_SD, when hasUsed
    double shortage = 0; // LUONG_SD_AM, with the mark in GHI_CHU_AM, when hasShortage
    qint32 daysOver = 0; // SO_NGAY_QH
    bool hasUsed = false;
    bool hasShortage = false;
    bool quantities = false; // LUONG_SP and DM_CHUNG of the need
    bool ownTon = false;     // a re-export row's TON
    QString note;            // GHI_CHU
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

// A value of a sort key made comparable once, in compareValues' order: a comparison then converts
// nothing, and two texts compare as their places in the order of all texts.
struct KeyPart
{
    static constexpr qint64 kMsecsPerDay = 86400000;
    enum Kind : quint8 { Null, Text, Time, Number };
    Kind kind = Null;
    union {
        qint64 whole = 0; // Text: rank; Time: milliseconds from Julian day 0
        double number;
    };

    static KeyPart of(Cell c, const Values &values, const std::vector<qint64> &ranks)
    {
        KeyPart p;
        switch (c.kind) {
        case Cell::Null:
            break;
        case Cell::Text:
            p.kind = Text;
            p.whole = ranks[size_t(c.number)];
            break;
        case Cell::Day:
            p.kind = Time;
            p.whole = c.number * kMsecsPerDay;
            break;
        case Cell::Int:
            p.kind = Number;
            p.number = double(c.number);
            break;
        case Cell::Double:
            p.kind = Number;
            p.number = c.real;
            break;
        case Cell::Other: {
            const QVariant v = values.variant(c);
            if (v.typeId() == QMetaType::QDate) {
                p.kind = Time;
                p.whole = v.toDate().toJulianDay() * kMsecsPerDay;
            } else if (v.typeId() == QMetaType::QDateTime) {
                // As the clock shows it: no zone look-up, the same order where no clock is moved.
                const QDateTime dt = v.toDateTime();
                p.kind = Time;
                p.whole = dt.date().toJulianDay() * kMsecsPerDay + dt.time().msecsSinceStartOfDay();
            } else {
                p.kind = Number;
                p.number = v.toDouble();
            }
            break;
        }
        }
        return p;
    }

    /// Two values of one kind, or a Null.
    static int compare(const KeyPart &a, const KeyPart &b)
    {
        if (a.kind == Null || b.kind == Null) {
            return a.kind == b.kind ? 0 : (a.kind == Null ? -1 : 1);
        }
        if (a.kind == Number) {
            return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
        }
        return a.whole < b.whole ? -1 : (b.whole < a.whole ? 1 : 0);
    }

    static bool comparable(const KeyPart &a, const KeyPart &b)
    {
        return a.kind == b.kind || a.kind == Null || b.kind == Null;
    }
};

Cell wholeCell(qint64 value)
{
    Cell c;
    c.kind = Cell::Int;
    c.number = value;
    return c;
}

Cell realCell(double value)
{
    Cell c;
    c.kind = Cell::Double;
    c.real = value;
    return c;
}

// Stable-sorts `items` by the N values `keyOf` gives for each, each key made once; the items move
// once.
template<size_t N, typename T, typename KeyOf>
void sortByKeys(std::vector<T> &items, Values &values, KeyOf keyOf)
{
    const std::vector<qint64> &ranks = values.ranks();
    std::vector<KeyPart> keys;
    keys.reserve(items.size() * N);
    for (const T &item : items) {
        for (const Cell &c : keyOf(item)) {
            keys.push_back(KeyPart::of(c, values, ranks));
        }
    }
    std::vector<quint32> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = quint32(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        const KeyPart *ka = &keys[size_t(a) * N];
        const KeyPart *kb = &keys[size_t(b) * N];
        for (size_t i = 0; i < N; ++i) {
            // Values of two kinds, which hardly ever meet, compare as the values they were.
            const int c
                = KeyPart::comparable(ka[i], kb[i])
                      ? KeyPart::compare(ka[i], kb[i])
                      : compareValues(values.variant(keyOf(items[a])[i]), values.variant(keyOf(items[b])[i]));
            if (c != 0) {
                return c < 0;
            }
        }
        return false;
    });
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
        markUsageSummarised(std::nullopt);
        m_gap = readDayGap();
        readStock();
        readNeeds();
        readDetails();
        m_rows.reserve(m_needs.size() + m_stock.size() + m_details.size());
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

    // The upper-cased code of a raw material: codes differing in case are one raw material.
    qint64 materialOf(const QVariant &code) { return m_values.text(code.toString().toUpper()).number; }

    void readStock()
    {
        QSqlQuery q = query(
            QStringLiteral("SELECT ENPLNHAP_TLID, _DToKhaiMDID, MA_DV, LAN_TL, SOTK, MA_LH, NAMDK, MA_HQ, "
                           "MA_NPL, MA_PHU, NGAY_DK, NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, TS_TTDB, "
                           "TS_VAT, TYLE_THUKHAC, TON, LUONG_CTL, IS_TX FROM ENPLNHAP_TL "
                           "WHERE _DLanThanhLyID = ? AND TON > 0"),
            {m_batch.key});
        ColumnReader column(m_dialect);
        // The kinds of import the allocation serves from.
        static const QStringList kinds = {QStringLiteral("NSX"), QStringLiteral("NDT"), QStringLiteral("NKD"),
                                          QStringLiteral("NGC"), QStringLiteral("NTA")};
        while (q.next()) {
            StockLine s;
            s.id = q.value(0).toLongLong();
            s.marked = !q.value(1).isNull();
            s.maDV = m_values.of(column(q, 2));
            s.lanTL = m_values.of(column(q, 3));
            s.sotk = m_values.of(column(q, 4));
            const QVariant maLH = column(q, 5);
            s.maLH = m_values.of(maLH);
            s.namDK = m_values.of(column(q, 6));
            s.maHQ = m_values.of(column(q, 7));
            const QVariant maNPL = column(q, 8);
            s.maNPL = m_values.of(maNPL);
            s.maPhu = m_values.of(column(q, 9));
            s.ngayDK = m_values.of(column(q, 10));
            const QVariant ngayTHN = column(q, 11);
            s.ngayTHN = m_values.of(ngayTHN);
            s.dgia = m_values.of(column(q, 12));
            s.tygia = m_values.of(column(q, 13));
            s.tsXNK = m_values.of(column(q, 14));
            s.tsTTDB = m_values.of(column(q, 15));
            s.tsVAT = m_values.of(column(q, 16));
            s.tyleThuKhac = m_values.of(column(q, 17));
            s.ton = q.value(18).toDouble();
            s.held = q.value(19).toDouble();
            s.reexported = q.value(20).toString().trimmed() == QLatin1String("Y");
            s.imported = dayOf(ngayTHN);
            s.material = materialOf(maNPL);
            const QString type = maLH.toString().toUpper();
            s.listed = std::any_of(kinds.begin(), kinds.end(),
                                   [&](const QString &k) { return type.startsWith(k); });
            m_stock.push_back(s);
        }
        for (StockLine &s : m_stock) {
            if (s.listed) {
                m_list.push_back(&s);
            }
        }
        // The first-in-first-out order; the key breaks ties the same way on every run.
        sortByKeys<7>(m_list, m_values, [](const StockLine *s) {
            return std::array<Cell, 7>{textCell(s->material), s->ngayTHN, s->maLH, s->sotk, s->dgia, s->maPhu,
                                       wholeCell(s->id)};
        });
    }

    static Cell textCell(qint64 place)
    {
        Cell c;
        c.kind = Cell::Text;
        c.number = place;
        return c;
    }

    void readNeeds()
    {
        if (!readNeedsByDeclaration()) {
            m_needs.clear();
            m_sides.clear();
            readNeedsLineByLine();
        }
        sortByKeys<5>(m_needs, m_values, [](const NeedLine &n) {
            return std::array<Cell, 5>{textCell(n.material), n.side->ngayTHX, n.side->sotk, n.maSP,
                                       wholeCell(n.id)};
        });
        for (NeedLine &n : m_needs) {
            m_needsOf[n.material].push_back(&n);
        }
    }

    ExportSide &readSide(const QSqlQuery &q, ColumnReader &column, int from)
    {
        ExportSide &x = m_sides.emplace_back();
        x.sotk = m_values.of(column(q, from));
        x.maLH = m_values.of(column(q, from + 1));
        x.namDK = m_values.of(column(q, from + 2));
        x.maHQ = m_values.of(column(q, from + 3));
        x.ngayDK = m_values.of(column(q, from + 4));
        const QVariant ngayTHX = column(q, from + 5);
        x.ngayTHX = m_values.of(ngayTHX);
        x.exported = dayOf(ngayTHX);
        return x;
    }

    // The column holding what a need has open: a whole run's snapshot takes its needs in closed
    // (E4_KhoiTao_NPLXUAT_TL), what they had open standing in TON_DAU_NPL.
    static QString openNeed()
    {
        return inWholeRun() ? QStringLiteral("TON_DAU_NPL") : QStringLiteral("TON_NPL");
    }

    void readNeed(NeedLine &n, const QSqlQuery &q, ColumnReader &column, int maNPL, int maSP, int luong,
                  int tonNPL, int dmChung)
    {
        n.id = q.value(0).toLongLong();
        const QVariant code = column(q, maNPL);
        n.maNPL = m_values.of(code);
        n.material = materialOf(code);
        n.maSP = m_values.of(column(q, maSP));
        n.luong = m_values.of(column(q, luong));
        n.tonNPL = q.value(tonNPL).toDouble();
        n.dmChung = m_values.of(column(q, dmChung));
        n.exported = n.side->exported;
    }

    // The needs with their declarations' values read once a declaration: read on every need, the
    // dates alone were most of the reading on a server. False, with the needs half read, when
    // the needs of one declaration disagree on them.
    bool readNeedsByDeclaration()
    {
        QSqlQuery sides
            = query(QStringLiteral("SELECT DISTINCT _DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, "
                                   "NGAY_THX FROM ENPLXUAT_TL WHERE _DLanThanhLyID = ? AND ")
                        + openNeed() + QStringLiteral(" > 0"),
                    {m_batch.key});
        ColumnReader sideColumn(m_dialect);
        QHash<qint64, const ExportSide *> sideOf;
        const ExportSide *unlinked = nullptr; // of the needs without a declaration key
        while (sides.next()) {
            const QVariant key = sides.value(0);
            const ExportSide *&side = key.isNull() ? unlinked : sideOf[key.toLongLong()];
            if (side) {
                return false;
            }
            side = &readSide(sides, sideColumn, 1);
        }
        QSqlQuery q
            = query(QStringLiteral("SELECT ENPLXUAT_TLID, _DToKhaiMDID, MA_NPL, MA_SP, LUONG, %1, DM_CHUNG "
                                   "FROM ENPLXUAT_TL WHERE _DLanThanhLyID = ? AND %1 > 0")
                        .arg(openNeed()),
                    {m_batch.key});
        ColumnReader column(m_dialect);
        while (q.next()) {
            const QVariant key = q.value(1);
            NeedLine &n = m_needs.emplace_back();
            n.side = key.isNull() ? unlinked : sideOf.value(key.toLongLong());
            if (!n.side) {
                return false;
            }
            readNeed(n, q, column, 2, 3, 4, 5, 6);
        }
        return true;
    }

    void readNeedsLineByLine()
    {
        QSqlQuery q
            = query(QStringLiteral(
                        "SELECT ENPLXUAT_TLID, MA_NPL, MA_SP, SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THX, "
                        "LUONG, %1, DM_CHUNG FROM ENPLXUAT_TL WHERE _DLanThanhLyID = ? AND %1 > 0")
                        .arg(openNeed()),
                    {m_batch.key});
        ColumnReader column(m_dialect);
        while (q.next()) {
            NeedLine &n = m_needs.emplace_back();
            n.side = &readSide(q, column, 3);
            readNeed(n, q, column, 1, 2, 9, 10, 11);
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
                const QVariant v = column(q, i);
                d.values[size_t(i)] = m_values.of(v);
                if (i == cMA_NPL) {
                    d.material = materialOf(v);
                } else if (i == cTON) {
                    d.ton = v.toDouble();
                }
            }
            d.id = q.value(kCopiedColumns).toLongLong();
            m_details.push_back(d);
        }
        for (const DetailRow &d : m_details) {
            m_detailsOf[d.material].push_back(&d);
        }
    }

    Row &append()
    {
        m_rows.emplace_back();
        return m_rows.back();
    }

    // The re-export rows of raw materials that have no stock line with stock left.
    void appendOrphanReexports()
    {
        QSet<qint64> withStock;
        for (const StockLine &s : m_stock) {
            withStock.insert(s.material);
        }
        std::vector<const DetailRow *> orphans;
        for (const DetailRow &d : m_details) {
            if (!withStock.contains(d.material)) {
                orphans.push_back(&d);
            }
        }
        sortByKeys<6>(orphans, m_values, [](const DetailRow *d) {
            const auto &v = d->values;
            return std::array<Cell, 6>{textCell(d->material), v[cNGAY_THN], v[cSOTKN],
                                       v[cNGAY_THX],          v[cSOTKX],    wholeCell(d->id)};
        });
        for (const DetailRow *d : orphans) {
            append().detail = d;
        }
    }

    // The raw material's re-export rows; answers the re-export remainder R.
    double appendReexports(qint64 material)
    {
        const auto found = m_detailsOf.constFind(material);
        if (found == m_detailsOf.cend()) {
            return 0;
        }
        std::vector<const DetailRow *> rows = *found;
        sortByKeys<6>(rows, m_values, [](const DetailRow *d) {
            const auto &v = d->values;
            return std::array<Cell, 6>{realCell(d->ton), v[cNGAY_THN], v[cSOTKN],
                                       v[cNGAY_THX],     v[cSOTKX],    wholeCell(d->id)};
        });
        double remainder = 0;
        // R sums the stock left after the last row of each run of rows of one declaration.
        QVariant remembered = m_values.variant(rows.front()->values[cSOTKN]);
        for (size_t k = 0; k < rows.size(); ++k) {
            append().detail = rows[k];
            if (k + 1 == rows.size()) {
                remainder = round8(rows[k]->ton + remainder);
                m_rows.back().ton = remainder;
                m_rows.back().ownTon = true;
            } else {
                const QVariant next = m_values.variant(rows[k + 1]->values[cSOTKN]);
                if (compareValues(next, remembered) != 0) {
                    remainder = round8(rows[k]->ton + remainder);
                    remembered = next;
                }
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
        r.stock = &s;
        r.nhap = nhap;
        return r;
    }

    Row &appendForNeed(const StockLine &s, const NeedLine &x, double nhap)
    {
        Row &r = appendForStock(s, nhap);
        r.need = &x;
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
            r.xuatTR275 = 0.0;
            r.xuatNG275 = used;
            r.daysOver = int(days - kTerm275);
        }
    }

    static void markShortage(Row &r, double need)
    {
        r.shortage = need;
        r.hasShortage = true;
    }

    void appendNegative(const StockLine &s, const NeedLine &x, double nhap, double shortage, double need)
    {
        Row &r = appendForNeed(s, x, nhap);
        r.quantities = true;
        r.ton = shortage;
        r.note = QStringLiteral("ORIM_NPL_AM");
        markShortage(r, need);
    }

    // The needs of raw materials that no line of the stock list holds stand as shortages too,
    // in the dossier's rows; with no line to charge, they show their export side only.
    void appendUnstocked()
    {
        QSet<qint64> listed;
        for (const StockLine *s : m_list) {
            listed.insert(s->material);
        }
        qint64 material = -1;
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
            r.need = &x;
            r.quantities = true;
            r.ton = shortage;
            r.note = QStringLiteral("ORIM_NPL_AM");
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
                r.ton = total;
                r.note = AllocationNotes::unusedStock();
            }
            ++i;
        }
    }

    // Made once a line: a year's carries name the same lines many times.
    QString carryNote(const StockLine &m)
    {
        auto it = m_carryNotes.constFind(&m);
        if (it == m_carryNotes.cend()) {
            it = m_carryNotes.insert(
                &m, QStringLiteral("NPL ©m chuyÓn sang tê khai ")
                        + declarationNumber(m_values.variant(m.sotk)) + QLatin1Char(' ')
                        + dayOf(m_values.variant(m.ngayDK)).toString(QStringLiteral("dd/MM/yyyy")));
        }
        return *it;
    }

    const std::vector<NeedLine *> &needsOf(qint64 material) const
    {
        static const std::vector<NeedLine *> none;
        const auto found = m_needsOf.constFind(material);
        return found == m_needsOf.cend() ? none : *found;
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
                for (NeedLine *x : needsOf(m_current)) {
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
                    r.ton = L.held;
                    r.note = QStringLiteral("Giu lai het khong thanh ly lan nay");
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
                        m_rows.back().note = carryNote(*m_list[i]);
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
                r.xuatTR275 = q;
                r.used = q;
                r.hasUsed = true;
                splitAtTerm(r, L, X, q);
                r.ton = d;
                r.quantities = uses == 1;
                // The shortage as the run rounds it; one it rounds away is none.
                const double shortage = round8(n - q);
                r.note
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
                        m_rows.back().note = carryNote(M);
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
        return QStringLiteral("Sè l­îng ch­a thanh lý cña nguyªn phô liÖu:")
               + m_values.variant(s.maNPL).toString() + QStringLiteral(" trªn tê khai:")
               + declarationNumber(m_values.variant(s.sotk))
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
        if (m_stockOffice) {
            columns << QStringLiteral("MA_HQN");
        }
        const int taxColumn = m_usageTaxes ? int(columns.size()) : -1;
        if (m_usageTaxes) {
            columns << QStringLiteral("THUE_XNK") << QStringLiteral("TONG_THUE_HKT")
                    << QStringLiteral("THUE_PHAI_THU_NK") << QStringLiteral("THUE_PHAI_THU");
        }
        RowWriter writer(m_connection, targeted(QStringLiteral("ETLNPLSD")), columns);
        // The rows are made while the server stores the ones before.
        writer.setStreaming(true);
        // Rows are numbered in the order they were made: the reports order and find them so.
        for (size_t k = 0; k < m_rows.size(); ++k) {
            setRow(writer, m_rows[k]);
            if (taxColumn >= 0) {
                setUsageTaxes(writer, taxColumn, m_rows[k]);
            }
            writer.setInt(cSTT, qint64(k) + 1);
            if (!writer.addRow()) {
                throw m_connection.lastError(QString::fromLatin1(kSource));
            }
        }
        if (!writer.finish()) {
            throw m_connection.lastError(QString::fromLatin1(kSource));
        }

        saveStock();
        // On a server the summary's grouping sort is spared (scale 1, E1+E2: 8.9-10.5 s ->
        // 8.3-9.9 s); where the database rewrites rows in place, in process, its INSERT ... SELECT
        // costs less than the rows bound one by one through the writer (SQLite, scale 2: 10.3 s ->
        // 11.0-11.9 s).
        if (inWholeRun() && !target().numberedSummary && m_dialect.updateWritesNewRow() && summariseUsage()) {
            markUsageSummarised(m_batch.key);
        }
        // The needs are covered or charged as shortages: none stays open after the run. A whole
        // run's snapshot took them in closed already.
        if (!inWholeRun()) {
            exec(QStringLiteral("UPDATE ENPLXUAT_TL SET TON_NPL = 0 WHERE _DLanThanhLyID = ?"),
                 {m_batch.key});
        }
        savepoint.commit();
    }

    // The cell save() writes in one of the usage summary's columns of a row.
    Cell summaryCell(const Row &r, Column c, Cell batchDV, Cell batchHQ) const
    {
        if (r.detail) {
            return c == cTON && r.ownTon ? realCell(r.ton) : r.detail->values[size_t(c)];
        }
        switch (c) {
        case cNHAP:
            return realCell(r.nhap);
        case cTON:
            return realCell(r.ton);
        case cLUONG_SD:
            return r.hasUsed ? realCell(r.used) : Cell{};
        default:
            break;
        }
        if (const StockLine *s = r.stock) {
            switch (c) {
            case cMA_DV:
                return s->maDV;
            case cLAN_TL:
                return s->lanTL;
            case cMA_NPL:
                return s->maNPL;
            case cMA_PHU:
                return s->maPhu;
            case cSOTKN:
                return s->sotk;
            case cMA_LHN:
                return s->maLH;
            case cMA_HQ:
                return s->maHQ;
            case cNAMDKN:
                return s->namDK;
            case cNGAY_DKN:
                return s->ngayDK;
            case cNGAY_THN:
                return s->ngayTHN;
            case cDGIA_TT:
                return s->dgia;
            case cTYGIA_VND:
                return s->tygia;
            case cTS_XNK:
                return s->tsXNK;
            case cTS_TTDB:
                return s->tsTTDB;
            case cTS_VAT:
                return s->tsVAT;
            case cTS_CLGIA:
                return s->tyleThuKhac;
            default:
                break;
            }
        } else {
            switch (c) {
            case cMA_DV:
                return batchDV;
            case cLAN_TL:
                return wholeCell(m_batch.lanTL);
            case cMA_NPL:
                return r.need ? r.need->maNPL : Cell{};
            case cMA_HQ:
                return batchHQ;
            default:
                break;
            }
        }
        if (const NeedLine *x = r.need) {
            const ExportSide &e = *x->side;
            switch (c) {
            case cSOTKX:
                return e.sotk;
            case cMA_LHX:
                return e.maLH;
            case cMA_HQX:
                return e.maHQ;
            case cNAMDKX:
                return e.namDK;
            case cNGAY_DKX:
                return e.ngayDK;
            case cNGAY_THX:
                return e.ngayTHX;
            default:
                break;
            }
        }
        return {};
    }

    // Whether a cell is of the kind its column stores, so that comparing cells compares what the
    // database would compare.
    bool storedAsIs(Column c, Cell cell) const
    {
        switch (c) {
        case cMA_DV:
        case cMA_NPL:
        case cMA_PHU:
        case cMA_LHN:
        case cMA_HQ:
        case cMA_LHX:
        case cMA_HQX:
            return cell.kind == Cell::Null || cell.kind == Cell::Text;
        case cLAN_TL:
        case cSOTKN:
        case cNAMDKN:
        case cSOTKX:
        case cNAMDKX:
            return cell.kind == Cell::Null || cell.kind == Cell::Int;
        case cNGAY_DKN:
        case cNGAY_THN:
        case cNGAY_DKX:
        case cNGAY_THX:
            // A server's driver reads a date column as a date.
            return cell.kind == Cell::Null || cell.kind == Cell::Day
                   || (cell.kind == Cell::Other && m_values.variant(cell).typeId() == QMetaType::QDate);
        default:
            return cell.kind == Cell::Null || cell.kind == Cell::Int || cell.kind == Cell::Double;
        }
    }

    // The places of `texts` in the database's own order of texts, in which the summary's rows are
    // written: sorted here, then each run of them with the last of the run before must come back
    // from the database in the same order. Nullopt where it does not (a database whose order of
    // texts is not that of their characters).
    std::optional<std::vector<qint64>> databaseRanks(const QSet<qint64> &texts) const
    {
        const auto textAt = [this](qint64 place) -> const QString & {
            Cell c;
            c.kind = Cell::Text;
            c.number = place;
            return m_values.textOf(c);
        };
        std::vector<qint64> places(texts.cbegin(), texts.cend());
        std::sort(places.begin(), places.end(),
                  [&](qint64 a, qint64 b) { return textAt(a).compare(textAt(b)) < 0; });
        constexpr size_t kRun = 1000;
        for (size_t from = 0; from + 1 < places.size(); from += kRun) {
            const size_t to = std::min(places.size(), from + kRun + 1);
            QStringList rows;
            QVariantList params;
            for (size_t k = from; k < to; ++k) {
                rows << QStringLiteral("(?)");
                params << textAt(places[k]);
            }
            QSqlQuery q = query(QStringLiteral("WITH T (V) AS (VALUES ") + rows.join(QLatin1Char(','))
                                    + QStringLiteral(") SELECT V FROM T ORDER BY V"),
                                params);
            for (size_t k = from; k < to; ++k) {
                if (!q.next() || q.value(0).toString() != textAt(places[k])) {
                    return std::nullopt;
                }
            }
        }
        std::vector<qint64> ranks(m_values.textCount(), 0);
        for (size_t k = 0; k < places.size(); ++k) {
            ranks[size_t(places[k])] = qint64(k);
        }
        return ranks;
    }

    // The usage summary written from the rows just saved, as E2_ThucHien_NPLSD_TH groups them
    // from the table: grouped there, a year's rows took a sort on 22 columns. False, nothing
    // written, where a value is not of the kind its column stores: the step then groups them.
    bool summariseUsage()
    {
        // The grouping's columns of the import side and of the export side of a row. Rows of one
        // stock line (need, re-export row) share that side's values, which are worked out once.
        static constexpr Column kImportSide[]
            = {cMA_DV,    cLAN_TL,   cMA_NPL,  cMA_PHU,    cSOTKN,  cMA_LHN,  cMA_HQ,  cNAMDKN,
               cNGAY_DKN, cNGAY_THN, cDGIA_TT, cTYGIA_VND, cTS_XNK, cTS_TTDB, cTS_VAT, cTS_CLGIA};
        static constexpr Column kExportSide[] = {cSOTKX, cMA_LHX, cMA_HQX, cNAMDKX, cNGAY_DKX, cNGAY_THX};
        const std::span<const Column> sideColumns[2] = {kImportSide, kExportSide};
        // The order's columns by side and place.
        std::vector<std::pair<int, size_t>> order;
        for (const QString &name : usageSummaryOrder()) {
            for (int side = 0; side < 2; ++side) {
                const std::span<const Column> columns = sideColumns[side];
                for (size_t i = 0; i < columns.size(); ++i) {
                    if (name == QLatin1String(kColumnNames[columns[i]])) {
                        order.emplace_back(side, i);
                    }
                }
            }
        }
        if (order.size() != std::size(kImportSide) + std::size(kExportSide)) {
            return false;
        }
        const Cell batchDV = m_values.text(m_batch.maDV);
        const Cell batchHQ = m_values.text(m_batch.maHQ);
        const auto cellOf = [&](const Row &r, Column c) { return summaryCell(r, c, batchDV, batchHQ); };

        // Each side's distinct lines (the line a row takes the side's values from), in the order
        // first met, with the row that met it first; each row's lines on both sides.
        struct Sides
        {
            std::unordered_map<const void *, quint32> lines;
            std::vector<quint32> firstRow;
        };
        Sides sides[2];
        const auto lineOf = [](const Row &r, int side) -> const void * {
            if (r.detail) {
                return r.detail;
            }
            if (side == 0) {
                return r.stock ? static_cast<const void *>(r.stock) : static_cast<const void *>(r.need);
            }
            return r.need ? static_cast<const void *>(r.need->side) : nullptr;
        };
        std::vector<std::array<quint32, 2>> linesOfRow(m_rows.size());
        for (size_t k = 0; k < m_rows.size(); ++k) {
            for (int side = 0; side < 2; ++side) {
                Sides &s = sides[side];
                const auto [it, added]
                    = s.lines.try_emplace(lineOf(m_rows[k], side), quint32(s.firstRow.size()));
                if (added) {
                    s.firstRow.push_back(quint32(k));
                }
                linesOfRow[k][size_t(side)] = it->second;
            }
        }
        // The lines' cells, each of the kind its column stores, and the texts among them.
        std::vector<Cell> cells[2];
        QSet<qint64> texts;
        for (int side = 0; side < 2; ++side) {
            for (const quint32 k : sides[side].firstRow) {
                for (const Column c : sideColumns[side]) {
                    const Cell cell = cellOf(m_rows[k], c);
                    if (!storedAsIs(c, cell)) {
                        return false;
                    }
                    if (cell.kind == Cell::Text) {
                        texts.insert(cell.number);
                    }
                    cells[side].push_back(cell);
                }
            }
        }
        const std::optional<std::vector<qint64>> ranks = databaseRanks(texts);
        if (!ranks) {
            return false;
        }
        // Lines with the same values are one value of the side to the grouping.
        std::vector<KeyPart> parts[2];
        std::vector<quint32> valueOfLine[2];
        for (int side = 0; side < 2; ++side) {
            const size_t width = sideColumns[side].size();
            QHash<QByteArray, quint32> values;
            const size_t lines = sides[side].firstRow.size();
            for (size_t line = 0; line < lines; ++line) {
                QByteArray key;
                std::vector<KeyPart> lineParts;
                for (size_t i = 0; i < width; ++i) {
                    const KeyPart p = KeyPart::of(cells[side][line * width + i], m_values, *ranks);
                    lineParts.push_back(p);
                    // 0 and -0 are one value to the database.
                    const qint64 bits = p.kind != KeyPart::Number ? p.whole
                                        : p.number == 0           ? 0
                                                                  : qint64(std::bit_cast<quint64>(p.number));
                    key.append(char(p.kind));
                    key.append(reinterpret_cast<const char *>(&bits), sizeof bits);
                }
                auto it = values.constFind(key);
                if (it == values.cend()) {
                    it = values.insert(key, quint32(parts[side].size() / width));
                    parts[side].insert(parts[side].end(), lineParts.begin(), lineParts.end());
                }
                valueOfLine[side].push_back(*it);
            }
        }

        // The dossier's rows used (part 0) and not used that still show stock (part 1), by the
        // values of their two sides.
        struct Member
        {
            quint32 row;
            quint32 values[2];
        };
        std::vector<Member> members[2];
        const size_t importWidth = std::size(kImportSide);
        for (size_t k = 0; k < m_rows.size(); ++k) {
            const Row &r = m_rows[k];
            const Cell *import = &cells[0][size_t(linesOfRow[k][0]) * importWidth];
            if (!ofDossier(import[0], import[1], import[6])) {
                continue;
            }
            for (const Column c : {cNHAP, cTON, cLUONG_SD}) {
                if (!storedAsIs(c, cellOf(r, c))) {
                    return false;
                }
            }
            const std::optional<double> ton = m_values.numberOf(cellOf(r, cTON));
            const int part = cellOf(r, cLUONG_SD).kind != Cell::Null ? 0 : (ton && *ton > 0 ? 1 : -1);
            if (part >= 0) {
                members[part].push_back(
                    {quint32(k), {valueOfLine[0][linesOfRow[k][0]], valueOfLine[1][linesOfRow[k][1]]}});
            }
        }
        const auto compare = [&](const Member &a, const Member &b) {
            if (a.values[0] == b.values[0] && a.values[1] == b.values[1]) {
                return 0;
            }
            for (const auto &[side, place] : order) {
                const size_t width = sideColumns[side].size();
                const int c = KeyPart::compare(parts[side][a.values[side] * width + place],
                                               parts[side][b.values[side] * width + place]);
                if (c != 0) {
                    return c;
                }
            }
            return 0;
        };

        const QStringList columns = usageSummaryOrder() + usageSummaryValues();
        RowWriter writer(m_connection, targeted(QStringLiteral("ETLNPLSD_TH")), columns);
        writer.setStreaming(true);
        const auto setFigure = [&](int column, std::optional<double> value) {
            if (value) {
                writer.setDouble(column, *value);
            } else {
                writer.setNull(column);
            }
        };
        for (int part = 0; part < 2; ++part) {
            std::vector<Member> &rows = members[part];
            // Stable: a group's quantities are summed in the order its rows were made.
            std::stable_sort(rows.begin(), rows.end(),
                             [&](const Member &a, const Member &b) { return compare(a, b) < 0; });
            for (size_t k = 0; k < rows.size();) {
                size_t end = k + 1;
                while (end < rows.size() && rows[end].values[0] == rows[k].values[0]
                       && rows[end].values[1] == rows[k].values[1]) {
                    ++end;
                }
                // MAX(NHAP); MIN(TON) of the used rows, MIN(NHAP) of the others; SUM(LUONG_SD).
                std::optional<double> most, least, sum;
                for (size_t g = k; g < end; ++g) {
                    const Row &r = m_rows[rows[g].row];
                    const std::optional<double> nhap = m_values.numberOf(cellOf(r, cNHAP));
                    const std::optional<double> low = part == 0 ? m_values.numberOf(cellOf(r, cTON)) : nhap;
                    const std::optional<double> used = m_values.numberOf(cellOf(r, cLUONG_SD));
                    if (nhap && (!most || *nhap > *most)) {
                        most = nhap;
                    }
                    if (low && (!least || *low < *least)) {
                        least = low;
                    }
                    if (used) {
                        sum = sum ? *sum + *used : *used;
                    }
                }
                // The group's values as its first row has them.
                const std::array<quint32, 2> &lines = linesOfRow[rows[k].row];
                const auto cellAt = [&](int side, size_t place) {
                    return cells[side][size_t(lines[size_t(side)]) * sideColumns[side].size() + place];
                };
                for (size_t i = 0; i < order.size(); ++i) {
                    m_values.write(writer, int(i), cellAt(order[i].first, order[i].second));
                }
                const auto rate = [&](Column c) {
                    const size_t place = size_t(std::find(std::begin(kImportSide), std::end(kImportSide), c)
                                                - std::begin(kImportSide));
                    return m_values.numberOf(cellAt(0, place));
                };
                const TaxRates rates{rate(cDGIA_TT), rate(cTS_XNK), rate(cTS_TTDB), rate(cTS_VAT),
                                     rate(cTS_CLGIA)};
                int column = int(order.size());
                setFigure(column++, most);
                setFigure(column++, least && *least < 0 ? std::optional<double>(0.0) : least);
                for (const std::optional<double> &tax : taxAmounts(least, rates, false)) {
                    setFigure(column++, tax);
                }
                if (part == 0) {
                    setFigure(column++, sum);
                    for (const std::optional<double> &tax : taxAmounts(sum, rates, true)) {
                        setFigure(column++, tax);
                    }
                }
                while (column < int(columns.size())) {
                    setFigure(column++, 0.0);
                }
                if (!writer.addRow()) {
                    throw m_connection.lastError(QString::fromLatin1(kSource));
                }
                k = end;
            }
        }
        if (!writer.finish()) {
            throw m_connection.lastError(QString::fromLatin1(kSource));
        }
        return true;
    }

    // A row of the dossier's own enterprise, number and office, as a statement over the
    // dossier's rows would find it: those carry their office as the stock's (MA_HQN).
    bool ofDossier(Cell maDV, Cell lanTL, Cell maHQ) const
    {
        const auto sameText
            = [this](Cell c, const QString &t) { return c.kind == Cell::Text && m_values.textOf(c) == t; };
        const bool sameNumber = (lanTL.kind == Cell::Int && lanTL.number == m_batch.lanTL)
                                || (lanTL.kind == Cell::Double && lanTL.real == double(m_batch.lanTL));
        return sameNumber && sameText(maDV, m_batch.maDV) && sameText(maHQ, m_batch.maHQ);
    }

    void setRow(RowWriter &w, const Row &r) const
    {
        const Values &v = m_values;
        if (r.detail) {
            for (int c = 0; c < kCopiedColumns; ++c) {
                v.write(w, c, r.detail->values[size_t(c)]);
            }
            const auto &d = r.detail->values;
            if (m_stockOffice && ofDossier(d[size_t(cMA_DV)], d[size_t(cLAN_TL)], d[size_t(cMA_HQ)])) {
                v.write(w, kStockOffice, d[size_t(cMA_HQ)]);
            }
            if (r.ownTon) {
                w.setDouble(cTON, r.ton);
            }
            return;
        }
        if (const StockLine *s = r.stock) {
            v.write(w, cMA_DV, s->maDV);
            v.write(w, cLAN_TL, s->lanTL);
            v.write(w, cMA_NPL, s->maNPL);
            v.write(w, cMA_PHU, s->maPhu);
            v.write(w, cSOTKN, s->sotk);
            v.write(w, cMA_LHN, s->maLH);
            v.write(w, cMA_HQ, s->maHQ);
            if (m_stockOffice && ofDossier(s->maDV, s->lanTL, s->maHQ)) {
                v.write(w, kStockOffice, s->maHQ);
            }
            v.write(w, cNAMDKN, s->namDK);
            v.write(w, cNGAY_DKN, s->ngayDK);
            v.write(w, cNGAY_THN, s->ngayTHN);
            v.write(w, cDGIA_TT, s->dgia);
            v.write(w, cTYGIA_VND, s->tygia);
            v.write(w, cTS_XNK, s->tsXNK);
            v.write(w, cTS_TTDB, s->tsTTDB);
            v.write(w, cTS_VAT, s->tsVAT);
            v.write(w, cTS_CLGIA, s->tyleThuKhac);
        } else {
            // A need no stock line holds: the dossier's own enterprise and office.
            w.setText(cMA_DV, m_batch.maDV);
            w.setInt(cLAN_TL, m_batch.lanTL);
            v.write(w, cMA_NPL, r.need->maNPL);
            w.setText(cMA_HQ, m_batch.maHQ);
            if (m_stockOffice) {
                w.setText(kStockOffice, m_batch.maHQ);
            }
        }
        if (const NeedLine *x = r.need) {
            const ExportSide &e = *x->side;
            v.write(w, cMA_SP, x->maSP);
            v.write(w, cSOTKX, e.sotk);
            v.write(w, cMA_LHX, e.maLH);
            v.write(w, cMA_HQX, e.maHQ);
            v.write(w, cNAMDKX, e.namDK);
            v.write(w, cNGAY_DKX, e.ngayDK);
            v.write(w, cNGAY_THX, e.ngayTHX);
            if (r.quantities) {
                v.write(w, cLUONG_SP, x->luong);
                v.write(w, cDM_CHUNG, x->dmChung);
            }
        }
        w.setDouble(cNHAP, r.nhap);
        w.setDouble(cXUAT_TR275, r.xuatTR275);
        w.setDouble(cXUAT_NG275, r.xuatNG275);
        w.setInt(cSO_NGAY_QH, r.daysOver);
        w.setDouble(cTON, r.ton);
        w.setText(cGHI_CHU, r.note);
        if (r.hasUsed) {
            w.setDouble(cLUONG_SD, r.used);
        }
        if (r.hasShortage) {
            w.setDouble(cLUONG_SD_AM, r.shortage);
            w.setText(cGHI_CHU_AM, QStringLiteral("ORIM_NPL_SD_AM"));
        }
    }

    // The taxes on the row's quantity used, as the statements would set them from its stored
    // values: a statement setting them afterwards rewrote every row. The tax owed after the term
    // starts at 0; the penalties set it on the late rows.
    void setUsageTaxes(RowWriter &w, int column, const Row &r) const
    {
        const Values &v = m_values;
        std::optional<double> used;
        TaxRates rates;
        if (r.detail) {
            const auto &d = r.detail->values;
            used = v.numberOf(d[size_t(cLUONG_SD)]);
            rates = {v.numberOf(d[size_t(cDGIA_TT)]), v.numberOf(d[size_t(cTS_XNK)]),
                     v.numberOf(d[size_t(cTS_TTDB)]), v.numberOf(d[size_t(cTS_VAT)]),
                     v.numberOf(d[size_t(cTS_CLGIA)])};
        } else {
            if (r.hasUsed) {
                used = r.used;
            }
            if (const StockLine *s = r.stock) {
                rates = {v.numberOf(s->dgia), v.numberOf(s->tsXNK), v.numberOf(s->tsTTDB),
                         v.numberOf(s->tsVAT), v.numberOf(s->tyleThuKhac)};
            }
        }
        const auto [duty, total] = dutyAndTotal(used, rates);
        w.setDouble(column, duty);
        w.setDouble(column + 1, total);
        w.setDouble(column + 2, 0);
        w.setDouble(column + 3, 0);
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
    const bool m_stockOffice = target().stockOffice;
    const bool m_usageTaxes = target().usageTaxes;
    int m_gap = 0;
    Values m_values;
    std::vector<StockLine> m_stock;
    std::vector<StockLine *> m_list;
    std::deque<ExportSide> m_sides;
    std::vector<NeedLine> m_needs;
    QHash<qint64, std::vector<NeedLine *>> m_needsOf;
    std::vector<DetailRow> m_details;
    QHash<qint64, std::vector<const DetailRow *>> m_detailsOf;
    std::vector<Row> m_rows;
    QHash<const StockLine *, QString> m_carryNotes;
    qint64 m_current = -1;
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
