#include "OtherWorkstation.h"
#include "TestRegistry.h"
#include "common/TableWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/schedules/OneListSchedule.h"
#include "settlement/schedules/ScheduleImports.h"
#include "settlement/schedules/frmBK01.h"
#include "settlement/schedules/frmBK03.h"
#include "settlement/schedules/frmBK07.h"
#include "settlement/schedules/frmBK09.h"
#include "settlement/schedules/frmImportExcelToBK03.h"
#include "settlement/schedules/frmImportExcelToBK09.h"
#include "settlement/schedules/frmImportExcelToToKhai.h"

#include "../tst_schedulehelpers.h"
#include "../tst_settlementfixture.h"
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>

#include <QObject>
#include <QTest>

namespace {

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
    case ImportRoute::PaidTaxes:
        l.columns
            = {{ImportField::Code, QStringLiteral("A")},       {ImportField::Date, QStringLiteral("B")},
               {ImportField::DutyPaid, QStringLiteral("C")},   {ImportField::VatPaid, QStringLiteral("D")},
               {ImportField::ExcisePaid, QStringLiteral("E")}, {ImportField::LevyPaid, QStringLiteral("F")}};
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
        // On the declaration but not in the catalogue.
        box.goods(d101, QStringLiteral("M5"));
        for (const char *code : {"M1", "M2", "M3"}) {
            box.material(QString::fromLatin1(code), QStringLiteral("V¶i"));
        }
    }
    qint32 batch = 0, d101 = 0, d102 = 0, d103 = 0, d104 = 0;
};

/// A schedule window's half of an import, without the window: a list, a current selection and a
/// save that writes the list (a working list stays in memory).
struct TestOwner
{
    RecordsetPtr list;
    ImportSelection selection;
    int saves = 0;

    ScheduleImportOwner owner()
    {
        return {.list = [this] { return list; },
                .setList =
                    [this](RecordsetPtr rs) {
                        if (rs) {
                            list = std::move(rs);
                        }
                    },
                .current = [this] { return selection; },
                .editable = [] { return true; },
                .pending = {},
                .dataChange = {},
                .save =
                    [this] {
                        ++saves;
                        if (!list->isWorkingList()) {
                            list->updateBatch();
                        }
                        return true;
                    },
                .reload = {}};
    }
};

/// The list a schedule's import fills: its stored rows, or the working list of declarations or
/// raw materials the window shows.
RecordsetPtr listOf(SettlementSandbox &box, const QString &code, ImportList list)
{
    static const QHash<QString, QString> tables{{QStringLiteral("BK07"), QStringLiteral("DNPLNTMAN")},
                                                {QStringLiteral("BK09"), QStringLiteral("DCHITIETNT")}};
    QString sql;
    bool working = true;
    if (list == ImportList::Imports) {
        sql = QStringLiteral("SELECT _DToKhaiMDID AS _DTOKHAIMDID, SOTK, MA_LH, NAMDK AS NamDK, MA_HQ FROM "
                             "DTOKHAIMD WHERE 1 = 0");
    } else if (tables.contains(code)) {
        sql = QStringLiteral("SELECT * FROM ") + tables.value(code) + QStringLiteral(" WHERE 1 = 0");
        working = false;
    } else {
        sql = QStringLiteral("SELECT MA_NPL AS Ma_NPL, Ten_NPL, MA_DVT AS Ten_DVT FROM SNPL WHERE 1 = 0");
    }
    RecordsetPtr rs = Recordset::open(box.connection(), sql);
    if (working) {
        rs->setWorkingList();
    }
    return rs;
}

/// The columns of a list's rows, one line each, sorted.
QString linesOf(const RecordsetPtr &rs, const QString &columns)
{
    QStringList lines;
    const RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        QStringList values;
        for (const QString &column : columns.split(QLatin1Char('|'))) {
            const QVariant v = walk->value(column);
            const bool date = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
            values << (date ? v.toDate().toString(Qt::ISODate) : v.toString().remove(QStringLiteral(".0")));
        }
        lines << values.join(QLatin1Char('|'));
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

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
    void laterSchedules_data();
    void laterSchedules();
    void textLongerThanItsColumnNamesTheCell_data();
    void textLongerThanItsColumnNamesTheCell();
    void bk07AndBk09Windows_data() { TestDatabase::addKindRows(); }
    void bk07AndBk09Windows();
    void layoutIsKeptPerSchedule();
    void paidTaxBoxesAreCheckedInOrder();
    void everyRowHasItsBoxes();
    void sampleWorkbooks();
    void waitsForAnotherWorkstation();
};

// Behind another workstation's transaction on the schedule the import waits, naming it: stopped,
// nothing is written; once the other commits, the rows go in.
void ScheduleImportsTest::waitsForAnotherWorkstation()
{
    PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Year year(box);
    const ImportKeys keys{QString::fromLatin1(SettlementSandbox::kEnterprise), year.batch, 3};
    openController<frmBK01>(year.batch, 3, 0);
    const ScheduleImportSpec *spec
        = ScheduleImports::spec(QStringLiteral("BK01"), ImportList::Imports, ImportRoute::Declarations);
    QVERIFY(spec);
    const QString path = writeBook(box.folder(), sheetOf({{"103", "NSX01", "2024"}}));
    Connection other;
    QVERIFY2(OtherWorkstation::open(db, other), qPrintable(TestDatabase::errorsOf(other)));
    WaitingWindowScript script(other);
    const QStringList &shown = script.shown;
    const auto hold = [&] {
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute(QStringLiteral("UPDATE DDSTKNFIFO SET SOTK = SOTK WHERE _DLanThanhLyID = ?"),
                              {year.batch}));
    };
    const auto stored = [&] {
        return box.rows(QStringLiteral("DDSTKNFIFO"), QStringLiteral("SOTK"),
                        QStringLiteral("_DLanThanhLyID = ?"), {year.batch});
    };

    hold();
    ImportOutcome outcome = ScheduleImports::run(*spec, keys, path, layoutOf(ImportRoute::Declarations));
    QCOMPARE(int(outcome.end), int(ImportOutcome::End::Refused));
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(OtherWorkstation::name())
                 && shown.first().contains(QStringLiteral("bảng DDSTKNFIFO")),
             qPrintable(shown.first()));
    QCOMPARE(dialogs.shown().size(), 0);
    QVERIFY(other.rollback());
    QCOMPARE(stored(), QStringLiteral("101\n102"));

    script.stop = false;
    hold();
    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
    dialogs.expectMessage(QStringLiteral("thµnh c«ng"), MsgResult::Ok);
    outcome = ScheduleImports::run(*spec, keys, path, layoutOf(ImportRoute::Declarations));
    QCOMPARE(int(outcome.end), int(ImportOutcome::End::Written));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(stored(), QStringLiteral("101\n102\n103"));
}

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
        // Not matched to 103: a declaration number is a whole number.
        QTest::addRow("%s BK01 number with a fraction", k.constData())
            << kind << QStringLiteral("BK01") << decl << sheetOf({{"103.7", n, y}}) << refused << 0
            << QStringLiteral("Cét sè TK dßng 2 kh«ng ph¶i lµ kiÓu sè.")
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

namespace {} // namespace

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
    // Boxes that name no column or row of a sheet are refused before the file is read, the
    // column's box named; they failed later in the error window, or began at another row.
    for (const char *column : {"ZZZZ", "1", "A1", "$A", "\u00e9", "XFE"}) {
        ImportLayout wrong = read;
        wrong.columns.insert(ImportField::Quantity, QString::fromUtf8(column));
        const QString told = ScheduleImports::layoutError(*bk03, QStringLiteral("x.xlsx"), wrong);
        QVERIFY2(told.contains(QStringLiteral("kh«ng ph¶i lµ tªn cét")), column);
        QVERIFY2(told.contains(QStringLiteral("sè L\u00adîng")), column);
    }
    for (const char *row : {"2147483647", "2.5", "1e3", "0", "-1", "+2", "x"}) {
        ImportLayout wrong = read;
        wrong.firstRow = QString::fromLatin1(row);
        QVERIFY2(ScheduleImports::layoutError(*bk03, QStringLiteral("x.xlsx"), wrong)
                     .contains(QStringLiteral("ph¶i lµ sè")),
                 row);
    }
}

// BK09's boxes: each empty one named in turn, in the window's order, then the first row's number.
void ScheduleImportsTest::paidTaxBoxesAreCheckedInOrder()
{
    const ScheduleImportSpec *spec
        = ScheduleImports::spec(QStringLiteral("BK09"), ImportList::Materials, ImportRoute::PaidTaxes);
    QVERIFY(spec);
    const ImportLayout full = layoutOf(ImportRoute::PaidTaxes);
    ImportLayout layout = full;
    layout.columns.clear();
    const QList<std::pair<QString, QString>> order{
        {ImportField::Code, QStringLiteral("cét m· NPL")},
        {ImportField::DutyPaid, QStringLiteral("cét nép thuÕ NK")},
        {ImportField::VatPaid, QStringLiteral("cét nép thuÕ VAT")},
        {ImportField::ExcisePaid, QStringLiteral("cét nép thuÕ TTDB")},
        {ImportField::LevyPaid, QStringLiteral("cét nép thuÕ CLGIA")},
        {ImportField::Date, QStringLiteral("cét ngµy TN")},
    };
    for (const auto &[field, named] : order) {
        const QString error = ScheduleImports::layoutError(*spec, QStringLiteral("x.xlsx"), layout);
        QVERIFY2(error.contains(named) && error.endsWith(QStringLiteral("VD: A hoÆc B")), qPrintable(field));
        layout.columns.insert(field, full.columns.value(field));
    }
    QVERIFY(ScheduleImports::layoutError(*spec, QStringLiteral("x.xlsx"), layout).isEmpty());
    layout.firstRow = QStringLiteral("x");
    QCOMPARE(ScheduleImports::layoutError(*spec, QStringLiteral("x.xlsx"), layout),
             QStringLiteral("B¹n ph¶i nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL ph¶i lµ sè"));
}

// Every schedule and kind the imports serve has its row, with the boxes it reads.
void ScheduleImportsTest::everyRowHasItsBoxes()
{
    QCOMPARE(ScheduleImports::table().size(), 12 + 7 + 5 + 1);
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

// BK05-BK09: schedule x kind x check -> accepted, skipped, refused with message, through owners
// that stand in for the windows. `selection`: the window's current raw material and/or
// declaration ("M2/101"); `saved`: a BK09 row stored before the run (M2 paid 20/03/2024).
void ScheduleImportsTest::laterSchedules_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<Sheet>("rows");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("listed");

    const int imports = int(ImportList::Imports);
    const int materials = int(ImportList::Materials);
    const int decl = int(ImportRoute::Declarations);
    const int npl = int(ImportRoute::Materials);
    const int paid = int(ImportRoute::PaidTaxes);
    const int written = int(ImportOutcome::End::Written);
    const int refused = int(ImportOutcome::End::Refused);
    const int none = int(ImportOutcome::End::NothingTaken);
    const char *n = "NSX01";
    const char *y = "2024";
    const char *d = "20/03/2024";
    const QString paidColumns = QStringLiteral("MA_NPL|NGAY_NT|NOP_NK|NOP_VAT|NOP_TTDB|NOP_CLGIA|SOTK|MA_HQ");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        const QByteArray k = kindName.toLatin1();
        const auto row = [&](const char *name, const char *code, int list, int route,
                             const char *selection) -> QTestData & {
            return QTest::addRow("%s %s", k.constData(), name)
                   << kind << QString::fromLatin1(code) << list << route << QString::fromLatin1(selection);
        };
        // BK05's raw materials: the catalogue at the current office; a repeat is skipped.
        row("BK05 raw materials", "BK05", materials, npl, "")
            << false << sheetOf({{"M2"}, {"M1"}, {"M2"}}) << written << QStringLiteral("thµnh c«ng")
            << QStringLiteral("Ma_NPL") << QStringLiteral("M1\nM2");
        row("BK05 raw material not in the catalogue", "BK05", materials, npl, "")
            << false << sheetOf({{"M1"}, {"M4"}}) << refused
            << QStringLiteral(" Nguyªn phô liªu dßng 3 kh«ng cã trong b¶ng SNPL ") << QStringLiteral("Ma_NPL")
            << QString();
        // BK05's import declarations carry the current raw material.
        row("BK05 declarations", "BK05", imports, decl, "M2")
            << false << sheetOf({{"101", n, y}}) << written << QStringLiteral("thµnh c«ng")
            << QStringLiteral("SOTK|MA_HQ") << QStringLiteral("101|C34C");
        row("BK05 declaration without the raw material", "BK05", imports, decl, "M2")
            << false << sheetOf({{"101", n, y}, {"102", n, y}}) << refused
            << QStringLiteral("Tê khai t¹i dßng 3 kh«ng cã NPL ®\u00adîc chän") << QStringLiteral("SOTK")
            << QString();
        // BK06 takes raw materials only from the batch's business imports ("NKD").
        row("BK06 raw materials without business imports", "BK06", materials, npl, "")
            << false << sheetOf({{"M1"}}) << refused << QStringLiteral("dßng 2") << QStringLiteral("Ma_NPL")
            << QString();
        row("BK07 declarations", "BK07", imports, decl, "")
            << false << sheetOf({{"102", n, y}, {"101", n, y}}) << written << QStringLiteral("thµnh c«ng")
            << QStringLiteral("SOTK") << QStringLiteral("101\n102");
        row("BK07 declaration outside BK01", "BK07", imports, decl, "")
            << false << sheetOf({{"101", n, y}, {"103", n, y}}) << refused
            << QStringLiteral("Tê khai dßng 3 ch\u00ada cã trong b¶ng DDSTKNFIFO") << QStringLiteral("SOTK")
            << QString();
        // BK07's raw materials: on the current declaration; a repeat of the sheet is skipped.
        row("BK07 raw materials", "BK07", materials, npl, "101")
            << false << sheetOf({{"M1", "2"}, {"M2", "3.5"}, {"M1", "9"}}) << written
            << QStringLiteral("thµnh c«ng") << QStringLiteral("MA_NPL|LUONG_NT|SOTK")
            << QStringLiteral("M1|2|101\nM2|3.5|101");
        row("BK07 raw material off the declaration", "BK07", materials, npl, "102")
            << false << sheetOf({{"M1", "2"}, {"M2", "1"}}) << refused
            << QStringLiteral("NPL t¹i dßng 3 kh«ng cã trong tê khai ®ang ®\u00adîc chän")
            << QStringLiteral("MA_NPL") << QString();
        row("BK07 quantity not a number", "BK07", materials, npl, "101")
            << false << sheetOf({{"M1", "two"}}) << refused
            << QStringLiteral(" Sè l\u00adîng dßng 2 kh«ng ph¶i lµ kiÓu sè") << QStringLiteral("MA_NPL")
            << QString();
        row("BK07 raw materials without a declaration", "BK07", materials, npl, "")
            << false << sheetOf({{"M1", "2"}}) << refused
            << QStringLiteral("B¹n ch\u00ada cã tê khai nµo ®Ó nhËp NPL .") << QStringLiteral("MA_NPL")
            << QString();
        row("BK08 raw materials", "BK08", materials, npl, "")
            << false << sheetOf({{"M3"}}) << written << QStringLiteral("thµnh c«ng")
            << QStringLiteral("Ma_NPL") << QStringLiteral("M3");
        row("BK08 declarations without a raw material", "BK08", imports, decl, "")
            << false << sheetOf({{"101", n, y}}) << refused
            << QStringLiteral("B¹n ch\u00ada cã dßng NPL nµo .") << QStringLiteral("SOTK") << QString();
        // BK09: the taxes paid on the current declaration; amounts that are no number are 0.
        row("BK09 paid taxes", "BK09", materials, paid, "101")
            << false << sheetOf({{"M2", d, "100", "50", "", "x"}, {"M1", "21/03/2024", "7", "", "", ""}})
            << written << QStringLiteral("§· import d÷ liÖu xong") << paidColumns
            << QStringLiteral("M1|2024-03-21|7|0|0|0|101|C34C\nM2|2024-03-20|100|50|0|0|101|C34C");
        row("BK09 raw material off the declaration", "BK09", materials, paid, "102")
            << false << sheetOf({{"M1", d}, {"M2", d}}) << refused
            << QStringLiteral("NPL t¹i dßng 3 kh«ng cã trong tê khai ®ang ®\u00adîc chän")
            << QStringLiteral("MA_NPL") << QString();
        row("BK09 date of payment wrong", "BK09", materials, paid, "101")
            << false << sheetOf({{"M1", d}, {"M2", "31/02/2024"}}) << refused
            << QStringLiteral("D÷ liÖu ngµy NT t¹i dßng 3 sai.") << QStringLiteral("MA_NPL") << QString();
        row("BK09 raw material not in the catalogue", "BK09", materials, paid, "101")
            << false << sheetOf({{"M5", d}}) << refused
            << QStringLiteral("Nguyªn phô liªu dßng 2 kh«ng tån t¹i trong b¶ng SNPL")
            << QStringLiteral("MA_NPL") << QString();
        // A repeat within the sheet stops the run as a saved row does.
        row("BK09 repeated row", "BK09", materials, paid, "101")
            << false << sheetOf({{"M1", d}, {"M1", d, "5"}}) << refused
            << QStringLiteral("Dßng 3 ®· tån t¹i trong b¶ng kª BK09 ") << QStringLiteral("MA_NPL")
            << QString();
        row("BK09 row saved already", "BK09", materials, paid, "101")
            << true << sheetOf({{"M1", d}, {"M2", d, "1"}}) << refused
            << QStringLiteral("Dßng 3 ®· tån t¹i trong b¶ng kª BK09 ") << QStringLiteral("MA_NPL")
            << QString();
        row("BK09 saved raw material paid on another day", "BK09", materials, paid, "101")
            << true << sheetOf({{"M2", "21/03/2024", "1"}}) << written << QStringLiteral("xong")
            << QStringLiteral("MA_NPL|NGAY_NT") << QStringLiteral("M2|2024-03-21");
        row("BK09 without a declaration", "BK09", materials, paid, "")
            << false << sheetOf({{"M1", d}}) << refused
            << QStringLiteral("B¹n ch\u00ada chän tê khai nhËp nµo.") << QStringLiteral("MA_NPL")
            << QString();
        row("BK09 empty sheet", "BK09", materials, paid, "101")
            << false << Sheet{} << none << QStringLiteral("Kh«ng cã dßng nµo") << QStringLiteral("MA_NPL")
            << QString();
    }
}

void ScheduleImportsTest::laterSchedules()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, code);
    QFETCH(int, list);
    QFETCH(int, route);
    QFETCH(QString, selection);
    QFETCH(bool, saved);
    QFETCH(Sheet, rows);
    QFETCH(int, end);
    QFETCH(QString, message);
    QFETCH(QString, columns);
    QFETCH(QString, listed);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Year year(box);
    const QString enterprise = QString::fromLatin1(SettlementSandbox::kEnterprise);
    const ImportKeys keys{enterprise, year.batch, 3};
    if (saved) {
        box.exec(QStringLiteral(
                     "INSERT INTO DCHITIETNT (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                     "MA_NPL, NGAY_NT, NOP_NK) VALUES (?, 3, ?, 101, 'NSX01', 2024, 'C34C', 'M2', ?, 9)"),
                 {year.batch, enterprise, QDate(2024, 3, 20)});
    }

    TestOwner owner;
    owner.list = listOf(box, code, ImportList(list));
    for (const QString &part : selection.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part.startsWith(QLatin1Char('M'))) {
            owner.selection.material = part;
            continue;
        }
        const qint32 key = part == QStringLiteral("101") ? year.d101 : year.d102;
        owner.selection.declarationKey = key;
        owner.selection.soTK = part.toInt();
        owner.selection.maLH = QStringLiteral("NSX01");
        owner.selection.namDK = 2024;
        owner.selection.maHQ = QStringLiteral("C34C");
    }
    ScheduleImportLinks::setOwner(code, ImportList(list), owner.owner());
    const ScheduleImportSpec *spec = ScheduleImports::spec(code, ImportList(list), ImportRoute(route));
    QVERIFY(spec);

    dialogs.expectMessage(message, MsgResult::Ok);
    const ImportOutcome outcome
        = ScheduleImports::run(*spec, keys, writeBook(box.folder(), rows), layoutOf(ImportRoute(route)));
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(int(outcome.end), end);
    QCOMPARE(linesOf(owner.list, columns), listed);
    // The rows go through the save once, and only when some were taken.
    QCOMPARE(owner.saves, end == int(ImportOutcome::End::Written) ? 1 : 0);
    if (!owner.list->isWorkingList()) {
        QVERIFY(!owner.list->hasPendingChanges());
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + owner.list->baseTable()).toInt(),
                 owner.list->recordCount() + (saved ? 1 : 0));
    }
}

// A raw material's name from the sheet goes to the list's Ten_NPL, of 255 characters: a longer
// one is refused naming its cell before anything is taken.
void ScheduleImportsTest::textLongerThanItsColumnNamesTheCell_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("message");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        const QByteArray k = kindName.toLatin1();
        QTest::addRow("%s as long as its column", k.constData())
            << kind << 255 << int(ImportOutcome::End::Written) << QStringLiteral("thµnh c«ng");
        QTest::addRow("%s longer than its column", k.constData())
            << kind << 256 << int(ImportOutcome::End::Refused)
            << QStringLiteral("« C3 cña trang \"Data\" cã 256 ký tù; chØ ®\u00adîc nhËp tèi ®a 255 ký tù vµo "
                              "cét nµy (Ten_NPL).");
    }
}

void ScheduleImportsTest::textLongerThanItsColumnNamesTheCell()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, length);
    QFETCH(int, end);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Year year(box);
    const ImportKeys keys{QString::fromLatin1(SettlementSandbox::kEnterprise), year.batch, 3};
    TestOwner owner;
    owner.list = listOf(box, QStringLiteral("BK05"), ImportList::Materials);
    ScheduleImportLinks::setOwner(QStringLiteral("BK05"), ImportList::Materials, owner.owner());
    const ScheduleImportSpec *spec
        = ScheduleImports::spec(QStringLiteral("BK05"), ImportList::Materials, ImportRoute::Materials);
    QVERIFY(spec);
    ImportLayout layout = layoutOf(ImportRoute::Materials);
    layout.columns.insert(ImportField::Name, QStringLiteral("C"));
    Sheet rows{{QStringLiteral("M1"), QString(), QStringLiteral("Vai")},
               {QStringLiteral("M2"), QString(), QString(length, QLatin1Char('v'))}};

    dialogs.expectMessage(message, MsgResult::Ok);
    const ImportOutcome outcome = ScheduleImports::run(*spec, keys, writeBook(box.folder(), rows), layout);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(int(outcome.end), end);
    QCOMPARE(owner.saves, end == int(ImportOutcome::End::Written) ? 1 : 0);
    QCOMPARE(owner.list->recordCount(), end == int(ImportOutcome::End::Written) ? 2 : 0);
}

// F7 in the real BK07 window and F6 in the real BK09 raw-material grid, through their import
// windows; each stores its rows by the schedule's save. A run batch refuses both.
void ScheduleImportsTest::bk07AndBk09Windows()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Year year(box);
    const QString enterprise = QString::fromLatin1(SettlementSandbox::kEnterprise);
    const ImportKeys keys{enterprise, year.batch, 3};
    Forms::instance<frmImportExcelToBK03>();
    Forms::instance<frmImportExcelToBK09>();

    openController<frmBK07>(year.batch, 3, 0);
    const QString bk07Rows = writeBook(box.folder(), sheetOf({{"M1", "NSX01", "2024", "102", "6"}}));
    dialogs.expectModal(
        [&](QWidget *w) {
            return fillAndRun(w, bk07Rows,
                              {{ImportField::Code, QStringLiteral("A")},
                               {ImportField::Type, QStringLiteral("B")},
                               {ImportField::Year, QStringLiteral("C")},
                               {ImportField::Number, QStringLiteral("D")},
                               {ImportField::Quantity, QStringLiteral("E")}});
        },
        QStringLiteral("frmImportExcelToBK03"));
    dialogs.expectMessage(QStringLiteral("thµnh c«ng"), MsgResult::Ok);
    Forms::instance<frmBK07>()->objForm->ImportScheduleRows();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DNPLNTMAN"), QStringLiteral("SOTK, MA_NPL, LUONG_NT, MA_HQ"))
                 .replace(QStringLiteral(".0"), QString()),
             QStringLiteral("102|M1|6|C34C"));

    // BK09 with a stored row of 101: 101 is its current declaration.
    box.exec(
        QStringLiteral("INSERT INTO DCHITIETNT (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                       "MA_NPL, NGAY_NT, NOP_NK) VALUES (?, 3, ?, 101, 'NSX01', 2024, 'C34C', 'M1', ?, 9)"),
        {year.batch, enterprise, QDate(2024, 3, 1)});
    Forms::reset();
    Forms::instance<frmImportExcelToBK09>();
    auto &bk09 = openController<frmBK09>(year.batch, 3, 0);
    QCOMPARE(bk09.currentSoTK(), 101);
    const QString bk09Rows = writeBook(box.folder(), sheetOf({{"M2", "20/03/2024", "120", "30", "0", "0"}}));
    dialogs.expectModal(
        [&](QWidget *w) {
            auto *window = qobject_cast<frmImportExcelToBK09 *>(w);
            // The window shows BK09's own boxes.
            if (!window || !window->findChild<QLineEdit *>(QStringLiteral("txtNOP_CLGIA"))
                || window->box(ImportField::Number)) {
                return 0;
            }
            return fillAndRun(w, bk09Rows,
                              {{ImportField::Code, QStringLiteral("A")},
                               {ImportField::Date, QStringLiteral("B")},
                               {ImportField::DutyPaid, QStringLiteral("C")},
                               {ImportField::VatPaid, QStringLiteral("D")},
                               {ImportField::ExcisePaid, QStringLiteral("E")},
                               {ImportField::LevyPaid, QStringLiteral("F")}});
        },
        QStringLiteral("frmImportExcelToBK09"));
    dialogs.expectMessage(QStringLiteral("§· import d÷ liÖu xong"), MsgResult::Ok);
    bk09.ImportMaterials();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DCHITIETNT"), QStringLiteral("SOTK, MA_NPL, NOP_NK, NOP_VAT, MA_HQ"),
                      QStringLiteral("_DLanThanhLyID = ? ORDER BY MA_NPL"), {year.batch})
                 .replace(QStringLiteral(".0"), QString()),
             QStringLiteral("101|M1|9|NULL|C34C\n101|M2|120|30|C34C"));
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT _PassBK09 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {year.batch})
            .toInt(),
        1);
    // The layout is kept under BK09's own names.
    QCOMPARE(
        GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INHANG"), QStringLiteral("NPL_VATBk09")),
        QStringLiteral("D"));
    QCOMPARE(
        GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("INHANG"), QStringLiteral("NPL_NGAYNTBK09")),
        QStringLiteral("B"));

    // A run batch: F6 and F7 are refused before any import window opens.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    dialogs.expectMessage(schedulesClosedText(), MsgResult::Ok);
    dialogs.expectMessage(schedulesClosedText(), MsgResult::Ok);
    Forms::reset();
    openController<frmBK09>(year.batch, 3, 1).ImportMaterials();
    Forms::reset();
    openController<frmBK07>(year.batch, 3, 1).ImportScheduleRows();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DCHITIETNT")).toInt(), 2);
}

PARV_TEST(ScheduleImportsTest)

#include "tst_scheduleimports.moc"
