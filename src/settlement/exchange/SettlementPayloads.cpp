#include "SettlementPayloads.h"

#include "common/TablePro.h"
#include "exchange/MessageNumbers.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <numeric>
#include <vector>

namespace SettlementPayloads {

namespace {

// One level of a payload tree. `start` is the element's start (or whole empty element) with
// the columns in braces, "{MA_HQX|trim}" for a value written without its outer blanks; `end`
// is empty for an empty element. A grouping level writes one element per distinct `keys`
// within the enclosing element; the innermost level writes one per row, in the order of its
// `keys`, so rows that agree in every key and quantity are never merged away.
struct Level
{
    QStringList keys;
    QString start;
    QString end;
};

struct Schedule
{
    QString table;
    QString identity;
    QString root;
    QList<Level> levels;
};

Level level(std::initializer_list<const char *> keys, const char *start, const char *end = "")
{
    Level l;
    for (const char *key : keys) {
        l.keys.append(QString::fromLatin1(key));
    }
    l.start = QString::fromLatin1(start);
    l.end = QString::fromLatin1(end);
    return l;
}

// The nine payloads. The blanks inside the starts are customs' own and are kept exactly.
// clang-format off
const QList<Schedule> &schedules()
{
    static const QList<Schedule> table = {
        {QStringLiteral("DDSTKNFIFO"), QStringLiteral("DDSTKNFIFOID"), QStringLiteral("DSTKN"), {
            level({}, "<TO_KHAI_NK SO_TK='{SOTK}' MA_LH='{MA_LH}' NAM_DK='{NAMDK}'/>"),
        }},
        {QStringLiteral("DDSTKXFIFO"), QStringLiteral("DDSTKXFIFOID"), QStringLiteral("DSTKX"), {
            level({}, "<TO_KHAI_XK SO_TK='{SOTKX}' NGAY_THX='{NGAY_THX}' MA_LH='{MA_LHX}' "
                      "MA_HQ='{MA_HQX|trim}' NAM_DK='{NAMDKX}'/>"),
        }},
        {QStringLiteral("DNPLCHUATL"), QStringLiteral("DNPLCHUATLID"), QStringLiteral("NPL_CHUA_TL"), {
            level({"SOTK", "MA_LH", "NAMDK"},
                  "<TKN_TL SO_TK='{SOTK}'  MA_LH='{MA_LH}'  NAM_DK='{NAMDK}' >", "</TKN_TL>"),
            level({"MA_NPL", "LUONG"}, "<TKN_TL.HANG MA_NPL='{MA_NPL}'  LUONG_CTL='{LUONG}'/>"),
        }},
        {QStringLiteral("DNPLXHMAN"), QStringLiteral("DNPLXHMANID"), QStringLiteral("NPL_HUY"), {
            level({"SOTK", "MA_LH", "NAMDK", "MA_HQ"},
                  "<TKN_H SO_TK='{SOTK}'  MA_LH='{MA_LH}'  NAM_DK='{NAMDK}' >", "</TKN_H>"),
            level({"MA_NPL"}, "<TKN_H.NPL_H MA_NPL='{MA_NPL}'>", "</TKN_H.NPL_H>"),
            level({}, "<TT_HUY BB_HUY='{BB_HUY}'  NGAY_HUY='{NGAY_HUY}'  LUONG_HUY='{LUONG_HUY}'/>"),
        }},
        {QStringLiteral("DNPLTXMAN"), QStringLiteral("DNPLTXMANID"), QStringLiteral("NPL_TAI_XUAT"), {
            level({"SOTK", "MA_LH", "NAMDK", "MA_HQ"},
                  "<TKN_TX SO_TK='{SOTK}'  MA_LH='{MA_LH}'  NAM_DK='{NAMDK}' >", "</TKN_TX>"),
            level({"MA_NPL"}, "<TKN_TX.NPL_TX MA_NPL='{MA_NPL}'>", "</TKN_TX.NPL_TX>"),
            level({}, "<TKN_TX.NPL_TX.TK_TX SO_TK='{SOTKTX}' MA_LH='{MA_LHTX}' MA_HQ='{MA_HQTX}' "
                      "NAM_DK='{NAMDKTX}' LUONG_TX='{LUONG_TX}' DGIA_KB='{DGIA_KB|trim}'/>"),
        }},
        {QStringLiteral("DNPLSDMAN"), QStringLiteral("DNPLSDMANID"), QStringLiteral("NPL_NKD"), {
            level({"SOTK", "MA_LH", "NAMDK"},
                  "<TKNKD_TL SO_TK='{SOTK}' MA_LH='{MA_LH}' NAM_DK='{NAMDK}'>", "</TKNKD_TL>"),
            level({"MA_NPL"}, "<TKNKD_TL.HANG MA_NPL='{MA_NPL}'>", "</TKNKD_TL.HANG>"),
            level({"SOTKX", "MA_LHX", "NAMDKX", "MA_HQX"},
                  "<TKNKD_TL.TKX_SD SO_TK='{SOTKX}' MA_LH='{MA_LHX}' MA_HQ='{MA_HQX}' NAM_DK='{NAMDKX}'>",
                  "</TKNKD_TL.TKX_SD>"),
            level({"MA_SP", "LUONG_SD"}, "<TKNKD_TL.TKX_SD.HANG MA_SP='{MA_SP}' LUONG_SD='{LUONG_SD}'/>"),
        }},
        {QStringLiteral("DNPLNTMAN"), QStringLiteral("DNPLNTMANID"), QStringLiteral("NPL_NOP_THUE"), {
            level({"SOTK", "MA_LH", "NAMDK", "MA_HQ"},
                  "<TKN_NT SO_TK='{SOTK}'  MA_LH='{MA_LH}'  NAM_DK='{NAMDK}' >", "</TKN_NT>"),
            level({}, "<TKN_NT.NPL_NT MA_NPL='{MA_NPL}' LUONG_NT='{LUONG_NT}'/>"),
        }},
        {QStringLiteral("DNPLXGC"), QStringLiteral("DNPLXGCID"), QStringLiteral("NPL_XGC"), {
            level({"SOTK", "MA_LH", "NAMDK", "MA_HQ"},
                  "<TKN_XGC SO_TK='{SOTK}'  MA_LH='{MA_LH}'  NAM_DK='{NAMDK}' >", "</TKN_XGC>"),
            level({"MA_NPL"}, "<TKN_XGC.NPL_XGC MA_NPL='{MA_NPL}'>", "</TKN_XGC.NPL_XGC>"),
            level({}, "<TKN_XGC.NPL_XGC.TK_XGC SO_TK='{SOTKX}' MA_LH='{MA_LHX}' MA_HQ='{MA_HQX}' "
                      "NAM_DK='{NAMDKX}' LUONG_XGC='{LUONG_XGC}'/>"),
        }},
        {QStringLiteral("DCHITIETNT"), QStringLiteral("DCHITIETNTID"), QStringLiteral("CHI_TIET_NT"), {
            level({"SOTK", "MA_LH", "NAMDK", "MA_HQ"},
                  "<TKN SO_TK='{SOTK}'  MA_LH='{MA_LH}' MA_HQ='{MA_HQ}' NAM_DK='{NAMDK}' >", "</TKN>"),
            level({}, "<TKN.NPL MA_NPL='{MA_NPL}' NGAY_NT='{NGAY_NT}' NOP_NK='{NOP_NK}' NOP_VAT='{NOP_VAT}'  "
                      "NOP_TTDB='{NOP_TTDB}' NOP_CLGIA='{NOP_CLGIA}'/>"),
        }},
    };
    return table;
}
// clang-format on

// A level's start split into its literals and the columns between them.
struct Template
{
    QStringList literals; // one more than fields
    struct Field
    {
        int column = 0;
        bool trimmed = false;
    };
    QList<Field> fields;
};

// A schedule's payload ready to walk: the columns read, each level's keys and start as column
// indexes. Made once per schedule.
struct Plan
{
    QString sql;
    QList<QList<int>> keys;
    QList<Template> starts;
};

int columnOf(QStringList &columns, const QString &name)
{
    qsizetype i = columns.indexOf(name);
    if (i < 0) {
        columns.append(name);
        i = columns.size() - 1;
    }
    return int(i);
}

Plan makePlan(const Schedule &schedule)
{
    Plan plan;
    QStringList columns;
    for (const Level &l : schedule.levels) {
        QList<int> keys;
        for (const QString &key : l.keys) {
            keys.append(columnOf(columns, key));
        }
        plan.keys.append(keys);
        Template t;
        qsizetype from = 0;
        for (qsizetype open = l.start.indexOf(QLatin1Char('{')); open >= 0;
             open = l.start.indexOf(QLatin1Char('{'), from)) {
            const qsizetype close = l.start.indexOf(QLatin1Char('}'), open);
            t.literals.append(l.start.mid(from, open - from));
            QString name = l.start.mid(open + 1, close - open - 1);
            const bool trimmed = name.endsWith(QLatin1String("|trim"));
            if (trimmed) {
                name.chop(5);
            }
            t.fields.append({columnOf(columns, name), trimmed});
            from = close + 1;
        }
        t.literals.append(l.start.mid(from));
        plan.starts.append(t);
    }
    // Read in the order of the rows' key so equal keys keep the order they were written in;
    // the keys' order is made here, not by the database, whose text collation and place of
    // Null differ between the two servers.
    plan.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
               + schedule.table + QStringLiteral(" WHERE _DLanThanhLyID = ? ORDER BY ") + schedule.identity;
    return plan;
}

const Plan &planOf(int schedule)
{
    static const QList<Plan> plans = [] {
        QList<Plan> list;
        for (const Schedule &s : schedules()) {
            list.append(makePlan(s));
        }
        return list;
    }();
    return plans.at(schedule - 1);
}

// Null before any value, numbers by value, texts by their characters (as SQLite compares them).
int compareValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        return int(!a.isNull()) - int(!b.isNull());
    }
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ta == QMetaType::QString || tb == QMetaType::QString) {
        return a.toString().compare(b.toString());
    }
    if (ta == QMetaType::LongLong && tb == QMetaType::LongLong) {
        const qlonglong x = a.toLongLong();
        const qlonglong y = b.toLongLong();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

using Row = std::vector<QVariant>;

bool sameKeys(const Row &a, const Row &b, const QList<int> &keys)
{
    return std::all_of(keys.begin(), keys.end(), [&](int k) { return compareValues(a[k], b[k]) == 0; });
}

QString withoutOuterBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) {
        --last;
    }
    return text.mid(first, last - first);
}

// The text of each value as the messages write it. Quantities and amounts repeat a lot and
// their number form is the dear part, so each distinct one is written once per payload.
class Values
{
public:
    QString text(const QVariant &value, bool trimmed)
    {
        if (value.typeId() == QMetaType::Double && !value.isNull()) {
            const double number = value.toDouble();
            auto it = m_numbers.constFind(number);
            if (it == m_numbers.constEnd()) {
                it = m_numbers.insert(number, storedMessageValue(value, m_point));
            }
            return *it;
        }
        if (trimmed && value.typeId() == QMetaType::QString && !value.isNull()) {
            return storedMessageValue(withoutOuterBlanks(value.toString()), m_point);
        }
        return storedMessageValue(value, m_point);
    }

private:
    QChar m_point = messageDecimalPoint();
    QHash<double, QString> m_numbers;
};

void appendStart(QString &text, const Template &t, const Row &row, Values &values)
{
    for (qsizetype i = 0; i < t.fields.size(); ++i) {
        text += t.literals.at(i);
        const Template::Field &f = t.fields.at(i);
        text += values.text(row[f.column], f.trimmed);
    }
    text += t.literals.last();
}

} // namespace

QString payload(int schedule, qint32 dossierKey)
{
    const Schedule &s = schedules().at(schedule - 1);
    const Plan &plan = planOf(schedule);
    const RecordsetPtr rs = OpenRs(plan.sql, {dossierKey});
    if (!rs) {
        throw NotRead{};
    }
    std::vector<Row> rows;
    rows.reserve(size_t(rs->recordCount()));
    const int columns = rs->fieldCount();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        Row &row = rows.emplace_back();
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            row.push_back(rs->value(c));
        }
    }

    // Every level's keys in turn, then the order the rows were written in.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto before = [&](size_t x, size_t y) {
        for (const QList<int> &keys : plan.keys) {
            for (int k : keys) {
                if (const int c = compareValues(rows[x][k], rows[y][k]); c != 0) {
                    return c < 0;
                }
            }
        }
        return false;
    };
    // Rows are mostly written in key order already.
    if (!std::is_sorted(order.begin(), order.end(), before)) {
        std::stable_sort(order.begin(), order.end(), before);
    }

    Values values;
    const qsizetype groups = s.levels.size() - 1;
    std::vector<const Row *> open(size_t(groups), nullptr);
    QString text = QLatin1Char('<') + s.root + QLatin1Char('>');
    for (size_t index : order) {
        const Row &row = rows[index];
        qsizetype same = 0;
        while (same < groups && open[size_t(same)]
               && sameKeys(*open[size_t(same)], row, plan.keys.at(same))) {
            ++same;
        }
        for (qsizetype l = groups - 1; l >= same; --l) {
            if (open[size_t(l)]) {
                text += s.levels.at(l).end;
                open[size_t(l)] = nullptr;
            }
        }
        for (qsizetype l = same; l < groups; ++l) {
            appendStart(text, plan.starts.at(l), row, values);
            open[size_t(l)] = &row;
        }
        appendStart(text, plan.starts.at(groups), row, values);
    }
    for (qsizetype l = groups - 1; l >= 0; --l) {
        if (open[size_t(l)]) {
            text += s.levels.at(l).end;
        }
    }
    return text + QStringLiteral("</") + s.root + QLatin1Char('>');
}

} // namespace SettlementPayloads
