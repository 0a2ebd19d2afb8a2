#include "UseCells.h"

#include "reports/settlement/ReportSheet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ThanhLyBC929::UseCells {

QVariant day(const QVariant &value)
{
    return ReportSheet::dateValue(value);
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
    return ReportSheet::numberValue(value);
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
