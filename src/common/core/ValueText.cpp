#include "ValueText.h"

#include "platform/text/DayText.h"

#include <QDateTime>
#include <QLocale>

namespace {
// As the date boxes show a date.
QString dateText(const QDate &date)
{
    return dayMonthYear(date);
}
} // namespace

QString checkNull(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString text = dateText(dt.date());
        if (dt.time() != QTime(0, 0)) {
            text += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
        }
        return text;
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}
