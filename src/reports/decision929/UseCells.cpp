#include "UseCells.h"

#include "platform/data/SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ThanhLyBC929::UseCells {

QVariant day(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value;
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(value.toDateTime().date());
    case QMetaType::QString: {
        if (value.toString().trimmed().isEmpty()) {
            return {};
        }
        // SQLite hands a computed date back as its stored text.
        const QDateTime dt = SqlDialect::parseDateText(value.toString());
        return dt.isValid() ? QVariant(dt.date()) : value;
    }
    default:
        return value;
    }
}

bool numberOf(const QVariant &value, double *number)
{
    if (value.isNull()) {
        return false;
    }
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        *number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        return false;
    }
    *number = value.toDouble(&ok);
    return ok;
}

QVariant quantity(const QVariant &value)
{
    double number = 0;
    if (value.typeId() == QMetaType::QString && numberOf(value, &number)) {
        return number;
    }
    return value;
}

QString totalsCaption(const QString &material)
{
    return QStringLiteral("Tæng céng:") + material;
}

double general(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

} // namespace ThanhLyBC929::UseCells
