#include "TestRegistry.h"
#include "platform/core/Codec.h"
#include "platform/core/Error.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class CodecTest : public QObject
{
    Q_OBJECT

private slots:
    void base64_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("one byte, two pads") << QByteArray("M") << QStringLiteral("TQ==");
        QTest::newRow("two bytes, one pad") << QByteArray("Ma") << QStringLiteral("TWE=");
        QTest::newRow("three bytes") << QByteArray("Man") << QStringLiteral("TWFu");
        QTest::newRow("high bytes use + and /") << QByteArray("\xfb\xff\xbf", 3) << QStringLiteral("+/+/");
        QTest::newRow("zero bytes") << QByteArray(4, '\0') << QStringLiteral("AAAAAA==");
    }
    void base64()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Codec::toBase64(bytes), text);
        QCOMPARE(Codec::fromBase64(text), bytes);
    }

    void base64ReadsBrokenLines()
    {
        QCOMPARE(Codec::fromBase64(QStringLiteral("TWFu\r\nTWFu\n TQ==")), QByteArray("ManManM"));
    }

    void base64RefusesWhatIsNotBase64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("foreign character") << QStringLiteral("TW*u");
        QTest::newRow("url alphabet") << QStringLiteral("-_-_");
        QTest::newRow("length") << QStringLiteral("TWF");
        QTest::newRow("padding inside") << QStringLiteral("TQ==TWFu");
        QTest::newRow("non-ascii") << QStringLiteral("TW\u00e9u");
    }
    void base64RefusesWhatIsNotBase64()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(Error, Codec::fromBase64(text));
    }

    void gzipRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("B\xb8o c\xb8o l\xe7i").repeated(50);
        QByteArray noise(300000, Qt::Uninitialized); // larger than one internal piece
        QRandomGenerator gen(42);
        for (auto &b : noise) {
            b = char(gen.bounded(256));
        }
        QTest::newRow("incompressible, several pieces") << noise;
    }
    void gzipRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray packed = Codec::gzip(bytes);
        QCOMPARE(quint8(packed.at(0)), quint8(0x1f));
        QCOMPARE(quint8(packed.at(1)), quint8(0x8b));
        QCOMPARE(Codec::gunzip(packed), bytes);
    }

    // Concatenated members read as one, as the gzip program writes them.
    void gunzipReadsSeveralMembers()
    {
        QCOMPARE(Codec::gunzip(Codec::gzip("first ") + Codec::gzip("second")), QByteArray("first second"));
    }

    void gunzipRefusesDamagedData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good
            = Codec::gzip(QByteArray("a report of an error, long enough to matter").repeated(20));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not gzip") << QByteArray("PK\x03\x04 a zip file");
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QTest::newRow("trailer missing") << good.chopped(4);
        QByteArray flipped = good;
        flipped[flipped.size() / 2] = char(flipped.at(flipped.size() / 2) ^ 0x55);
        QTest::newRow("damaged body") << flipped;
        QByteArray badCrc = good;
        badCrc[badCrc.size() - 6] = char(badCrc.at(badCrc.size() - 6) ^ 0x01);
        QTest::newRow("wrong checksum") << badCrc;
        QTest::newRow("garbage after") << good + QByteArray("garbage");
    }
    void gunzipRefusesDamagedData()
    {
        QFETCH(QByteArray, bytes);
        try {
            Codec::gunzip(bytes);
            QFAIL("damaged data was accepted");
        } catch (const Error &e) {
            QCOMPARE(e.number(), CodecError::InvalidData);
        }
    }

    void gzipFileWritesWholeFileOrNothing()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("error.bmp"));
        const QString target = dir.filePath(QStringLiteral("error.zip"));
        QByteArray picture(200000, 'x');
        picture.append(QByteArray("BM tail"));
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(picture);
        f.close();
        Codec::gzipFile(source, target);
        QFile z(target);
        QVERIFY(z.open(QIODevice::ReadOnly));
        QCOMPARE(Codec::gunzip(z.readAll()), picture);
        z.close();

        // A missing source leaves the old target untouched.
        QVERIFY_THROWS_EXCEPTION(Error, Codec::gzipFile(dir.filePath(QStringLiteral("absent.bmp")), target));
        QVERIFY(z.open(QIODevice::ReadOnly));
        QCOMPARE(Codec::gunzip(z.readAll()), picture);
    }

    void guidHasTheUsualForm()
    {
        static const QRegularExpression form(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        const QString a = Codec::newGuid();
        const QString b = Codec::newGuid();
        QVERIFY2(form.match(a).hasMatch(), qPrintable(a));
        QVERIFY2(form.match(b).hasMatch(), qPrintable(b));
        QVERIFY(a != b);
    }

    void md5_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("abc") << QByteArray("abc") << QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("user+password")
            << QByteArray("user+pass") << QStringLiteral("f160dc2c64bcab21eb49f45fbfd3c790");
    }
    void md5()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, digest);
        QCOMPARE(Codec::md5Hex(bytes), digest);
    }
};

PARV_TEST(CodecTest)
#include "tst_codec.moc"
