#include "TestRegistry.h"
#include "UpdaterSandbox.h"
#include "updater/core/AutoUpdatePro.h"

#include <QTest>

/// The updater's request to the update service: the record from the settings, its escaping,
/// and the date read back from the service double.
class AutoUpdateProTest : public QObject
{
    Q_OBJECT

    static QStringList childNames(const XmlNode &root)
    {
        QStringList names;
        for (const XmlNode &child : root.childNodes()) {
            names << child.name();
        }
        return names;
    }

private slots:
    void encodeXMLValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("blanks trimmed") << QVariant(QStringLiteral("  Cty A  ")) << QStringLiteral("Cty A");
        QTest::newRow("tab kept") << QVariant(QStringLiteral("\tA")) << QStringLiteral("\tA");
        QTest::newRow("ampersand first")
            << QVariant(QStringLiteral("A&B <C>")) << QStringLiteral("A&amp;B &lt;C&gt;");
        QTest::newRow("entity text escaped again")
            << QVariant(QStringLiteral("&lt;")) << QStringLiteral("&amp;lt;");
        QTest::newRow("quotes") << QVariant(QStringLiteral("O'K \"x\""))
                                << QStringLiteral("O&apos;K &quot;x&quot;");
        QTest::newRow("TCVN3 unchanged")
            << QVariant(QStringLiteral("C\u00abng ty")) << QStringLiteral("C\u00abng ty");
        QTest::newRow("number") << QVariant(12) << QStringLiteral("12");
    }
    void encodeXMLValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, encoded);
        QCOMPARE(AutoUpdatePro::EncodeXMLValue(value), encoded);
    }

    void toNumberOrZero_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("number");
        QTest::newRow("3") << QVariant(QStringLiteral("3")) << 3.0;
        QTest::newRow("blanks around") << QVariant(QStringLiteral(" 12 ")) << 12.0;
        QTest::newRow("decimal") << QVariant(QStringLiteral("2.5")) << 2.5;
        QTest::newRow("empty") << QVariant(QString()) << 0.0;
        QTest::newRow("null") << QVariant() << 0.0;
        QTest::newRow("text") << QVariant(QStringLiteral("ba")) << 0.0;
        QTest::newRow("partly numeric") << QVariant(QStringLiteral("3a")) << 0.0;
        QTest::newRow("infinity") << QVariant(QStringLiteral("inf")) << 0.0;
    }
    void toNumberOrZero()
    {
        QFETCH(QVariant, value);
        QFETCH(double, number);
        QCOMPARE(AutoUpdatePro::ToNumberOrZero(value), number);
    }

    void recordWithoutDetails()
    {
        UpdaterSandbox sandbox;
        const std::optional<XmlDocument> record = AutoUpdatePro::CreateKeyNode();
        QVERIFY(record);
        const XmlNode root = record->documentElement();
        QCOMPARE(root.name(), QStringLiteral("Root"));
        QCOMPARE(childNames(root),
                 QStringLiteral("Function SanPham Version Demo MaDN MaHQ TenDN DiaChi DienThoai Fax Email "
                                "NguoiLH DT_NLH SLKH")
                     .split(QLatin1Char(' ')));
        QCOMPARE(root.selectSingleNode(QStringLiteral("Function")).text(), QStringLiteral("GetLastUpdate"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("SanPham")).text(), QStringLiteral("ORIM_X"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("Version")).text(), QString());
        QCOMPARE(root.selectSingleNode(QStringLiteral("Demo")).text(), QStringLiteral("Yes"));
        for (const char *empty :
             {"MaDN", "MaHQ", "TenDN", "DiaChi", "DienThoai", "Fax", "Email", "NguoiLH", "DT_NLH"}) {
            QCOMPARE(root.selectSingleNode(QLatin1String(empty)).text(), QString());
        }
        QCOMPARE(root.selectSingleNode(QStringLiteral("SLKH")).text(), QStringLiteral("0"));
        QVERIFY(record->xml().startsWith(QStringLiteral("<?xml version='1.0'?><Root><Function>")));
    }

    void recordFromSettings()
    {
        UpdaterSandbox sandbox;
        const auto user = [](const char *name, const QString &value) {
            UpdaterSandbox::setMachine(QStringLiteral("UserInfo"), QLatin1String(name), value);
        };
        user("Key_MADN", QStringLiteral(" 0101234567 "));
        user("Key_TenDN", QStringLiteral("C\u00abng ty A & B <SX>"));
        user("DiaChiDNGC", QStringLiteral("S\u00e8 1 \"Ph\u00e8 X\""));
        user("DTFAXDNGC", QStringLiteral("04-8888/04-9999"));
        user("Email", QStringLiteral("a@b.vn"));
        user("NguoiLH", QStringLiteral("O'Hara"));
        user("DT_NLH", QStringLiteral("0912"));
        UpdaterSandbox::setMachine(QStringLiteral("HaiQuan"), QStringLiteral("MaHQ"), QStringLiteral("C34C"));
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("SLKH"), QStringLiteral("3"));
        const std::optional<XmlDocument> record = AutoUpdatePro::CreateKeyNode();
        QVERIFY(record);
        const XmlNode root = record->documentElement();
        QCOMPARE(root.selectSingleNode(QStringLiteral("MaDN")).text(), QStringLiteral("0101234567"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("MaHQ")).text(), QStringLiteral("C34C"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("TenDN")).text(),
                 QStringLiteral("C\u00abng ty A & B <SX>"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("DiaChi")).text(),
                 QStringLiteral("S\u00e8 1 \"Ph\u00e8 X\""));
        QCOMPARE(root.selectSingleNode(QStringLiteral("DienThoai")).text(),
                 QStringLiteral("04-8888/04-9999"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("Fax")).text(), QStringLiteral("04-8888/04-9999"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("NguoiLH")).text(), QStringLiteral("O'Hara"));
        QCOMPARE(root.selectSingleNode(QStringLiteral("SLKH")).text(), QStringLiteral("3"));
        // On the wire the special characters travel as entities.
        const QString xml = record->xml();
        QVERIFY2(xml.contains(QStringLiteral("A &amp; B &lt;SX")), qPrintable(xml));
        QVERIFY(!xml.contains(QStringLiteral("A & B")));
    }

    void lastUpdateFromTheService()
    {
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("UserInfo"), QStringLiteral("Key_TenDN"),
                                   QStringLiteral("A&B"));
        sandbox.maker.setLatestDate(QStringLiteral("06/04/2013"));
        QCOMPARE(AutoUpdatePro::GetLastUpdate(), QStringLiteral("06/04/2013"));
        const QList<ReceivedRequest> asked = sandbox.maker.received(UpdaterSandbox::updaterPath());
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().bodyText().contains(QStringLiteral("<TenDN>A&amp;B</TenDN>")));
        QVERIFY(!asked.first().header("SOAPAction").isNull());
        // The copy of the request beside the program.
        XmlDocument kept;
        QVERIFY(kept.load(sandbox.dataFile(QStringLiteral("send.xml"))));
        QCOMPARE(kept.selectSingleNode(QStringLiteral("Root/TenDN")).text(), QStringLiteral("A&B"));
        QCOMPARE(UpdaterSandbox::logText(), QString());
    }

    void repliesWithoutADate_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("logged");
        QTest::newRow("yes") << "<Root Ok='yes'>07/05/2013</Root>" << 200 << "07/05/2013" << false;
        QTest::newRow("YES upper case") << "<Root Ok='YES'>07/05/2013</Root>" << 200 << "" << false;
        QTest::newRow("no") << "<Root Ok='no'/>" << 200 << "" << false;
        QTest::newRow("not XML") << "<html><body>error" << 200 << "" << false;
        QTest::newRow("no Ok") << "<Root>07/05/2013</Root>" << 200 << "" << true;
        QTest::newRow("no Root") << "<Other Ok='yes'>07/05/2013</Other>" << 200 << "" << true;
    }
    void repliesWithoutADate()
    {
        QFETCH(QString, reply);
        QFETCH(int, status);
        QFETCH(QString, date);
        QFETCH(bool, logged);
        UpdaterSandbox sandbox;
        sandbox.maker.enqueue(UpdaterSandbox::updaterPath(), ScriptedReply::xml(reply, status));
        QCOMPARE(AutoUpdatePro::GetLastUpdate(), date);
        QCOMPARE(UpdaterSandbox::logEntries().size(), logged ? 2 : 0);
        if (logged) {
            QVERIFY(UpdaterSandbox::logText().contains(
                QStringLiteral("Module:AutoUpdatePro\\Function:KQKeyPro()\\")));
        }
    }

    void unreachableServiceIsLoggedAndNoCopyKept()
    {
        UpdaterSandbox sandbox;
        sandbox.maker.enqueue(UpdaterSandbox::updaterPath(), ScriptedReply::close());
        QCOMPARE(AutoUpdatePro::GetLastUpdate(), QString());
        QVERIFY(!QFile::exists(sandbox.dataFile(QStringLiteral("send.xml"))));
        const QStringList entries = UpdaterSandbox::logEntries();
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.at(1).contains(QStringLiteral("Module:AutoUpdatePro\\Function:SendRequest()\\")));
    }

    void noHostSetIsLogged()
    {
        UpdaterSandbox sandbox;
        DeleteSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"));
        QCOMPARE(AutoUpdatePro::GetLastUpdate(), QString());
        QVERIFY(UpdaterSandbox::logText().contains(QStringLiteral("MakerHost")));
        QVERIFY(sandbox.maker.received().isEmpty());
    }
};

PARV_TEST(AutoUpdateProTest)
#include "tst_autoupdatepro.moc"
