#pragma once

#include "MakerServicesDouble.h"
#include "Sandbox.h"

#include "common/update/PackageSignature.h"
#include "platform/core/Error.h"
#include "platform/settings/Registry.h"

#include <QFile>
#include <QSaveFile>
#include <functional>

/// A sandbox whose maker site is the double on 127.0.0.1, with the double's test key as the
/// maker's public key. The site's wait is the program's own minute: an answer that comes never
/// turns into a time-out on a slow machine; a test of a service that never answers shortens it.
class SiteSandbox : public Sandbox
{
public:
    SiteSandbox()
    {
        maker.start();
        setMachine(QStringLiteral("MakerHost"), maker.hostAndPort());
        setMachine(QStringLiteral("MakerTimeoutMs"), QStringLiteral("60000"));
        setMachine(QStringLiteral("MakerPublicKey"),
                   QString::fromLatin1(MakerServicesDouble::testKey().publicKey.toBase64()));
    }

    /// A short wait, for a service that never answers.
    static void quickTimeOut() { setMachine(QStringLiteral("MakerTimeoutMs"), QStringLiteral("400")); }

    static void setMachine(const QString &name, const QString &value)
    {
        Registry::write(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                        name, value);
    }
    static QString machineValue(const QString &app, const QString &name)
    {
        return Registry::read(Registry::Hive::LocalMachine, app, QStringLiteral("ORIMVAR"), name);
    }

    static bool write(const QString &path, const QByteArray &content)
    {
        // Put in place whole, never written into: a program the test started from this file may
        // not have ended yet, and Linux refuses to open a running program's file for writing.
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    /// Writes the file with its signature by the test key beside it.
    static bool writeSigned(const QString &path, const QByteArray &content)
    {
        return write(path, content)
               && write(PackageSignature::signatureFile(path),
                        PackageSignature::sign(content, MakerServicesDouble::testKey().privateSeed));
    }

    /// The number of the Error the call raised, 0 when it raised nothing.
    static long errorOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const Error &error) {
            return error.number();
        }
        return 0;
    }

    MakerServicesDouble maker;
};
