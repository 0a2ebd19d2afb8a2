#include "TestRegistry.h"
#include "common/RegPrg.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/OneListSchedule.h"
#include "settlement/ScheduleImports.h"
#include "settlement/frmBK01.h"
#include "settlement/frmBK03.h"
#include "settlement/frmImportExcelToBK03.h"
#include "settlement/frmImportExcelToToKhai.h"

#include "tst_schedulehelpers.h"
#include "tst_settlementfixture.h"
#include <QLineEdit>
#include <QPushButton>

#include <QObject>
#include <QTest>

namespace {

using Sheet = QList<QStringList>;

Sheet sheetOf(std::initializer_list<std::initializer_list<const char *>> rows)
{
    Sheet sheet;
    for (const auto &row : rows) {
        QStringList cells;
        for (const char *cell : row) {
            cells << QString::fromLatin1(cell);
        }
        sheet << cells;
    }
    return sheet;
}

/// A workbook whose sheet "Data" holds a heading row and then the rows given.
QString writeBook(const QString &folder, const Sheet &rows, const QString &sheetName = QStringLiteral("Data"))
{
    static int n = 0;
    const QString path = folder + QStringLiteral("/import%1.xlsx").arg(++n);
    WorkbookApplication application;
    Workbook &book = application.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(sheetName);
    sheet.Cells(1, 1).setValue(QStringLiteral("heading"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].isEmpty()) {
                sheet.Cells(r + 2, c + 1).setValue(rows[r][c]);
            }
        }
    }
    book.SaveAs(path);
    book.Close();
    return path;
}

/// The layouts of these tests, data from row 2.
ImportLayout layoutOf(ImportRoute route)
{
    ImportLayout l{.sheet = QStringLiteral(" data "), .firstRow = QStringLiteral("2"), .columns = {}};
    switch (route) {
    case ImportRoute::Declarations:
        l.columns = {{ImportField::Number, QStringLiteral("A")},
                     {ImportField::Type, QStringLiteral("b")},
                     {ImportField::Year, QStringLiteral("C")}};
        break;
    case ImportRoute::Materials:
        l.columns = {{ImportField::Code, QStringLiteral("A")}, {ImportField::Quantity, QStringLiteral("B")}};
        break;
    case ImportRoute::Second:
        l.columns = {{ImportField::Code, QStringLiteral("A")},
                     {ImportField::Type, QStringLiteral("B")},
                     {ImportField::Year, QStringLiteral("C")},
                     {ImportField::Number, QStringLiteral("D")},
                     {ImportField::Quantity, QStringLiteral("E")}};
        break;
    }
    return l;
}

/// A small year: batch 3 of the enterprise with declarations 101 and 102 in its BK01 (raw
/// materials M1 and M2 on 101, M1 on 102), 103 registered but not in BK01, 104 of another
/// office, and raw materials M1, M2 and M3 in the catalogue.
struct Year
{
    explicit Year(SettlementSandbox &box, int state = 0)
    {
        batch = box.batch(3, state);
        d101 = box.importDeclaration(101);
        d102 = box.importDeclaration(102);
        d103 = box.importDeclaration(103);
        d104 = box.declaration({.import = true, .number = 104, .office = QStringLiteral("C01B")});
        box.bk01(batch, d101);
        box.bk01(batch, d102);
        box.goods(d101, QStringLiteral("M1"));
        box.goods(d101, QStringLiteral("M2"));
        box.goods(d102, QStringLiteral("M1"));
        for (const char *code : {"M1", "M2", "M3"}) {
            box.material(QString::fromLatin1(code), QStringLiteral("V¶i"));
        }
    }
    qint32 batch = 0, d101 = 0, d102 = 0, d103 = 0, d104 = 0;
};

} // namespace

class ScheduleImportsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ScheduleImportLinks::clearOwners();
        Forms::reset();
    }
    void table_data();
    void table();
    void refusals_data();
    void refusals();
    void windows_data() { TestDatabase::addKindRows(); }
    void windows();
    void layoutIsKeptPerSchedule();
    void everyRowHasItsBoxes();
    void sampleWorkbooks();
};

// schedule x kind x check -> accepted, skipped, refused with message; what the table then holds.
void ScheduleImportsTest::table_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("route");
    QTest::addColumn<Sheet>("rows");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");

    const int decl = int(ImportRoute::Declarations);
    const int npl = int(ImportRoute::Materials);
    const int f7 = int(ImportRoute::Second);
    const int written = int(ImportOutcome::End::Written);
    const int refused = int(ImportOutcome::End::Refused);
    const int none = int(ImportOutcome::End::NothingTaken);
    const char *n = "NSX01";
    const char *y = "2024";
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        const QByteArray k = kindName.toLatin1();
        // BK01 holds 101 already: it is skipped, 102 of the sheet's second line is skipped as a
        // repeat of its first, and 103 is taken with its key and office.
        QTest::addRow("%s BK01 takes, skips saved and repeated", k.constData())
            << kind << QStringLiteral("BK01") << decl
            << sheetOf({{"101", n, y}, {"103", n, y}, {"102", n, y}, {"102", n, y}}) << written << 1
            << QStringLiteral("thµnh c«ng") << QStringLiteral("101|C34C\n102|C34C\n103|C34C");
        QTest::addRow("%s BK01 unknown declaration", k.constData())
            << kind << QStringLiteral("BK01") << decl << sheetOf({{"103", n, y}, {"999", n, y}}) << refused
            << 0 << QStringLiteral("Tê khai dßng 3 kh«ng tån t¹i trong b¶ng DTOKHAIMD")
            << QStringLiteral("101|C34C\n102|C34C");
        // Import declarations are the current office's.
        QTest::addRow("%s BK01 another office's declaration", k.constData())
            << kind << QStringLiteral("BK01") << decl << sheetOf({{"104", n, y}}) << refused << 0
            << QStringLiteral("dßng 2 kh«ng tån t¹i") << QStringLiteral("101|C34C\n102|C34C");
        QTest::addRow("%s BK01 year not a number", k.constData())
            << kind << QStringLiteral("BK01") << decl << sheetOf({{"103", n, "x24"}}) << refused << 0
            << QStringLiteral("Cét n¨m §K dßng 2 kh«ng ph¶i lµ kiÓu sè.")
            << QStringLiteral("101|C34C\n102|C34C");
        QTest::addRow("%s BK01 nothing new", k.constData())
            << kind << QStringLiteral("BK01") << decl << sheetOf({{"101", n, y}}) << none << 0
            << QStringLiteral("Kh«ng cã dßng nµo") << QStringLiteral("101|C34C\n102|C34C");
        QTest::addRow("%s BK01 empty sheet", k.constData())
            << kind << QStringLiteral("BK01") << decl << Sheet{} << none << 0
            << QStringLiteral("Kh«ng cã dßng nµo") << QStringLiteral("101|C34C\n102|C34C");
        // 101 is shown already; 102 joins the working list and nothing is stored.
        QTest::addRow("%s BK03 declarations", k.constData())
            << kind << QStringLiteral("BK03") << decl << sheetOf({{"101", n, y}, {"102", n, y}}) << written
            << 1 << QStringLiteral("thµnh c«ng") << QStringLiteral("");
        QTest::addRow("%s BK03 declaration outside BK01", k.constData())
            << kind << QStringLiteral("BK03") << decl << sheetOf({{"102", n, y}, {"103", n, y}}) << refused
            << 0 << QStringLiteral("Tê khai dßng 3 ch\u00ada cã trong b¶ng DDSTKNFIFO") << QStringLiteral("");
        // Raw materials of the current declaration (101).
        QTest::addRow("%s BK03 raw materials", k.constData())
            << kind << QStringLiteral("BK03") << npl << sheetOf({{"M2", "4"}, {"M1", "2.5"}, {"M2", "7"}})
            << written << 2 << QStringLiteral("thµnh c«ng") << QStringLiteral("101|M1|2.5\n101|M2|4");
        QTest::addRow("%s BK03 raw material off the declaration", k.constData())
            << kind << QStringLiteral("BK03") << npl << sheetOf({{"M1", "1"}, {"M3", "1"}}) << refused << 0
            << QStringLiteral(" Nguyªn phô liªu dßng 3 kh«ng thuéc tê khai ®\u00adîc chän.")
            << QStringLiteral("");
        QTest::addRow("%s BK03 quantity not a number", k.constData())
            << kind << QStringLiteral("BK03") << npl << sheetOf({{"M1", "abc"}}) << refused << 0
            << QStringLiteral(" Sè l\u00adîng dßng 2 kh«ng ph¶i lµ kiÓu sè") << QStringLiteral("");
        // F7: each row names its own declaration.
        QTest::addRow("%s BK03 F7", k.constData())
            << kind << QStringLiteral("BK03") << f7
            << sheetOf({{"M1", n, y, "102", "3"}, {"M2", n, y, "101", "1"}, {"M1", n, y, "102", "9"}})
            << written << 2 << QStringLiteral("thµnh c«ng") << QStringLiteral("101|M2|1\n102|M1|3");
        QTest::addRow("%s BK03 F7 raw material not on its declaration", k.constData())
            << kind << QStringLiteral("BK03") << f7 << sheetOf({{"M2", n, y, "102", "3"}}) << refused << 0
            << QStringLiteral("") << QStringLiteral("");
    }
}

void ScheduleImportsTest::table()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, code);
    QFETCH(int, route);
    QFETCH(Sheet, rows);
    QFETCH(int, end);
    QFETCH(int, taken);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Year year(box);
    const ImportRoute r = ImportRoute(route);
    const ImportKeys keys{QString::fromLatin1(SettlementSandbox::kEnterprise), year.batch, 3};
    const bool bk01 = code == QStringLiteral("BK01");
    if (bk01) {
        openController<frmBK01>(year.batch, 3, 0);
    } else {
        openController<frmBK03>(year.batch, 3, 0);
        // 101 is the current declaration of the raw-material list.
        box.exec(QStringLiteral("INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, _DToKhaiMDID, "
                                "MA_NPL, SOTK, MA_LH, NAMDK, LUONG) VALUES (?, 3, ?, 'C34C', ?, 'M9', 101, "
                                "'NSX01', 2024, 1)"),
                 {year.batch, QString::fromLatin1(SettlementSandbox::kEnterprise), year.d101});
        Forms::reset();
        openController<frmBK03>(year.batch, 3, 0);
        box.exec(QStringLiteral("DELETE FROM DNPLCHUATL WHERE MA_NPL = 'M9'"));
    }
    const ImportList list = r == ImportRoute::Declarations ? ImportList::Imports : ImportList::Materials;
    const ScheduleImportSpec *spec = ScheduleImports::spec(code, list, r);
    QVERIFY(spec);

    if (r == ImportRoute::Second && message.isEmpty() && end == int(ImportOutcome::End::Refused)) {
        dialogs.expectMessage(QStringLiteral("kh«ng tån t¹i trong tê khai cïng dßng"), MsgResult::No);
    } else {
        if (bk01 && end == int(ImportOutcome::End::Written)) {
            dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        }
        dialogs.expectMessage(message, MsgResult::Ok);
    }
    const QString path = writeBook(box.folder(), rows);
    const ImportOutcome outcome = ScheduleImports::run(*spec, keys, path, layoutOf(r));
    QCOMPARE(int(outcome.end), end);
    QCOMPARE(outcome.taken, taken);
    QCOMPARE(dialogs.pending(), 0);

    if (bk01) {
        QCOMPARE(box.rows(QStringLiteral("DDSTKNFIFO"), QStringLiteral("SOTK, MA_HQ"),
                          QStringLiteral("_DLanThanhLyID = ?"), {year.batch}),
                 stored);
        // Keys and offices are those of the matched declarations.
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO f JOIN DTOKHAIMD d ON "
                                           "d._DToKhaiMDID = f._DToKhaiMDID AND d.SOTK = f.SOTK"))
                     .toInt(),
                 stored.split(QLatin1Char('\n')).size());
        // Nothing left pending in the window's list.
        QVERIFY(!Forms::instance<frmBK01>()->objForm->list()->hasPendingChanges());
    } else if (r == ImportRoute::Declarations) {
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLCHUATL")).toInt(), 0);
        QCOMPARE(Forms::instance<frmBK03>()->objForm->oRsTKNList()->recordCount(), 1 + taken);
    } else {
        QCOMPARE(box.rows(QStringLiteral("DNPLCHUATL"), QStringLiteral("SOTK, MA_NPL, LUONG"),
                          QStringLiteral("_DLanThanhLyID = ?"), {year.batch})
                     .replace(QStringLiteral(".0"), QString()),
                 stored);
        if (!stored.isEmpty()) {
            // The key and the office come from the batch's BK01 row.
            QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLCHUATL n JOIN DDSTKNFIFO f ON "
                                               "f._DToKhaiMDID = n._DToKhaiMDID AND f.MA_HQ = n.MA_HQ AND "
                                               "f.SOTK = n.SOTK"))
                         .toInt(),
                     stored.split(QLatin1Char('\n')).size());
        }
    }
}

void ScheduleImportsTest::refusals_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("why");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        const QByteArray k = kindName.toLatin1();
        for (const char *why : {"run batch", "pending edits", "missing sheet", "no declaration"}) {
            QTest::addRow("%s %s", k.constData(), why) << kind << QString::fromLatin1(why);
        }
    }
}

// Every refusal writes nothing and keeps the window's list as it was.
void ScheduleImportsTest::refusals()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, why);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Year year(box, why == QStringLiteral("run batch") ? 1 : 0);
    const ImportKeys keys{QString::fromLatin1(SettlementSandbox::kEnterprise), year.batch, 3};
    const Sheet rows = sheetOf({{"103", "NSX01", "2024"}});
    QString path = writeBook(box.folder(), rows);

    if (why == QStringLiteral("no declaration")) {
        // BK03 with an empty declaration list: no raw material can be taken.
        openController<frmBK03>(year.batch, 3, 0);
        const ScheduleImportSpec *spec
            = ScheduleImports::spec(QStringLiteral("BK03"), ImportList::Materials, ImportRoute::Materials);
        dialogs.expectMessage(QStringLiteral("B¹n ch\u00ada cã danh s¸ch tê khai ®Ó chän hµng."),
                              MsgResult::Ok);
        const ImportOutcome o = ScheduleImports::run(
            *spec, keys, writeBook(box.folder(), sheetOf({{"M1", "1"}})), layoutOf(ImportRoute::Materials));
        QCOMPARE(int(o.end), int(ImportOutcome::End::Refused));
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLCHUATL")).toInt(), 0);
        return;
    }

    auto &c = openController<frmBK01>(year.batch, 3, why == QStringLiteral("run batch") ? 1 : 0);
    const ScheduleImportSpec *spec
        = ScheduleImports::spec(QStringLiteral("BK01"), ImportList::Imports, ImportRoute::Declarations);
    QString expected;
    if (why == QStringLiteral("run batch")) {
        expected = schedulesClosedText();
    } else if (why == QStringLiteral("pending edits")) {
        // An unsaved deletion in the window would otherwise be stored by the import's save.
        c.list()->moveFirst();
        c.list()->deleteCurrent();
        expected = ScheduleImports::pendingEditsText();
    } else {
        path = writeBook(box.folder(), rows, QStringLiteral("Other"));
        expected = QStringLiteral("Tªn sheet ®\u00adîc chän kh«ng cã trong file excel.");
    }
    dialogs.expectMessage(expected, MsgResult::Ok);
    const ImportOutcome o = ScheduleImports::run(*spec, keys, path, layoutOf(ImportRoute::Declarations));
    QCOMPARE(int(o.end), int(ImportOutcome::End::Refused));
    QCOMPARE(o.message, expected);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO")).toInt(), 2);
    QCOMPARE(c.list()->recordCount(), why == QStringLiteral("pending edits") ? 1 : 2);
}

namespace {

/// Fills an import window's boxes as a user would and runs it.
int fillAndRun(QWidget *window, const QString &path, const QHash<QString, QString> &columns)
{
    auto *w = qobject_cast<ScheduleImportWindow *>(window);
    if (!w) {
        return 0;
    }
    w->txtFileName()->setText(path);
    w->txtTenSheet()->setText(QStringLiteral("Data"));
    w->txtHangDau()->setText(QStringLiteral("2"));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        w->box(it.key())->setText(it.value());
    }
    w->cmdGhi()->click();
    return 0;
}

} // namespace

// F6 in the real BK01 window and F7 in the real BK03 window, through their import windows.
void ScheduleImportsTest::windows()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Year year(box);
    const ImportKeys keys{QString::fromLatin1(SettlementSandbox::kEnterprise), year.batch, 3};
    Forms::instance<frmImportExcelToToKhai>();
    Forms::instance<frmImportExcelToBK03>();

    auto &bk01 = openController<frmBK01>(year.batch, 3, 0);
    const QString declarations = writeBook(box.folder(), sheetOf({{"103", "NSX01", "2024"}}));
    dialogs.expectModal(
        [&](QWidget *w) {
            return fillAndRun(w, declarations,
                              {{ImportField::Number, QStringLiteral("A")},
                               {ImportField::Type, QStringLiteral("B")},
                               {ImportField::Year, QStringLiteral("C")}});
        },
        QStringLiteral("frmImportExcelToToKhai"));
    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
    dialogs.expectMessage(QStringLiteral("thµnh c«ng"), MsgResult::Ok);
    ScheduleImports::openF6Declarations(QStringLiteral("BK01"), false, keys);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(bk01.list()->recordCount(), 3);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO WHERE _DToKhaiMDID = ?"), {year.d103})
                 .toInt(),
             1);
    // The layout was kept for the next opening.
    QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INHANG"),
                            QStringLiteral("ToKhai_SOTKBK01")),
             QStringLiteral("A"));
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT _PassBK01 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {year.batch})
            .toInt(),
        1);

    Forms::reset();
    auto &bk03 = openController<frmBK03>(year.batch, 3, 0);
    const QString materials = writeBook(box.folder(), sheetOf({{"M1", "NSX01", "2024", "102", "6"}}));
    dialogs.expectModal(
        [&](QWidget *w) {
            return fillAndRun(w, materials,
                              {{ImportField::Code, QStringLiteral("A")},
                               {ImportField::Type, QStringLiteral("B")},
                               {ImportField::Year, QStringLiteral("C")},
                               {ImportField::Number, QStringLiteral("D")},
                               {ImportField::Quantity, QStringLiteral("E")}});
        },
        QStringLiteral("frmImportExcelToBK03"));
    dialogs.expectMessage(QStringLiteral("thµnh c«ng"), MsgResult::Ok);
    ScheduleImports::openF7(QStringLiteral("BK03"), keys);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DNPLCHUATL"), QStringLiteral("SOTK, MA_NPL, MA_HQ, _DToKhaiMDID"))
                 .replace(QStringLiteral(".0"), QString()),
             QStringLiteral("102|M1|C34C|%1").arg(year.d102));
    // The window shows the stored rows again.
    QVERIFY(bk03.oRsTKNList()->recordCount() == 1);

    // A run batch: F6 is refused before any window opens.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    Forms::reset();
    openController<frmBK01>(year.batch, 3, 1);
    dialogs.expectMessage(schedulesClosedText(), MsgResult::Ok);
    ScheduleImports::openF6Declarations(QStringLiteral("BK01"), false, keys);
    QCOMPARE(dialogs.pending(), 0);
}

void ScheduleImportsTest::layoutIsKeptPerSchedule()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const ScheduleImportSpec *bk03
        = ScheduleImports::spec(QStringLiteral("BK03"), ImportList::Materials, ImportRoute::Second);
    const ScheduleImportSpec *bk04
        = ScheduleImports::spec(QStringLiteral("BK04"), ImportList::Materials, ImportRoute::Second);
    QVERIFY(bk03 && bk04);
    ScheduleImports::writeLayout(*bk03, layoutOf(ImportRoute::Second));
    const ImportLayout read = ScheduleImports::readLayout(*bk03);
    QCOMPARE(read.firstRow, QStringLiteral("2"));
    QCOMPARE(read.column(ImportField::Quantity), QStringLiteral("E"));
    QCOMPARE(
        GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INHANG"), QStringLiteral("BK03_LUONGBK03")),
        QStringLiteral("E"));
    // BK04 keeps its own set; nothing stored reads as empty.
    QVERIFY(ScheduleImports::readLayout(*bk04).column(ImportField::Quantity).isEmpty());
    // The boxes' check names the first empty box.
    ImportLayout missing = read;
    missing.columns.remove(ImportField::Number);
    QVERIFY(ScheduleImports::layoutError(*bk03, QStringLiteral("x.xlsx"), missing)
                .contains(QStringLiteral("sè tê khai")));
    QVERIFY(ScheduleImports::layoutError(*bk03, QString(), read).contains(QStringLiteral("chän file")));
    QVERIFY(ScheduleImports::layoutError(*bk03, QStringLiteral("x.xlsx"), read).isEmpty());
}

// Every schedule and kind the Parts name has its row, with the boxes it reads.
void ScheduleImportsTest::everyRowHasItsBoxes()
{
    QCOMPARE(ScheduleImports::table().size(), 12 + 7 + 5);
    for (const ScheduleImportSpec &s : ScheduleImports::table()) {
        QVERIFY2(!s.boxes.isEmpty() && !s.sheetName.isEmpty(), qPrintable(s.code));
    }
    QVERIFY(!ScheduleImports::spec(QStringLiteral("BK02"), ImportList::Imports, ImportRoute::Declarations));
    QVERIFY(ScheduleImports::spec(QStringLiteral("BK02"), ImportList::Exports, ImportRoute::Declarations)
                ->sample.isEmpty());
}

// Every sample the table names is built, and the link opens it through the desktop.
void ScheduleImportsTest::sampleWorkbooks()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    ScheduleImports::openSample(
        *ScheduleImports::spec(QStringLiteral("BK03"), ImportList::Materials, ImportRoute::Second));
    QVERIFY(dialogs.openedDocuments().isEmpty()); // no sample in the folder yet: nothing happens
    box.copyTemplates();
    int samples = 0;
    for (const ScheduleImportSpec &s : ScheduleImports::table()) {
        if (s.sample.isEmpty()) {
            continue;
        }
        ScheduleImports::openSample(s);
        ++samples;
        QVERIFY2(dialogs.openedDocuments().size() == samples, qPrintable(s.sample));
        QVERIFY(dialogs.openedDocuments().last().endsWith(s.sample + QLatin1Char('x')));
    }
}

PARV_TEST(ScheduleImportsTest)

#include "tst_scheduleimports.moc"
