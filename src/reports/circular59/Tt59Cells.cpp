#include "Tt59Cells.h"

#include "settlement/schedules/SchedulePrintSupport.h"

#include <QDateTime>

namespace ThanhLyBCTT59::Cells {

QString plain(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        return value.toString().trimmed();
    }
    return SchedulePrintSupport::numberText(value);
}

QString dayText(const QVariant &value)
{
    const QString date = SchedulePrintSupport::dateText(value);
    return date.isEmpty() ? plain(value) : date;
}

QVariant day(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QDate) {
        return value;
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime().date();
    }
    const QDate date = QDate::fromString(SchedulePrintSupport::dateText(value), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? QVariant(date) : QVariant(plain(value));
}

QVariant number(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok ? QVariant(n) : QVariant(plain(value));
}

QVariant numberText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return {};
    }
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    return ok ? QVariant(n) : QVariant(text);
}

QString declaration(const QVariant &number, const QString &typeName, const QString &separator,
                    const QVariant &date)
{
    return plain(number) + QLatin1Char('/') + typeName + separator + SchedulePrintSupport::dateText(date);
}

} // namespace ThanhLyBCTT59::Cells
