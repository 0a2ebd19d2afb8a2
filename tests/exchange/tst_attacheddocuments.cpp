#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/XMLMsgPro.h"
#include "exchange/ImageCTPro.h"
#include "exchange/frmImageCT.h"
#include "platform/grid/DataGrid.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class AttachmentFixture : public Sandbox
{
public:
    explicit AttachmentFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {}

    bool attach(const QString &kind, qint32 id, const QVariant &name, const QVariant &file,
                const QByteArray &content)
    {
        return exec(QStringLiteral(
                        "INSERT INTO CTImages (LCT, CTID, CTName, fileName, Image) VALUES (?, ?, ?, ?, ?)"),
                    {kind, id, name, file, content});
    }
    int stored(qint32 id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM CTImages WHERE LCT = 'TK' AND CTID = ?"), {id})
            .toInt();
    }
    /// A file in the fixture's folder with that content; its path.
    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = folder() + QLatin1Char('/') + name;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) {
            return {};
        }
        return path;
    }
};

QString item(int number, const QString &file, const QString &description, const QByteArray &content)
{
    return QStringLiteral(
               "<DINH_KEM.ITEM xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" dt:dt=\"bin.base64\" "
               "STT=\"%1\" FILE=\"%2\" MO_TA=\"%3\">%4</DINH_KEM.ITEM>")
        .arg(number)
        .arg(file, description, QString::fromLatin1(content.toBase64()));
}

} // namespace

/// The attached document files: their element in the messages and the window that keeps them.
class AttachedDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void fileNameFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backslashes") << QStringLiteral("C:\\Scan\\hd 1.pdf") << QStringLiteral("hd 1.pdf");
        QTest::newRow("slashes") << QStringLiteral("/home/u/scan/hd.pdf") << QStringLiteral("hd.pdf");
        QTest::newRow("mixed") << QStringLiteral("C:/a\\b/c.jpg") << QStringLiteral("c.jpg");
        QTest::newRow("bare name") << QStringLiteral("hd.pdf") << QStringLiteral("hd.pdf");
        QTest::newRow("ends in a separator") << QStringLiteral("C:\\Scan\\") << QString();
    }
    void fileNameFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(GetFileNameFromPath(path), expected);
    }

    void messageElement_data() { TestDatabase::addKindRows(); }
    void messageElement()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AttachmentFixture fx(db);
        ScriptedDialogs dialogs;
        QCOMPARE(GetXMLDinhKem(QStringLiteral("TK"), 7), QStringLiteral("<DINH_KEM/>"));

        const QByteArray first("%PDF-1.4\x00\xff binary", 17);
        const QByteArray second("JPEG");
        QVERIFY(fx.attach(QStringLiteral("TK"), 7, QStringLiteral("Hîp ®ång & phô lôc"),
                          QStringLiteral("h&d.pdf"), first));
        // A description never typed: the file still goes, with an empty description.
        QVERIFY(fx.attach(QStringLiteral("TK"), 7, QVariant(), QStringLiteral("O'K <1>.jpg"), second));
        QVERIFY(fx.attach(QStringLiteral("TK"), 8, QStringLiteral("other"), QStringLiteral("x.pdf"), second));
        QVERIFY(fx.attach(QStringLiteral("KB"), 7, QStringLiteral("other"), QStringLiteral("y.pdf"), second));

        const QString expected
            = QStringLiteral("<DINH_KEM>")
              + item(1, QStringLiteral("h&amp;d.pdf"),
                     QStringLiteral("H\u1ee3p \u0111\u1ed3ng &amp; ph\u1ee5 l\u1ee5c"), first)
              + item(2, QStringLiteral("O") + apostrophePlaceholder() + QStringLiteral("K &lt;1&gt;.jpg"),
                     QString(), second)
              + QStringLiteral("</DINH_KEM>");
        QCOMPARE(GetXMLDinhKem(QStringLiteral("TK"), 7), expected);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    void unreadableFilesLeaveTheElementOut()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AttachmentFixture fx(db);
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE CTImages")));
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        dialogs.expectMessage(QStringLiteral("OpenRs"), MsgResult::Ok);
        dialogs.expectMessage(QStringLiteral("§äc th«ng tin v¨n b¶n gèc kÌm theo cã lçi"), MsgResult::Ok);
        QCOMPARE(GetXMLDinhKem(QStringLiteral("TK"), 7), QString());
        QCOMPARE(dialogs.pending(), 0);
    }

    void windowKeepsTheList_data() { TestDatabase::addKindRows(); }
    void windowKeepsTheList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        AttachmentFixture fx(db);
        QVERIFY(fx.attach(QStringLiteral("TK"), 5, QStringLiteral("old"), QStringLiteral("old.pdf"), "OLD"));
        QVERIFY(
            fx.attach(QStringLiteral("TK"), 6, QStringLiteral("keep"), QStringLiteral("keep.pdf"), "KEEP"));
        const QByteArray big(40000, 'b'); // read in pieces
        const QString scan = fx.file(QStringLiteral("scan.pdf"), big);
        const QString invoice = fx.file(QStringLiteral("invoice.jpg"), "INV");
        QVERIFY(!scan.isEmpty() && !invoice.isEmpty());

        ScriptedDialogs dialogs;
        frmImageCT *w = Forms::instance<frmImageCT>();
        w->Key_LCT = QStringLiteral("TK");
        w->Key_CTID = 5;
        w->Key_AllowUpdate = true;
        dialogs.expectModal(
            [&](QWidget *) {
                RecordsetPtr rows = w->TDBGridCTGList()->recordset();
                if (!rows || rows->recordCount() != 1 || w->isDataChange) {
                    return 0;
                }
                // Add (the activation after the file dialog keeps it), a missing file, replace, delete.
                dialogs.expectOpenFile(scan);
                w->cmdThem()->click();
                dialogs.expectOpenFile(fx.folder() + QStringLiteral("/none.pdf"));
                dialogs.expectMessage(QStringLiteral("kh«ng tån t¹i !"), MsgResult::Ok);
                w->cmdThem()->click();
                rows->setValue(QStringLiteral("CTName"), QStringLiteral("Ho¸ ®¬n"));
                rows->moveFirst();
                dialogs.expectOpenFile(invoice);
                w->cmdXua()->click();
                dialogs.expectMessage(QStringLiteral("§\u00b7 ghi xong"), MsgResult::Ok);
                w->cmdGhi()->click();
                return w->isDataChange ? 0 : 1;
            },
            QStringLiteral("frmImageCT"));
        w->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.stored(5), 2);
        QCOMPARE(
            fx.scalar(QStringLiteral("SELECT Image FROM CTImages WHERE fileName = 'scan.pdf'")).toByteArray(),
            big);
        QCOMPARE(
            fx.scalar(QStringLiteral("SELECT CTName FROM CTImages WHERE fileName = 'scan.pdf'")).toString(),
            QStringLiteral("Ho¸ ®¬n"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Image FROM CTImages WHERE fileName = 'invoice.jpg'"))
                     .toByteArray(),
                 QByteArray("INV"));
        QCOMPARE(fx.stored(6), 1);

        // Delete, then close and answer No: nothing is stored.
        dialogs.expectModal(
            [&](QWidget *) {
                w->cmdXoa()->click();
                dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
                w->cmdDong()->click();
                return 1;
            },
            QStringLiteral("frmImageCT"));
        w->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.stored(5), 2);

        // Cancel keeps the window; Yes saves the deletion.
        dialogs.expectModal(
            [&](QWidget *) {
                w->cmdXoa()->click();
                dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
                w->cmdDong()->click();
                if (!w->isVisible()) {
                    return 0;
                }
                dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Yes);
                dialogs.expectMessage(QStringLiteral("§\u00b7 ghi xong"), MsgResult::Ok);
                w->cmdDong()->click();
                return 1;
            },
            QStringLiteral("frmImageCT"));
        w->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.stored(5), 1);
    }

    void attachCommand()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AttachmentFixture fx(db);
        ScriptedDialogs dialogs;
        // Never saved: nothing opens.
        dialogs.expectMessage(
            QStringLiteral("H·y ghi l¹i th«ng tin cña tê khai tr\u00adíc khi nhËp chøng tõ gèc"),
            MsgResult::Ok);
        frmImageCT::showForDeclaration(0, true);
        QCOMPARE(dialogs.pending(), 0);

        frmImageCT *w = Forms::instance<frmImageCT>();
        QStringList seen;
        dialogs.expectModal(
            [&](QWidget *) {
                seen << w->Key_LCT << QString::number(w->Key_CTID)
                     << QString::number(w->cmdThem()->isEnabled());
                return 1;
            },
            QStringLiteral("frmImageCT"));
        frmImageCT::showForDeclaration(9, false);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(seen, QStringList({QStringLiteral("TK"), QStringLiteral("9"), QStringLiteral("0")}));
    }

    void readOnlyWithoutRight()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AttachmentFixture fx(db);
        QVERIFY(fx.attach(QStringLiteral("TK"), 5, QStringLiteral("old"), QStringLiteral("old.pdf"), "OLD"));
        ScriptedDialogs dialogs;
        frmImageCT *w = Forms::instance<frmImageCT>();
        w->Key_LCT = QStringLiteral("TK");
        w->Key_CTID = 5;
        w->Key_AllowUpdate = false;
        bool seen = false;
        dialogs.expectModal(
            [&](QWidget *) {
                seen = !w->cmdThem()->isEnabled() && !w->cmdXua()->isEnabled() && !w->cmdXoa()->isEnabled()
                       && !w->cmdGhi()->isEnabled() && w->cmdExportExcel2()->isEnabled()
                       && w->TDBGridCTGList()->recordset()->recordCount() == 1;
                w->cmdDong()->click();
                return 1;
            },
            QStringLiteral("frmImageCT"));
        w->showModal();
        QVERIFY(seen);
    }
};

PARV_TEST(AttachedDocumentsTest)
#include "tst_attacheddocuments.moc"
