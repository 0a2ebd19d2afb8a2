#pragma once

#include <QString>

/// The keyed text cipher (clsCode) as two functions, and where its key comes from.

/// The cipher text of plainText under key; the empty text stays empty.
QString EncryptByKey(const QString &key, const QString &plainText);
/// The plain text of cipherText under key; the empty text stays empty. Raises Error (invalid
/// argument) for a text holding characters the cipher never writes (a value edited by hand).
QString DecryptByKey(const QString &key, const QString &cipherText);

/// Where the installation keeps the cipher key: machine-wide, directly under the program key.
QString cipherKeyApp();
QString cipherKeyValueName();
/// The key every installation starts with; passwords enciphered with it stay readable as long
/// as the setting is not changed.
QString defaultCipherKey();
/// The key from the installation's settings, or the default key when none is set.
QString cipherKeyFromSettings();
