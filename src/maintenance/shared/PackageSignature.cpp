#include "PackageSignature.h"

namespace PackageSignature {

QString signatureFile(const QString &file)
{
    return file + QStringLiteral(".sig");
}

QByteArray makerPublicKey()
{
    return {};
}

QString defaultMakerPublicKey()
{
    return {};
}

Result verify(const QString &, const QByteArray &)
{
    return Result::NoKey;
}

QString refusalText(Result)
{
    return {};
}

KeyPair generateKeyPair()
{
    return {};
}

QByteArray sign(const QByteArray &, const QByteArray &)
{
    return {};
}

} // namespace PackageSignature
