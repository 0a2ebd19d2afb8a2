#include "Sandbox.h"
#include "TestRegistry.h"
#include "common/Convert2Unicode.h"
#include "common/XMLMsgPro.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TextConvertTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Tcvn3::setTableFolder({}); }

    void conversions_data()
    {
        QTest::addColumn<QString>("tcvn3");
        QTest::addColumn<QString>("unicode");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("notice") << QStringLiteral("Th\u00abng b\u00b8o") << QStringLiteral("Thông báo");
        QTest::newRow("u-horn") << QStringLiteral("Ng\u00ad\u00eai") << QStringLiteral("Người");
        QTest::newRow("ascii") << QStringLiteral("ABC xyz 0123 ;:!?") << QStringLiteral("ABC xyz 0123 ;:!?");
        QTest::newRow("lines kept") << QStringLiteral("\u00ae\u00e5ng\r\nA\nB\r")
                                    << QStringLiteral("đồng\r\nA\nB\r");
    }
    void conversions()
    {
        QFETCH(QString, tcvn3);
        QFETCH(QString, unicode);
        QCOMPARE(TCVN3ToUnicode(tcvn3), unicode);
        QCOMPARE(UnicodeToTCVN3(unicode), tcvn3);
    }

    void trimmedConversion()
    {
        QCOMPARE(TCVN3ToUnicodeTrim(QVariant(QMetaType::fromType<QString>())), QString());
        QCOMPARE(TCVN3ToUnicodeTrim(QVariant()), QString());
        QCOMPARE(TCVN3ToUnicodeTrim(QStringLiteral("  Th\u00abng b\u00b8o  ")), QStringLiteral("Thông báo"));
        QCOMPARE(TCVN3ToUnicodeTrim(12), QStringLiteral("12"));
    }

    void missingTablesRaise()
    {
        QTemporaryDir empty;
        Tcvn3::setTableFolder(empty.path());
        QVERIFY_THROWS_EXCEPTION(Error, TCVN3ToUnicode(QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(Error, UnicodeToTCVN3(QStringLiteral("a")));
    }

    void xmlText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("blanks trimmed") << QStringLiteral("  C\u00ab ty  ") << QStringLiteral("Cô ty");
        QTest::newRow("markup") << QStringLiteral("a<b>&\"c\"")
                                << QStringLiteral("a&lt;b&gt;&amp;&quot;c&quot;");
        QTest::newRow("entity escaped again") << QStringLiteral("&lt;") << QStringLiteral("&amp;lt;");
        QTest::newRow("apostrophe") << QStringLiteral("O'Hara") << QStringLiteral("Omorvane123456789Hara");
        QTest::newRow("empty") << QString() << QString();
    }
    void xmlText()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(EncodeXMLText(text), encoded);
    }

    void errorHtmlKeepsTheLastText()
    {
        Sandbox sandbox;
        WriteErrorHTML(QStringLiteral("first reply, a longer one"));
        WriteErrorHTML(QStringLiteral("<b>Lỗi</b>"));
        QFile file(errorHtmlPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("<b>Lỗi</b>\r\n"));
        QCOMPARE(QFileInfo(file).dir().dirName(), QStringLiteral("Tempts"));
    }

    void errorHtmlFailureRaises()
    {
        Sandbox sandbox;
        // A folder where the file should be: it cannot be written.
        QVERIFY(QDir().mkpath(errorHtmlPath()));
        QVERIFY_THROWS_EXCEPTION(Error, WriteErrorHTML(QStringLiteral("x")));
    }
};

PARV_TEST(TextConvertTest)
#include "tst_textconvert.moc"
