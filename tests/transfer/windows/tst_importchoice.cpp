#include "TestRegistry.h"
#include "tst_transferwindowsfixture.h"

#include "declarations/forms/DeclarationOpeners.h"
#include "platform/core/Error.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "transfer/windows/ImportFileCheck.h"
#include "transfer/windows/frmShowImport.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A declaration file as the export writes it, cut down to what the check reads.
struct DeclarationFile
{
    QString app = QStringLiteral("ORIM_X");
    QString soTK = QStringLiteral("990001");
    QString namDK = QStringLiteral("2024");
    QString type = QStringLiteral("NSX01");
    QString office;
    QStringList codes;
    bool goodsSection = true;
    bool date = true;

    QByteArray xml() const
    {
        QString text = QStringLiteral("<?xml version='1.0' ?><Root><App>") + app
                       + QStringLiteral(
                           "</App><DBVersion>118</DBVersion><DToKhaiMDIDs><DToKhaiMD><Data><_DToKhaiMDID>7</"
                           "_DToKhaiMDID><SOTK>")
                       + soTK + QStringLiteral("</SOTK><NAMDK>") + namDK + QStringLiteral("</NAMDK><MA_LH>")
                       + type + QStringLiteral("</MA_LH><MA_HQ>") + office + QStringLiteral("</MA_HQ>")
                       + (date ? QStringLiteral("<NGAY_DK>2024-03-05 00:00:00</NGAY_DK>") : QString())
                       + QStringLiteral("</Data></DToKhaiMD></DToKhaiMDIDs>");
        if (goodsSection) {
            text += QStringLiteral("<DHangMDDKs>");
            int id = 0;
            for (const QString &code : codes) {
                text += QStringLiteral("<DHangMDDK><Data><DHangMDDKID>") + QString::number(++id)
                        + QStringLiteral("</DHangMDDKID><_DToKhaiMDID>7</_DToKhaiMDID><MA_NPL_SP>") + code
                        + QStringLiteral("</MA_NPL_SP></Data></DHangMDDK>");
            }
            text += QStringLiteral("</DHangMDDKs>");
        }
        for (const char *section :
             {"DHangMDKHs", "DHangMDTHs", "DDieuChinhs", "DHangMDDCs", "DHangMDDC_CTs"}) {
            text += QLatin1Char('<') + QLatin1String(section) + QStringLiteral("/>");
        }
        return (text + QStringLiteral("</Root>")).toUtf8();
    }
};

// What the year holds that the cases refer to.
struct YearFacts
{
    QString material;      // a raw material of the enterprise
    QString product;       // a product of the enterprise
    QString otherMaterial; // a raw material of another enterprise only
    qint32 soTK = 0;       // a stored declaration
    QString type;
    QString office;
    qint32 year = 0;
};

YearFacts facts(TransferSandbox &box)
{
    YearFacts f;
    const QString enterprise = Global::state().Key_MADNCurr;
    f.material
        = box.scalar(QStringLiteral("SELECT MIN(MA_NPL) FROM SNPL WHERE MA_DV = ?"), {enterprise}).toString();
    f.product
        = box.scalar(QStringLiteral("SELECT MIN(MA_SP) FROM SSP WHERE MA_DV = ?"), {enterprise}).toString();
    f.otherMaterial = QStringLiteral("NPL-KHAC-01");
    box.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL) VALUES (?, ?, ?)"),
             {QStringLiteral("0999999999"), Global::state().MaHQ, f.otherMaterial});
    const qint32 key
        = box.scalar(QStringLiteral("SELECT MIN(_DToKhaiMDID) FROM DTOKHAIMD WHERE SOTK IS NOT NULL AND "
                                    "NAMDK IS NOT NULL"))
              .toInt();
    f.soTK = box.scalar(QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toInt();
    f.type
        = box.scalar(QStringLiteral("SELECT MA_LH FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toString();
    f.office
        = box.scalar(QStringLiteral("SELECT MA_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toString();
    f.year = box.scalar(QStringLiteral("SELECT NAMDK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toInt();
    return f;
}

using FileOf = std::function<DeclarationFile(const YearFacts &)>;

const QString kNotOurs = QStringLiteral(" kh«ng ph¶i cña phÇn mÒm ORIM_X, h·y kiÓm tra l¹i!\r\n");
const QString kMissing = QStringLiteral("] ch\u00ada cã trong danh môc ®¨ng ký!\r\n");

// Answers every box Yes after running a callback with its text; everything else cancels.
class ReenteringDialogs : public DialogService
{
public:
    explicit ReenteringDialogs(std::function<void(const QString &)> onBox)
        : m_onBox(std::move(onBox))
    {}
    int messageBox(const QString &text, int, const QString &) override
    {
        m_onBox(text);
        return MsgResult::Yes;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    int showModal(QWidget *) override { return 0; }
    bool openDocument(const QString &) override { return false; }
    bool choosePrinter(QPrinter *) override { return false; }

private:
    std::function<void(const QString &)> m_onBox;
};

} // namespace

Q_DECLARE_METATYPE(FileOf)

/// The XML import choice: the check of each file, the listing of a folder and the import run.
class ImportChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    // One file to its row: ticked when every check passed, else the messages ("%1" the path).
    void checkGivesTheFilesRow_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<FileOf>("file");
        QTest::addColumn<QString>("status");
        const auto base = [](const YearFacts &f) {
            DeclarationFile d;
            d.office = f.office;
            d.codes = {f.material};
            return d;
        };
        const QList<std::tuple<const char *, FileOf, QString>> cases{
            {"new declaration, codes known", base, QStringLiteral("OK")},
            {"the second accepted product",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.app = QStringLiteral("ORIM_EX2");
                 return d;
             },
             QStringLiteral("OK")},
            {"a product the check does not take",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.app = QStringLiteral("ORIM_K3");
                 return d;
             },
             QStringLiteral("File %1") + kNotOurs},
            {"the product code in small letters",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.app = QStringLiteral("orim_x");
                 return d;
             },
             QStringLiteral("File %1") + kNotOurs},
            {"a space around the product code",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.app = QStringLiteral(" ORIM_X");
                 return d;
             },
             QStringLiteral("File %1") + kNotOurs},
            {"a declaration already stored",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.soTK = QString::number(f.soTK);
                 d.type = f.type;
                 d.namDK = QString::number(f.year);
                 d.codes.clear();
                 return d;
             },
             QStringLiteral("Tê khai cã sè  <soTK> ®· tån t¹i!\r\n")},
            {"another product's stored declaration shows the product message only",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.app = QStringLiteral("ORIM_K4");
                 d.soTK = QString::number(f.soTK);
                 d.type = f.type;
                 d.namDK = QString::number(f.year);
                 d.codes.clear();
                 return d;
             },
             QStringLiteral("File %1") + kNotOurs},
            {"NULL in the header matches no stored declaration",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.soTK = QStringLiteral("NULL");
                 return d;
             },
             QStringLiteral("OK")},
            {"lines numbered over every line",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.codes = {f.material, QStringLiteral("B-1"), QStringLiteral("C-1")};
                 return d;
             },
             QStringLiteral("2.NPL cã m· [B-1") + kMissing + QStringLiteral("3.NPL cã m· [C-1") + kMissing},
            {"another enterprise's code is missing",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.codes = {f.otherMaterial};
                 return d;
             },
             QStringLiteral("1.NPL cã m· [NPL-KHAC-01") + kMissing},
            {"NSX05 imports look up products",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.type = QStringLiteral("NSX05");
                 d.codes = {f.product, QStringLiteral("P-X")};
                 return d;
             },
             QStringLiteral("2.S¶n phÈm cã m· [P-X") + kMissing},
            {"XGC06 exports look up raw materials",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.type = QStringLiteral("XGC06");
                 d.codes = {f.material};
                 return d;
             },
             QStringLiteral("OK")},
            {"XTA exports look up raw materials",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.type = QStringLiteral("XTA01");
                 d.codes = {f.product};
                 return d;
             },
             QStringLiteral("1.NPL cã m· [<product>") + kMissing},
            {"other exports look up products",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.type = QStringLiteral("XSX01");
                 d.codes = {f.product};
                 return d;
             },
             QStringLiteral("OK")},
            {"another letter looks nothing up",
             [base](const YearFacts &f) {
                 DeclarationFile d = base(f);
                 d.type = QStringLiteral("ABC01");
                 d.codes = {QStringLiteral("ZZZ")};
                 return d;
             },
             QStringLiteral("OK")},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, file, status] : cases) {
                QTest::addRow("%s, %s", qPrintable(kindName), name) << kind << file << status;
            }
        }
    }

    void checkGivesTheFilesRow()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(FileOf, file);
        QFETCH(QString, status);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        const YearFacts f = facts(box);
        QVERIFY(!f.material.isEmpty() && !f.product.isEmpty() && f.soTK > 0);
        const DeclarationFile d = file(f);
        const QString path = box.folderOf(QStringLiteral("in")) + QStringLiteral("a.xml");
        TransferSandbox::write(path, d.xml());
        ImportFileRow row;
        QVERIFY(ImportFileCheck::check(path, &row));
        status.replace(QStringLiteral("%1"), path);
        status.replace(QStringLiteral("<soTK>"), QString::number(f.soTK));
        status.replace(QStringLiteral("<product>"), f.product);
        QCOMPARE(row.trangThai, status);
        QCOMPARE(row.ticked, status == QLatin1String("OK"));
        QCOMPARE(row.maLH, d.type);
        QCOMPARE(row.maHQ, d.office);
        QCOMPARE(row.soTK, d.soTK == QLatin1String("NULL") ? QVariant() : QVariant(d.soTK.toInt()));
        QCOMPARE(row.ngayDK.toDate(), QDate(2024, 3, 5));
    }

    // A file that is no XML gives no row; one that lacks an element the check reads stops the
    // check with an error.
    void brokenFilesGiveNoRow_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("raises");
        DeclarationFile noGoods;
        noGoods.goodsSection = false;
        DeclarationFile noDate;
        noDate.date = false;
        DeclarationFile noCode;
        QByteArray withoutCode = noCode.xml();
        withoutCode.replace("</DHangMDDKs>", "<DHangMDDK><Data/></DHangMDDK></DHangMDDKs>");
        QTest::newRow("not well-formed") << QByteArray("<Root><App>ORIM_X</App>") << false;
        QTest::newRow("no goods section") << noGoods.xml() << true;
        QTest::newRow("no registration date") << noDate.xml() << true;
        QTest::newRow("a goods line without its code") << withoutCode << true;
    }

    void brokenFilesGiveNoRow()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, raises);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        const QString path = box.folderOf(QStringLiteral("in")) + QStringLiteral("a.xml");
        TransferSandbox::write(path, text);
        ImportFileRow row;
        bool raised = false;
        try {
            QVERIFY(!ImportFileCheck::check(path, &row));
        } catch (const Error &) {
            raised = true;
        }
        QCOMPARE(raised, raises);
    }

    // The folder's XML files, and only they, are listed and checked; a broken one is reported
    // and left out; the ticked rows are imported and their results written in.
    void listsChecksAndImportsTheTickedFiles_data() { TestDatabase::addKindRows(); }

    void listsChecksAndImportsTheTickedFiles()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        const YearFacts f = facts(box);
        const QString folder = box.folderOf(QStringLiteral("in"));
        DeclarationFile good;
        good.office = f.office;
        good.codes = {f.material};
        DeclarationFile stored = good;
        stored.soTK = QString::number(f.soTK);
        stored.type = f.type;
        stored.namDK = QString::number(f.year);
        DeclarationFile broken = good;
        broken.goodsSection = false;
        TransferSandbox::write(folder + QStringLiteral("a.XML"), good.xml());
        TransferSandbox::write(folder + QStringLiteral("b.xml"), stored.xml());
        TransferSandbox::write(folder + QStringLiteral("c.Xml"), good.xml());
        TransferSandbox::write(folder + QStringLiteral("d.xml.bak"), good.xml());
        TransferSandbox::write(folder + QStringLiteral("e.xmlx"), good.xml());
        TransferSandbox::write(folder + QStringLiteral("f.xml"), "<Root>");
        TransferSandbox::write(folder + QStringLiteral("g.xml"), broken.xml());
        QDir().mkpath(folder + QStringLiteral("sub"));
        TransferSandbox::write(folder + QStringLiteral("sub/h.xml"), good.xml());

        expectErrorWindow(dialogs);
        frmShowImport::open(folder);
        frmShowImport *w = Forms::instance<frmShowImport>();
        QVERIFY(w->isLoaded());
        QCOMPARE(w->fileList().size(), 7);
        Recordset &rs = *w->oRsFile;
        QStringList listed;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            listed << rs.value(QStringLiteral("TenFile")).toString() + QLatin1Char(' ')
                          + rs.value(QStringLiteral("Chon")).toString();
            QCOMPARE(rs.value(QStringLiteral("ThuMuc")).toString(), folder);
        }
        QCOMPARE(listed, QStringList({QStringLiteral("a.XML -1"), QStringLiteral("b.xml 0"),
                                      QStringLiteral("c.Xml -1")}));
        QCOMPARE(w->grdData()->cellText(1, 0), QStringLiteral("2"));
        QVERIFY(!w->cmdChiTietTK()->isEnabled());

        // No keeps everything as it was.
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n import"), MsgResult::No);
        w->cmdChapNhan()->click();
        QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("KÕt qu¶:"));

        // Untick c: a is imported alone and can be opened from its row.
        rs.moveLast();
        rs.setValue(QStringLiteral("Chon"), 0);
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n import"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong."), MsgResult::Ok);
        w->cmdChapNhan()->click();
        rs.moveFirst();
        QCOMPARE(rs.value(QStringLiteral("Chon")).toInt(), 0);
        QCOMPARE(rs.value(QStringLiteral("KetQua")).toString(), QStringLiteral("Import thµnh c«ng (OK)"));
        const qint32 imported = rs.value(QStringLiteral("ToKhaiID")).toInt();
        QCOMPARE(box.scalar(QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {imported})
                     .toInt(),
                 990001);
        rs.moveLast();
        QVERIFY(rs.value(QStringLiteral("KetQua")).toString().isEmpty());
        QVERIFY(rs.isNull(QStringLiteral("ToKhaiID")));
        QCOMPARE(
            VnText::text(w->labTrangThai()),
            QStringLiteral("KÕt qu¶: thµnh c«ng: 1; kh«ng thµnh c«ng:0; Chän tê khai võa import thµnh c«ng "
                           "®Ó xem chi tiÕt"));
        // The detail button follows the current row.
        w->grdData()->setCurrentIndex(w->grdData()->model()->index(0, 2));
        QVERIFY(w->cmdChiTietTK()->isEnabled());
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'N'), [&opened](qint32 key) { opened << key; });
        w->cmdChiTietTK()->click();
        QCOMPARE(opened, QList<qint32>{imported});
        w->grdData()->setCurrentIndex(w->grdData()->model()->index(2, 2));
        QVERIFY(!w->cmdChiTietTK()->isEnabled());

        // Imported again, the file is refused as already stored.
        rs.moveFirst();
        rs.setValue(QStringLiteral("Chon"), -1);
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n import"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong."), MsgResult::Ok);
        w->cmdChapNhan()->click();
        QVERIFY(rs.value(QStringLiteral("KetQua"))
                    .toString()
                    .startsWith(QStringLiteral("Cã lçi khi Import: (Error : ")));
        QCOMPARE(VnText::text(w->labTrangThai()).left(42),
                 QStringLiteral("KÕt qu¶: thµnh c«ng: 0; kh«ng thµnh c«ng:1"));

        // A second run takes only rows ticked again: none.
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n import"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong."), MsgResult::Ok);
        w->cmdChapNhan()->click();
        QCOMPARE(VnText::text(w->labTrangThai()).left(35),
                 QStringLiteral("KÕt qu¶: thµnh c«ng: 0; kh«ng thµnh"));
        w->cmdExit()->click();
        QVERIFY(!w->isLoaded());
    }

    // The folder's check shows its progress with a stop: stopped, the list holds the files checked
    // before it, and the clerk is told.
    void stoppedCheckListsTheFilesChecked()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        const YearFacts f = facts(box);
        const QString folder = box.folderOf(QStringLiteral("in"));
        DeclarationFile file;
        file.office = f.office;
        file.codes = {f.material};
        for (const char *name : {"a.xml", "b.xml", "c.xml"}) {
            TransferSandbox::write(folder + QLatin1String(name), file.xml());
        }
        dialogs.stopProgressAfter(2, QStringLiteral("dlgCheckProgress"));
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng ki\u00d3m tra"), MsgResult::Ok);
        frmShowImport::open(folder);
        frmShowImport *w = Forms::instance<frmShowImport>();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.progresses().constFirst().stopped);
        QVERIFY(w->isLoaded());
        QCOMPARE(w->oRsFile->recordCount(), 1);
        w->oRsFile->moveFirst();
        QCOMPARE(w->oRsFile->value(QStringLiteral("TenFile")).toString(), QStringLiteral("a.xml"));
        w->cmdExit()->click();
    }

    // A run shows its progress with a stop. Stopped, each file is stored whole or not at all: a
    // file stopped half way is rolled back and keeps its tick, the files after it are untouched,
    // and the clerk is told it stopped, not that it is done.
    void aStoppedRunLeavesNoFileHalfStored_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("stopAt");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (int stopAt : {1, 2, 3, 5}) {
                QTest::addRow("%s, ask %d", qPrintable(name), stopAt) << kind << stopAt;
            }
        }
    }
    void aStoppedRunLeavesNoFileHalfStored()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, stopAt);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        const YearFacts f = facts(box);
        const QString folder = box.folderOf(QStringLiteral("in"));
        const QStringList numbers{QStringLiteral("990001"), QStringLiteral("990002"),
                                  QStringLiteral("990003")};
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            DeclarationFile file;
            file.office = f.office;
            file.soTK = numbers.at(i);
            file.codes = {f.material, f.material, f.material};
            TransferSandbox::write(folder + QStringLiteral("%1.xml").arg(char('a' + i)), file.xml());
        }
        frmShowImport::open(folder);
        frmShowImport *w = Forms::instance<frmShowImport>();
        Recordset &rs = *w->oRsFile;
        QCOMPARE(rs.recordCount(), 3);
        dialogs.stopProgressAfter(stopAt, QStringLiteral("dlgImportProgress"));
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n import"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng import"), MsgResult::Ok);
        w->cmdChapNhan()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.progresses().constLast().stopped);
        bool stoppedSeen = false;
        int stored = 0;
        rs.moveFirst();
        for (const QString &number : numbers) {
            const qint32 key
                = box.scalar(QStringLiteral("SELECT MIN(_DToKhaiMDID) FROM DTOKHAIMD WHERE SOTK = ?"),
                             {number.toInt()})
                      .toInt();
            const int lines
                = box.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {key})
                      .toInt();
            if (key > 0) {
                // Stored whole, before the stop.
                QVERIFY2(!stoppedSeen, qPrintable(number));
                QCOMPARE(lines, 3);
                QCOMPARE(rs.value(QStringLiteral("KetQua")).toString(),
                         QStringLiteral("Import thµnh c«ng (OK)"));
                ++stored;
            } else {
                stoppedSeen = true;
                QCOMPARE(rs.value(QStringLiteral("Chon")).toInt(), -1);
                QVERIFY(rs.value(QStringLiteral("KetQua")).toString().isEmpty());
            }
            rs.moveNext();
        }
        QVERIFY(stoppedSeen);
        if (stopAt == 1) {
            QCOMPARE(stored, 0);
        }
        const QString status = VnText::text(w->labTrangThai());
        QVERIFY2(status.startsWith(QStringLiteral("KÕt qu¶: thµnh c«ng: %1;").arg(stored)),
                 qPrintable(status));
        w->cmdExit()->click();
    }

    // While a run lets events through, a second "&ChÊp nhËn" and "&Bá qua" wait for it.
    void aSecondRunIsRefusedMeanwhile()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        frmShowImport *w = nullptr;
        QStringList asked;
        bool closedMeanwhile = false;
        {
            // Each box clicks the buttons again while the run is in hand, as a user could.
            auto service = std::make_unique<ReenteringDialogs>([&](const QString &text) {
                asked << text.left(20);
                w->cmdChapNhan()->click();
                closedMeanwhile = closedMeanwhile || w->close();
            });
            std::unique_ptr<DialogService> previous = Dialogs::install(std::move(service));
            frmShowImport::open(box.folderOf(QStringLiteral("empty")));
            w = Forms::instance<frmShowImport>();
            QCOMPARE(w->oRsFile->recordCount(), 0);
            w->cmdChapNhan()->click();
            Dialogs::install(std::move(previous));
        }
        QCOMPARE(asked.size(), 2);
        QVERIFY(!closedMeanwhile);
        QVERIFY(w->isLoaded());
        QCOMPARE(VnText::text(w->labTrangThai()).left(35),
                 QStringLiteral("KÕt qu¶: thµnh c«ng: 0; kh«ng thµnh"));
    }
};

PARV_TEST(ImportChoiceTest)
#include "tst_importchoice.moc"
