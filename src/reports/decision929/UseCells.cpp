#include "UseCells.h"

#include "reports/frame/ReportSheet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <charconv>
#include <cmath>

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
    // The text of 15 significant digits read back, without a QString for every product row;
    // both conversions round correctly, so the figure is the one the text gives.
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    const std::to_chars_result written
        = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    double read = 0;
    if (written.ec != std::errc() || std::from_chars(text, written.ptr, read).ec != std::errc()) {
        // Past the range of a double: as the text reads.
        return QString::number(value, 'g', 15).toDouble();
    }
    return read;
}

} // namespace ThanhLyBC929::UseCells
