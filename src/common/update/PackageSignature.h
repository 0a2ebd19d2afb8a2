#pragma once

#include <QByteArray>
#include <QString>

/// Downloaded packages and tools run only when their detached signature checks out: the
/// signature of "<file>" lies beside it as "<file>.sig" (64 bytes of Ed25519, raw or in
/// base64), made with the maker's key. The public key is the machine-wide value
/// MakerPublicKey (program key PARV_SX, section ORIMVAR; base64 of 32 bytes), whose default is
/// the maker's own key.
namespace PackageSignature {

enum class Result {
    Valid,
    Missing, // no signature file, or the file itself is missing
    Invalid, // a signature that does not check out (another key, another file, damaged, empty file)
    NoKey    // the configured public key cannot be read
};

/// The signature file of a file: the same path followed by ".sig".
QString signatureFile(const QString &file);
/// Where a new signature waits while its package is put in place ("<file>.sig.part"): verify()
/// takes it when the signature file does not check out.
QString pendingSignatureFile(const QString &file);
/// The maker's public key as configured (raw 32 bytes; empty when the setting is not a key).
QByteArray makerPublicKey();
/// The maker's own key, the setting's default (base64).
QString defaultMakerPublicKey();

/// Checks the file against its signature file, or the pending one, and the key (the maker's
/// when empty).
Result verify(const QString &file, const QByteArray &publicKey = {});
/// The folder a downloaded program is copied to before it runs: under the Update folder, made
/// for the program's owner alone and emptied before every copy.
QString runFolder();
/// Copies the file and its signature into runFolder() and checks the copy there, so what runs
/// is what was checked, whatever happens to the file meanwhile. Answers the copy's path when it
/// checks out; else the empty text, the copy removed and `*result` saying why.
QString verifiedCopy(const QString &file, Result *result, const QByteArray &publicKey = {});

/// The Vietnamese sentence that tells the user why a file was not started (TCVN3); empty for
/// Valid.
QString refusalText(Result result);

/// Test and tool use: a new key pair (raw 32-byte private seed and public key), and the
/// signature of some bytes by a private seed (64 raw bytes; empty when the seed is not one).
struct KeyPair
{
    QByteArray privateSeed;
    QByteArray publicKey;
};
KeyPair generateKeyPair();
/// The key pair of a 32-byte private seed (empty when it is not one).
KeyPair keyPairOf(const QByteArray &privateSeed);
QByteArray sign(const QByteArray &data, const QByteArray &privateSeed);

} // namespace PackageSignature
