#include "mdFormatNumber.h"

#include "Function.h"

#include <QStringList>

QString FormatNumberVN(const QString &number, std::optional<int> decimals)
{
    if (number.isEmpty()) {
        return {};
    }
    QString text = number;
    const QString sign = text.contains(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    text.remove(QLatin1Char('-'));
    if (decimals) {
        const QVariant rounded = RoundNumber(QVariant(text), *decimals);
        // A text that is no number comes back unchanged and is grouped as it stands.
        text = rounded.typeId() == QMetaType::Double ? roundedDecimalText(rounded.toDouble(), *decimals)
                                                     : rounded.toString();
    }
    const QStringList pieces = text.split(QLatin1Char('.'));
    const QString &integerPart = pieces.first();
    QString grouped;
    grouped.reserve(integerPart.size() + integerPart.size() / 3);
    for (qsizetype i = 0; i < integerPart.size(); ++i) {
        const qsizetype fromRight = integerPart.size() - i;
        if (i > 0 && fromRight % 3 == 0) {
            grouped += QLatin1Char('.');
        }
        grouped += integerPart.at(i);
    }
    if (pieces.size() > 1) {
        grouped += QLatin1Char(',') + pieces.at(1);
    }
    const QString result = sign + grouped;
    return result == QLatin1String("0") ? QString() : result;
}
