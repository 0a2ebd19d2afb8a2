#include "TestRegistry.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElementStream.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTest>

// A document read element by element gives what the whole document gives, and is refused for
// what the document is refused for, whether it comes as text or as bytes from a device.
class XmlElementStreamTest : public QObject
{
    Q_OBJECT

    // The stream of a text, or of its bytes in that encoding from a device.
    struct Source
    {
        QByteArray bytes;
        QBuffer buffer{&bytes};
        std::unique_ptr<XmlElementStream> stream;

        Source(const QString &text, const QString &encoding)
        {
            if (encoding.isEmpty()) {
                stream = std::make_unique<XmlElementStream>(text);
                return;
            }
            QStringEncoder encoder(qPrintable(encoding), QStringConverter::Flag::WriteBom);
            bytes = encoder.encode(text);
            buffer.open(QIODevice::ReadOnly);
            stream = std::make_unique<XmlElementStream>(&buffer);
        }
    };

    // Rows far past one piece of the text and one read of the device, of every kind of content.
    static QString rows(int count)
    {
        QString text
            = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- top -->\n<Root v=\"1\">");
        for (int i = 0; i < count; ++i) {
            text += QStringLiteral("\n  <Row n=\"%1\" b='x &amp; y'><Data><A>M\u1ee5c %1</A><B/><C>  </C>"
                                   "<D>a<!-- c -->b<![CDATA[<c>]]>&lt;d&gt;</D><?pi x?></Data></Row>")
                        .arg(i);
        }
        return text + QStringLiteral("\n  <Tail>end</Tail>\n</Root>\n<!-- after -->\n");
    }

private slots:
    void likeTheDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding"); // empty: as text
        QTest::newRow("one row as text") << rows(1) << QString();
        QTest::newRow("many rows as text") << rows(2000) << QString();
        QTest::newRow("many rows in UTF-8") << rows(2000) << QStringLiteral("UTF-8");
        QTest::newRow("many rows in UTF-16")
            << rows(2000).replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"))
            << QStringLiteral("UTF-16LE");
    }
    void likeTheDocument()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        Source source(text, encoding);
        XmlDocument doc;
        QVERIFY(encoding.isEmpty() ? doc.loadXml(text) : doc.loadBytes(source.bytes));
        QStringList expected;
        for (const XmlNode &child : doc.documentElement().childElements()) {
            expected << child.xml();
        }
        XmlElementStream &stream = *source.stream;
        QVERIFY(stream.readNextElement());
        QCOMPARE(stream.depth(), 1);
        QCOMPARE(stream.name(), QStringLiteral("Root"));
        QStringList read;
        int skipped = 0;
        while (stream.readNextElement()) {
            QCOMPARE(stream.depth(), 2);
            // Every other row passed over: what follows is read all the same.
            if (read.size() % 2 == 1 && skipped < read.size()) {
                stream.skipElement();
                expected.removeAt(read.size());
                ++skipped;
                continue;
            }
            const XmlNode row = stream.readElement();
            QVERIFY(!row.isNull());
            QVERIFY(row.parentNode().isNull());
            read << row.xml();
        }
        QVERIFY2(!stream.hasError(), qPrintable(stream.errorString()));
        QCOMPARE(read, expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("why");
        const QString deep = QStringLiteral("<a>").repeated(XmlDocument::MaxDepth + 1);
        QString crowded = QStringLiteral("<Root>") + QString(20000, u' ') + QStringLiteral("<Item");
        for (int i = 0; i <= 1000; ++i) {
            crowded += QStringLiteral(" a%1=\"1\"").arg(i);
        }
        crowded += QStringLiteral("/></Root>");
        // The document element ends where the first piece of a text does; an element follows.
        QString extra = QStringLiteral("<Root>") + QString(65536 - 13, u'x') + QStringLiteral("</Root>");
        QVERIFY(extra.size() == 65536);
        extra += QStringLiteral("<Other/>");
        for (const QString &encoding : {QString(), QStringLiteral("UTF-8")}) {
            const auto row = [&encoding](const char *name) {
                return (QLatin1String(name)
                        + (encoding.isEmpty() ? QLatin1String(" as text") : QLatin1String(" as bytes")))
                    .toLatin1();
            };
            QTest::newRow(row("an entity declared").constData())
                << QStringLiteral("<!DOCTYPE Root [<!ENTITY t \"x\">]><Root><A>&t;</A></Root>") << encoding
                << QStringLiteral("entities");
            QTest::newRow(row("an entity not declared").constData())
                << QStringLiteral("<Root><A>&t;</A></Root>") << encoding << QString();
            QTest::newRow(row("nested too deep").constData())
                << deep << encoding << QStringLiteral("levels deep");
            QTest::newRow(row("too many attributes past the first read").constData())
                << crowded << encoding << QStringLiteral("attributes");
            QTest::newRow(row("broken off").constData()) << rows(500).chopped(20) << encoding << QString();
            QTest::newRow(row("an element after the document element").constData())
                << extra << encoding << QString();
        }
    }
    void refusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        QFETCH(QString, why);
        XmlDocument doc;
        QVERIFY(!doc.loadXml(text));
        Source source(text, encoding);
        XmlElementStream &stream = *source.stream;
        while (stream.readNextElement()) {
            stream.skipElement();
        }
        QVERIFY(stream.hasError());
        QVERIFY2(stream.errorString().contains(why), qPrintable(stream.errorString()));
        QVERIFY(!stream.readNextElement()); // and stays so
        QVERIFY(stream.hasError());
    }
};

PARV_TEST(XmlElementStreamTest)
#include "tst_xmlstream.moc"
