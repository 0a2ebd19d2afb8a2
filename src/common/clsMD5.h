#pragma once

#include <QString>

/// MD5 digest of a text, as 32 lower-case hexadecimal characters. The message is one byte per
/// character, the low byte of its 16-bit code (TCVN3 and ASCII texts are exactly their bytes).
/// Whether the text is trimmed first is the caller's choice.
class clsMD5
{
public:
    QString MD5(const QString &text) const;
};

/// The digest through the program's one clsMD5.
QString GetMD5(const QString &text);
