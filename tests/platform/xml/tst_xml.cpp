#include "TestRegistry.h"
#include "platform/core/Codec.h"
#include "platform/core/Error.h"
#include "platform/xml/XmlDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Elements nested `levels` deep, the innermost holding a text.
QString nested(int levels)
{
    QString text;
    text.reserve(levels * 9 + 1);
    for (int i = 0; i < levels; ++i) {
        text += QLatin1String("<a>");
    }
    text += QLatin1Char('x');
    for (int i = 0; i < levels; ++i) {
        text += QLatin1String("</a>");
    }
    return text;
}

} // namespace

class XmlDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    // Writing a loaded document gives the same markup every time: attribute order and the
    // declaration as written, quotes normalised, nothing indented.
    void roundTripKeepsOrderAndDeclaration()
    {
        const QString text
            = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n"
                             "<Envelope xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>\n"
                             "  <Header><To zeta='1' alpha='2' mid='3'/></Header>\n"
                             "  <Body><Content><Root TEN='A&apos;B' MA=\"&lt;&amp;&gt;&quot;\">x &amp; "
                             "y</Root></Content></Body>\n"
                             "</Envelope>\n");
        XmlDocument doc;
        QVERIFY2(doc.loadXml(text), qPrintable(doc.parseError()));
        const QString expected = QStringLiteral(
            "<?xml version='1.0' encoding='UTF-8'?>"
            "<Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<Header><To zeta=\"1\" alpha=\"2\" mid=\"3\"/></Header>"
            "<Body><Content><Root TEN=\"A'B\" MA=\"&lt;&amp;&gt;&quot;\">x &amp; y</Root></Content></Body>"
            "</Envelope>");
        QCOMPARE(doc.xml(), expected);
        XmlDocument again;
        QVERIFY(again.loadXml(doc.xml()));
        QCOMPARE(again.xml(), expected);
    }

    void notWellFormedLeavesAnEmptyDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain text") << QStringLiteral("no markup here");
        QTest::newRow("unclosed element") << QStringLiteral("<Root><a></Root>");
        QTest::newRow("bare ampersand") << QStringLiteral("<Root>A & B</Root>");
        QTest::newRow("undeclared entity") << QStringLiteral("<Root>&nbsp;</Root>");
        QTest::newRow("two document elements") << QStringLiteral("<a/><b/>");
        QTest::newRow("html page") << QStringLiteral("<html><body><p>Server Error<br></body></html>");
        QTest::newRow("declaration only") << QStringLiteral("<?xml version='1.0'?>");
        // What an entity would put in its place is never the file's own text.
        QTest::newRow("internal entity")
            << QStringLiteral("<!DOCTYPE Root [<!ENTITY ma \"NPL01\">]><Root><MA>&ma;</MA></Root>");
        QTest::newRow("external entity") << QStringLiteral(
            "<!DOCTYPE Root [<!ENTITY ma SYSTEM \"file:///etc/hostname\">]><Root><MA>&ma;</MA></Root>");
        QTest::newRow("entity declared, not used")
            << QStringLiteral("<!DOCTYPE Root [<!ENTITY ma \"NPL01\">]><Root><MA>NPL01</MA></Root>");
        QTest::newRow("parameter entity")
            << QStringLiteral("<!DOCTYPE Root [<!ENTITY % p SYSTEM \"http://127.0.0.1/x.dtd\"> %p;]><Root/>");
    }
    void notWellFormedLeavesAnEmptyDocument()
    {
        QFETCH(QString, text);
        XmlDocument doc;
        QVERIFY(doc.loadXml(QStringLiteral("<old/>")));
        QVERIFY(!doc.loadXml(text));
        QVERIFY(!doc.parseError().isEmpty());
        QVERIFY(doc.isEmpty());
        QCOMPARE(doc.xml(), QString());
        QVERIFY(doc.documentElement().isNull());
        QVERIFY_THROWS_EXCEPTION(Error, XmlDocument::parse(text));
        QVERIFY(!doc.loadBytes(text.toUtf8()));
        QVERIFY(doc.isEmpty());
    }

    // A document type that declares nothing is still read.
    void plainDocumentTypeIsRead()
    {
        XmlDocument doc;
        QVERIFY2(doc.loadXml(QStringLiteral("<!DOCTYPE Root><Root><MA>NPL01</MA></Root>")),
                 qPrintable(doc.parseError()));
        QCOMPARE(doc.selectSingleNode(QStringLiteral("Root/MA")).text(), QStringLiteral("NPL01"));
    }

    // Text nodes of white space only go; a run of text split by references stays whole.
    void whiteSpaceAndTextRuns()
    {
        XmlDocument doc;
        QVERIFY(
            doc.loadXml(QStringLiteral("<a>\n  <b>&amp; &amp;</b>\n  <c> </c><d><![CDATA[ ]]></d>\r\n</a>")));
        QCOMPARE(doc.xml(), QStringLiteral("<a><b>&amp; &amp;</b><c/><d><![CDATA[ ]]></d></a>"));
        QCOMPARE(doc.selectSingleNode(QStringLiteral("a/b")).text(), QStringLiteral("& &"));
        QCOMPARE(doc.selectSingleNode(QStringLiteral("a/b")).childNodes().size(), 1);
    }

    // A document is one object however many handles refer to it.
    void copiesShareTheDocument()
    {
        XmlDocument first;
        XmlDocument second = first;
        QVERIFY(second.loadXml(QStringLiteral("<Root Ok='yes'/>")));
        QCOMPARE(first.xml(), QStringLiteral("<Root Ok=\"yes\"/>"));
        QVERIFY(!first.loadXml(QStringLiteral("<broken")));
        QVERIFY(second.isEmpty());
        QCOMPARE(second.parseError(), first.parseError());
    }

    void textJoinsAllTextBelow()
    {
        const XmlDocument doc = XmlDocument::parse(
            QStringLiteral("<Root Ok='yes'>05/04/2013<x>more</x><!-- not text -->!</Root>"));
        QCOMPARE(doc.text(), QStringLiteral("05/04/2013more!"));
        QCOMPARE(doc.documentElement().attribute(QStringLiteral("Ok")), QStringLiteral("yes"));
    }

    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("texts");
        const auto l = [](std::initializer_list<const char *> items) {
            QStringList out;
            for (const char *i : items) {
                out << QString::fromLatin1(i);
            }
            return out;
        };
        QTest::newRow("relative from the document") << QStringLiteral("Root/SXXK/TRANG_THAI") << l({"LOI"});
        QTest::newRow("absolute") << QStringLiteral("/Root/SXXK/DU_LIEU/TT_LOI/MA_LOI") << l({"E1"});
        QTest::newRow("all matches in order")
            << QStringLiteral("Root/Hangs/Hang/TenHang") << l({"A", "B", "C"});
        QTest::newRow("position") << QStringLiteral("Root/Hangs/Hang[2]/TenHang") << l({"B"});
        QTest::newRow("last") << QStringLiteral("Root/Hangs/Hang[last()]/TenHang") << l({"C"});
        QTest::newRow("attribute") << QStringLiteral("Root/Hangs/Hang/@STT") << l({"1", "2", "3"});
        QTest::newRow("attribute test") << QStringLiteral("Root/Hangs/Hang[@STT='3']/TenHang") << l({"C"});
        QTest::newRow("child test") << QStringLiteral("Root/Hangs/Hang[TenHang='A']/@STT") << l({"1"});
        QTest::newRow("any element") << QStringLiteral("Root/SXXK/*") << l({"LOI", "E1Sai"});
        QTest::newRow("descendants") << QStringLiteral("//MO_TA") << l({"Sai"});
        QTest::newRow("descendants below a step") << QStringLiteral("Root//TenHang") << l({"A", "B", "C"});
        QTest::newRow("parent") << QStringLiteral("Root/Hangs/Hang[1]/TenHang/../@STT") << l({"1"});
        QTest::newRow("text nodes") << QStringLiteral("Root/SXXK/TRANG_THAI/text()") << l({"LOI"});
        QTest::newRow("absent") << QStringLiteral("Root/Nothing/Here") << l({});
        QTest::newRow("case counts") << QStringLiteral("root/SXXK") << l({});
        QTest::newRow("position past the end") << QStringLiteral("Root/Hangs/Hang[9]") << l({});
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, texts);
        const XmlDocument doc = XmlDocument::parse(QStringLiteral(
            "<Root><SXXK><TRANG_THAI>LOI</TRANG_THAI><DU_LIEU><TT_LOI><MA_LOI>E1</MA_LOI><MO_TA>Sai</MO_TA>"
            "</TT_LOI></DU_LIEU></SXXK><Hangs><Hang STT='1'><TenHang>A</TenHang></Hang>"
            "<Hang STT='2'><TenHang>B</TenHang></Hang><Hang "
            "STT='3'><TenHang>C</TenHang></Hang></Hangs></Root>"));
        QStringList found;
        for (const XmlNode &n : doc.selectNodes(path)) {
            found << n.text();
        }
        QCOMPARE(found, texts);
        const XmlNode first = doc.selectSingleNode(path);
        QCOMPARE(first.isNull(), texts.isEmpty());
        if (!texts.isEmpty()) {
            QCOMPARE(first.text(), texts.first());
        }
    }

    void pathsFromANode()
    {
        const XmlDocument doc = XmlDocument::parse(
            QStringLiteral("<Root><SNUOCs><SNUOC><Data><MA_NUOC>VN</MA_NUOC></Data></SNUOC>"
                           "<SNUOC><Data><MA_NUOC>JP</MA_NUOC></Data></SNUOC></SNUOCs></Root>"));
        QStringList keys;
        for (const XmlNode &row : doc.selectSingleNode(QStringLiteral("/Root/SNUOCs")).childElements()) {
            keys << row.selectSingleNode(QStringLiteral("Data/MA_NUOC")).text();
            // A leading "/" goes back to the top, whatever the context.
            QCOMPARE(row.selectNodes(QStringLiteral("/Root/SNUOCs/SNUOC")).size(), 2);
        }
        QCOMPARE(keys, QStringList({QStringLiteral("VN"), QStringLiteral("JP")}));
    }

    void pathsThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("open predicate") << QStringLiteral("Root/Hang[1");
        QTest::newRow("position zero") << QStringLiteral("Root/Hang[0]");
        QTest::newRow("unknown test") << QStringLiteral("Root/count()");
        QTest::newRow("empty step") << QStringLiteral("Root//");
        QTest::newRow("open quote") << QStringLiteral("Root/Hang[@a='x]");
    }
    void pathsThatCannotBeRead()
    {
        QFETCH(QString, path);
        const XmlDocument doc = XmlDocument::parse(QStringLiteral("<Root/>"));
        QVERIFY_THROWS_EXCEPTION(Error, doc.selectNodes(path));
    }

    // A document built in code: elements created apart, changed after they were appended,
    // attributes in the order set, text escaped once by the writer.
    void buildInCode()
    {
        XmlDocument doc;
        doc.appendChild(
            doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version='1.0'")));
        XmlNode root = doc.createElement(QStringLiteral("Root"));
        doc.appendChild(root);
        XmlNode item = doc.createElement(QStringLiteral("Function"));
        root.appendChild(item);
        item.setText(QStringLiteral("GetLastUpdate"));
        root.appendElement(QStringLiteral("SanPham"), QStringLiteral("ORIM_X"));
        root.appendElement(QStringLiteral("Version"));
        XmlNode name = root.appendElement(QStringLiteral("TenDN"), QStringLiteral("A & B <C> \"D\""));
        name.setAttribute(QStringLiteral("z"), QStringLiteral("1"));
        name.setAttribute(QStringLiteral("a"), QStringLiteral("2\n3"));
        name.setAttribute(QStringLiteral("z"), QStringLiteral("4"));
        QCOMPARE(doc.xml(),
                 QStringLiteral("<?xml version='1.0'?><Root><Function>GetLastUpdate</Function>"
                                "<SanPham>ORIM_X</SanPham><Version/>"
                                "<TenDN z=\"4\" a=\"2&#10;3\">A &amp; B &lt;C&gt; \"D\"</TenDN></Root>"));
        QCOMPARE(name.xml(),
                 QStringLiteral("<TenDN z=\"4\" a=\"2&#10;3\">A &amp; B &lt;C&gt; \"D\"</TenDN>"));
        QCOMPARE(XmlDocument::parse(doc.xml()).selectSingleNode(QStringLiteral("Root/TenDN/@a")).text(),
                 QStringLiteral("2\n3"));
    }

    void carriageReturnsSurviveARoundTrip()
    {
        XmlDocument doc;
        doc.appendChild(doc.createElement(QStringLiteral("a")))
            .setText(QStringLiteral("line 1\r\nline 2\rend"));
        QCOMPARE(XmlDocument::parse(doc.xml()).text(), QStringLiteral("line 1\r\nline 2\rend"));
    }

    void treeEditing()
    {
        XmlDocument doc = XmlDocument::parse(QStringLiteral("<r><a><x/></a><b/></r>"));
        XmlNode a = doc.selectSingleNode(QStringLiteral("r/a"));
        XmlNode b = doc.selectSingleNode(QStringLiteral("r/b"));
        XmlNode x = doc.selectSingleNode(QStringLiteral("r/a/x"));
        b.appendChild(x); // moves
        QCOMPARE(doc.xml(), QStringLiteral("<r><a/><b><x/></b></r>"));
        QCOMPARE(x.parentNode(), b);
        doc.documentElement().insertBefore(b, a);
        QCOMPARE(doc.xml(), QStringLiteral("<r><b><x/></b><a/></r>"));
        XmlNode copy = b.cloneNode();
        a.appendChild(copy);
        x.setAttribute(QStringLiteral("k"), QStringLiteral("v")); // the copy is deep, not shared
        QCOMPARE(doc.xml(), QStringLiteral("<r><b><x k=\"v\"/></b><a><b><x/></b></a></r>"));
        doc.documentElement().removeChild(a);
        QCOMPARE(doc.xml(), QStringLiteral("<r><b><x k=\"v\"/></b></r>"));
        QVERIFY(a.parentNode().isNull());
        QVERIFY_THROWS_EXCEPTION(Error, x.appendChild(doc.documentElement())); // an ancestor
        QVERIFY_THROWS_EXCEPTION(Error, doc.appendChild(doc.createElement(QStringLiteral("second"))));
        XmlNode replacement = doc.createElement(QStringLiteral("new"));
        doc.setDocumentElement(replacement);
        QCOMPARE(doc.xml(), QStringLiteral("<new/>"));
    }

    // A handle keeps its node usable after the document has gone.
    void nodesOutliveTheirDocument()
    {
        XmlNode kept;
        {
            const XmlDocument doc = XmlDocument::parse(QStringLiteral("<r><a k='1'><b>t</b></a></r>"));
            kept = doc.selectSingleNode(QStringLiteral("r/a"));
        }
        QCOMPARE(kept.xml(), QStringLiteral("<a k=\"1\"><b>t</b></a>"));
        QVERIFY(kept.parentNode().isNull());
        QCOMPARE(kept.selectSingleNode(QStringLiteral("b")).text(), QStringLiteral("t"));
    }

    void namespaces()
    {
        const XmlDocument doc = XmlDocument::parse(
            QStringLiteral("<s:Envelope xmlns:s='urn:env' xmlns='urn:default'><s:Body><op><p "
                           "xmlns='urn:inner' s:a='1' b='2'/></op>"
                           "</s:Body></s:Envelope>"));
        const XmlNode body = doc.selectSingleNode(QStringLiteral("s:Envelope/s:Body"));
        QCOMPARE(body.localName(), QStringLiteral("Body"));
        QCOMPARE(body.prefix(), QStringLiteral("s"));
        QCOMPARE(body.namespaceUri(), QStringLiteral("urn:env"));
        QCOMPARE(body.firstChildElement().namespaceUri(), QStringLiteral("urn:default"));
        const XmlNode p = doc.selectSingleNode(QStringLiteral("//p"));
        QCOMPARE(p.namespaceUri(), QStringLiteral("urn:inner"));
        QCOMPARE(p.selectSingleNode(QStringLiteral("@s:a")).namespaceUri(), QStringLiteral("urn:env"));
        QCOMPARE(p.selectSingleNode(QStringLiteral("@b")).namespaceUri(), QString());
        QVERIFY(doc.selectSingleNode(QStringLiteral("Envelope")).isNull()); // names match as written
    }

    // Typed binary nodes: a lone element declares the prefix itself, before its type; below
    // an element that declares it only the type is written.
    void binaryNodes()
    {
        XmlDocument doc;
        XmlNode list = doc.createElement(QStringLiteral("DINH_KEM"));
        XmlNode item = doc.createElement(QStringLiteral("DINH_KEM.ITEM"));
        item.setBinaryBase64(QByteArray("\x00\x01\xff", 3));
        item.setAttribute(QStringLiteral("STT"), QStringLiteral("1"));
        list.appendChild(item);
        QCOMPARE(list.xml(),
                 QStringLiteral("<DINH_KEM><DINH_KEM.ITEM xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" "
                                "dt:dt=\"bin.base64\" STT=\"1\">AAH/</DINH_KEM.ITEM></DINH_KEM>"));
        QCOMPARE(item.binaryBase64(), QByteArray("\x00\x01\xff", 3));

        XmlNode root = doc.createElement(QStringLiteral("root"));
        root.setAttribute(QStringLiteral("xmlns:dt"), QString::fromUtf16(kXmlDataTypesNamespace));
        doc.appendChild(root);
        XmlNode data = root.appendElement(QStringLiteral("logFileData"));
        data.setBinaryBase64(QByteArray("log"));
        QCOMPARE(data.xml(), QStringLiteral("<logFileData dt:dt=\"bin.base64\">bG9n</logFileData>"));
        QCOMPARE(data.selectSingleNode(QStringLiteral("@dt:dt")).namespaceUri(),
                 QString::fromUtf16(kXmlDataTypesNamespace));
    }

    // TCVN3 texts (one character per byte) and Unicode both survive a file round trip; a
    // declaration naming another encoding is saved as UTF-8, so the file says what it holds.
    void saveAndLoadFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("send.xml"));
        XmlDocument doc = XmlDocument::parse(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?><Root><Ten/></Root>"));
        const QString tcvn3 = QStringLiteral("Th\u00abng b\u00b8o");
        const QString unicode = QStringLiteral("Th\u00f4ng b\u00e1o \u1ea1");
        doc.selectSingleNode(QStringLiteral("Root/Ten")).setText(tcvn3 + QLatin1Char('|') + unicode);
        doc.save(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root>"));
        XmlDocument back;
        QVERIFY2(back.load(path), qPrintable(back.parseError()));
        QCOMPARE(back.selectSingleNode(QStringLiteral("Root/Ten")).text(),
                 tcvn3 + QLatin1Char('|') + unicode);

        XmlDocument missing;
        QVERIFY(!missing.load(dir.filePath(QStringLiteral("absent.xml"))));
        QVERIFY(!missing.parseError().isEmpty());
        QVERIFY_THROWS_EXCEPTION(Error, doc.save(dir.filePath(QStringLiteral("no/such/folder/x.xml"))));
    }

    // A reply nested absurdly deep is a bad message, refused by every way of loading it.
    void deepNestingIsRefused_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("asBytes");
        QTest::newRow("200,000 levels, text") << 200000 << false;
        QTest::newRow("200,000 levels, bytes") << 200000 << true;
        QTest::newRow("one past the limit") << XmlDocument::MaxDepth + 1 << false;
    }
    void deepNestingIsRefused()
    {
        QFETCH(int, levels);
        QFETCH(bool, asBytes);
        const QString text = nested(levels);
        XmlDocument doc;
        QVERIFY(doc.loadXml(QStringLiteral("<old/>")));
        QVERIFY(!(asBytes ? doc.loadBytes(text.toUtf8()) : doc.loadXml(text)));
        QVERIFY2(doc.parseError().contains(QString::number(XmlDocument::MaxDepth)),
                 qPrintable(doc.parseError()));
        QVERIFY(doc.isEmpty());
        QVERIFY_THROWS_EXCEPTION(Error, XmlDocument::parse(text));
    }

    // The deepest document accepted is written, copied, searched and destroyed without
    // recursion: on a thread with a small stack, as work done off the event thread has.
    void deepestDocumentIsWalkedWithoutRecursion()
    {
        const QString text = nested(XmlDocument::MaxDepth);
        QString written;
        QString copied;
        qsizetype found = 0;
        QString innerText;
        QString keptBelow;
        bool keptDetached = false;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            XmlNode kept;
            {
                XmlDocument doc;
                if (!doc.loadXml(text)) {
                    return;
                }
                written = doc.xml();
                copied = doc.documentElement().cloneNode().xml();
                found = doc.selectNodes(QStringLiteral("//a")).size();
                innerText = doc.text();
                kept = doc.selectNodes(QStringLiteral("//a")).at(XmlDocument::MaxDepth - 3);
            } // the document goes; the handle keeps its own subtree
            keptBelow = kept.xml();
            keptDetached = kept.parentNode().isNull();
        }));
        worker->setStackSize(256 * 1024);
        worker->start();
        QVERIFY(worker->wait(60000));
        QCOMPARE(written, text);
        QCOMPARE(copied, text);
        QCOMPARE(found, qsizetype(XmlDocument::MaxDepth));
        QCOMPARE(innerText, QStringLiteral("x"));
        QCOMPARE(keptBelow, QStringLiteral("<a><a><a>x</a></a></a>"));
        QVERIFY(keptDetached);
    }

    void bytesAreDecodedAsDeclared()
    {
        XmlDocument doc;
        QVERIFY(doc.loadBytes(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9</a>")));
        QCOMPARE(doc.text(), QStringLiteral("\u00e9"));
        QVERIFY(doc.loadBytes(QByteArray("<a>\xc3\xa9</a>")));
        QCOMPARE(doc.text(), QStringLiteral("\u00e9"));
    }
};

PARV_TEST(XmlDocumentTest)
#include "tst_xml.moc"
