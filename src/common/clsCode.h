#pragma once

#include "KeyStreamGenerator.h"

#include <QString>

/// The keyed text cipher of the passwords kept in the registry. A text of n characters
/// enciphers to n + ceil(n / 3) characters from ";" to "z" (no quote, blank or line break), so
/// the stored value is printable; only the same key deciphers it.
///
/// Use: set Key, setText(), Encrypt() or Decrypt(), read Text(). Each operation starts again
/// from Key, so an object may be reused. Characters are handled as single bytes (0-255); a
/// character beyond that range is taken as "?", as the single-byte code page would.
class clsCode
{
public:
    /// The key to use.
    QString Key;

    void setText(const QString &sText) { m_text = sText; }
    /// The input before an operation, the result after it.
    QString Text() const { return m_text; }

    void Encrypt();
    /// Raises Error (invalid argument) when the text holds a character outside ";" to "z"; any
    /// other text deciphers without a check (a wrong key gives other characters).
    void Decrypt();

private:
    void SetKey();
    void SeedFromKey();
    void XorStream();
    void PackPrintable();
    void UnpackPrintable();

    QString m_workingKey;
    QString m_text;
    KeyStreamGenerator m_generator;
};
