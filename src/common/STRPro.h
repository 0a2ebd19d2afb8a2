#pragma once

#include <QString>

/// Small text helpers.

/// The first character unchanged, the rest in lower case: HELLO gives Hello.
QString AsStr(const QString &text);
/// The text without apostrophes (fit for a key comparison); nothing else changes.
QString StandardString(const QString &text);
/// The text without leading and trailing blanks (only the blank, character 32: tabs, line
/// breaks and the TCVN3 letters above 127 stay).
QString trimBlanks(const QString &text);
