// The allocation rows of the stock forms on the second engine's results, with their names.
#include "AllocationRows.h"

#include "ProductNames.h"
#include "Tt59Cells.h"
#include "common/ErrorReport.h"
#include "common/NameLookups.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "settlement/engine/constants.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace AllocationRows {

using namespace ReportSheet;

namespace {

const QString kBatch = QStringLiteral("LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?");

// A line: the sub-codes' largest quantities summed; the inspected quantity of the enterprise's
// declaration beside it.
const QString kLines = QStringLiteral(
    "SELECT MAX(A.STT) AS STT, A.MA_DV, A.LAN_TL, A.MA_NPL, A.SOTKN, A.MA_LHN, A.MA_HQ, A.NAMDKN, "
    "A.NGAY_DKN, A.NGAY_THN, SUM(A.NHAP) AS NHAP FROM (SELECT MAX(STT) AS STT, MA_DV, LAN_TL, MA_NPL, "
    "MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, MAX(NHAP) AS NHAP FROM %1 "
    "GROUP BY MA_DV, LAN_TL, MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN) A "
    "GROUP BY A.MA_DV, A.LAN_TL, A.MA_NPL, A.SOTKN, A.MA_LHN, A.MA_HQ, A.NAMDKN, A.NGAY_DKN, A.NGAY_THN");

// An export group's fields in the order the rows take them after a line's, then the rest of the
// line key they join on; ordered by that key, then as the rows of one line are ordered.
const QString kExports = QStringLiteral(
    "SELECT MA_NPL, MAX(STT) AS STT, MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, "
    "MAX(LUONG_SP) AS LUONG_SP, SUM(LUONG_SD) AS LUONG_SD, MAX(DM_CHUNG) AS DM_CHUNG, MAX(TON) AS TON, "
    "%1, SOTKN, MA_LHN, MA_HQ, NAMDKN FROM %2 GROUP BY MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, "
    "MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX ORDER BY MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, "
    "MAX(STT), MA_SP, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, NGAY_THX");

// The same fields row by row, a use's stock left worked out as the group's is for a group of
// one row: each line key's rows together, as the index gives them; the reader puts a key's rows in
// the order of their allocation numbers (sorting them in the statement took every row's fields
// through a sort).
const QString kExportRows = QStringLiteral(
    "SELECT MA_NPL, STT, MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, LUONG_SP, LUONG_SD, "
    "DM_CHUNG, TON, CASE WHEN GHI_CHU = ? THEN NHAP + 0 END AS TON_TK, SOTKN, MA_LHN, MA_HQ, NAMDKN, "
    "MA_DV, LAN_TL, MA_PHU, NGAY_DKN, NGAY_THN, NHAP FROM %1 ORDER BY MA_NPL, SOTKN, MA_LHN, NAMDKN");
// The inspected quantity of each line key, as the lines statement asks it of each line.
const QString kInspected = QStringLiteral(
    "SELECT K.MA_NPL, K.SOTKN, K.MA_LHN, K.NAMDKN, (SELECT SUM(H.LUONG) FROM DHANGMDKH H INNER JOIN "
    "DTOKHAIMD T ON T._DToKhaiMDID = H._DToKhaiMDID WHERE H.SOTK = K.SOTKN AND H.MA_LH = K.MA_LHN "
    "AND H.NAMDK = K.NAMDKN AND H.MA_HQ = K.MA_HQ AND T.MA_DV = ? AND H.MA_NPL_SP = K.MA_NPL) AS LUONG_KH "
    "FROM (SELECT DISTINCT MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN FROM %1) K");
// The fields of a group's key after the line key's, and its use (LUONG_SD).
constexpr int kGroupKey[] = {2, 3, 4, 5, 6, 7, 8};
constexpr int kRowNumber = 1;
constexpr int kUsed = 10;

// The fields of a row: the line's, then its export group's.
const QStringList kFields{QStringLiteral("STT"),      QStringLiteral("MA_DV"),    QStringLiteral("LAN_TL"),
                          QStringLiteral("MA_NPL"),   QStringLiteral("SOTKN"),    QStringLiteral("MA_LHN"),
                          QStringLiteral("MA_HQ"),    QStringLiteral("NAMDKN"),   QStringLiteral("NGAY_DKN"),
                          QStringLiteral("NGAY_THN"), QStringLiteral("NHAP"),     QStringLiteral("LUONG_KH"),
                          QStringLiteral("X_NPL"),    QStringLiteral("X_STT"),    QStringLiteral("MA_SP"),
                          QStringLiteral("SOTKX"),    QStringLiteral("MA_LHX"),   QStringLiteral("MA_HQX"),
                          QStringLiteral("NAMDKX"),   QStringLiteral("NGAY_DKX"), QStringLiteral("NGAY_THX"),
                          QStringLiteral("LUONG_SP"), QStringLiteral("LUONG_SD"), QStringLiteral("DM_CHUNG"),
                          QStringLiteral("TON"),      QStringLiteral("TON_TK")};
constexpr int kLineFields = 12;
constexpr int kExportFields = 14;

// The key a line's export groups join on: MA_NPL, SOTKN, MA_LHN, MA_HQ and NAMDKN, each equal as
// the statement's equality holds (texts exactly, numbers as numbers).
struct JoinKey
{
    QString material;
    QVariant number;
    QString type;
    QString office;
    QVariant year;

    bool operator==(const JoinKey &other) const
    {
        return material == other.material && type == other.type && office == other.office
               && number == other.number && year == other.year;
    }
};

size_t qHash(const JoinKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.material, key.type, key.office, key.number.toLongLong(),
                      key.year.toLongLong());
}

struct JoinKeyHash
{
    size_t operator()(const JoinKey &key) const { return qHash(key); }
};

// The join key of the row read last, its fields at `at`; none when a part is Null, as an equality
// never holds on Null.
std::optional<JoinKey> joinKey(const RowReader &rows, const int (&at)[5])
{
    QVariant parts[5];
    for (int i = 0; i < 5; ++i) {
        parts[i] = rows.value(size_t(at[i]));
        if (parts[i].isNull()) {
            return std::nullopt;
        }
    }
    return JoinKey{parts[0].toString(), parts[1], parts[2].toString(), parts[3].toString(), parts[4]};
}

// The names of the rows read, shared by every result: a planner finds its fields once.
const SourceRow::Names &rowNames()
{
    static const SourceRow::Names names = [] {
        SourceRow::Names made;
        for (int i = 0; i < kFields.size(); ++i) {
            made.insert(kFields.at(i), i);
        }
        return made;
    }();
    return names;
}

// The first fields of each row read packed, a value the row before gave again packed as it was
// then (a line's fields repeat down its export groups, a day or a unit down many rows).
class Repeats
{
public:
    explicit Repeats(int fields)
        : m_before(size_t(fields))
    {}

    template<typename Kept>
    void pack(const RowReader &row, PackedValues &store, Kept &kept)
    {
        for (size_t f = 0; f < m_before.size(); ++f) {
            if (!m_follows || !row.repeated(f)) {
                m_before[f] = packField(row, f, store);
            }
            kept.push_back(m_before[f]);
        }
        m_follows = true;
    }
    /// The row read was not packed: the next one follows none.
    void lose() { m_follows = false; }

private:
    std::vector<PackedValues::Value> m_before;
    bool m_follows = false;
};

// A hash of the group key of the row read last that two rows the statement would group always
// share: numbers by their value (1 and 1.0, 0 and -0 alike), days by their moment, texts by
// their characters.
size_t groupHash(const RowReader &row)
{
    size_t seed = 0;
    for (const int f : kGroupKey) {
        const size_t at = size_t(f);
        switch (row.held(at)) {
        case RowReader::Held::Whole:
            seed = qHashMulti(seed, double(row.whole(at)) + 0.0);
            continue;
        case RowReader::Held::Real:
            seed = qHashMulti(seed, row.real(at) + 0.0);
            continue;
        case RowReader::Held::Other:
            break;
        }
        const QVariant &v = row.value(at);
        if (v.isNull()) {
            seed = qHashMulti(seed, 1);
        } else if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime t = v.toDateTime();
            seed = qHashMulti(seed, t.date().toJulianDay(), t.time().msecsSinceStartOfDay());
        } else if (v.typeId() == QMetaType::QString) {
            seed = qHashMulti(seed, v.toString());
        } else {
            bool number = false;
            const double d = v.toDouble(&number);
            seed = number ? qHashMulti(seed, d + 0.0) : qHashMulti(seed, v.toString());
        }
    }
    return seed;
}

// A number as groupText() tells numbers apart, by its value: a whole one by its digits (most are,
// and printing a real exactly costs far more), any other exactly.
QString groupNumber(double d)
{
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    d += 0.0;
    if (std::abs(d) < kExactWhole && d == std::trunc(d)) {
        return QLatin1Char('n') + QString::number(qint64(d));
    }
    return QLatin1Char('n') + QString::number(d, 'g', 17);
}

// The values met among one line key's rows (their groups' hashes, their numbers), a few nearly
// always: looked through, not hashed again.
class MetValues
{
public:
    /// False when the value was met before.
    bool insert(size_t value)
    {
        if (m_many.empty()) {
            if (std::find(m_few.cbegin(), m_few.cend(), value) != m_few.cend()) {
                return false;
            }
            if (m_few.size() < kFew) {
                m_few.push_back(value);
                return true;
            }
            m_many.insert(m_few.cbegin(), m_few.cend());
        }
        return m_many.insert(value).second;
    }
    void clear()
    {
        m_few.clear();
        m_many.clear();
    }

private:
    static constexpr size_t kFew = 32;
    std::vector<size_t> m_few;
    std::unordered_set<size_t> m_many;
};

// A value of the row read last as the statements' grouping tells values apart: numbers by their
// value, texts by their characters, days by the text stored, Null as one value.
QString groupText(const RowReader &row, size_t f)
{
    switch (row.held(f)) {
    case RowReader::Held::Whole:
        return groupNumber(double(row.whole(f)));
    case RowReader::Held::Real:
        return groupNumber(row.real(f));
    case RowReader::Held::Other:
        break;
    }
    const QVariant &v = row.value(f);
    if (v.isNull()) {
        return QStringLiteral("\x01");
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('t') + v.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return groupNumber(v.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QByteArrayView stored = row.stored(f);
        return QLatin1Char('d') + (stored.isNull() ? v.toString() : QString::fromLatin1(stored));
    }
    default:
        return QLatin1Char('o') + v.toString();
    }
}

// A number field of the row read last as the statements compare it, read without making its
// value where the reader holds it as a number; nullopt for a Null.
std::optional<double> numberOf(const RowReader &row, size_t f)
{
    switch (row.held(f)) {
    case RowReader::Held::Whole:
        return double(row.whole(f));
    case RowReader::Held::Real:
        return row.real(f);
    case RowReader::Held::Other:
        break;
    }
    const QVariant &v = row.value(f);
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

bool negativeZero(const std::optional<double> &d)
{
    return d && *d == 0 && std::signbit(*d);
}

// The lines of the allocation rows read in the index's order, made as the lines statement makes
// them: a line per line key and days, the largest number of its rows, and the largest quantity of
// its sub-code. A line of two sub-codes or more, a Null number, two lines of one number or a
// negative zero quantity (whose sum is a zero) leave them to that statement.
class LineDrafts
{
public:
    // The fields of the rows read (see kExportRows).
    enum Row : size_t {
        MaNpl = 0,
        Stt = 1,
        Sotkn = 14,
        MaLhn = 15,
        MaHq = 16,
        Namdkn = 17,
        MaDv = 18,
        LanTl = 19,
        MaPhu = 20,
        NgayDkn = 21,
        NgayThn = 22,
        Nhap = 23,
        RowFields = 24
    };

    struct Line
    {
        std::array<PackedValues::Value, 12> values;
        std::optional<JoinKey> join;
        QString inspected;
        double number = 0;
        QString days;
        QString subCode;
        std::optional<double> quantity;
        // Where its raw material comes among the rows' (which come by raw material).
        size_t material = 0;
    };

    /// `wanted`: whether the lines may be made from the rows at all; else none is drafted.
    LineDrafts(PackedValues &store, bool wanted)
        : m_store(store)
        , m_usable(wanted)
    {}

    bool usable() const { return m_usable; }

    void add(const RowReader &row, const std::optional<JoinKey> &join)
    {
        if (!m_usable) {
            return;
        }
        bool sameKey = m_any;
        bool sameDays = m_any;
        for (size_t f : {MaNpl, Sotkn, MaLhn, Namdkn, NgayDkn, NgayThn, MaPhu}) {
            if (!m_any || !row.repeated(f)) {
                QString text = groupText(row, f);
                if (m_any && text == m_texts[f]) {
                    continue;
                }
                m_texts[f] = std::move(text);
                if (f == MaNpl) {
                    ++m_material;
                }
                if (f == NgayDkn || f == NgayThn) {
                    sameDays = false;
                } else if (f != MaPhu) {
                    sameKey = false;
                }
            }
        }
        m_any = true;
        if (!sameKey) {
            m_run = m_lines.size();
        }
        const std::optional<double> number = numberOf(row, Stt);
        const std::optional<double> quantity = numberOf(row, Nhap);
        if (!number || negativeZero(quantity)) {
            m_usable = false;
            return;
        }
        Line *line = nullptr;
        QString days;
        if (sameKey && sameDays && m_last < m_lines.size()) {
            line = &m_lines[m_last];
        } else {
            days = m_texts[NgayDkn] + QChar(0x1f) + m_texts[NgayThn];
            for (size_t i = m_run; i < m_lines.size() && !line; ++i) {
                if (m_lines[i].days == days) {
                    line = &m_lines[i];
                    m_last = i;
                }
            }
        }
        if (!line) {
            m_last = m_lines.size();
            line = &m_lines.emplace_back();
            line->join = join;
            line->days = days;
            line->subCode = m_texts[MaPhu];
            line->inspected = m_texts[MaNpl] + QChar(0x1f) + m_texts[Sotkn] + QChar(0x1f) + m_texts[MaLhn]
                              + QChar(0x1f) + m_texts[Namdkn];
            size_t at = 1;
            for (size_t f : {MaDv, LanTl, MaNpl, Sotkn, MaLhn, MaHq, Namdkn, NgayDkn, NgayThn}) {
                line->values[at++] = packField(row, f, m_store);
            }
            line->number = *number;
            line->values[0] = packField(row, Stt, m_store);
            line->values[10] = packField(row, Nhap, m_store);
            line->quantity = quantity;
            line->material = m_material;
            return;
        }
        if (line->subCode != m_texts[MaPhu]) {
            m_usable = false;
            return;
        }
        if (*number > line->number) {
            line->number = *number;
            line->values[0] = packField(row, Stt, m_store);
        }
        if (quantity && (!line->quantity || *quantity > *line->quantity)) {
            line->quantity = quantity;
            line->values[10] = packField(row, Nhap, m_store);
        }
    }

    /// The lines by number (`byMaterial`: by raw material, then number), those of `part` alone;
    /// false when two have one place.
    bool finish(const std::optional<PagedPlan::Range> &part, bool byMaterial)
    {
        if (part) {
            std::erase_if(m_lines,
                          [&part](const Line &l) { return l.number < part->from || l.number > part->to; });
        }
        // Their numbers sorted, not the lines themselves: a line is large to move about.
        std::vector<std::pair<std::pair<size_t, double>, size_t>> order;
        order.reserve(m_lines.size());
        for (size_t i = 0; i < m_lines.size(); ++i) {
            order.push_back({{byMaterial ? m_lines[i].material : 0, m_lines[i].number}, i});
        }
        std::sort(order.begin(), order.end());
        for (size_t i = 1; i < order.size(); ++i) {
            if (order[i - 1].first == order[i].first) {
                return false;
            }
        }
        // Put in place cycle by cycle, a year's lines never held twice.
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i].second == i) {
                continue;
            }
            Line first = std::move(m_lines[i]);
            size_t to = i;
            while (order[to].second != i) {
                const size_t from = order[to].second;
                m_lines[to] = std::move(m_lines[from]);
                order[to].second = to;
                to = from;
            }
            m_lines[to] = std::move(first);
            order[to].second = to;
        }
        return true;
    }

    std::vector<Line> &lines() { return m_lines; }

private:
    PackedValues &m_store;
    std::vector<Line> m_lines;
    std::array<QString, RowFields> m_texts;
    size_t m_run = 0;
    size_t m_last = 0;
    size_t m_material = 0;
    bool m_any = false;
    bool m_usable = true;
};

const QStringList kLineKey{QStringLiteral("STT"),      QStringLiteral("MA_NPL"),  QStringLiteral("SOTKN"),
                           QStringLiteral("MA_LHN"),   QStringLiteral("MA_HQ"),   QStringLiteral("NAMDKN"),
                           QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN")};

// A part's raw materials bound one by one up to this many; beyond, asked by their numbers.
constexpr qsizetype kListedMaterials = 500;

// The raw materials of a part's rows: those with a row numbered in it.
QVariantList partMaterials(const QVariantList &key, const PagedPlan::Range &part)
{
    const RecordsetPtr rows
        = Recordset::open(gConn(),
                          QStringLiteral("SELECT DISTINCT MA_NPL FROM ETLNPLSD WHERE ") + kBatch
                              + QStringLiteral(" AND STT >= ? AND STT <= ? AND MA_NPL IS NOT NULL"),
                          key + QVariantList{part.from, part.to});
    QVariantList codes;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        codes.append(rows->value(0));
    }
    return codes;
}

// The rows a statement reads, as its FROM clause, with `extra` (and its `extraParams`) further
// narrowing them; their parameters appended to `params`. A part reads the rows of its raw
// materials alone (`codes`): a line of the part has a row numbered in it, and every row of its
// raw material is read, so its sums and exports stay whole; the rows without a raw material come
// as well. The two are read apart, each from the index, since one condition of both made the
// statement walk every row of the batch. The raw materials are bound by their codes: asked by
// their numbers, PostgreSQL expects as many as the batch has and reads the batch whole.
QString source(const QVariantList &key, const std::optional<PagedPlan::Range> &part,
               const QVariantList &codes, const QString &extra, const QVariantList &extraParams,
               QVariantList &params)
{
    if (!part) {
        params << key << extraParams;
        return QStringLiteral("ETLNPLSD WHERE ") + kBatch + extra;
    }
    params << key;
    QString materials;
    if (!codes.isEmpty() && codes.size() <= kListedMaterials) {
        materials = QStringList(codes.size(), QStringLiteral("?")).join(QLatin1Char(','));
        params << codes;
    } else {
        materials = QStringLiteral("SELECT MA_NPL FROM ETLNPLSD WHERE ") + kBatch
                    + QStringLiteral(" AND STT >= ? AND STT <= ?");
        params << key << part->from << part->to;
    }
    params << extraParams << key << extraParams;
    return QStringLiteral("(SELECT * FROM ETLNPLSD WHERE ") + kBatch + QStringLiteral(" AND MA_NPL IN (")
           + materials + QLatin1Char(')') + extra + QStringLiteral(" UNION ALL SELECT * FROM ETLNPLSD WHERE ")
           + kBatch + QStringLiteral(" AND MA_NPL IS NULL") + extra + QStringLiteral(") R");
}

// The inspected quantity's key of each row read: its raw material, declaration number, type and
// year (fields 0 to 3) as LineDrafts::Line::inspected has them. A declaration's goods lines come
// together: the texts of the fields a row repeats are kept, not made again.
class InspectedKey
{
public:
    const QString &of(const RowReader &row)
    {
        bool changed = !m_any;
        for (size_t f = 0; f < 4; ++f) {
            if (!m_any || !row.repeated(f)) {
                m_texts[f] = groupText(row, f);
                changed = true;
            }
        }
        m_any = true;
        if (changed) {
            m_key = m_texts[0];
            for (size_t f = 1; f < 4; ++f) {
                m_key += QChar(0x1f);
                m_key += m_texts[f];
            }
        }
        return m_key;
    }

private:
    std::array<QString, 4> m_texts;
    QString m_key;
    bool m_any = false;
};

// The goods lines of the rows' import declarations, as kInspected sums them: a raw material is
// declared on one line of a declaration nearly always, so one reading of the declarations' lines
// gives each line its quantity with no statement a line. A line's quantity declared twice, or a
// negative zero (summed to a zero on one database and not on the other), is left to kInspected:
// nullopt. The declarations are taken from the line keys, which the index of the rows holds.
const QString kGoodsLines = QStringLiteral(
    "SELECT H.MA_NPL_SP, H.SOTK, H.MA_LH, H.NAMDK, H.LUONG FROM (SELECT DISTINCT SOTKN, MA_LHN, MA_HQ, "
    "NAMDKN FROM (SELECT DISTINCT MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN FROM %1) N) K INNER JOIN DHANGMDKH H "
    "ON H.SOTK = K.SOTKN AND H.MA_LH = K.MA_LHN AND H.MA_HQ = "
    "K.MA_HQ AND H.NAMDK = K.NAMDKN INNER JOIN DTOKHAIMD T ON T._DToKhaiMDID = H._DToKhaiMDID "
    "WHERE T.MA_DV = ? AND H.MA_NPL_SP IS NOT NULL");

// The inspected quantities by a line's key (LineDrafts::Line::inspected), none until read.
using Inspected = std::unordered_map<QString, std::optional<PackedValues::Value>>;

std::optional<RowsTyping> inspectedOnce(const QVariantList &key, const std::optional<PagedPlan::Range> &part,
                                        const QVariantList &codes, const QString &enterprise,
                                        PackedValues &store, Inspected &inspected)
{
    QVariantList params;
    const QString rows = source(key, part, codes, {}, {}, params);
    params << enterprise;
    bool sure = true;
    InspectedKey rowKey;
    const RowsTyping typing
        = eachRow(gConn(), kGoodsLines.arg(rows), params, QStringLiteral("Reading the inspected quantities"),
                  [&](const RowReader &row) {
                      if (!sure) {
                          return;
                      }
                      const auto found = inspected.find(rowKey.of(row));
                      if (found == inspected.end()) {
                          return;
                      }
                      if (found->second || negativeZero(numberOf(row, 4))) {
                          sure = false;
                          return;
                      }
                      found->second = packField(row, 4, store);
                  });
    if (!sure) {
        return std::nullopt;
    }
    return typing;
}

QString cached(QHash<QString, QString> &known, const QVariant &code,
               const std::function<QString(const QString &)> &lookup)
{
    const QString key = code.toString().trimmed();
    auto found = known.constFind(key);
    return found != known.constEnd() ? *found : *known.insert(key, lookup(key));
}

} // namespace

SourceRows read(const DossierKey &dossier, const Query &query)
{
    const QVariantList key{dossier.number, dossier.enterprise, dossier.office};
    const QVariantList codes = query.part ? partMaterials(key, *query.part) : QVariantList{};
    // The enterprise of the inspected lines comes first in the statement.
    QVariantList lineParams = QVariantList{dossier.enterprise};
    const QString lineRows = source(key, query.part, codes, {}, {}, lineParams);
    QString lines = kLines.arg(lineRows);
    if (query.part) {
        lines += QStringLiteral(" HAVING MAX(A.STT) >= ? AND MAX(A.STT) <= ?");
        lineParams << query.part->from << query.part->to;
    }
    // The inspected quantity is asked once a line, the lines sorted alone, and the export groups
    // joined here: sorting every joined row in the statement cost most of the read.
    const QString lineSql
        = QStringLiteral(
              "SELECT L.STT, L.MA_DV, L.LAN_TL, L.MA_NPL, L.SOTKN, L.MA_LHN, L.MA_HQ, L.NAMDKN, L.NGAY_DKN, "
              "L.NGAY_THN, L.NHAP, (SELECT SUM(H.LUONG) FROM DHANGMDKH H INNER JOIN DTOKHAIMD T "
              "ON T._DToKhaiMDID = H._DToKhaiMDID WHERE H.SOTK = L.SOTKN AND H.MA_LH = L.MA_LHN "
              "AND H.NAMDK = L.NAMDKN AND H.MA_HQ = L.MA_HQ AND T.MA_DV = ? AND H.MA_NPL_SP = L.MA_NPL) "
              "AS LUONG_KH FROM (")
          + lines + QStringLiteral(") L ORDER BY ")
          + (query.byMaterial ? QStringLiteral("L.MA_NPL, ") : QString())
          + QStringLiteral("L.STT, L.MA_NPL, L.SOTKN, L.MA_LHN, L.NAMDKN, L.NGAY_DKN, L.NGAY_THN");
    const bool marked = query.leaveOutNegative;
    const QString exportExtra = marked ? QStringLiteral(" AND (GHI_CHU IS NULL OR GHI_CHU <> ?)") : QString();
    const QVariantList exportExtraParams
        = marked ? QVariantList{QStringLiteral("ORIM_NPL_AM")} : QVariantList{};
    // The rows are kept packed, their texts once in one store: a year's rows as values took
    // several times the room. Each line key's export groups are kept together, kExportFields
    // values a group in the order the statement gives them, and let go with the last line that
    // joins them.
    const auto store = std::make_shared<PackedValues>();
    struct Joined
    {
        SourceRow::Packed groups;
        int lines = 0;
    };
    std::unordered_map<JoinKey, Joined, JoinKeyHash> joined;
    // The statement gives a key's groups one after another: they are gathered here and kept at
    // their size, not at the room a growing list leaves.
    std::optional<JoinKey> gathering;
    SourceRow::Packed gathered;
    // The allocation numbers of the groups gathered row by row, which come in no order of theirs.
    std::vector<double> gatheredNumbers;
    const auto keep = [&] {
        if (gathering && !gathered.empty()) {
            SourceRow::Packed &groups = joined[*gathering].groups;
            const size_t first = groups.size();
            groups.insert(groups.end(), gathered.cbegin(), gathered.cend());
            if (!std::is_sorted(gatheredNumbers.cbegin(), gatheredNumbers.cend())) {
                std::vector<size_t> order(gatheredNumbers.size());
                std::iota(order.begin(), order.end(), size_t(0));
                std::sort(order.begin(), order.end(), [&gatheredNumbers](size_t a, size_t b) {
                    return gatheredNumbers[a] < gatheredNumbers[b];
                });
                for (size_t i = 0; i < order.size(); ++i) {
                    std::copy_n(gathered.cbegin() + ptrdiff_t(order[i] * kExportFields), kExportFields,
                                groups.begin() + ptrdiff_t(first + i * kExportFields));
                }
            }
            groups.shrink_to_fit();
        }
        gathered.clear();
        gatheredNumbers.clear();
    };
    const QString reading = QStringLiteral("Reading the allocation rows");
    Repeats linesBefore(kLineFields);
    // Grouping and sorting every row in the statement cost most of the read, and a batch's groups
    // are nearly always of one row: the rows are read in the index's order and each taken as its
    // group. Should two rows of a line key make one group, share a number or have none, or a use
    // be a negative zero (which a sum makes a zero), the statement groups and orders them.
    // Drafted only where the rows can make the lines: a year's drafts held beside the lines the
    // statement makes are room for nothing.
    LineDrafts drafts(*store, !marked);
    const auto readExports = [&](bool grouped) {
        Repeats exportsBefore(kExportFields);
        bool alone = true;
        MetValues numbers;
        MetValues groups;
        // The line key of the row before, kept while the rows repeat it (a key's rows come
        // together).
        std::optional<JoinKey> rowKey;
        bool follows = false;
        QVariantList params;
        if (!grouped) {
            params << AllocationNotes::unusedStock();
        }
        const QString rows = source(key, query.part, codes, exportExtra, exportExtraParams, params);
        const QString sql = grouped ? kExports.arg(lineStockColumn(), rows) : kExportRows.arg(rows);
        const RowsTyping typing
            = eachRow(gConn(), sql, grouped ? lineStockParameters() + params : params, reading,
                      [&](const RowReader &row) {
                          constexpr int kJoinKey[] = {0, 14, 15, 16, 17};
                          const bool sameKey
                              = follows
                                && std::all_of(std::begin(kJoinKey), std::end(kJoinKey),
                                               [&row](int f) { return row.repeated(size_t(f)); });
                          if (!sameKey) {
                              rowKey = joinKey(row, kJoinKey);
                          }
                          follows = true;
                          if (!grouped) {
                              drafts.add(row, rowKey);
                          }
                          if (!alone) {
                              return;
                          }
                          if (!sameKey && rowKey != gathering) {
                              keep();
                              gathering = rowKey;
                              numbers.clear();
                              groups.clear();
                          }
                          // A group no line can join is never written.
                          if (!gathering) {
                              exportsBefore.lose();
                              return;
                          }
                          if (!grouped) {
                              const std::optional<double> n = numberOf(row, size_t(kRowNumber));
                              const bool usedNegativeZero = row.held(size_t(kUsed)) == RowReader::Held::Real
                                                            && row.real(size_t(kUsed)) == 0
                                                            && std::signbit(row.real(size_t(kUsed)));
                              const double stt = n.value_or(0) + 0.0;
                              if (!n || !numbers.insert(std::bit_cast<size_t>(stt))
                                  || !groups.insert(groupHash(row)) || usedNegativeZero) {
                                  alone = false;
                                  return;
                              }
                              gatheredNumbers.push_back(stt);
                          }
                          exportsBefore.pack(row, *store, gathered);
                      });
        keep();
        gathering.reset();
        SourceRow::Packed().swap(gathered);
        return std::make_pair(alone, typing);
    };
    auto [alone, exportTyping] = readExports(false);
    if (!alone) {
        joined.clear();
        exportTyping = readExports(true).second;
    }
    // What the statement took while it grouped and sorted is not the rows' to take again.
    giveBackFreed();
    for (auto &[key, j] : joined) {
        for (size_t at = 0; at < j.groups.size(); at += kExportFields) {
            for (const int f : exportTyping.widened) {
                if (f < kExportFields) {
                    PackedValues::widen(j.groups[at + size_t(f)]);
                }
            }
        }
    }
    // A line nothing used comes once with the export fields Null, typed as the groups' fields.
    SourceRow::Packed none;
    for (int i = 0; i < kExportFields; ++i) {
        none.push_back(store->pack(QVariant(exportTyping.types.value(i))));
    }

    // The lines in their order, packed, each with the groups it joins (none for a line nothing
    // used); let go from the front as their rows are made.
    std::deque<PackedValues::Value> lineValues;
    std::deque<Joined *> lineGroups;
    qsizetype count = 0;
    const auto joinLine = [&](const std::optional<JoinKey> &key) {
        Joined *j = nullptr;
        if (key) {
            const auto found = joined.find(*key);
            if (found != joined.end()) {
                j = &found->second;
                ++j->lines;
            }
        }
        lineGroups.push_back(j);
        count += j ? qsizetype(j->groups.size() / kExportFields) : 1;
    };
    // The lines as the rows gave them, unless the statement must make them: without the marked
    // uses' rows, or as the drafts could not. The rows come by raw material, as the statement
    // orders the lines by raw material, so the drafts keep that order too.
    RowsTyping lineTyping;
    if (drafts.usable() && drafts.finish(query.part, query.byMaterial)) {
        // Each line finds its quantity where it was read, not by its key again.
        Inspected inspected;
        inspected.reserve(drafts.lines().size());
        std::vector<std::optional<PackedValues::Value> *> ofLines;
        ofLines.reserve(drafts.lines().size());
        for (const LineDrafts::Line &line : drafts.lines()) {
            ofLines.push_back(&inspected.try_emplace(line.inspected).first->second);
        }
        std::optional<RowsTyping> once
            = inspectedOnce(key, query.part, codes, dossier.enterprise, *store, inspected);
        RowsTyping typing;
        if (once) {
            typing = std::move(*once);
        } else {
            for (auto &[k, quantity] : inspected) {
                quantity.reset();
            }
            QVariantList params{dossier.enterprise};
            const QString rows = source(key, query.part, codes, {}, {}, params);
            InspectedKey rowKey;
            typing = eachRow(gConn(), kInspected.arg(rows), params, reading, [&](const RowReader &row) {
                const auto found = inspected.find(rowKey.of(row));
                if (found != inspected.end() && !found->second) {
                    found->second = packField(row, 4, *store);
                }
            });
        }
        const bool widen
            = std::find(typing.widened.cbegin(), typing.widened.cend(), 4) != typing.widened.cend();
        const PackedValues::Value none = store->pack(QVariant(typing.types.value(4)));
        for (size_t i = 0; i < drafts.lines().size(); ++i) {
            LineDrafts::Line &line = drafts.lines()[i];
            line.values[11] = ofLines[i]->value_or(none);
            if (widen) {
                PackedValues::widen(line.values[11]);
            }
            lineValues.insert(lineValues.end(), line.values.cbegin(), line.values.cend());
            joinLine(line.join);
        }
        std::vector<LineDrafts::Line>().swap(drafts.lines());
    } else {
        lineTyping = eachRow(gConn(), lineSql, lineParams, reading, [&](const RowReader &row) {
            linesBefore.pack(row, *store, lineValues);
            joinLine(joinKey(row, {3, 4, 5, 6, 7}));
        });
    }
    giveBackFreed();
    for (size_t at = 0; !lineTyping.widened.empty() && at < lineValues.size(); at += kLineFields) {
        for (const int f : lineTyping.widened) {
            if (f < kLineFields) {
                PackedValues::widen(lineValues[at + size_t(f)]);
            }
        }
    }

    const SourceRow::Names &names = rowNames();
    SourceRows all;
    all.reserve(count);
    const auto made = [&](const PackedValues::Value *group) {
        SourceRow::Packed row;
        row.reserve(size_t(kLineFields + kExportFields));
        row.insert(row.end(), lineValues.cbegin(), lineValues.cbegin() + kLineFields);
        row.insert(row.end(), group, group + kExportFields);
        all.append(SourceRow(names, store, std::move(row)));
    };
    for (; !lineGroups.empty(); lineGroups.pop_front()) {
        Joined *j = lineGroups.front();
        if (!j) {
            made(none.data());
        } else {
            for (size_t at = 0; at < j->groups.size(); at += kExportFields) {
                made(j->groups.data() + at);
            }
            // Let go of, not only emptied: a cleared list keeps its room.
            if (--j->lines == 0) {
                SourceRow::Packed().swap(j->groups);
            }
        }
        lineValues.erase(lineValues.begin(), lineValues.begin() + kLineFields);
    }
    return all;
}

bool sameLine(const SourceRow &a, const SourceRow &b)
{
    // The rows of one line are made of its very packed values (its days among them, each kept as
    // a value of its own that compares only unpacked): the same packed key is one line, but for a
    // real that is not a number, which is no key of itself.
    static const std::vector<int> places = [] {
        std::vector<int> made;
        for (const QString &name : kLineKey) {
            made.push_back(rowNames().value(name));
        }
        return made;
    }();
    static const quint8 real = PackedValues::real(0).kind;
    const SourceRow::Names &names = rowNames();
    if (a.store() && a.store() == b.store() && a.hasNames(names) && b.hasNames(names)) {
        const bool packedSame = std::all_of(places.cbegin(), places.cend(), [&](int at) {
            const PackedValues::Value &x = a.packedAt(at);
            const PackedValues::Value &y = b.packedAt(at);
            return x.kind == y.kind && x.low == y.low && x.high == y.high
                   && (x.kind != real || PackedValues::identical(x, y));
        });
        if (packedSame) {
            return true;
        }
    }
    return sameKey(a, b, kLineKey);
}

bool hasExport(const SourceRow &row)
{
    thread_local const Fields mark({QStringLiteral("X_NPL")});
    return !mark.isNull(row, 0);
}

void Names::loadMaterials()
{
    m_materialsRead = true;
    try {
        const RecordsetPtr rows = Recordset::open(
            gConn(),
            QStringLiteral("SELECT N.MA_NPL, N.TEN_NPL1, N.Ten_NPL, D.TEN_DVT FROM SNPL N LEFT JOIN SDVT D "
                           "ON D.MA_DVT = N.MA_DVT WHERE N.MA_HQ = ? AND N.MA_DV = ?"),
            {m_dossier.office, m_dossier.enterprise});
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QString code = rows->value(0).toString().trimmed();
            const QString unicode = rows->value(1).toString();
            // A name not yet kept in Unicode is shown from the stored one.
            m_materials.insert(code, unicode.trimmed().isEmpty() ? Tcvn3::toUnicode(rows->value(2).toString())
                                                                 : unicode);
            m_materialUnits.insert(code, rows->value(3).toString());
        }
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:ThanhLyBCTT59\\Sub:GetTenNPLByMa()\\"));
    }
}

QString Names::material(const QVariant &MA_NPL)
{
    if (!m_materialsRead) {
        loadMaterials();
    }
    return m_materials.value(MA_NPL.toString().trimmed());
}

QString Names::materialUnit(const QVariant &MA_NPL)
{
    if (!m_materialsRead) {
        loadMaterials();
    }
    return m_materialUnits.value(MA_NPL.toString().trimmed());
}

QString Names::product(const QVariant &MA_SP)
{
    return cached(m_products, MA_SP,
                  [this](const QString &code) { return ThanhLyBCTT59::GetTenSPByMa(m_dossier, code); });
}

QString Names::productUnit(const QVariant &MA_SP)
{
    return cached(m_productUnits, MA_SP,
                  [this](const QString &code) { return ThanhLyBCTT59::GetTenDVTSP(m_dossier, code); });
}

QString Names::type(const QVariant &MA_LH)
{
    return cached(m_types, MA_LH, &GetTenVTLHByMa);
}

namespace {

// The fields the cells take, by their place in Cells::m_fields.
enum CellField {
    MaNpl,
    Sotkn,
    MaLhn,
    NgayDkn,
    NgayThn,
    LuongKh,
    Nhap,
    MaSp,
    Sotkx,
    MaLhx,
    NgayDkx,
    NgayThx,
    LuongSd
};

} // namespace

Cells::Cells(ReportSheet::Plan &plan, Names &names)
    : m_plan(plan)
    , m_names(names)
    , m_fields({QStringLiteral("MA_NPL"), QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"),
                QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN"), QStringLiteral("LUONG_KH"),
                QStringLiteral("NHAP"), QStringLiteral("MA_SP"), QStringLiteral("SOTKX"),
                QStringLiteral("MA_LHX"), QStringLiteral("NGAY_DKX"), QStringLiteral("NGAY_THX"),
                QStringLiteral("LUONG_SD")})
{}

namespace {

// Beside the kinds a store packs: the day of a moment, as Cells::declaration keys it.
constexpr quint8 kDayOfMoment = 0xff;

} // namespace

bool Cells::Packed3::operator==(const Packed3 &other) const
{
    return std::equal(values.begin(), values.end(), other.values.begin(),
                      [](const PackedValues::Value &a, const PackedValues::Value &b) {
                          return a.kind == b.kind && a.low == b.low && a.high == b.high;
                      });
}

size_t Cells::Packed3::hash(size_t seed) const noexcept
{
    // Hashed as the words they are: combining the small numbers one by one (a number, a text's
    // place, a day) left many declarations on one hash.
    std::array<quint32, 9> words;
    size_t at = 0;
    for (const PackedValues::Value &v : values) {
        words[at++] = v.kind;
        words[at++] = v.low;
        words[at++] = v.high;
    }
    return qHashBits(words.data(), sizeof words, seed);
}

QString Cells::declaration(const SourceRow &row, int number, int type, int date)
{
    const auto made = [&] {
        return ThanhLyBCTT59::Cells::declaration(m_fields.value(row, number),
                                                 m_names.type(m_fields.value(row, type)), QStringLiteral(" "),
                                                 m_fields.value(row, date));
    };
    const int at[3] = {m_fields.at(row, number), m_fields.at(row, type), m_fields.at(row, date)};
    if (!row.store() || at[0] < 0 || at[1] < 0 || at[2] < 0) {
        return made();
    }
    // One store's equal packed values are one value, so one text.
    if (row.store() != m_declarationStore) {
        m_declarations.clear();
        m_declarationStore = row.store();
    }
    Packed3 key{{row.packedAt(at[0]), row.packedAt(at[1]), row.packedAt(at[2])}};
    // A moment is kept apart in the store, one for each row that read it (never identical to
    // another), while the text shows its day alone: keyed by that day, a declaration's rows share
    // one text.
    PackedValues::Value &day = key.values[2];
    if (!PackedValues::identical(day, day)) {
        const QVariant moment = row.valueAt(at[2]);
        if (moment.typeId() == QMetaType::QDateTime) {
            day = PackedValues::whole(moment.toDateTime().date().toJulianDay());
            day.kind = kDayOfMoment;
        }
    }
    auto found = m_declarations.constFind(key);
    if (found == m_declarations.cend()) {
        found = m_declarations.insert(key, made());
    }
    return *found;
}

QString Cells::material(const QVariant &MA_NPL)
{
    const auto made = [&] {
        return QString(m_names.material(MA_NPL) + QLatin1Char('/')
                       + Tcvn3::toUnicode(ThanhLyBCTT59::Cells::plain(MA_NPL)));
    };
    // Each line shows its raw material: a code's text is made once.
    if (MA_NPL.typeId() != QMetaType::QString) {
        return made();
    }
    const QString code = MA_NPL.toString();
    auto found = m_materialTexts.constFind(code);
    if (found == m_materialTexts.cend()) {
        found = m_materialTexts.insert(code, made());
    }
    return *found;
}

void Cells::line(int r, int n, const SourceRow &line)
{
    using namespace ThanhLyBCTT59::Cells;
    const QVariant code = m_fields.value(line, MaNpl);
    m_plan.put(r, "A", n);
    m_plan.put(r, "B", material(code)).unicode = true;
    m_plan.put(r, "C", declaration(line, Sotkn, MaLhn, NgayDkn));
    put(r, "D", day(m_fields.value(line, NgayThn)));
    m_plan.put(r, "E", m_fields.number(line, LuongKh));
    put(r, "F", number(m_fields.value(line, Nhap)));
    put(r, "G", m_names.materialUnit(code));
}

void Cells::exportGroup(int x, const SourceRow &e,
                        const std::function<Figures(const QString &product)> &figures)
{
    using namespace ThanhLyBCTT59::Cells;
    const QString product = plain(m_fields.value(e, MaSp));
    if (!product.isEmpty()) {
        auto texts = m_productTexts.constFind(product);
        if (texts == m_productTexts.cend()) {
            texts = m_productTexts.insert(
                product, {m_names.product(product) + QLatin1Char('/') + Tcvn3::toUnicode(product),
                          m_names.productUnit(product)});
        }
        m_plan.put(x, "H", texts->text).unicode = true;
        if (!m_fields.isNull(e, MaLhx)) {
            m_plan.put(x, "I", declaration(e, Sotkx, MaLhx, NgayDkx));
        }
        put(x, "J", day(m_fields.value(e, NgayThx)));
        const Figures given = figures(product);
        if (given.quantity) {
            put(x, "K", *given.quantity);
        }
        put(x, "L", texts->unit);
        put(x, "M", given.norm);
        put(x, "N", given.used);
    } else {
        if (!m_fields.isNull(e, Sotkx)) {
            m_plan.put(x, "O", declaration(e, Sotkx, MaLhx, NgayDkx));
        }
        put(x, "P", number(m_fields.value(e, LuongSd)));
    }
}

namespace {

// What a plain value shows nothing for: a Null or an empty text, looked at in place.
bool showsNothing(const QVariant &value)
{
    return value.isNull()
           || (value.typeId() == QMetaType::QString
               && static_cast<const QString *>(value.constData())->isEmpty());
}

} // namespace

void Cells::put(int row, const char *column, const QVariant &value)
{
    if (!showsNothing(value)) {
        m_plan.put(row, column, value);
    }
}

void Cells::put(int row, const char *column, QVariant &&value)
{
    if (!showsNothing(value)) {
        m_plan.put(row, column, std::move(value));
    }
}

void Cells::total(int r, int g, const QString &MA_NPL, double stock)
{
    m_plan.merge(r, columnNumber(QStringLiteral("B")), r, columnNumber(QStringLiteral("E")));
    Cell &b = m_plan.put(r, "B",
                         QString(Tcvn3::toUnicode(QStringLiteral("T\u00e6ng c\u00e9ng:"))
                                 + m_names.material(MA_NPL) + QLatin1Char('/')
                                 + Tcvn3::toUnicode(MA_NPL.trimmed())));
    b.unicode = true;
    b.bold = true;
    b.horizontal = Align::Right;
    m_plan.formula(r, "F", QStringLiteral("=SUM(F%1:F%2)").arg(g).arg(r - 1)).bold = true;
    m_plan.put(r, "Q", stock).bold = true;
}

namespace {

QHash<QString, double> stocksOf(const DossierKey &dossier, const QString &location, const QString *material,
                                bool caseBlind)
{
    QHash<QString, double> all;
    try {
        QVariantList params{dossier.number, dossier.enterprise, dossier.office};
        QString sql = QStringLiteral("SELECT MA_NPL, SUM(TON) AS TON FROM ENPLNHAP_TL WHERE ") + kBatch;
        if (material) {
            sql += caseBlind ? QStringLiteral(" AND UPPER(MA_NPL) = UPPER(?)")
                             : QStringLiteral(" AND MA_NPL = ?");
            params << *material;
        }
        const RecordsetPtr rows = Recordset::open(gConn(), sql + QStringLiteral(" GROUP BY MA_NPL"), params);
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QVariant ton = rows->value(1);
            const QString code = rows->value(0).toString();
            all[caseBlind ? code.toUpper() : code] += ton.isNull() ? 0 : ton.toDouble();
        }
    } catch (...) {
        ReportCurrentError(location);
        all.clear();
    }
    return all;
}

} // namespace

QString lineStockColumn()
{
    return QStringLiteral("SUM(CASE WHEN GHI_CHU = ? THEN NHAP END) + COALESCE(MAX(CASE WHEN GHI_CHU = ? "
                          "THEN NULL ELSE TON END), 0) AS TON_TK");
}

QString lineStockInputs()
{
    return QStringLiteral(
        "CASE WHEN GHI_CHU = ? THEN NHAP END AS NHAP_TK, CASE WHEN GHI_CHU = ? THEN NULL ELSE "
        "TON END AS TON_TK");
}

QVariantList lineStockParameters()
{
    return {AllocationNotes::unusedStock(), AllocationNotes::unusedStock()};
}

QHash<QString, double> stocks(const DossierKey &dossier, const QString &location, bool caseBlind)
{
    return stocksOf(dossier, location, nullptr, caseBlind);
}

QHash<QString, double> stocks(const DossierKey &dossier, const QString &location, const QVariantList &codes)
{
    QHash<QString, double> all;
    try {
        // Bound in slices, well below what either database takes in one statement.
        constexpr qsizetype kSlice = 500;
        for (qsizetype first = 0; first < codes.size(); first += kSlice) {
            const QVariantList slice = codes.mid(first, kSlice);
            const RecordsetPtr rows
                = Recordset::open(gConn(),
                                  QStringLiteral("SELECT MA_NPL, SUM(TON) AS TON FROM ENPLNHAP_TL WHERE ")
                                      + kBatch + QStringLiteral(" AND MA_NPL IN (")
                                      + QStringList(slice.size(), QStringLiteral("?")).join(QLatin1Char(','))
                                      + QStringLiteral(") GROUP BY MA_NPL"),
                                  QVariantList{dossier.number, dossier.enterprise, dossier.office} + slice);
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                const QVariant ton = rows->value(1);
                all[rows->value(0).toString()] += ton.isNull() ? 0 : ton.toDouble();
            }
        }
    } catch (...) {
        ReportCurrentError(location);
        all.clear();
    }
    return all;
}

double stock(const DossierKey &dossier, const QString &MA_NPL, const QString &location, bool caseBlind)
{
    return stocksOf(dossier, location, &MA_NPL, caseBlind).value(caseBlind ? MA_NPL.toUpper() : MA_NPL);
}

} // namespace AllocationRows
