#include "ReportRows.h"

#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>

namespace ReportRows {

using namespace ReportSheet;

SourceRows rowsOf(const QString &sql, const QVariantList &params, const QString &what)
{
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    if (!rows) {
        throw gConn().lastError(what);
    }
    return readAll(*rows);
}

bool plainCode(const QString &code)
{
    return !code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
    });
}

std::optional<qint64> momentOf(const QVariant &value)
{
    QDateTime moment;
    if (value.typeId() == QMetaType::QDateTime) {
        moment = value.toDateTime();
    } else if (value.typeId() == QMetaType::QDate) {
        moment = QDateTime(value.toDate(), QTime(0, 0));
    }
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return moment.date().toJulianDay() * 86400000 + moment.time().msecsSinceStartOfDay();
}

std::optional<quint32> StoredDays::of(const RowReader &row, size_t f)
{
    const QByteArrayView stored = row.stored(f);
    if (stored.isNull()) {
        return std::nullopt;
    }
    const QByteArray key = stored.toByteArray();
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
        return *found;
    }
    const std::optional<qint64> moment = momentOf(row.value(f));
    if (!moment) {
        return std::nullopt;
    }
    const quint32 day = quint32(m_days.size());
    m_days.push_back({key, *moment});
    m_index.insert(key, day);
    return day;
}

std::optional<std::vector<quint32>> StoredDays::ranks() const
{
    std::vector<quint32> order(m_days.size());
    std::iota(order.begin(), order.end(), quint32(0));
    std::sort(order.begin(), order.end(),
              [this](quint32 a, quint32 b) { return m_days[a].moment < m_days[b].moment; });
    std::vector<quint32> rank(m_days.size());
    for (size_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = quint32(i);
        if (i > 0
            && (m_days[order[i - 1]].moment == m_days[order[i]].moment
                || !(m_days[order[i - 1]].stored < m_days[order[i]].stored))) {
            return std::nullopt;
        }
    }
    return rank;
}

QVariant trimmed(const QVariant &value)
{
    return value.isNull() ? QVariant() : QVariant(value.toString().trimmed());
}

QVariant shownName(const QVariant &unicode, const QVariant &stored)
{
    if (!unicode.toString().trimmed().isEmpty()) {
        return unicode;
    }
    return stored.isNull() ? unicode : QVariant(Tcvn3::toUnicode(stored.toString()));
}

QVariant number(const SourceRow &row, const char *field)
{
    return numberValue(row.value(QLatin1String(field)));
}

void sums(Plan &plan, int row, int firstRow, std::initializer_list<const char *> columns)
{
    for (const char *column : columns) {
        plan.formula(row, column,
                     QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(firstRow).arg(row - 1))
            .bold
            = true;
    }
}

Cell &centred(Plan &plan, int row, const char *first, const char *last, const QString &text)
{
    const int from = columnNumber(QLatin1String(first));
    plan.merge(row, from, row, columnNumber(QLatin1String(last)));
    Cell &cell = plan.put(row, from, text);
    cell.horizontal = Align::Centre;
    return cell;
}

} // namespace ReportRows
