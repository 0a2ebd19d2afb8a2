#include "EngineGroups.h"

#include "platform/data/RowWriter.h"

#include <QDateTime>
#include <algorithm>

namespace ThanhLyE {

namespace {
constexpr qint64 kMsecsPerDay = 86400000;
} // namespace

int compareCells(const GroupCell &a, const GroupCell &b)
{
    if (a.kind != b.kind) {
        return a.kind < b.kind ? -1 : 1;
    }
    if (a.kind == GroupCell::Null) {
        return 0;
    }
    if (a.kind == GroupCell::Number && !(a.whole && b.whole)) {
        return a.real < b.real ? -1 : (b.real < a.real ? 1 : 0);
    }
    return a.integer < b.integer ? -1 : (b.integer < a.integer ? 1 : 0);
}

GroupCell GroupValues::of(const QVariant &v)
{
    GroupCell c;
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
        c.kind = GroupCell::Number;
        c.whole = true;
        c.integer = v.toLongLong();
        c.real = double(c.integer);
        return c;
    case QMetaType::Double:
        c.kind = GroupCell::Number;
        c.real = v.toDouble();
        return c;
    case QMetaType::QString: {
        const QString t = v.toString();
        auto it = m_places.constFind(t);
        if (it == m_places.cend()) {
            it = m_places.insert(t, qint64(m_texts.size()));
            m_texts.push_back(t);
        }
        c.kind = GroupCell::Text;
        c.integer = *it;
        return c;
    }
    case QMetaType::QDate:
        c.kind = GroupCell::Day;
        c.integer = v.toDate().toJulianDay() * kMsecsPerDay;
        return c;
    case QMetaType::QDateTime: {
        // Local times, which is what the date columns hold; a day is its midnight.
        const QDateTime dt = v.toDateTime();
        if (dt.timeSpec() == Qt::LocalTime) {
            c.kind = GroupCell::Day;
            c.integer = dt.date().toJulianDay() * kMsecsPerDay + dt.time().msecsSinceStartOfDay();
            return c;
        }
        break;
    }
    default:
        break;
    }
    c.kind = GroupCell::Other;
    c.integer = qint64(m_others.size());
    m_others.push_back(v);
    return c;
}

std::vector<qint64> GroupValues::rankTexts()
{
    std::vector<qint64> order(m_texts.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = qint64(i);
    }
    std::sort(order.begin(), order.end(),
              [this](qint64 a, qint64 b) { return m_texts[size_t(a)] < m_texts[size_t(b)]; });
    std::vector<qint64> rank(order.size());
    std::vector<QString> ranked(order.size());
    for (size_t r = 0; r < order.size(); ++r) {
        rank[size_t(order[r])] = qint64(r);
        ranked[r] = m_texts[size_t(order[r])];
    }
    m_texts = std::move(ranked);
    m_places.clear();
    return rank;
}

void GroupValues::write(RowWriter &w, int column, const GroupCell &c) const
{
    switch (c.kind) {
    case GroupCell::Null:
        w.setNull(column);
        break;
    case GroupCell::Number:
        if (c.whole) {
            w.setInt(column, c.integer);
        } else {
            w.setDouble(column, c.real);
        }
        break;
    case GroupCell::Day:
        if (c.integer % kMsecsPerDay == 0) {
            w.setDay(column, c.integer / kMsecsPerDay);
        } else {
            const QDate day = QDate::fromJulianDay(c.integer / kMsecsPerDay);
            w.setDateTime(column,
                          QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(c.integer % kMsecsPerDay))));
        }
        break;
    case GroupCell::Text:
        w.setText(column, m_texts[size_t(c.integer)]);
        break;
    case GroupCell::Other:
        w.setValue(column, m_others[size_t(c.integer)]);
        break;
    }
}

} // namespace ThanhLyE
