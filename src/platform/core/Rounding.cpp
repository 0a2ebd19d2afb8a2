#include "Rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// round() without QString: the same 15 digits from the standard library's exact conversions,
// rounded the same way and read back the same way. The one place the two conversions may part
// is a value exactly half way at the 16th digit (the text one goes up, the standard one to
// even): such a value is left to the slow trip. False when the value takes the slow trip.
bool roundFast(double value, int places, Mode mode, double &rounded)
{
    const double magnitude = std::fabs(value);
    if (places < -PlacesLimit || places > PlacesLimit || !std::isnormal(magnitude)) {
        return false;
    }
    std::array<char, 64> text{};
    // d.dddddddddddddddde±x: the 16th and 17th significant digits at 16 and 17.
    auto wide = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                              std::chars_format::scientific, SignificantDigits + 1);
    if (wide.ec != std::errc() || (text[16] == '5' && text[17] == '0')) {
        return false;
    }
    const auto form = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                    std::chars_format::scientific, SignificantDigits - 1);
    if (form.ec != std::errc()) {
        return false;
    }
    std::array<char, SignificantDigits + 1> digits{};
    digits[0] = text[0];
    std::memcpy(digits.data() + 1, text.data() + 2, SignificantDigits - 1);
    int count = SignificantDigits;
    int exponent = 0;
    const char *e = text.data() + SignificantDigits + 1; // past the digits and the point
    if (*e != 'e' || std::from_chars(e + 1 + (e[1] == '+'), form.ptr, exponent).ec != std::errc()) {
        return false;
    }
    const int keep = exponent + places + 1;
    if (keep < SignificantDigits) {
        bool up = false;
        if (keep >= 0) {
            const char first = digits[size_t(keep)];
            if (first != '5') {
                up = first > '5';
            } else if (mode == Mode::HalfAwayFromZero) {
                up = true;
            } else {
                up = std::any_of(digits.begin() + keep + 1, digits.begin() + SignificantDigits,
                                 [](char c) { return c != '0'; })
                     || ((keep > 0 ? digits[size_t(keep - 1)] : '0') - '0') % 2 != 0;
            }
        }
        count = std::max(keep, 0);
        if (up) {
            if (count == 0) {
                digits[0] = '1';
                count = 1;
                exponent = -places;
            } else {
                int i = count - 1;
                while (i >= 0 && digits[size_t(i)] == '9') {
                    digits[size_t(i--)] = '0';
                }
                if (i >= 0) {
                    ++digits[size_t(i)];
                } else {
                    // 99..9 went to 100..0: one digit more, the last a zero that changes nothing
                    digits[0] = '1';
                    ++exponent;
                }
            }
        }
    }
    if (count == 0) {
        rounded = 0.0;
        return true;
    }
    // The digits as a whole number times a power of ten, read as the text trip reads its text.
    std::array<char, 48> number{};
    std::memcpy(number.data(), digits.data(), size_t(count));
    number[size_t(count)] = 'e';
    const auto end
        = std::to_chars(number.data() + count + 1, number.data() + number.size(), exponent - (count - 1));
    double result = 0;
    if (end.ec != std::errc() || std::from_chars(number.data(), end.ptr, result).ec != std::errc()
        || !std::isfinite(result)) {
        return false;
    }
    rounded = result == 0 ? 0.0 : (value < 0 ? -result : result);
    return true;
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
    // To whole units (the tax columns of every line of a year's report), a value whose fraction
    // is clear of a half and of the units either side rounds as that fraction says: its 15
    // digits lie within half a unit of the 15th digit of it, less than `slack` away.
    if (places == 0) {
        const double magnitude = std::fabs(value);
        const double units = std::floor(magnitude);
        const double fraction = magnitude - units;
        const double slack = magnitude * 1e-14;
        if (fraction > slack && 1 - fraction > slack && std::fabs(fraction - 0.5) > slack) {
            const double rounded = fraction < 0.5 ? units : units + 1;
            return rounded == 0 ? 0.0 : (value < 0 ? -rounded : rounded);
        }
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
    double rounded = 0;
    if (!roundFast(value, places, mode, rounded)) {
        rounded = written(digits(value, places, mode)).toDouble();
    }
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
