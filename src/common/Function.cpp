#include "Function.h"

#include "common/core/GlobalState.h"
#include "platform/core/Rounding.h"
#include "platform/core/ValueTypes.h"
#include "platform/data/Recordset.h"
#include "platform/grid/GridColumn.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int MaxDecimals = 127;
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

} // namespace

QString roundedDecimalText(double value, int decimals)
{
    return Rounding::text(value, std::clamp(decimals, 0, MaxDecimals));
}

double RoundNumber(double value, int decimals, Rounding::Mode mode)
{
    if (decimals < 0) {
        return value;
    }
    return Rounding::round(value, std::min(decimals, MaxDecimals), mode);
}

QVariant RoundNumber(const QVariant &value, int decimals, Rounding::Mode mode)
{
    const std::optional<double> number = numberFromVariant(value);
    if (!number || decimals < 0) {
        return value;
    }
    return RoundNumber(*number, decimals, mode);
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

QString plainText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const Rounding::Digits d = Rounding::digits(value.toDouble());
        if (d.isZero()) {
            return QStringLiteral("0");
        }
        QString out = d.negative ? QStringLiteral("-") : QString();
        out += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
        if (!d.fraction.isEmpty()) {
            out += QLatin1Char('.') + d.fraction;
        }
        return out;
    }
    default:
        return value.toString();
    }
}
