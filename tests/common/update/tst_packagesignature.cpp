#include "SiteSandbox.h"
#include "TestRegistry.h"

#include "common/update/PackageSignature.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <openssl/evp.h>

namespace {

using Result = PackageSignature::Result;

enum class Case {
    Right,
    RightBase64,
    WrongContent,
    Missing,
    Damaged,
    DamagedPoint,
    Unreduced,
    OtherKey,
    NoKey,
    NoFile,
    EmptyFile
};

// The same signature with L, the group's order, added to its S: the same value modulo L, refused
// all the same, as OpenSSL refuses it.
QByteArray unreduced(QByteArray signature)
{
    static const unsigned char order[32]
        = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7, 0xa2, 0xde, 0xf9, 0xde, 0x14,
           0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0x10};
    int carry = 0;
    for (int i = 0; i < 32; ++i) {
        const int sum = uchar(signature[32 + i]) + order[i] + carry;
        signature[32 + i] = char(sum & 0xff);
        carry = sum >> 8;
    }
    return signature;
}

QByteArray pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = char((i * 131 + i / 4099) % 253);
    }
    return bytes;
}

// A figure of /proc/self/status in kilobytes (VmHWM: the peak resident memory).
qint64 statusKilobytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':'))) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// The library's own one-piece check of the same bytes: what the piecewise check must agree with.
bool libraryVerifies(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    const auto *raw = reinterpret_cast<const unsigned char *>(publicKey.constData());
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw, size_t(publicKey.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()))
           == 1;
}

QByteArray randomBytes(QRandomGenerator &random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char(random.bounded(256));
    }
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Case)

class PackageSignatureTest : public QObject
{
    Q_OBJECT

private slots:
    void verify_data()
    {
        QTest::addColumn<Case>("what");
        QTest::addColumn<Result>("result");
        QTest::newRow("right") << Case::Right << Result::Valid;
        QTest::newRow("right, base64") << Case::RightBase64 << Result::Valid;
        QTest::newRow("another file's") << Case::WrongContent << Result::Invalid;
        QTest::newRow("missing") << Case::Missing << Result::Missing;
        QTest::newRow("damaged") << Case::Damaged << Result::Invalid;
        QTest::newRow("damaged point R") << Case::DamagedPoint << Result::Invalid;
        QTest::newRow("S not reduced") << Case::Unreduced << Result::Invalid;
        QTest::newRow("by another key") << Case::OtherKey << Result::Invalid;
        QTest::newRow("unreadable key setting") << Case::NoKey << Result::NoKey;
        QTest::newRow("no file") << Case::NoFile << Result::Missing;
        QTest::newRow("empty file, signed") << Case::EmptyFile << Result::Invalid;
    }
    void verify()
    {
        QFETCH(Case, what);
        QFETCH(Result, result);
        SiteSandbox box;
        const QString file = box.path(QStringLiteral("ORIMXUpdate.exe"));
        const QString sig = PackageSignature::signatureFile(file);
        const QByteArray content("a package\0with a zero", 21);
        const QByteArray seed = MakerServicesDouble::testKey().privateSeed;
        QByteArray signature = PackageSignature::sign(content, seed);
        QCOMPARE(signature.size(), 64);
        switch (what) {
        case Case::Right:
        case Case::NoKey:
            break;
        case Case::RightBase64:
            signature = signature.toBase64() + "\n";
            break;
        case Case::WrongContent:
            signature = PackageSignature::sign(content + "!", seed);
            break;
        case Case::Missing:
            signature.clear();
            break;
        case Case::Damaged:
            signature[10] = char(signature[10] ^ 0x20);
            break;
        case Case::DamagedPoint:
            signature[31] = char(signature[31] ^ 0x80);
            break;
        case Case::Unreduced:
            signature = unreduced(signature);
            break;
        case Case::OtherKey:
            signature = PackageSignature::sign(content, MakerServicesDouble::otherKey().privateSeed);
            break;
        case Case::NoFile:
        case Case::EmptyFile:
            break;
        }
        if (what != Case::NoFile) {
            QVERIFY(SiteSandbox::write(file, what == Case::EmptyFile ? QByteArray() : content));
        }
        if (what == Case::EmptyFile) {
            signature = PackageSignature::sign({}, seed);
        }
        if (what != Case::Missing) {
            QVERIFY(SiteSandbox::write(sig, signature));
        }
        if (what == Case::NoKey) {
            SiteSandbox::setMachine(QStringLiteral("MakerPublicKey"), QStringLiteral("not a key"));
        }
        QCOMPARE(PackageSignature::verify(file), result);
        QCOMPARE(PackageSignature::refusalText(result).isEmpty(), result == Result::Valid);
    }

    // The file is hashed piece by piece: a change anywhere in it, on either side of a piece's
    // end, is found, and a whole file checks out.
    void verifyAcrossPieces_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("changedAt"); // -1: unchanged
        QTest::addColumn<Result>("result");
        const qint64 piece = 1 << 20;
        QTest::newRow("a byte short of a piece") << piece - 1 << qint64(-1) << Result::Valid;
        QTest::newRow("one piece") << piece << qint64(-1) << Result::Valid;
        QTest::newRow("a byte over a piece") << piece + 1 << qint64(-1) << Result::Valid;
        QTest::newRow("three pieces and some") << 3 * piece + 5 << qint64(-1) << Result::Valid;
        QTest::newRow("first byte changed") << 3 * piece + 5 << qint64(0) << Result::Invalid;
        QTest::newRow("last byte of a piece changed") << 3 * piece + 5 << piece - 1 << Result::Invalid;
        QTest::newRow("first byte of a piece changed") << 3 * piece + 5 << 2 * piece << Result::Invalid;
        QTest::newRow("last byte changed") << 3 * piece + 5 << 3 * piece + 4 << Result::Invalid;
    }
    void verifyAcrossPieces()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, changedAt);
        QFETCH(Result, result);
        SiteSandbox box;
        const QString file = box.path(QStringLiteral("ORIMXUpdate.exe"));
        QByteArray content = pattern(size);
        const QByteArray signature
            = PackageSignature::sign(content, MakerServicesDouble::testKey().privateSeed);
        if (changedAt >= 0) {
            content[changedAt] = char(content[changedAt] ^ 0x01);
        }
        QVERIFY(SiteSandbox::write(file, content));
        QVERIFY(SiteSandbox::write(PackageSignature::signatureFile(file), signature));
        QCOMPARE(PackageSignature::verify(file), result);
    }

    // The check does its own curve arithmetic over a digest taken piece by piece: on many keys and
    // files, signed, damaged in each part or forged from random bytes, it agrees with the
    // library's one-piece check.
    void agreesWithTheLibrarysCheck()
    {
        SiteSandbox box;
        const QString file = box.path(QStringLiteral("ORIMXUpdate.exe"));
        QRandomGenerator random(20261228);
        int valid = 0;
        for (int round = 0; round < 120; ++round) {
            const PackageSignature::KeyPair pair = PackageSignature::keyPairOf(randomBytes(random, 32));
            // An empty file is refused whatever its signature, so every file holds a byte at least.
            const QByteArray content = randomBytes(random, 1 + random.bounded(600));
            const QByteArray signature = PackageSignature::sign(content, pair.privateSeed);
            QCOMPARE(signature.size(), 64);
            const auto flipped = [&random](QByteArray bytes, int from, int to) {
                if (to > from) {
                    const int at = from + random.bounded(to - from);
                    bytes[at] = char(bytes[at] ^ (1 << random.bounded(8)));
                }
                return bytes;
            };
            struct Variant
            {
                const char *what;
                QByteArray content, signature, key;
            };
            const Variant variants[] = {
                {"signed", content, signature, pair.publicKey},
                {"R changed", content, flipped(signature, 0, 32), pair.publicKey},
                {"S changed", content, flipped(signature, 32, 64), pair.publicKey},
                {"file changed", flipped(content, 0, int(content.size())), signature, pair.publicKey},
                {"key changed", content, signature, flipped(pair.publicKey, 0, 32)},
                {"random signature", content, randomBytes(random, 64), pair.publicKey},
                {"random key", content, signature, randomBytes(random, 32)},
            };
            for (const Variant &v : variants) {
                QVERIFY(SiteSandbox::write(file, v.content));
                QVERIFY(SiteSandbox::write(PackageSignature::signatureFile(file), v.signature));
                const bool expected = libraryVerifies(v.content, v.signature, v.key);
                valid += expected ? 1 : 0;
                QVERIFY2(
                    (PackageSignature::verify(file, v.key) == Result::Valid) == expected,
                    qPrintable(QStringLiteral("round %1, %2: the library says %3")
                                   .arg(round)
                                   .arg(QLatin1String(v.what))
                                   .arg(expected ? QStringLiteral("valid") : QStringLiteral("invalid"))));
            }
        }
        QVERIFY(valid >= 120); // every signed file at least
    }

    // Checking a large package holds a piece of it at a time, not the package.
    void largePackageInBoundedMemory()
    {
        if (statusKilobytes("VmHWM") < 0 || !QFile::exists(QStringLiteral("/proc/self/clear_refs"))) {
            QSKIP("the peak resident memory cannot be read here");
        }
        SiteSandbox box;
        const QString file = box.path(QStringLiteral("ORIMXUpdate.exe"));
        const qint64 size = qint64(256) << 20;
        {
            const QByteArray content = pattern(size);
            QVERIFY(SiteSandbox::write(file, content));
            QVERIFY(SiteSandbox::write(
                PackageSignature::signatureFile(file),
                PackageSignature::sign(content, MakerServicesDouble::testKey().privateSeed)));
        }
        // A new peak from what the process holds now.
        {
            QFile reset(QStringLiteral("/proc/self/clear_refs"));
            QVERIFY(reset.open(QIODevice::WriteOnly) && reset.write("5") == 1);
        }
        const qint64 before = statusKilobytes("VmHWM");
        QCOMPARE(PackageSignature::verify(file), Result::Valid);
        const qint64 grown = statusKilobytes("VmHWM") - before;
        QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("the check took %1 MB").arg(grown / 1024)));
    }

    // Without a setting the maker's own key counts: it is a key, and not the tests' one.
    void makersKeyByDefault()
    {
        SiteSandbox box;
        SiteSandbox::setMachine(QStringLiteral("MakerPublicKey"), QString());
        QCOMPARE(PackageSignature::makerPublicKey().size(), 32);
        QCOMPARE(PackageSignature::makerPublicKey(),
                 QByteArray::fromBase64(PackageSignature::defaultMakerPublicKey().toLatin1()));
        const QString file = box.path(QStringLiteral("tool.exe"));
        QVERIFY(SiteSandbox::writeSigned(file, "tool"));
        QCOMPARE(PackageSignature::verify(file), Result::Invalid);
        QCOMPARE(PackageSignature::verify(file, MakerServicesDouble::testKey().publicKey), Result::Valid);
    }

    void generatedKeysDiffer()
    {
        const auto a = PackageSignature::generateKeyPair();
        const auto b = PackageSignature::generateKeyPair();
        QCOMPARE(a.publicKey.size(), 32);
        QCOMPARE(a.privateSeed.size(), 32);
        QVERIFY(a.publicKey != b.publicKey);
        QVERIFY(PackageSignature::sign("x", QByteArray(5, 'k')).isEmpty());
    }
};

PARV_TEST(PackageSignatureTest)
#include "tst_packagesignature.moc"
