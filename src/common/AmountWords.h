#pragma once

#include <QString>

/// Amounts in Vietnamese words (TCVN3) for printed declarations and reports.

/// The amount in words: the integer part in groups of thousands followed by the currency word
/// (đồng), then the hundredths as a bare number; the word for negative, (Âm), in front of a
/// negative amount. 1000 gives "Một nghìn đồng" (in TCVN3); 0 gives the empty text. From 10^12
/// on, the count of thousands of millions is itself spelled in groups ("một nghìn tỷ"). Not a
/// number: the empty text.
QString SpellVN(double amount);
/// The words of a group of three digit characters followed by groupWord, or the empty text
/// when the group says nothing ("000"). A character that is no digit adds nothing.
QString SubSpellVN(const QString &group, const QString &groupWord);
