#include "DayText.h"

QString dayMonthYear(const QDate &day)
{
    if (!day.isValid()) {
        return {};
    }
    const int year = day.year();
    if (year < 1000 || year > 9999) {
        return day.toString(QStringLiteral("dd/MM/yyyy"));
    }
    const int d = day.day();
    const int m = day.month();
    const QChar text[] = {QChar(u'0' + d / 10),           QChar(u'0' + d % 10),          QChar(u'/'),
                          QChar(u'0' + m / 10),           QChar(u'0' + m % 10),          QChar(u'/'),
                          QChar(u'0' + year / 1000),      QChar(u'0' + year / 100 % 10), QChar(u'0' + year / 10 % 10),
                          QChar(u'0' + year % 10)};
    return QString(text, 10);
}
