#pragma once

#include <QString>

/// The program's one rounding of numbers. It works on a number's decimal form of 15 significant
/// digits, the digits the number is written with, so 2.675 is rounded as 2.675 and not as the
/// 2.67499999... its binary value holds. Places count decimals after the point; negative places
/// round to tens, hundreds and so on. A result of zero is never negative.
namespace Rounding {

enum class Mode {
    /// A half goes away from zero: 74599.785 to 2 places is 74599.79, -2.5 to 0 places is -3.
    /// The program's default.
    HalfAwayFromZero,
    /// A half goes to the even digit: 2.5 to 0 places is 2, 3.5 is 4.
    HalfToEven
};

/// The digits of a rounded number, for writers that lay out, group or pad them themselves.
struct Digits
{
    bool negative = false; // never for zero
    QString whole;         // no leading zeros; empty for a whole part of 0
    QString fraction;      // no trailing zeros

    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

/// The digits of the value rounded at the places. A value that is not finite gives zero digits.
Digits digits(double value, int places, Mode mode = Mode::HalfAwayFromZero);
/// The digits of the value's 15-digit form, without further rounding.
Digits digits(double value);

/// The value rounded at the places. A value that is not finite, or whose rounding would not be
/// (the largest values), comes back as it is.
double round(double value, int places, Mode mode = Mode::HalfAwayFromZero);

/// The rounded value as plain decimal text: "-" for a negative, "." before the decimals, no
/// grouping, no trailing zeros, never an exponent ("1234.57", "0.00000001", "-3", "0").
QString text(double value, int places, Mode mode = Mode::HalfAwayFromZero);

} // namespace Rounding
