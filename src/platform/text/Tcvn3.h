#pragma once

#include <QString>

/// TCVN3 (VN3) and Unicode. A TCVN3 text is a QString whose every character is one TCVN3 byte
/// (code points 0-255). The conversion follows the two parallel character tables
/// "TCVNVowels.txt" and "UnicodeVowels.xml" kept beside the program.
namespace Tcvn3 {
QString toUnicode(const QString &tcvn3);
QString fromUnicode(const QString &unicode);
/// True when the text holds characters that only a TCVN3 text shown without conversion would
/// hold (Latin-1 signs that Vietnamese written in Unicode never uses).
bool looksLikeTcvn3(const QString &text);
/// Folder of the two table files; the program's folder unless set (tests set it).
QString tableFolder();
void setTableFolder(const QString &folder);
} // namespace Tcvn3
