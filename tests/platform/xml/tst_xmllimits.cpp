#include "TestRegistry.h"
#include "platform/xml/XmlDocument.h"

#include <QStringEncoder>
#include <QTest>

// Documents built to hold the reader up are refused at once.
class XmlLimitsTest : public QObject
{
    Q_OBJECT

    static QString element(int attributes, const QString &value = QStringLiteral("1"))
    {
        QString text = QStringLiteral("<?xml version=\"1.0\"?><Root><Item");
        for (int i = 0; i < attributes; ++i) {
            text += QStringLiteral(" a%1=\"%2\"").arg(i).arg(value);
        }
        return text + QStringLiteral("/><Note>x = y</Note></Root>");
    }

private slots:
    void elementsWithTooManyAttributes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding"); // how the bytes are given; empty: as text
        QTest::addColumn<bool>("read");
        QTest::newRow("1,000 attributes") << element(1000) << QString() << true;
        QTest::newRow("values full of equal signs")
            << element(10, QStringLiteral("=").repeated(5000)) << QStringLiteral("UTF-8") << true;
        QTest::newRow("1,001 attributes") << element(1001) << QString() << false;
        QTest::newRow("300,000 attributes") << element(300000) << QString() << false;
        QTest::newRow("300,000 attributes in UTF-8") << element(300000) << QStringLiteral("UTF-8") << false;
        QTest::newRow("300,000 attributes in UTF-16")
            << element(300000) << QStringLiteral("UTF-16LE") << false;
    }
    void elementsWithTooManyAttributes()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        QFETCH(bool, read);
        XmlDocument doc;
        bool loaded = false;
        if (encoding.isEmpty()) {
            loaded = doc.loadXml(text);
        } else {
            QStringEncoder encoder(qPrintable(encoding), QStringConverter::Flag::WriteBom);
            loaded = doc.loadBytes(encoder.encode(text));
        }
        QCOMPARE(loaded, read);
        if (read) {
            QCOMPARE(doc.selectSingleNode(QStringLiteral("Root/Note")).text(), QStringLiteral("x = y"));
        } else {
            QVERIFY2(doc.parseError().contains(QLatin1String("attributes")), qPrintable(doc.parseError()));
            QVERIFY(doc.isEmpty());
        }
    }
};

PARV_TEST(XmlLimitsTest)
#include "tst_xmllimits.moc"
