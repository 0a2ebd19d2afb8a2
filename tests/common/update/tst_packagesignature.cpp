#include "SiteSandbox.h"
#include "TestRegistry.h"

#include "common/update/PackageSignature.h"

#include <QTest>

namespace {

using Result = PackageSignature::Result;

enum class Case { Right, RightBase64, WrongContent, Missing, Damaged, OtherKey, NoKey, NoFile, EmptyFile };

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
