#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

/// Values written as text by the format texts the program gives its grids and boxes.
///
/// Numbers: '0' a digit always shown, '#' a digit shown when significant, ',' in the whole part
/// groups thousands, '.' the decimal point, '%' multiplies by 100; other characters (and text in
/// double quotes) are written as they stand. Up to three sections "positive;negative;zero".
/// Rounding is half away from zero on the number's 15-digit decimal form, so 2.675 at two decimals
/// gives 2.68. A decimal point with no decimal shown is left out ("#,##0.##" of 12 gives "12").
/// Named formats: "General Number", "Standard" (#,##0.00), "Fixed" (0.00), "Short Date".
/// Dates: d dd (day), m mm (month; minutes right after h or before s), yyyy yy, h hh, n nn (minutes),
/// ss, in either case; always day first. "@" shows the value as text.
/// Group and decimal separators come from the given locale; a Null value is the empty text.
namespace DisplayFormat {
/// The value written by the format. A value the format does not fit (a text that is no number
/// under a number format) comes back as plain text.
QString format(const QVariant &value, const QString &format, const QLocale &locale = QLocale());
QString formatNumber(double value, const QString &format, const QLocale &locale = QLocale());
QString formatDateTime(const QDateTime &value, const QString &format, const QLocale &locale = QLocale());
/// A number without grouping and with the decimals it needs (up to 15 significant digits).
QString generalNumber(double value, const QLocale &locale = QLocale());
/// Day-first date, with the time when it is not midnight.
QString generalDate(const QDateTime &value);
/// True when the format writes dates (it holds date or time letters and no digit placeholders).
bool isDateFormat(const QString &format);
/// True when the format writes numbers.
bool isNumberFormat(const QString &format);
/// QDate, QDateTime, or a text in the forms the database and users write dates in
/// (yyyy-mm-dd[ hh:mm[:ss]] or dd/mm/yyyy[ hh:mm[:ss]]); nothing for anything else.
std::optional<QDateTime> toDateTime(const QVariant &value);
/// A number, or a text that reads as one (with '.' as the decimal point); nothing otherwise.
std::optional<double> toNumber(const QVariant &value);
} // namespace DisplayFormat
