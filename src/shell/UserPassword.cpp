#include "UserPassword.h"

#include "common/clsMD5.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace UserPassword {

namespace {

constexpr int DefaultIterations = 120000;
// A stored digest cannot make a log-on spin for minutes.
constexpr int MaxIterations = 10000000;
constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;
const QLatin1String Scheme("pbkdf2-sha256");
const QLatin1Char Separator('$');

int g_iterations = DefaultIterations;

// The password's bytes: TCVN3 texts hold one byte per character; anything wider (typed as
// Unicode by mistake) still hashes deterministically.
QByteArray passwordBytes(const QString &password)
{
    for (const QChar c : password) {
        if (c.unicode() > 0xFF)
            return password.toUtf8();
    }
    return password.toLatin1();
}

QByteArray derive(const QString &password, const QByteArray &salt, int count, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwordBytes(password), salt,
                                              count, quint64(length));
}

// Comparison time does not depend on where the first difference lies.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

bool isLegacyMd5(const QString &stored)
{
    if (stored.size() != 32)
        return false;
    for (const QChar c : stored) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool parse(const QString &stored, Parsed &out)
{
    const QList<QStringView> parts = QStringView(stored).split(Separator);
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    out.iterations = parts.at(1).toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > MaxIterations)
        return false;
    const auto salt
        = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest
        = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() < 16)
        return false;
    out.salt = salt.decoded;
    out.digest = digest.decoded;
    return true;
}

} // namespace

QString hashPassword(const QString &password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), SaltBytes / 4);
    const QByteArray digest = derive(password, salt, g_iterations, DigestBytes);
    return Scheme + Separator + QString::number(g_iterations) + Separator
           + QString::fromLatin1(salt.toBase64()) + Separator + QString::fromLatin1(digest.toBase64());
}

bool verifyPassword(const QString &password, const QString &stored)
{
    if (stored.isEmpty())
        return false;
    if (isLegacyMd5(stored)) {
        return sameBytes(GetMD5(password).toLatin1(), stored.toLatin1().toLower());
    }
    Parsed parsed;
    if (!parse(stored, parsed))
        return false;
    return sameBytes(derive(password, parsed.salt, parsed.iterations, int(parsed.digest.size())),
                     parsed.digest);
}

bool needsRehash(const QString &stored)
{
    Parsed parsed;
    if (!parse(stored, parsed))
        return true;
    return parsed.iterations < g_iterations || parsed.digest.size() != DigestBytes;
}

int iterations()
{
    return g_iterations;
}

void setIterationsForTesting(int count)
{
    g_iterations = count > 0 ? count : DefaultIterations;
}

} // namespace UserPassword
