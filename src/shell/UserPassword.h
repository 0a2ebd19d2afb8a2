#pragma once

#include <QString>

/// Program users' passwords as kept in SYSAPPUSER.PassWord.
///
/// New digests are salted PBKDF2-HMAC-SHA256, written as
/// "pbkdf2-sha256$<iterations>$<salt base64>$<digest base64>". Digests written by earlier
/// releases (32 hexadecimal characters, the plain MD5 of the password's bytes) still verify,
/// and needsRehash() tells the caller to replace them once the password is known to be right.
///
/// The functions hash exactly the text they are given; whether it is trimmed first is the
/// caller's choice (log-on trims, the old-password check does not).
namespace UserPassword {

/// The digest to store for \a password, with a fresh random salt.
QString hashPassword(const QString &password);

/// Whether \a password matches the stored digest \a stored. Null, empty or malformed digests
/// never match.
bool verifyPassword(const QString &password, const QString &stored);

/// Whether \a stored is not in the current form (an old MD5 digest, or fewer iterations than
/// now used), so that the caller should store hashPassword() of the verified password.
bool needsRehash(const QString &stored);

/// Iterations used for new digests.
int iterations();

/// Tests lower the iteration count to keep many log-ons quick; 0 restores the default.
void setIterationsForTesting(int count);

} // namespace UserPassword
