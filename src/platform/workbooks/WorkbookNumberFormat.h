#pragma once

#include "WorkbookFormula.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

/// Number format codes as workbooks write them ("#,##0.00", "dd/mm/yyyy", "@", "0%", up to four
/// sections "positive;negative;zero;text") and the text a cell shows under them. Numbers show
/// with "." for decimals and "," for thousands; dates day first; month names in English.
namespace WorkbookNumberFormat {
/// The text of a value under a format code.
QString text(const WorkbookValue &value, const QString &code);
/// A number as the General format shows it: up to 15 significant digits, no grouping.
QString general(double value);
/// True when the code shows numbers as dates or times.
bool isDateFormat(const QString &code);
/// True for "@" (text), whose cells keep typed entries as text.
bool isTextFormat(const QString &code);
/// The code of a built-in format number (0 -> "General", 14 -> the day-first short date); empty
/// for numbers that are not built in.
QString builtinCode(int id);
/// The built-in number of a code, -1 when the code is not one of them.
int builtinId(const QString &code);

/// Day serials of the 1900 date system (1 = 1 January 1900, with its 29 February 1900).
double serialFromDateTime(const QDateTime &dateTime);
/// The serial of a day at midnight.
double serialFromDateTime(const QDate &date);
QDateTime dateTimeFromSerial(double serial);
/// The day of a serial and the milliseconds into it; nothing for a serial off the calendar.
std::optional<std::pair<QDate, int>> dayFromSerial(double serial);
} // namespace WorkbookNumberFormat
