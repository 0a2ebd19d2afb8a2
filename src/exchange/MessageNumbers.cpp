#include "MessageNumbers.h"

#include "platform/core/Error.h"
#include "platform/settings/RegPrg.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

// The runtime's number for a value out of range (an overflow).
constexpr long OverflowError = 6;

QString withPoint(QString text, QChar decimalPoint)
{
    if (decimalPoint != QLatin1Char('.')) {
        text.replace(QLatin1Char('.'), decimalPoint);
    }
    return text;
}

} // namespace

QChar messageDecimalPoint()
{
    const QString point = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                                         QStringLiteral("KDTDecimalPoint"), QStringLiteral("."));
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QString formatMessageNumber(double value, QChar decimalPoint)
{
    if (!std::isfinite(value)) {
        throw Error(OverflowError, QStringLiteral("MessageNumbers"),
                    QStringLiteral("Gi\u00b8 tr\u00de s\u00e8 kh\u00abng h\u00eep l\u00d6"));
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-15) {
        // Rare outside amounts: the exponent form, mantissa to 15 significant digits.
        QString text = QString::number(value, 'E', 14);
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0'))) {
                mantissa.chop(1);
            }
            if (mantissa.endsWith(QLatin1Char('.'))) {
                mantissa.chop(1);
            }
        }
        const QChar sign = exponent.at(0);
        exponent = exponent.mid(1);
        while (exponent.size() > 2 && exponent.startsWith(QLatin1Char('0'))) {
            exponent.remove(0, 1);
        }
        return withPoint(mantissa, decimalPoint) + QLatin1Char('E') + sign + exponent;
    }
    // 15 significant digits first (so 0.1 + 0.2 is 0.3), then plain digits without an exponent.
    const double rounded = QString::number(value, 'g', 15).toDouble();
    const int digitsBeforePoint = int(std::floor(std::log10(std::fabs(rounded)))) + 1;
    const int decimals = std::clamp(15 - digitsBeforePoint, 0, 30);
    QString text = QString::number(rounded, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (text == QLatin1String("-0")) {
        return QStringLiteral("0");
    }
    return withPoint(text, decimalPoint);
}

QString formatMessageNumber(double value)
{
    return formatMessageNumber(value, messageDecimalPoint());
}

QString escapeStoredText(const QString &text)
{
    if (!text.contains(QLatin1Char('&')) && !text.contains(QLatin1Char('<'))
        && !text.contains(QLatin1Char('\''))) {
        return text;
    }
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return escaped;
}

QString storedMessageValue(const QVariant &value, QChar decimalPoint)
{
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatMessageNumber(value.toDouble(), decimalPoint);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return escapeStoredText(value.toString());
    }
}
