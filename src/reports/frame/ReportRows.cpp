#include "ReportRows.h"

#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"

#include <QDateTime>

#include <algorithm>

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
