#include "MakerSandbox.h"
#include "Sandbox.h"
#include "TestRegistry.h"

#include "platform/forms/WindowCatalog.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/xml/XmlDocument.h"
#include "transfer/catalogueupdate/frmAllDanhMucOnline.h"
#include "transfer/xmlfiles/clsImportDanhMuc.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDone = QStringLiteral("   \u00a7\u00b7 th\u00f9c hi\u00d6n xong!");

const auto added = &MakerSandbox::added;

/// A sandbox whose catalogue service is the maker's double on 127.0.0.1, with the twelve
/// catalogues emptied so every seeded row is new.
class ServiceSandbox : public MakerSandbox
{
public:
    explicit ServiceSandbox(TestDatabase &db)
        : MakerSandbox(db)
    {
        for (const frmAllDanhMucOnline::Catalogue &c : frmAllDanhMucOnline::catalogues()) {
            ready = exec(QStringLiteral("DELETE FROM ") + c.table) && ready;
        }
    }
    /// The tables asked for, in order.
    QStringList asked() const
    {
        QStringList tables;
        for (const ReceivedRequest &r :
             maker.received(QString::fromUtf16(MakerServicesDouble::CataloguePath))) {
            XmlDocument request;
            if (request.loadXml(QString::fromUtf8(r.body))) {
                tables << request.selectSingleNode(QStringLiteral("/Root/TableName")).text();
            }
        }
        return tables;
    }

    bool ready = true;
};

frmAllDanhMucOnline *window()
{
    return qobject_cast<frmAllDanhMucOnline *>(WindowCatalog::create(QStringLiteral("frmAllDanhMucOnline")));
}

/// Runs the update as the user does, answering its question Yes; the text box afterwards.
QString run(ScriptedDialogs &dialogs, const std::function<void()> &during = {})
{
    QString text;
    dialogs.expectModal(
        [&](QWidget *w) {
            auto *form = qobject_cast<frmAllDanhMucOnline *>(w);
            dialogs.expectMessage(QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben c\u00cbp nh\u00cbt"),
                                  MsgResult::Yes);
            if (during) {
                during();
            }
            form->cmdCapNhat->click();
            text = form->message();
            return 0;
        },
        QStringLiteral("frmAllDanhMucOnline"));
    window()->showModal();
    return text;
}

} // namespace

/// The update run over the twelve catalogues against the maker's double: one line per catalogue
/// in order, the closing text after a run without a failed exchange, the stop at a failed
/// exchange, and the export of the twelve files.
class CatalogueUpdateRunTest : public QObject
{
    Q_OBJECT

private slots:
    void allTwelve_data() { TestDatabase::addKindRows(); }
    void allTwelve()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.ready);
        ScriptedDialogs dialogs;
        const QString text = run(dialogs);
        QCOMPARE(dialogs.pending(), 0);
        QString expected;
        QStringList tables;
        for (const frmAllDanhMucOnline::Catalogue &c : frmAllDanhMucOnline::catalogues()) {
            expected += c.label + added(c.table, 3) + kCrLf;
            tables << c.table;
            QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.table).toInt(), 3);
        }
        QCOMPARE(text, expected + kDone);
        QCOMPARE(box.asked(), tables);
    }

    // A reply that is no catalogue fails its line only; a failed exchange ends the run there.
    void failures_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("errorWindow");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("damaged"); // the line says the reply was damaged
        using F = MakerServicesDouble::CatalogueFailure;
        QTest::newRow("not xml") << int(F::NotXml) << false << true << true;
        QTest::newRow("status 500") << int(F::ErrorStatus) << false << true << false;
        QTest::newRow("no answer") << int(F::NoAnswer) << true << false << false;
    }
    void failures()
    {
        QFETCH(int, failure);
        QFETCH(bool, errorWindow);
        QFETCH(bool, goesOn);
        QFETCH(bool, damaged);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.ready);
        box.maker.setCatalogueFailure(QStringLiteral("SNUOC"),
                                      MakerServicesDouble::CatalogueFailure(failure));
        if (MakerServicesDouble::CatalogueFailure(failure)
            == MakerServicesDouble::CatalogueFailure::NoAnswer) {
            MakerSandbox::quickTimeOut();
        }
        ScriptedDialogs dialogs;
        const QString text = run(dialogs, [&] {
            if (errorWindow) {
                expectErrorWindow(dialogs);
            }
        });
        QCOMPARE(dialogs.pending(), 0);
        const QList<frmAllDanhMucOnline::Catalogue> &list = frmAllDanhMucOnline::catalogues();
        QString expected;
        for (int i = 0; i < 3; ++i) {
            expected += list[i].label + added(list[i].table, 3) + kCrLf;
        }
        expected += list[3].label
                    + (damaged ? clsImportDanhMuc::damagedReplyText() : clsImportDanhMuc::failureText())
                    + kCrLf;
        if (goesOn) {
            for (int i = 4; i < list.size(); ++i) {
                expected += list[i].label + added(list[i].table, 3) + kCrLf;
            }
            expected += kDone;
        }
        QCOMPARE(text, expected);
        QCOMPARE(box.asked().size(), goesOn ? 12 : 4);
    }

    // The clerk's stop before the fourth exchange: three catalogues updated whole, nothing asked
    // or written after them, and the text says so.
    void stoppedBetweenCatalogues_data() { TestDatabase::addKindRows(); }
    void stoppedBetweenCatalogues()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ServiceSandbox box(db);
        QVERIFY(box.ready);
        ScriptedDialogs dialogs;
        dialogs.stopProgressAfter(4, QStringLiteral("dlgCatalogueUpdate"));
        const QString text = run(dialogs);
        QCOMPARE(dialogs.pending(), 0);
        const QList<frmAllDanhMucOnline::Catalogue> &list = frmAllDanhMucOnline::catalogues();
        QString expected;
        QStringList tables;
        for (int i = 0; i < list.size(); ++i) {
            if (i < 3) {
                expected += list[i].label + added(list[i].table, 3) + kCrLf;
                tables << list[i].table;
            }
            QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + list[i].table).toInt(),
                     i < 3 ? 3 : 0);
        }
        QCOMPARE(text, expected
                           + QStringLiteral("   \u00a7\u00b7 d\u00f5ng, c\u00b8c danh m\u00f4c sau "
                                            "ch\u00ada \u00ae\u00ad\u00eec c\u00cbp nh\u00cbt."));
        QCOMPARE(box.asked(), tables);
        QVERIFY(dialogs.progresses().constFirst().stopped);
    }

    void exportFiles_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("all written") << false;
        QTest::newRow("one file cannot be written") << true;
    }
    void exportFiles()
    {
        QFETCH(bool, blocked);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox box(db);
        SaveSettingHKLM(QStringLiteral("ORIMK2"), QStringLiteral("UserInfo"), QStringLiteral("Key_export"),
                        QStringLiteral("1"));
        const QDir folder(AppPaths::dataFolder());
        if (blocked) {
            QVERIFY(folder.mkpath(QStringLiteral("SNUOC.xml"))); // a folder where the file would go
        }
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *w) {
                auto *form = qobject_cast<frmAllDanhMucOnline *>(w);
                if (blocked) {
                    expectErrorWindow(dialogs);
                } else {
                    dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 export th\u00b5nh c\u00abng"),
                                          MsgResult::Ok);
                }
                form->cmdExport->click();
                return 0;
            },
            QStringLiteral("frmAllDanhMucOnline"));
        window()->showModal();
        QCOMPARE(dialogs.pending(), 0);
        for (const QString &table : frmAllDanhMucOnline::exportOrder()) {
            const QString file = folder.filePath(table + QStringLiteral(".xml"));
            if (blocked && table == QLatin1String("SNUOC")) {
                QVERIFY(QFileInfo(file).isDir());
                continue;
            }
            XmlDocument doc;
            QFile f(file);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            QVERIFY(doc.loadXml(QString::fromUtf8(f.readAll())));
            QCOMPARE(doc.selectSingleNode(QStringLiteral("/Root/Table")).text(), table);
        }
    }
};

PARV_TEST(CatalogueUpdateRunTest)
#include "tst_catalogueupdaterun.moc"
