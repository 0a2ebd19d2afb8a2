#include "Sandbox.h"
#include "TestRegistry.h"
#include "common/Key.h"
#include "common/KeyStreamGenerator.h"
#include "common/clsCode.h"
#include "platform/core/Error.h"
#include "platform/settings/Registry.h"

#include <QTest>

namespace {

QString allBytes()
{
    QString text;
    for (int code = 0; code < 256; ++code) {
        text.append(QChar(static_cast<char16_t>(code)));
    }
    return text;
}

bool inCipherAlphabet(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < ';' || c.unicode() > 'z') {
            return false;
        }
    }
    return true;
}

} // namespace

class CipherTest : public QObject
{
    Q_OBJECT

private slots:
    // The generator's known sequence from its usual start, and its known reseed of -1.
    void generatorSequence()
    {
        KeyStreamGenerator g;
        QCOMPARE(qRound(g.step() * 1e7f), 7055475);
        QCOMPARE(qRound(g.step() * 1e7f), 5334240);
        QCOMPARE(qRound(g.step() * 1e7f), 5795186);
        const float seeded = g.reseed(-1.0f);
        QCOMPARE(g.state(), 3758214u);
        QCOMPARE(seeded, 3758214.0f / 16777216.0f);
        QCOMPARE(g.read(), seeded); // reading does not step
        QCOMPARE(g.state(), 3758214u);
    }

    void generatorMixKeepsLowByte()
    {
        KeyStreamGenerator g(0xABCDEF);
        g.mix(0.5); // upper half 0x3FE00000 folds to 0x3FE0
        QCOMPARE(g.state(), 0x3FE0EFu);
        g.mix(-3.75); // upper half 0xC00E0000 folds to 0xC00E
        QCOMPARE(g.state(), 0xC00EEFu);
    }

    void knownCipherTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("cipher");
        const QString key = defaultCipherKey();
        QTest::newRow("short") << key << QStringLiteral("sa") << QStringLiteral("SdS");
        QTest::newRow("password") << key << QStringLiteral("MatKhau123") << QStringLiteral("adZSoK;Cgr>iuk");
        QTest::newRow("account key") << QStringLiteral("X:") + key << QStringLiteral("MatKhau123")
                                     << QStringLiteral("A@y<mL^[DJfCak");
        QTest::newRow("high bytes") << key << QStringLiteral("\u0000\u00ff\u00a8") << QStringLiteral("fr>>");
        QTest::newRow("other key") << QStringLiteral("abc") << QStringLiteral("a") << QStringLiteral("X;");
    }
    // Values enciphered once must stay readable: these are pinned for good.
    void knownCipherTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, plain);
        QFETCH(QString, cipher);
        QCOMPARE(EncryptByKey(key, plain), cipher);
        QCOMPARE(DecryptByKey(key, cipher), plain);
    }

    void lengthRuleAndAlphabet_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("cipherLength");
        for (const auto &[n, m] :
             {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {7, 10}, {34, 46}}) {
            QTest::addRow("%d", n) << n << m;
        }
    }
    void lengthRuleAndAlphabet()
    {
        QFETCH(int, length);
        QFETCH(int, cipherLength);
        const QString plain = allBytes().right(length);
        const QString cipher = EncryptByKey(defaultCipherKey(), plain);
        QCOMPARE(cipher.size(), cipherLength);
        QVERIFY2(inCipherAlphabet(cipher), qPrintable(cipher));
        QCOMPARE(DecryptByKey(defaultCipherKey(), cipher), plain);
    }

    void everyByteRoundTrips()
    {
        const QString key = defaultCipherKey();
        const QString whole = allBytes();
        const QString cipher = EncryptByKey(key, whole);
        QVERIFY(inCipherAlphabet(cipher));
        QVERIFY(!cipher.contains(QLatin1Char('\'')));
        QCOMPARE(DecryptByKey(key, cipher), whole);
        for (int code = 0; code < 256; ++code) {
            const QString one(QChar(static_cast<char16_t>(code)));
            QCOMPARE(DecryptByKey(key, EncryptByKey(key, one)), one);
        }
    }

    void emptyTextStaysEmpty()
    {
        QCOMPARE(EncryptByKey(defaultCipherKey(), QString()), QString());
        QCOMPARE(DecryptByKey(defaultCipherKey(), QString()), QString());
        clsCode code;
        code.Key = defaultCipherKey();
        code.Encrypt();
        QCOMPARE(code.Text(), QString());
    }

    void sameKeySameTextOtherKeyOtherText()
    {
        const QString key = defaultCipherKey();
        const QString plain = QStringLiteral("M\u00b8y ch\u00fb");
        QCOMPARE(EncryptByKey(key, plain), EncryptByKey(key, plain));
        QVERIFY(EncryptByKey(QStringLiteral("X:") + key, plain) != EncryptByKey(key, plain));
        // Another key deciphers to other characters, without an error.
        QVERIFY(DecryptByKey(QStringLiteral("X:") + key, EncryptByKey(key, plain)) != plain);
    }

    // The object restarts from Key for each operation, whatever it did before.
    void objectIsReusable()
    {
        clsCode code;
        code.Key = defaultCipherKey();
        code.setText(QStringLiteral("abc"));
        code.Encrypt();
        const QString first = code.Text();
        code.setText(QStringLiteral("abc"));
        code.Encrypt();
        QCOMPARE(code.Text(), first);
        code.Decrypt();
        QCOMPARE(code.Text(), QStringLiteral("abc"));
    }

    // The two high bits of three codes share the fourth character; the low six bits stay apart.
    void highBitsGoToTheGroupCharacter()
    {
        const QString key = defaultCipherKey();
        const QString a = EncryptByKey(key, QStringLiteral("\u0001bc"));
        const QString b = EncryptByKey(key, QStringLiteral("\u00c1bc")); // 0x01 with both high bits set
        QCOMPARE(a.left(3), b.left(3));
        QCOMPARE((b.at(3).unicode() - ';') ^ (a.at(3).unicode() - ';'), 0x30);
    }

    void foreignCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("cipher");
        QTest::newRow("blank") << QStringLiteral("ab c");
        QTest::newRow("below alphabet") << QStringLiteral("SdS:");
        QTest::newRow("above alphabet") << QStringLiteral("Sd{");
        QTest::newRow("wide") << QStringLiteral("Sd\u0100");
    }
    void foreignCharactersAreRefused()
    {
        QFETCH(QString, cipher);
        try {
            DecryptByKey(defaultCipherKey(), cipher);
            QFAIL("no error");
        } catch (const Error &error) {
            QCOMPARE(error.number(), ErrorNumber::InvalidArgument);
        }
    }

    void keyIsASetting()
    {
        Sandbox sandbox;
        const QString key = defaultCipherKey();
        QCOMPARE(key.size(), 34);
        QCOMPARE(cipherKeyFromSettings(), key);
        QVERIFY(Registry::write(Registry::Hive::LocalMachine, cipherKeyApp(), {}, cipherKeyValueName(),
                                QStringLiteral("another;key")));
        QCOMPARE(cipherKeyFromSettings(), QStringLiteral("another;key"));
    }
};

PARV_TEST(CipherTest)
#include "tst_cipher.moc"
