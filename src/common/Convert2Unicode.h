#pragma once

#include <QString>
#include <QVariant>

/// TCVN3 text to and from Unicode through the two character tables beside the program (the
/// one converter of Tcvn3.h). Line breaks and characters the tables do not hold pass through.
/// A missing or unreadable table raises Error.

QString TCVN3ToUnicode(const QString &text);
/// The value as text (Null gives the empty text) without leading and trailing blanks, in Unicode.
QString TCVN3ToUnicodeTrim(const QVariant &value);
QString UnicodeToTCVN3(const QString &text);
