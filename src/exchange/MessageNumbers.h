#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

/// Values written "as stored" into the business messages: one number form and one escape for
/// every builder, so customs reads the same text whatever the database or the regional settings.

/// The decimal point of numbers in the messages: the setting UserInfo\KDTDecimalPoint of the
/// machine, "." when it is not set (only its first character counts).
QChar messageDecimalPoint();

/// A number as the messages write it: at most 15 significant digits, no digit grouping, no
/// trailing zeros, the given decimal point; plain digits from 1e-15 up to (not including) 1e15,
/// beyond that the exponent form ("1E+15", "1.5E-16"). -0 gives "0". Raises Error for a value
/// that is no number or infinite.
QString formatMessageNumber(double value, QChar decimalPoint);
QString formatMessageNumber(double value);

/// A column value in its stored form: Null gives the empty text; a floating number goes through
/// formatMessageNumber, an integer as its digits, a date as "yyyy-MM-dd", a text as it is
/// (untrimmed, not converted). Then "&", "<" and the apostrophe are escaped ("&amp;", "&lt;",
/// "&apos;") so the apostrophe-quoted attribute stays well-formed; nothing else changes.
QString storedMessageValue(const QVariant &value, QChar decimalPoint);

/// Only "&", "<" and the apostrophe of a text escaped, as storedMessageValue does.
QString escapeStoredText(const QString &text);
