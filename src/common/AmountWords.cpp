#include "AmountWords.h"

#include "Function.h"
#include "STRPro.h"

#include <array>
#include <cmath>

namespace {

// TCVN3 words. "\u00ad" is the TCVN3 letter u-horn (it looks like a soft hyphen in Latin-1).
const QString thousandMillions = QStringLiteral("t\u00fb ");
const QString millions = QStringLiteral("tri\u00d6u ");
const QString thousands = QStringLiteral("ngh\u00d7n ");
const QString currency = QStringLiteral("\u00ae\u00e5ng");
const QString negativePrefix = QStringLiteral("(\u00a2m) ");

const std::array<QString, 10> units = {
    QString(),
    QStringLiteral("m\u00e9t "),
    QStringLiteral("hai "),
    QStringLiteral("ba "),
    QStringLiteral("b\u00e8n "),
    QStringLiteral("n\u00a8m "),
    QStringLiteral("s\u00b8u "),
    QStringLiteral("b\u00b6y "),
    QStringLiteral("t\u00b8m "),
    QStringLiteral("ch\u00ddn "),
};
const QString hundredWord = QStringLiteral("tr\u00a8m ");
const QString tensWord = QStringLiteral("m\u00ad\u00aci ");
const QString ten = QStringLiteral("m\u00ad\u00eai ");
const QString oneAfterTens = QStringLiteral("m\u00e8t ");
const QString fourAfterTens = QStringLiteral("t\u00ad ");
const QString fiveAfterTens = QStringLiteral("l\u00a8m ");
const QString zeroTens = QStringLiteral("linh ");

int digitAt(const QString &group, qsizetype index)
{
    if (index >= group.size()) {
        return -1;
    }
    const QChar c = group.at(index);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.digitValue() : -1;
}

/// Words of a whole number written as decimal digits, in groups of three from the right.
QString integerWords(const QString &digits)
{
    constexpr qsizetype placesBelowThousandMillions = 9;
    constexpr qsizetype pattern = 12;
    if (digits.size() <= pattern) {
        const QString padded = QString(pattern - digits.size(), QLatin1Char('0')) + digits;
        return SubSpellVN(padded.mid(0, 3), thousandMillions) + SubSpellVN(padded.mid(3, 3), millions)
               + SubSpellVN(padded.mid(6, 3), thousands) + SubSpellVN(padded.mid(9, 3), QString());
    }
    // Beyond twelve places the count of thousands of millions is spelled in groups itself.
    QString words = integerWords(digits.left(digits.size() - placesBelowThousandMillions));
    if (!words.isEmpty()) {
        words += thousandMillions;
    }
    const QString low = digits.right(placesBelowThousandMillions);
    return words + SubSpellVN(low.mid(0, 3), millions) + SubSpellVN(low.mid(3, 3), thousands)
           + SubSpellVN(low.mid(6, 3), QString());
}

} // namespace

QString SubSpellVN(const QString &group, const QString &groupWord)
{
    const int hundreds = digitAt(group, 0);
    const int tens = digitAt(group, 1);
    const int unit = digitAt(group, 2);

    QString words;
    if (hundreds > 0) {
        words += units[hundreds] + hundredWord;
    }
    if (tens == 1) {
        words += ten;
    } else if (tens > 1) {
        words += units[tens] + tensWord;
    } else if (tens == 0 && unit > 0 && !words.isEmpty()) {
        words += zeroTens;
    }
    switch (unit) {
    case 1:
        words += tens == 0 || tens == 1 ? units[1] : oneAfterTens;
        break;
    case 4:
        words += (hundreds == 0 && tens == 0) || tens == 1 ? units[4] : fourAfterTens;
        break;
    case 5:
        words += tens != 0 ? fiveAfterTens : units[5];
        break;
    default:
        if (unit > 0) {
            words += units[unit];
        }
    }
    if (!words.isEmpty()) {
        words += groupWord;
    }
    return words;
}

QString SpellVN(double amount)
{
    if (!std::isfinite(amount)) {
        return {};
    }
    const QString sign = amount < 0 ? negativePrefix : QString();
    const QString text = roundedDecimalText(std::fabs(amount), 3);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString integerDigits = point < 0 ? text : text.left(point);
    const QString decimals = (point < 0 ? QString() : text.mid(point + 1)).leftJustified(3, QLatin1Char('0'));

    QString words = integerWords(integerDigits);
    if (!words.isEmpty()) {
        words += currency;
    }
    // The hundredths as a bare number from 0 to 99; the thousandth is dropped.
    words += QLatin1Char(' ') + SubSpellVN(QLatin1Char('0') + decimals.left(2), QString());
    words = trimBlanks(words);
    if (!words.isEmpty() && words.at(0) >= QLatin1Char('a') && words.at(0) <= QLatin1Char('z')) {
        words[0] = words.at(0).toUpper();
    }
    return sign + words;
}
