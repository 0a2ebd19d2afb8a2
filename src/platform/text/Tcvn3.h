#pragma once

#include <QString>

/// TCVN3 (VN3) and Unicode. A TCVN3 text is a QString whose every character is one TCVN3 byte
/// (code points 0-255). The conversion follows the two parallel character tables
/// "TCVNVowels.txt" and "UnicodeVowels.xml" kept beside the program.
namespace Tcvn3 {
QString toUnicode(const QString &tcvn3);
QString fromUnicode(const QString &unicode);
/// The characters of a (composed) Unicode text that no TCVN3 byte stands for, each once, in the
/// order met: fromUnicode() would keep them as they are, so a Latin-1 sign (U+00D7, U+00B5)
/// would come back as the Vietnamese letter its byte is, and anything above U+00FF is no byte.
QString unheld(const QString &unicode);
/// True when the text holds characters that only a TCVN3 text shown without conversion would
/// hold (Latin-1 signs that Vietnamese written in Unicode never uses).
bool looksLikeTcvn3(const QString &text);
/// Folder of the two table files; the program's folder unless set (tests set it).
QString tableFolder();
void setTableFolder(const QString &folder);

/// While one lives, the tables are read once and not checked for changes again: one long output
/// (a workbook of many thousand cells) converts with the tables it started with.
class TablesPinned
{
public:
    TablesPinned();
    ~TablesPinned();
    TablesPinned(const TablesPinned &) = delete;
    TablesPinned &operator=(const TablesPinned &) = delete;
};
} // namespace Tcvn3
