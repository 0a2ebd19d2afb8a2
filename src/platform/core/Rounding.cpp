#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Rounding {

namespace {

constexpr int SignificantDigits = 15;
// Beyond these a double has no digit left to keep or to drop.
constexpr int PlacesLimit = 400;

// The 15 significant digits of a positive finite number and the power of ten of the first.
struct DecimalForm
{
    QString digits;
    int exponent = 0;
};

DecimalForm decimalForm(double magnitude)
{
    const QString scientific = QString::number(magnitude, 'e', SignificantDigits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    return {scientific.left(e).remove(QLatin1Char('.')), scientific.mid(e + 1).toInt()};
}

// Adds one unit in the last place; false when it carried out of the first digit (the string
// then starts with "1" and is one digit longer).
bool increment(QString &digits)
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

// Whether dropping the digits from `keep` on goes up to the next unit of the last kept digit.
bool roundsUp(const QString &digits, qsizetype keep, Mode mode)
{
    if (keep < 0) {
        return false; // below a tenth of the last place
    }
    const QChar first = digits.at(keep);
    if (first != QLatin1Char('5')) {
        return first > QLatin1Char('5');
    }
    if (mode == Mode::HalfAwayFromZero) {
        return true;
    }
    for (qsizetype i = keep + 1; i < digits.size(); ++i) {
        if (digits.at(i) != QLatin1Char('0')) {
            return true; // more than half
        }
    }
    const ushort last = keep > 0 ? digits.at(keep - 1).unicode() : u'0';
    return (last - u'0') % 2 != 0;
}

Digits layOut(QString digits, int exponent, bool negative)
{
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
    }
    Digits d;
    if (digits.isEmpty()) {
        return d;
    }
    d.negative = negative;
    if (exponent < 0) {
        d.fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        d.whole = digits.left(exponent + 1);
        d.whole += QString(exponent + 1 - d.whole.size(), QLatin1Char('0'));
        d.fraction = digits.mid(exponent + 1);
    }
    return d;
}

QString written(const Digits &d)
{
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!d.fraction.isEmpty()) {
        out += QLatin1Char('.') + d.fraction;
    }
    return out;
}

} // namespace

Digits digits(double value, int places, Mode mode)
{
    if (!std::isfinite(value) || value == 0) {
        return {};
    }
    places = std::clamp(places, -PlacesLimit, PlacesLimit);
    DecimalForm form = decimalForm(std::fabs(value));
    const int keep = form.exponent + places + 1; // digits whose place is at least 10^-places
    if (keep < SignificantDigits) {
        const bool up = roundsUp(form.digits, keep, mode);
        form.digits.truncate(std::max(keep, 0));
        if (up) {
            if (form.digits.isEmpty()) {
                form.digits = QStringLiteral("1");
                form.exponent = -places;
            } else if (!increment(form.digits)) {
                ++form.exponent;
            }
        }
    }
    return layOut(form.digits, form.exponent, value < 0);
}

Digits digits(double value)
{
    if (!std::isfinite(value) || value == 0) {
        return {};
    }
    const DecimalForm form = decimalForm(std::fabs(value));
    return layOut(form.digits, form.exponent, value < 0);
}

double round(double value, int places, Mode mode)
{
    if (!std::isfinite(value)) {
        return value;
    }
    // A whole number of at most 15 digits keeps them all at any places from 0 on.
    if (places >= 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) {
        return value == 0 ? 0.0 : value;
    }
    // The rest goes through the decimal text, a slow trip that engines make for the same few
    // values hundreds of thousands of times: its last results are kept.
    struct Kept
    {
        quint64 bits = 0;
        int places = 0;
        Mode mode = Mode::HalfAwayFromZero;
        double rounded = 0;
        bool filled = false;
    };
    constexpr int kKeptBits = 12;
    thread_local std::vector<Kept> kept(size_t(1) << kKeptBits);
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const quint64 key = bits ^ (quint64(quint32(places)) << 32) ^ quint64(mode);
    Kept &k = kept[size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - kKeptBits))];
    if (k.filled && k.bits == bits && k.places == places && k.mode == mode) {
        return k.rounded;
    }
    const double rounded = written(digits(value, places, mode)).toDouble();
    k = {bits, places, mode, std::isfinite(rounded) ? rounded : value, true};
    return k.rounded;
}

QString text(double value, int places, Mode mode)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    return written(digits(value, places, mode));
}

} // namespace Rounding
