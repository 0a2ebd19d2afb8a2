#pragma once

#include "platform/core/Error.h"

#include <QString>

/// A value that its column refused when it was set (RecordsetData::setValue): the field, the
/// value as given and why, the same on both databases. Its number is InvalidArgument and its
/// description names the field in English for the error log; a caller that knows where the
/// value came from (a sheet cell, an XML element) names that place and adds reasonText().
class ValueMisfit : public Error
{
public:
    enum class Reason {
        NotANumber,    ///< a text that reads as no number, or a value of another kind
        NotFinite,     ///< NaN or an infinity
        NotWhole,      ///< a fraction for a whole-number column that refuses one
        OutOfRange,    ///< outside the column's whole-number range (low, high)
        TooManyDigits, ///< more whole digits than the column's precision leaves (digits)
        TooLarge,      ///< a number beyond what a real number holds
        TooLong,       ///< a text longer than the column (length, width)
        NotADate,
    };

    ValueMisfit(Reason reason, const QString &field, const QString &value, const QString &description);

    Reason reason() const { return m_reason; }
    QString field() const { return m_field; }
    /// The value as given, its beginning only when it is long.
    QString value() const { return m_value; }

    qint64 low = 0;
    qint64 high = 0;
    int digits = 0;
    int length = 0;
    int width = 0;

    /// Why, in the clerk's words (TCVN3), without the place: "\"abc\" kh«ng ph¶i lµ sè".
    QString reasonText() const;

private:
    Reason m_reason;
    QString m_field;
    QString m_value;
};
