#include "TestRegistry.h"
#include "common/clsMD5.h"

#include <QTest>

namespace {
/// "abc...zabc..." of the given length.
QString letters(int length)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        text.append(QLatin1Char(static_cast<char>('a' + i % 26)));
    }
    return text;
}
} // namespace

class Md5Test : public QObject
{
    Q_OBJECT

private slots:
    // The block and padding edges of the algorithm, against the published digests.
    void paddingEdges_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("digest");
        QTest::newRow("0") << 0 << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("1") << 1 << QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
        QTest::newRow("55") << 55 << QStringLiteral("0d7ae056b2f015cd7dc67494efd658f1");
        QTest::newRow("56") << 56 << QStringLiteral("31fcfb5165169eb55898e7e4cf34d19a");
        QTest::newRow("57") << 57 << QStringLiteral("fd62afaf3aa1e2a52882cb464f5ccc4d");
        QTest::newRow("63") << 63 << QStringLiteral("1b30c0670c15e7da3c2ba7bce77ebe99");
        QTest::newRow("64") << 64 << QStringLiteral("a2eaf6295c32adc403865fd96a2f182b");
        QTest::newRow("65") << 65 << QStringLiteral("eba2cce0ca8df47e62414a736b3105a2");
        QTest::newRow("119") << 119 << QStringLiteral("b05187e08da41fa3ef16bd56afaafd99");
        QTest::newRow("120") << 120 << QStringLiteral("62af9b597a9f55e16ab2b897387fc052");
        QTest::newRow("128") << 128 << QStringLiteral("3e8c1ccbd71838ef3df4b72e57fb9bf6");
    }
    void paddingEdges()
    {
        QFETCH(int, length);
        QFETCH(QString, digest);
        QCOMPARE(GetMD5(letters(length)), digest);
        QCOMPARE(clsMD5().MD5(letters(length)), digest);
    }

    void messageIsTheLowByteOfEachCharacter()
    {
        // TCVN3 "Th«ng": its bytes are hashed as they are.
        QCOMPARE(GetMD5(QStringLiteral("Th\u00abng")), QStringLiteral("f324ec7da37fa79e9273b61b9010ee1a"));
        // Only the low byte of a wider character counts.
        QCOMPARE(GetMD5(QStringLiteral("Th\u01abng")), GetMD5(QStringLiteral("Th\u00abng")));
    }

    void blanksAreHashed()
    {
        QCOMPARE(GetMD5(QStringLiteral("abc ")), QStringLiteral("28a53e303da9f5742476fd6b62434540"));
        QCOMPARE(GetMD5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    }

    void digestIsLowerCaseHex()
    {
        const QString digest = GetMD5(QStringLiteral("root+secret"));
        QCOMPARE(digest, QStringLiteral("471c0d56f8c17da81d3e39ff20dec84f"));
        QCOMPARE(digest, digest.toLower());
    }
};

PARV_TEST(Md5Test)
#include "tst_md5.moc"
