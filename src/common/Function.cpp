#include "Function.h"

#include "GlobalState.h"
#include "platform/core/ValueTypes.h"
#include "platform/data/Recordset.h"
#include "platform/grid/GridColumn.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int MaxDecimals = 127;
constexpr int SignificantDigits = 15;
constexpr qsizetype CellTextLimit = 990;

/// A number written as the program writes it ("." decimals) or as the regional settings do.
std::optional<double> numberFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    double value = trimmed.toDouble(&ok);
    if (!ok) {
        value = QLocale().toDouble(trimmed, &ok);
    }
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> numberFromVariant(const QVariant &value)
{
    if (!value.isValid()) {
        return 0.0; // an empty value counts as 0
    }
    if (value.isNull()) {
        return std::nullopt;
    }
    const int type = value.typeId();
    if (ValueTypes::isNumber(type) || type == QMetaType::Bool) {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar) {
        return numberFromText(value.toString());
    }
    return std::nullopt;
}

/// Adds one unit in the last place of a string of decimal digits; false when it carried out of
/// the first digit (the string then starts with "1" and is one digit longer).
bool incrementDigits(QString &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != QLatin1Char('9')) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return true;
        }
        digits[i] = QLatin1Char('0');
    }
    digits.prepend(QLatin1Char('1'));
    return false;
}

} // namespace

QString roundedDecimalText(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (value == 0) {
        return QStringLiteral("0");
    }
    // Work on the 15 significant digits the value is written with: d.dddddddddddddde±x.
    const QString scientific = QString::number(std::fabs(value), 'e', SignificantDigits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e).remove(QLatin1Char('.'));
    int exponent = scientific.mid(e + 1).toInt(); // place of the first digit is 10^exponent

    const int keep = exponent + decimals + 1; // digits whose place is at least 10^-decimals
    if (keep < 0) {
        return QStringLiteral("0");
    }
    if (keep < SignificantDigits) {
        const bool roundUp = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (roundUp) {
            if (digits.isEmpty()) {
                digits = QStringLiteral("1");
                ++exponent;
            } else if (!incrementDigits(digits)) {
                ++exponent;
            }
        }
    }
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
    }
    if (digits.isEmpty()) {
        return QStringLiteral("0");
    }

    QString integerPart;
    QString fraction;
    if (exponent < 0) {
        integerPart = QStringLiteral("0");
        fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        integerPart = digits.left(exponent + 1);
        integerPart += QString(exponent + 1 - integerPart.size(), QLatin1Char('0'));
        fraction = digits.mid(exponent + 1);
    }
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += integerPart;
    if (!fraction.isEmpty()) {
        text += QLatin1Char('.') + fraction;
    }
    return text;
}

double RoundNumber(double value, int decimals)
{
    if (decimals < 0 || !std::isfinite(value)) {
        return value;
    }
    return roundedDecimalText(value, decimals).toDouble();
}

QVariant RoundNumber(const QVariant &value, int decimals)
{
    const std::optional<double> number = numberFromVariant(value);
    if (!number || decimals < 0) {
        return value;
    }
    return RoundNumber(*number, decimals);
}

double checkNumber(const QVariant &value, bool *ok)
{
    if (ok) {
        *ok = true;
    }
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
        return 0;
    }
    const std::optional<double> number = numberFromVariant(value);
    if (!number) {
        if (ok) {
            *ok = false;
        }
        return 0;
    }
    return *number;
}

QString checkLenthStringEXCEL(const QVariant &value, bool *ok)
{
    if (ok) {
        *ok = !value.isNull();
    }
    if (value.isNull()) {
        return {};
    }
    const QString text = value.toString();
    if (text.size() > CellTextLimit) {
        return text.left(CellTextLimit) + QStringLiteral("...");
    }
    return text;
}

double GetNumAfterSlash(const QString &text)
{
    const qsizetype slashes = text.count(QLatin1Char('/'));
    if (text.isEmpty() || slashes > 1) {
        return 0;
    }
    const QString part = slashes == 1 ? text.mid(text.indexOf(QLatin1Char('/')) + 1) : text;
    return numberFromText(part).value_or(0);
}

QString DateYMD2DMY(const QString &text)
{
    return text.mid(8, 2) + QLatin1Char('/') + text.mid(5, 2) + QLatin1Char('/') + text.left(4);
}

QString Get3PartStrByLine(const QString &text, int part)
{
    const QString lineBreak = QStringLiteral("\r\n");
    const qsizetype first = text.indexOf(lineBreak);
    if (first <= 0) { // no break, or the text begins with one
        return part == 1 ? text : QString();
    }
    const qsizetype second = text.indexOf(lineBreak, first + 2);
    QString piece;
    switch (part) {
    case 1:
        piece = text.left(first);
        break;
    case 2:
        piece = second < 0 ? text.mid(first + 2) : text.mid(first + 2, second - first - 2);
        break;
    case 3:
        piece = second < 0 ? QString() : text.mid(second + 2);
        break;
    default:
        return {};
    }
    return piece.remove(lineBreak).remove(QLatin1Char('\r'));
}

QString RemoveCR(const QString &text)
{
    return QString(text).remove(QLatin1Char('\r'));
}

QString RemoveCRLeadingLF(const QString &text)
{
    QString result = RemoveCR(text);
    if (text.startsWith(QLatin1Char('\n'))) {
        result.remove(0, 1);
    }
    return result;
}

bool IsFieldInRs(const Recordset &rs, const QString &fieldName)
{
    for (int i = 0; i < rs.fieldCount(); ++i) {
        if (rs.fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void SetGridRowColor(const QVariant &bookmark, RowStyle &rowStyle, bool colouring)
{
    bool isNumber = false;
    const qlonglong row = bookmark.toLongLong(&isNumber);
    if (colouring && isNumber && row % 2 == 0) {
        rowStyle.background = QColor(QRgb(GridRowGrey));
    }
}

void SetGridRowColor(const QVariant &bookmark, RowStyle &rowStyle)
{
    SetGridRowColor(bookmark, rowStyle, Global::state().IsGridColor != 0);
}
