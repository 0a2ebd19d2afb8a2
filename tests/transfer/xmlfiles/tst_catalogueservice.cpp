#include "MakerSandbox.h"
#include "XmlFilesFixture.h"

#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "TestWiring.h"
#include "common/core/CommonHooks.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/xml/XmlDocument.h"
#include "transfer/xmlfiles/clsImportDanhMuc.h"

#include <QFile>
#include <QTest>

using namespace XmlFilesFixture;

namespace {

const auto added = &MakerSandbox::added;

QString noneNew(const QString &table)
{
    return QStringLiteral("Kh\u00abng c\u00e3 danh m\u00f4c m\u00edi [") + table + u']';
}

/// A sandbox whose catalogue service is a maker double on 127.0.0.1.
class ServiceSandbox : public MakerSandbox
{
public:
    explicit ServiceSandbox(TestDatabase &db)
        : MakerSandbox(db)
    {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), QStringLiteral("Key_MADN"),
                        QStringLiteral("0101 & co"));
    }
    QList<ReceivedRequest> requests() const
    {
        return maker.received(QString::fromUtf16(MakerServicesDouble::CataloguePath));
    }
};

} // namespace

class CatalogueServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // The merge: keys the table lacks are added once, keys it holds are left as they are.
    void merge_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QStringList>("held"); // keys the local SNUOC holds, named "held"
        QTest::addColumn<QString>("reply");    // empty: the double's seeded rows
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("rows");
        // HienThi, which the reply does not carry, keeps its default.
        const QString seededRows
            = QStringLiteral("O'K|O'K & <co>|-1\nSNUOC01|M\u00f4c m\u00e9t|-1\nSNUOC02|NULL|-1");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row
                = [&name](const char *what) { return (name + u' ' + QLatin1String(what)).toLocal8Bit(); };
            QTest::newRow(row("empty table takes all, a key twice once"))
                << kind << QStringList() << QString() << added(QStringLiteral("SNUOC"), 3) << seededRows;
            QTest::newRow(row("held keys kept as they are"))
                << kind << QStringList{QStringLiteral("SNUOC01")} << QString()
                << added(QStringLiteral("SNUOC"), 2)
                << QStringLiteral("O'K|O'K & <co>|-1\nSNUOC01|held|-1\nSNUOC02|NULL|-1");
            QTest::newRow(row("a key with an apostrophe is found"))
                << kind
                << QStringList{QStringLiteral("O'K"), QStringLiteral("SNUOC01"), QStringLiteral("SNUOC02")}
                << QString() << noneNew(QStringLiteral("SNUOC"))
                << QStringLiteral("O'K|held|-1\nSNUOC01|held|-1\nSNUOC02|held|-1");
            QTest::newRow(row("an empty section"))
                << kind << QStringList() << MakerServicesDouble::catalogueReply(QStringLiteral("SNUOC"), {})
                << noneNew(QStringLiteral("SNUOC")) << QString();
            QTest::newRow(row("numbers convert"))
                << kind << QStringList()
                << MakerServicesDouble::catalogueReply(
                       QStringLiteral("SNUOC"),
                       {{{QStringLiteral("MA_NUOC"), QStringLiteral("VN")},
                         {QStringLiteral("TEN_NUOC"), QStringLiteral("Vi\u00d6t Nam")},
                         {QStringLiteral("HienThi"), QStringLiteral("1")}}})
                << added(QStringLiteral("SNUOC"), 1) << QStringLiteral("VN|Vi\u00d6t Nam|1");
        }
    }
    void merge()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, held);
        QFETCH(QString, reply);
        QFETCH(QString, result);
        QFETCH(QString, rows);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.exec(QStringLiteral("DELETE FROM SNUOC")));
        for (const QString &key : held) {
            QVERIFY(box.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC) VALUES (?, ?)"),
                             {key, QStringLiteral("held")}));
        }
        if (!reply.isEmpty()) {
            box.maker.setCatalogueReply(QStringLiteral("SNUOC"), reply);
        }
        clsImportDanhMuc importer;
        QCOMPARE(importer.importDanhMuc(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC")), result);
        QVERIFY(!importer.isError);
        QCOMPARE(box.rows(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC, TEN_NUOC, HienThi")), rows);

        // The request as the service expects it, kept beside the program.
        const QList<ReceivedRequest> requests = box.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().header("SOAPAction"), QByteArray("http://schemas.xmlsoap.org#PutHopDong"));
        QVERIFY(requests.first().header("Content-Type").startsWith("text/xml"));
        XmlDocument sent;
        QVERIFY(sent.load(AppPaths::dataFolder() + QStringLiteral("/send.xml")));
        QStringList names;
        for (const XmlNode &child : sent.documentElement().childElements()) {
            names << child.name() + u'=' + child.text();
        }
        QCOMPARE(names, QStringList({QStringLiteral("Function=GetDanhMuc"), QStringLiteral("SanPham=ORIM_KD"),
                                     QStringLiteral("TableName=SNUOC"),
                                     QStringLiteral("Version=1.6.2.1 (79/Q\u00a7-TCHQ)"),
                                     QStringLiteral("Demo=Yes"), QStringLiteral("MaDN=0101 & co")}));
        XmlDocument posted;
        QVERIFY(posted.loadBytes(requests.first().body));
        QCOMPARE(posted.xml(), sent.xml());
    }

    // A failed update says so in words and stores nothing; only a failed exchange sets isError.
    void failures_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("errorWindow");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<bool>("damaged"); // told the reply was damaged, not to check the connection
        using F = MakerServicesDouble::CatalogueFailure;
        QTest::newRow("not xml") << int(F::NotXml) << false << false << true;
        QTest::newRow("status 500") << int(F::ErrorStatus) << false << false << false;
        QTest::newRow("no answer") << int(F::NoAnswer) << true << true << false;
        QTest::newRow("no section") << int(F::NoSection) << true << false << true;
        QTest::newRow("no service host") << -1 << true << true << false;
    }
    void failures()
    {
        QFETCH(int, failure);
        QFETCH(bool, errorWindow);
        QFETCH(bool, isError);
        QFETCH(bool, damaged);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.exec(QStringLiteral("DELETE FROM SDVT")));
        if (failure < 0) {
            SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"),
                            QString());
        } else {
            box.maker.setCatalogueFailure(QStringLiteral("SDVT"),
                                          MakerServicesDouble::CatalogueFailure(failure));
            if (MakerServicesDouble::CatalogueFailure(failure)
                == MakerServicesDouble::CatalogueFailure::NoAnswer) {
                MakerSandbox::quickTimeOut();
            }
        }
        ScriptedDialogs dialogs;
        if (errorWindow) {
            expectErrorWindow(dialogs);
        }
        clsImportDanhMuc importer;
        QCOMPARE(importer.importDanhMuc(QStringLiteral("SDVT"), QStringLiteral("MA_DVT")),
                 damaged ? clsImportDanhMuc::damagedReplyText() : clsImportDanhMuc::failureText());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(importer.isError, isError);
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM SDVT")).toInt(), 0);
    }

    // A reply that declares entities or holds a NUL is damaged, and a row whose key is empty is no
    // catalogue row: either way the clerk is told the reply was damaged (the connection was fine)
    // and nothing of it is stored, on both databases. A refused row is named by its place in the
    // reply, its table and its element.
    void refusedReplies_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("told"); // what the error window says; empty: no window
        const auto reply = [](const QString &key, const QString &name) {
            return MakerServicesDouble::catalogueReply(
                QStringLiteral("SNUOC"),
                {{{QStringLiteral("MA_NUOC"), QStringLiteral("VN")},
                  {QStringLiteral("TEN_NUOC"), QStringLiteral("A")}},
                 {{QStringLiteral("MA_NUOC"), key}, {QStringLiteral("TEN_NUOC"), name}}});
        };
        const QString emptyKey
            = QStringLiteral("D\u00dfng tr\u00b6 l\u00eai th\u00f8 2 \u00ae\u00d3 tr\u00e8ng MA_NUOC");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row
                = [&name](const char *what) { return (name + u' ' + QLatin1String(what)).toLocal8Bit(); };
            QTest::newRow(row("a key left empty"))
                << kind << reply(QString(), QStringLiteral("B")) << emptyKey;
            QTest::newRow(row("a key of blanks"))
                << kind << reply(QStringLiteral("  "), QStringLiteral("B")) << emptyKey;
            QTest::newRow(row("no key"))
                << kind
                << MakerServicesDouble::catalogueReply(QStringLiteral("SNUOC"),
                                                       {{{QStringLiteral("MA_NUOC"), QStringLiteral("VN")}},
                                                        {{QStringLiteral("TEN_NUOC"), QStringLiteral("B")}}})
                << QStringLiteral("D\u00dfng tr\u00b6 l\u00eai th\u00f8 2 thi\u00d5u MA_NUOC");
            QTest::newRow(row("a name longer than its column"))
                << kind << reply(QStringLiteral("US"), QString(256, u'x'))
                << QStringLiteral(
                       "D\u00dfng th\u00f8 2 c\u00f1a b\u00b6ng SNUOC, ph\u00c7n t\u00f6 TEN_NUOC: "
                       "c\u00e3 256 k\u00fd t\u00f9; ch\u00d8 \u00ae\u00ad\u00eec nh\u00cbp "
                       "t\u00e8i \u00aea 255 k\u00fd t\u00f9 v\u00b5o c\u00e9t n\u00b5y.");
            QTest::newRow(row("an external entity"))
                << kind
                << QStringLiteral("<!DOCTYPE Root [<!ENTITY t SYSTEM \"file:///etc/hostname\">]>")
                       + reply(QStringLiteral("US"), QStringLiteral("&t;"))
                << QString();
            QTest::newRow(row("a NUL in a name"))
                << kind << reply(QStringLiteral("US"), QStringLiteral("A") + QChar(0) + QStringLiteral("B"))
                << QString();
        }
    }
    void refusedReplies()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, reply);
        QFETCH(QString, told);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.exec(QStringLiteral("DELETE FROM SNUOC")));
        box.maker.setCatalogueReply(QStringLiteral("SNUOC"), reply);
        ScriptedDialogs dialogs;
        QString shown;
        if (!told.isEmpty()) {
            expectErrorWindow(dialogs, &shown);
        }
        clsImportDanhMuc importer;
        QCOMPARE(importer.importDanhMuc(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC")),
                 clsImportDanhMuc::damagedReplyText());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(told), qPrintable(shown));
        QCOMPARE(box.rows(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC")), QString());
    }

    // A reply larger than the site's limit (MakerMaxReplyMB) is broken off as it comes: the clerk
    // is told in Vietnamese, naming the limit and its setting, and nothing of it is stored; under
    // a limit it fits, the same reply is read whole, on both databases.
    void replyOverTheLimit_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void replyOverTheLimit()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.exec(QStringLiteral("DELETE FROM SNUOC")));
        QList<MakerServicesDouble::CatalogueRow> rows;
        for (int i = 0; i < 12000; ++i) {
            rows.append({{QStringLiteral("MA_NUOC"), QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("TEN_NUOC"), QString(60, u'x')}});
        }
        const QString reply = MakerServicesDouble::catalogueReply(QStringLiteral("SNUOC"), rows);
        QVERIFY(reply.size() > 1024 * 1024 && reply.size() < 2 * 1024 * 1024);
        box.maker.setCatalogueReply(QStringLiteral("SNUOC"), reply);
        const auto setLimit = [](const QString &megabytes) {
            SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                            QStringLiteral("MakerMaxReplyMB"), megabytes);
        };

        setLimit(QStringLiteral("1"));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        clsImportDanhMuc importer;
        QCOMPARE(importer.importDanhMuc(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC")),
                 clsImportDanhMuc::failureText());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(importer.isError);
        QVERIFY2(Tcvn3::toUnicode(shown).contains(
                     QStringLiteral(u"lớn hơn 1 MB (thiết lập MakerMaxReplyMB) nên không được đọc")),
                 qPrintable(Tcvn3::toUnicode(shown)));
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM SNUOC")).toInt(), 0);

        setLimit(QStringLiteral("2"));
        clsImportDanhMuc second;
        QCOMPARE(second.importDanhMuc(QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC")),
                 added(QStringLiteral("SNUOC"), 12000));
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM SNUOC")).toInt(), 12000);
    }

    // By default the service serves all twelve catalogues of the update window, with the keys
    // the window passes.
    void twelveCatalogues()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        clsImportDanhMuc importer;
        for (const auto &[table, key] : MakerServicesDouble::seededCatalogues()) {
            QVERIFY(box.exec(QStringLiteral("DELETE FROM ") + table));
            QCOMPARE(importer.importDanhMuc(table, key), added(table, 3));
            QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 3);
        }
        QVERIFY(!importer.isError);
        QCOMPARE(MakerServicesDouble::seededCatalogues().size(), 12);
    }

    // The reference windows' update button runs the one routine through the common hook.
    void hook()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.exec(QStringLiteral("DELETE FROM SDVT")));
        installTestWiring(); // as the program installs it at start
        QVERIFY(bool(CommonHooks::importCatalogue()));
        QCOMPARE(CommonHooks::importCatalogue()(QStringLiteral("SDVT"), QStringLiteral("MA_DVT")),
                 added(QStringLiteral("SDVT"), 3));
    }

    // A catalogue file: the header, then the table's rows in the row scheme.
    void exportFile()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.exec(QStringLiteral("DELETE FROM SDVT")));
        QVERIFY(box.exec(QStringLiteral("DELETE FROM SNGTE")));
        QVERIFY(box.exec(QStringLiteral(
            "INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('A', NULL), ('B', 'x<y'), ('C', '   ')")));
        const QString path = box.path(QStringLiteral("SDVT.xml"));
        clsImportDanhMuc exporter;
        QVERIFY(exporter.ExportDanhMuc(QStringLiteral("SDVT"), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral(
                     "<Root><App>ORIM_KD</App><Table>SDVT</Table><DBVersion>118</DBVersion>"
                     "<LastUpdate>04/04/2008</LastUpdate><VersionMessage>1.0</VersionMessage><Date>")),
                 qPrintable(text));
        QVERIFY(text.contains(
            QStringLiteral("<SDVT><Data><MA_DVT>A</MA_DVT><TEN_DVT>NULL</TEN_DVT></Data></SDVT>")));
        QVERIFY(text.contains(QStringLiteral("<TEN_DVT>x&lt;y</TEN_DVT>")));
        QVERIFY(text.contains(QStringLiteral("<MA_DVT>C</MA_DVT><TEN_DVT/>"))
                || text.contains(QStringLiteral("<MA_DVT>C</MA_DVT><TEN_DVT></TEN_DVT>")));

        const QString empty = box.path(QStringLiteral("SNGTE.xml"));
        QVERIFY(exporter.ExportDanhMuc(QStringLiteral("SNGTE"), empty));
        XmlDocument doc;
        QVERIFY(doc.load(empty));
        QVERIFY(!doc.selectSingleNode(QStringLiteral("/Root/SNGTEs")).isNull());
        QVERIFY(doc.selectSingleNode(QStringLiteral("/Root/SNGTEs/*")).isNull());

        // A table that cannot be read: reported, false, no file.
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        const QString none = box.path(QStringLiteral("none.xml"));
        QVERIFY(!exporter.ExportDanhMuc(QStringLiteral("SNOSUCHTABLE"), none));
        QVERIFY(!QFile::exists(none));
    }
};

PARV_TEST(CatalogueServiceTest)
#include "tst_catalogueservice.moc"
