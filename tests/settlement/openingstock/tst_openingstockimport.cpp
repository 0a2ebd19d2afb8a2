#include "OtherWorkstation.h"
#include "SampleOpeningStock.h"
#include "TestRegistry.h"
#include "settlement/openingstock/OpeningStockImport.h"
#include "settlement/openingstock/OpeningStockLayout.h"
#include "settlement/openingstock/OpeningStockStages.h"

#include "../tst_settlementfixture.h"

#include <QObject>
#include <QTest>

using OpeningStockImport::Layout;
using OpeningStockImport::Result;
using namespace OpeningStockLayout;

Q_DECLARE_METATYPE(OpeningStockImport::Layout)

namespace {

const QString kImported = QStringLiteral("Import tê khai thµnh c«ng");
const QString kFailed = QStringLiteral("Import tê khai kh«ng thµnh c«ng.");
const QString kMissing = QStringLiteral("NPL cã m·:[");
const QString kLayoutAdvice = QStringLiteral("H·y tham kh¶o file EXCEL mÉu");
const QString kAllStored
    = QStringLiteral("C\u00b8c t\u00ea khai trong file \u00ae\u00b7 c\u00e3 trong c\u00ac s\u00eb "
                     "d\u00f7 li\u00d6u");
const QString kHeldElsewhere
    = QStringLiteral("M\u00e9t m\u00b8y kh\u00b8c \u00aeang ghi d\u00f7 li\u00d6u t\u00ea khai");
const QString kStoredMeanwhile
    = QStringLiteral("T\u00ea khai trong file v\u00f5a \u00ae\u00ad\u00eec m\u00e9t m\u00b8y "
                     "kh\u00b8c nh\u00cbp v\u00b5o c\u00ac s\u00eb d\u00f7 li\u00d6u");

// Rows given as "row:entered:number:year".
QList<SheetRow> rowsOf(const QStringList &specs)
{
    QList<SheetRow> rows;
    for (const QString &spec : specs) {
        const QStringList p = spec.split(QLatin1Char(':'));
        rows << SheetRow{p[0].toInt(), p[1], p[2].toInt(), p[3].toInt()};
    }
    return rows;
}

// Each declaration as "number/year@opening row: row=position ... #SoHang".
QString planText(const QList<SheetRow> &rows, const QList<PlannedDeclaration> &planned)
{
    QStringList out;
    for (const PlannedDeclaration &d : planned) {
        QString text = QStringLiteral("%1/%2@%3:").arg(d.number).arg(d.year).arg(rows[d.opening].row);
        for (int k = 0; k < d.lines.size(); ++k) {
            text += QStringLiteral(" %1=%2").arg(rows[d.lines[k]].row).arg(d.positions[k]);
        }
        out << text + QStringLiteral(" #%1").arg(d.lineCount);
    }
    return out.join(QStringLiteral(" | "));
}

} // namespace

/// The layout tables' pure rules: grouping, positions, sub-codes, line counts and line values.
class OpeningStockLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void lineValues_data();
    void lineValues();
    void totalsAndSubCodes();
};

void OpeningStockLayoutTest::plan_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("stored"); // "number/year" already in the database
    QTest::addColumn<QString>("expected");

    const QStringList spread{QStringLiteral("5:100:100:2023"), QStringLiteral("6:100:100:2023"),
                             QStringLiteral("7:200:200:2023"), QStringLiteral("8:100:100:2023")};
    QTest::newRow("rows of 100 around one of 200: positions with a gap")
        << Layout::First << spread << QString()
        << QStringLiteral("100/2023@5: 5=1 6=2 8=4 #3 | 200/2023@7: 7=1 #1");
    QTest::newRow("layout 2 counts the adjacent rows only")
        << Layout::Second << spread << QString()
        << QStringLiteral("100/2023@5: 5=1 6=2 8=4 #2 | 200/2023@7: 7=1 #1");
    const QStringList twoYears{QStringLiteral("5:100:100:2023"), QStringLiteral("6:100:100:2024"),
                               QStringLiteral("7:100:100:2023")};
    QTest::newRow("one number in two years is two declarations")
        << Layout::First << twoYears << QString()
        << QStringLiteral("100/2023@5: 5=1 7=3 #2 | 100/2024@6: 6=1 #1");
    QTest::newRow("layout 2 line count runs over the other year's row")
        << Layout::Second << twoYears << QString()
        << QStringLiteral("100/2023@5: 5=1 7=3 #3 | 100/2024@6: 6=1 #2");
    QTest::newRow("a leading zero opens the declaration but is no line of it")
        << Layout::First << QStringList{QStringLiteral("5:0100:100:2023"), QStringLiteral("6:100:100:2023")}
        << QString() << QStringLiteral("100/2023@5: 6=2 #1");
    QTest::newRow("a formula in B gives no line and no count")
        << Layout::Second << QStringList{QStringLiteral("5:=R[0]C[1]:100:2023")} << QString()
        << QStringLiteral("100/2023@5: #0");
    QTest::newRow("a stored declaration is passed over")
        << Layout::Second << spread << QStringLiteral("100/2023") << QStringLiteral("200/2023@7: 7=1 #1");
    QTest::newRow("positions past 32,767")
        << Layout::First
        << QStringList{QStringLiteral("5:100:100:2023"), QStringLiteral("40000:100:100:2023")} << QString()
        << QStringLiteral("100/2023@5: 5=1 40000=39996 #2");
    QTest::newRow("no rows, no declaration") << Layout::First << QStringList() << QString() << QString();
}

void OpeningStockLayoutTest::plan()
{
    QFETCH(Layout, layout);
    QFETCH(QStringList, rows);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    const QList<SheetRow> sheet = rowsOf(rows);
    const QList<PlannedDeclaration> planned
        = OpeningStockLayout::plan(table(layout), sheet, [&](qint32 number, int year) {
              return QStringLiteral("%1/%2").arg(number).arg(year) == stored;
          });
    QCOMPARE(planText(sheet, planned), expected);
}

void OpeningStockLayoutTest::lineValues_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QList<double>>("cells"); // G, H, I, J
    QTest::addColumn<QStringList>("entered"); // H, K, L as entered (layout 2)
    // LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TGKB_VND, DGia_TT, TS_TTDB, TS_VAT, THUE_XNK,
    // THUE_TTDB, THUE_VAT
    QTest::addColumn<QList<double>>("expected");

    const QStringList none{QString(), QString(), QString()};
    QTest::newRow("layout 1: H 50, J 10, I 5, G 2")
        << Layout::First << QList<double>{2, 50, 5, 10} << none
        << QList<double>{2, 50, 100, 500, 500, 250, 0, 0, 50, 0, 0};
    QTest::newRow("layout 1: duty rate 0 gives no values")
        << Layout::First << QList<double>{2, 50, 5, 0} << none
        << QList<double>{2, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0};
    QTest::newRow("layout 1: quantity 0 gives no unit prices")
        << Layout::First << QList<double>{0, 50, 5, 10} << none
        << QList<double>{0, 0, 100, 500, 500, 0, 0, 0, 50, 0, 0};
    QTest::newRow("layout 1: rounded at 8 decimals")
        << Layout::First << QList<double>{3, 1, 1, 3} << none
        << QList<double>{3, 11.11111111, 33.33333333, 100.0 / 3, 100.0 / 3, 11.11111111, 0, 0, 1, 0, 0};
    QTest::newRow("layout 2: price 3, quantity 2, rate 5, duty 10%")
        << Layout::Second << QList<double>{2, 3, 5, 10}
        << QStringList{QStringLiteral("3"), QString(), QString()}
        << QList<double>{2, 3, 6, 30, 30, 15, 0, 0, 3, 0, 0};
    QTest::newRow("layout 2: excise and VAT rates from K and L")
        << Layout::Second << QList<double>{2, 3, 5, 10}
        << QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10")}
        << QList<double>{2, 3, 6, 30, 30, 15, 5, 10, 3, 1.65, 3.465};
    QTest::newRow("layout 2: texts in K and L are rates of 0")
        << Layout::Second << QList<double>{2, 3, 5, 10}
        << QStringList{QStringLiteral("3"), QStringLiteral("abc"), QStringLiteral("5%x")}
        << QList<double>{2, 3, 6, 30, 30, 15, 0, 0, 3, 0, 0};
    QTest::newRow("layout 2: I 0 gives no value") << Layout::Second << QList<double>{2, 3, 0, 10}
                                                  << QStringList{QStringLiteral("3"), QString(), QString()}
                                                  << QList<double>{2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("layout 2: G 0 gives no value and no unit price")
        << Layout::Second << QList<double>{0, 3, 5, 10}
        << QStringList{QStringLiteral("3"), QString(), QString()}
        << QList<double>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("layout 2: J 0 gives no duty") << Layout::Second << QList<double>{2, 3, 5, 0}
                                                 << QStringList{QStringLiteral("3"), QString(), QString()}
                                                 << QList<double>{2, 3, 6, 30, 30, 15, 0, 0, 0, 0, 0};
    QTest::newRow("layout 2: an empty H is a price of 0")
        << Layout::Second << QList<double>{2, 0, 5, 10} << none
        << QList<double>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("layout 2: a half goes to the even digit")
        << Layout::Second << QList<double>{1, 0, 1, 0}
        << QStringList{QStringLiteral("0.000000025"), QString(), QString()}
        << QList<double>{1, 0.000000025, 0.00000002, 0.00000002, 0.00000002, 0.00000002, 0, 0, 0, 0, 0};
}

void OpeningStockLayoutTest::lineValues()
{
    QFETCH(Layout, layout);
    QFETCH(QList<double>, cells);
    QFETCH(QStringList, entered);
    QFETCH(QList<double>, expected);
    const LineValues v = OpeningStockLayout::lineValues(
        table(layout), {cells[0], cells[1], cells[2], cells[3], entered[0], entered[1], entered[2]});
    const QList<double> got{v.luong,  v.dgiaKb, v.trigiaKb, v.trigiaTt, v.tgkbVnd, v.dgiaTt,
                            v.tsTtdb, v.tsVat,  v.thueXnk,  v.thueTtdb, v.thueVat};
    for (int k = 0; k < got.size(); ++k) {
        QVERIFY2(qAbs(got[k] - expected[k]) <= 1e-12 * qMax(1.0, qAbs(expected[k])),
                 qPrintable(QStringLiteral("value %1: %2, expected %3")
                                .arg(k)
                                .arg(got[k], 0, 'g', 17)
                                .arg(expected[k], 0, 'g', 17)));
    }
    QCOMPARE(v.tsXnk, cells[3]);
}

void OpeningStockLayoutTest::totalsAndSubCodes()
{
    const Totals t = provisionalTotals({2, 50, 5, 10, {}, {}, {}});
    QCOMPARE(t.tgkb, 100.0);
    QCOMPARE(t.tgtt, 500.0);
    QCOMPARE(t.tax, 50.0);
    const Totals noRate = provisionalTotals({2, 50, 0, 0, {}, {}, {}});
    QCOMPARE(noRate.tgkb, 0.0);
    QCOMPARE(noRate.tgtt, 0.0);
    QCOMPARE(subCode(100, 1), QStringLiteral("102"));
    QCOMPARE(subCode(2147483000, 2000), QStringLiteral("2147485001")); // past 32 bits, no overflow
    // An entered H that is no number fails layout 2, which stores it as the unit price.
    QVERIFY_THROWS_EXCEPTION(Error,
                             OpeningStockLayout::lineValues(table(Layout::Second),
                                                            {1, 0, 1, 1, QStringLiteral("=RC[1]"), {}, {}}));
}

namespace {

using SampleOpeningStock::Book;
using SampleOpeningStock::Cell;

// Raw materials M1 and M2 of the enterprise; the workbook's unit name "MÐt".
struct Catalogue
{
    explicit Catalogue(SettlementSandbox &box)
    {
        box.material(QStringLiteral("M1"), QStringLiteral("V¶i"));
        box.material(QStringLiteral("M2"), QStringLiteral("ChØ"));
    }
};

// Two declarations: 100 in rows 5, 6 and 8, 200 in row 7, all registered in 2023.
Book twoDeclarations(Layout layout, const QString &lastCode = QStringLiteral("M2"))
{
    const int l = int(layout);
    Book book;
    book.header = SampleOpeningStock::importHeader(QStringLiteral("NSX01"), QStringLiteral("§èi t¸c"));
    const QDate date(2023, 10, 16);
    const double h = l == 1 ? 50 : 3;
    SampleOpeningStock::addLine(book, l, 5, 100, date, QStringLiteral("M1"), QStringLiteral("V¶i"),
                                QStringLiteral("MÐt"), 2, h, 5, 10, QStringLiteral("52081900"));
    SampleOpeningStock::addLine(book, l, 6, 100, date, QStringLiteral("M2"), QStringLiteral("ChØ"),
                                QStringLiteral("Kh«ng cã"), 4, h, 5, 10, QStringLiteral("54011090"));
    SampleOpeningStock::addLine(book, l, 7, 200, date, QStringLiteral("M1"), QStringLiteral("V¶i"),
                                QStringLiteral("MÐt"), 2, h, 5, 10, QStringLiteral("52081900"));
    SampleOpeningStock::addLine(book, l, 8, 100, date, lastCode, QStringLiteral("ChØ"), QStringLiteral("MÐt"),
                                1, h, 5, 10, QStringLiteral("54011090"));
    return book;
}

QString saved(SettlementSandbox &box, const Book &book, const QString &name = QStringLiteral("stock.xlsx"))
{
    const QString path = box.path(name);
    QString error;
    if (!SampleOpeningStock::save(book, path, &error)) {
        qWarning("%s", qPrintable(error));
    }
    return path;
}

qint64 count(SettlementSandbox &box, const char *table)
{
    return box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong();
}

void addLayoutRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<Layout>("layout");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const Layout layout : {Layout::First, Layout::Second}) {
            QTest::newRow(qPrintable(name + QStringLiteral(" layout %1").arg(int(layout)))) << kind << layout;
        }
    }
}

} // namespace

/// Both layouts' imports on both databases, from small generated workbooks.
class OpeningStockImportTest : public QObject
{
    Q_OBJECT

private slots:
    void goodWorkbook_data() { addLayoutRows(); }
    void goodWorkbook();
    void stoppedLeavesNothing_data() { addLayoutRows(); }
    void stoppedLeavesNothing();
    void unknownCodeLeavesNothing_data() { addLayoutRows(); }
    void unknownCodeLeavesNothing();
    void emptyWorkbook_data() { addLayoutRows(); }
    void emptyWorkbook();
    void storedDeclarationIsSkipped_data() { addLayoutRows(); }
    void storedDeclarationIsSkipped();
    void failuresLeaveNothing_data();
    void failuresLeaveNothing();
    void exportKindOfGoods_data();
    void exportKindOfGoods();
    void cancelledChoiceImportsNothing();
    void twoWorkstationsAtOnce_data() { addLayoutRows(); }
    void twoWorkstationsAtOnce();
    void storedByItsWholeKey_data();
    void storedByItsWholeKey();
    void stagesOfManyDeclarations_data();
    void stagesOfManyDeclarations();
    void registrationOfStoredHeaders_data();
    void registrationOfStoredHeaders();
};

void OpeningStockImportTest::goodWorkbook()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    dialogs.expectMessage(kImported, 1);
    const Result result = OpeningStockImport::importFile(layout, saved(box, twoDeclarations(layout)));
    QCOMPARE(result.outcome, Result::Outcome::Imported);
    QVERIFY(result.reload);
    QCOMPARE(result.keys.size(), 2);

    const QString where = QStringLiteral("SoHSTK = 'Import'");
    // Registered and inspected: state K, set 0 effective from the registration date.
    QCOMPARE(
        box.rows(QStringLiteral("DTOKHAIMD"),
                 QStringLiteral("SOTK, NAMDK, MA_LH, MA_HQ, MA_DV, _XorN, NUOC_XK, NUOC_NK, TTTK, SoHang"),
                 where),
        QStringLiteral("100|2023|NSX01|C34C|0100100100|N|CN|VN|K|%1\n"
                       "200|2023|NSX01|C34C|0100100100|N|CN|VN|K|1")
            .arg(layout == Layout::First ? 3 : 2));
    // The schedules' pickers find them by the key's copy.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE SoHSTK = 'Import' AND "
                                       "_DToKhaiMDIDTempt = _DToKhaiMDID"))
                 .toInt(),
             2);
    const qint32 key = result.keys.first();
    const QString lineColumns = QStringLiteral("MA_NPL_SP, STTHANG, MA_PHU, MA_DVT, MA_HANGKB");
    const QString mine = QStringLiteral("_DToKhaiMDID = ?");
    QCOMPARE(box.rows(QStringLiteral("DHANGMDDK"), lineColumns, mine, {key}),
             QStringLiteral("M1|1|%1|MET|52081900\nM2|2|%2|NULL|54011090\nM2|4|%3|MET|54011090")
                 .arg(key + 2)
                 .arg(key + 3)
                 .arg(key + 5));
    for (const char *stage : {"DHANGMDKH", "DHANGMDTH"}) {
        QCOMPARE(box.rows(QLatin1String(stage), lineColumns, mine, {key}),
                 box.rows(QStringLiteral("DHANGMDDK"), lineColumns, mine, {key}));
    }
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDIEUCHINH WHERE SOTK = 100 AND LAN_DC = 0")).toInt(),
        1);
    // The totals are the sums of the lines.
    QCOMPARE(box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("TongTGTT, TongTienThue, TongTienThueKH"),
                      QStringLiteral("_DToKhaiMDID = ?"), {key}),
             box.rows(QStringLiteral("DHANGMDDK"),
                      QStringLiteral("SUM(TRIGIA_TT), SUM(THUE_XNK + THUE_TTDB + THUE_VAT), "
                                     "SUM(THUE_XNK + THUE_TTDB + THUE_VAT)"),
                      mine, {key}));
    QCOMPARE(dialogs.pending(), 0);
}

// Stopped at its second declaration, the import keeps nothing of the first and says it stopped.
void OpeningStockImportTest::stoppedLeavesNothing()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    dialogs.stopProgressAfter(2, QStringLiteral("dlgImportProgress"));
    dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng, ch\u00ada ghi g\u00d7."), MsgResult::Ok);
    const Result result = OpeningStockImport::importFile(layout, saved(box, twoDeclarations(layout)));
    QCOMPARE(result.outcome, Result::Outcome::Cancelled);
    QVERIFY(!result.reload);
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(dialogs.progresses().constFirst().stopped);
    for (const char *table : {"DTOKHAIMD", "DHANGMDDK", "DHANGMDKH", "DHANGMDTH", "DDIEUCHINH"}) {
        QCOMPARE(count(box, table), 0);
    }
}

void OpeningStockImportTest::unknownCodeLeavesNothing()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    // The unknown code sits in the last row of the first declaration, after the second opened.
    dialogs.expectMessage(layout == Layout::First ? kMissing + QStringLiteral("M9]") : kFailed, 1);
    const Result result
        = OpeningStockImport::importFile(layout, saved(box, twoDeclarations(layout, QStringLiteral("M9"))));
    QCOMPARE(result.outcome, Result::Outcome::Refused);
    QVERIFY(!result.reload);
    QVERIFY(dialogs.messages().last().contains(kMissing + QStringLiteral("M9]")));
    for (const char *table : {"DTOKHAIMD", "DHANGMDDK", "DHANGMDKH", "DDIEUCHINH"}) {
        QCOMPARE(count(box, table), 0);
    }
}

void OpeningStockImportTest::emptyWorkbook()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    Book book;
    book.header = SampleOpeningStock::importHeader(QStringLiteral("NSX01"), QString());
    book.goods[QStringLiteral("C5")] = {QDate(2023, 1, 2)}; // B5 empty: no data at all
    // Layout 1 says it failed, layout 2 that it succeeded and the list is loaded again.
    dialogs.expectMessage(layout == Layout::First ? kFailed : kImported, 1);
    const Result result = OpeningStockImport::importFile(layout, saved(box, book));
    QCOMPARE(result.outcome, Result::Outcome::Nothing);
    QCOMPARE(result.reload, layout == Layout::Second);
    QCOMPARE(count(box, "DTOKHAIMD"), 0);
}

void OpeningStockImportTest::storedDeclarationIsSkipped()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    // 100 of 2023 stored by another enterprise: the check does not look at the enterprise.
    box.declaration({.import = true,
                     .number = 100,
                     .registered = QDate(2023, 5, 5),
                     .enterprise = QStringLiteral("0999999999")});
    const QString path = saved(box, twoDeclarations(layout));
    dialogs.expectMessage(kImported, 1);
    const Result first = OpeningStockImport::importFile(layout, path);
    QCOMPARE(first.outcome, Result::Outcome::Imported);
    QCOMPARE(
        box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK"), QStringLiteral("SoHSTK = 'Import'")),
        QStringLiteral("200"));
    // Again: everything is stored now.
    dialogs.expectMessage(layout == Layout::First ? kFailed : kImported, 1);
    const Result again = OpeningStockImport::importFile(layout, path);
    QCOMPARE(again.outcome, Result::Outcome::Nothing);
    if (layout == Layout::First) {
        QVERIFY(dialogs.messages().last().contains(kAllStored));
        QVERIFY(!dialogs.messages().last().contains(kLayoutAdvice));
    }
    QCOMPARE(count(box, "DTOKHAIMD"), 2);
    QCOMPARE(count(box, "DHANGMDDK"), 1);
}

void OpeningStockImportTest::failuresLeaveNothing_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("cell");  // set on the goods sheet ("H:D5" on the header sheet, "B:" every B)
    QTest::addColumn<QString>("value"); // empty: the cell emptied
    QTest::addColumn<QString>("sabotage"); // a statement that makes a stage fail
    QTest::addColumn<QString>("told");     // the second line of the message: the cell and why
    // The cell is named as the column-mapped imports name cells, with the sheet.
    const auto cell = [](const char *address, const char *sheet, const QString &why) -> QString {
        return QStringLiteral("\u00a4 %1 c\u00f1a trang \"%2\"")
                   .arg(QLatin1String(address), QLatin1String(sheet))
               + why;
    };
    const QString notNumber = QStringLiteral(" kh\u00abng ph\u00b6i l\u00b5 s\u00e8.");
    const QString blank = QStringLiteral(" ch\u00ada nh\u00cbp");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const Layout layout : {Layout::First, Layout::Second}) {
            const QString row = name + QStringLiteral(" layout %1: ").arg(int(layout));
            QTest::newRow(qPrintable(row + QStringLiteral("date missing in a later row")))
                << kind << layout << QStringLiteral("C8") << QString() << QString()
                << cell("C8", "Sheet1", blank + QStringLiteral(" (NGAY_DK)."));
            QTest::newRow(qPrintable(row + QStringLiteral("quantity not a number")))
                << kind << layout << QStringLiteral("G6") << QStringLiteral("abc") << QString()
                << cell("G6", "Sheet1", QStringLiteral(": \"abc\"") + notNumber);
            QTest::newRow(qPrintable(row + QStringLiteral("quantity NaN")))
                << kind << layout << QStringLiteral("G6") << QStringLiteral("NaN") << QString()
                << cell("G6", "Sheet1", QStringLiteral(": \"NaN\"") + notNumber);
            QTest::newRow(qPrintable(row + QStringLiteral("price infinite")))
                << kind << layout << QStringLiteral("H7") << QStringLiteral("inf") << QString()
                << cell("H7", "Sheet1", QStringLiteral(": \"inf\"") + notNumber);
            QTest::newRow(qPrintable(row + QStringLiteral("price a formula")))
                << kind << layout << QStringLiteral("H5") << QStringLiteral("=1/0") << QString()
                << cell("H5", "Sheet1", QStringLiteral(": \"=1/0\"") + notNumber);
            QTest::newRow(qPrintable(row + QStringLiteral("duty rate not a number in a later line")))
                << kind << layout << QStringLiteral("J8") << QStringLiteral("5%x") << QString()
                << cell("J8", "Sheet1", QStringLiteral(": \"5%x\"") + notNumber);
            QTest::newRow(qPrintable(row + QStringLiteral("number not a number")))
                << kind << layout << QStringLiteral("B7") << QStringLiteral("x200") << QString()
                << cell("B7", "Sheet1", QStringLiteral(": \"x200\"") + notNumber);
            QTest::newRow(qPrintable(row + QStringLiteral("number too large for its column")))
                << kind << layout << QStringLiteral("B:") << QStringLiteral("1e20") << QString()
                << cell("B5", "Sheet1",
                        QStringLiteral(
                            ": s\u00e8 100000000000000000000 n\u00bbm ngo\u00b5i gi\u00edi h\u00b9n "
                            "c\u00f1a c\u00e9t n\u00b5y (t\u00f5 -2147483648 \u00ae\u00d5n 2147483647)."));
            QTest::newRow(qPrintable(row + QStringLiteral("goods name too long")))
                << kind << layout << QStringLiteral("E6") << QString(1001, u'x') << QString()
                << cell("E6", "Sheet1",
                        QStringLiteral(
                            ": c\u00e3 1001 k\u00fd t\u00f9; ch\u00d8 \u00ae\u00ad\u00eec nh\u00cbp t\u00e8i "
                            "\u00aea 1000 k\u00fd t\u00f9 v\u00b5o c\u00e9t n\u00b5y."));
            QTest::newRow(qPrintable(row + QStringLiteral("type code empty")))
                << kind << layout << QStringLiteral("H:D5") << QString() << QString()
                << cell("D5", "Sheet2", blank + QStringLiteral(" (MA_LH)."));
            QTest::newRow(qPrintable(row + QStringLiteral("inspection fails")))
                << kind << layout << QString() << QString() << QStringLiteral("DROP TABLE DHANGMDDC_CT")
                << QString();
            // What the declarations' unique key refuses when another workstation stored one of
            // them after this one looked: one enterprise's second declaration is refused alike.
            QTest::newRow(qPrintable(row + QStringLiteral("declaration stored meanwhile")))
                << kind << layout << QString() << QString()
                << QStringLiteral("CREATE UNIQUE INDEX UX_TEST_ONE_A_FIRM ON DTOKHAIMD (MA_DV)")
                << kStoredMeanwhile;
        }
    }
}

void OpeningStockImportTest::failuresLeaveNothing()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    QFETCH(QString, cell);
    QFETCH(QString, value);
    QFETCH(QString, sabotage);
    QFETCH(QString, told);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    Book book = twoDeclarations(layout);
    if (cell.startsWith(QLatin1String("H:"))) {
        book.header.remove(cell.mid(2));
    } else if (cell == QLatin1String("B:")) {
        // A number typed in, not text: the workbook keeps it as 1E+20.
        for (const QString &b :
             {QStringLiteral("B5"), QStringLiteral("B6"), QStringLiteral("B7"), QStringLiteral("B8")}) {
            book.goods[b] = {value.toDouble(), Cell::Kind::Typed};
        }
    } else if (!cell.isEmpty()) {
        if (value.isEmpty()) {
            book.goods.remove(cell);
        } else {
            book.goods[cell] = {value, value.startsWith(u'=') ? Cell::Kind::Formula : Cell::Kind::Text};
        }
    }
    if (!sabotage.isEmpty()) {
        QVERIFY(box.exec(sabotage));
    }
    dialogs.expectMessage(kFailed, 1);
    // Layout 2 reports every failure; layout 1 only what the database refused.
    if (layout == Layout::Second || !sabotage.isEmpty()) {
        expectErrorWindow(dialogs);
    }
    const Result result = OpeningStockImport::importFile(layout, saved(box, book));
    QCOMPARE(result.outcome, Result::Outcome::Failed);
    QVERIFY(!result.reload);
    QVERIFY(!dialogs.messages().first().contains(kImported));
    if (!told.isEmpty()) {
        const QString message = dialogs.messages().first();
        QVERIFY2(message.contains(QStringLiteral("\r\n") + told), qPrintable(message));
        // The layout is advised for what the workbook holds, never for what the database refused.
        QCOMPARE(message.contains(kLayoutAdvice), sabotage.isEmpty());
    }
    for (const char *table : {"DTOKHAIMD", "DHANGMDDK", "DHANGMDKH", "DDIEUCHINH"}) {
        QCOMPARE(count(box, table), 0);
    }
    QCOMPARE(dialogs.pending(), 0);
}

void OpeningStockImportTest::exportKindOfGoods_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("goods"); // AZ of both opening rows
    QTest::addColumn<int>("outcome");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const Layout layout : {Layout::First, Layout::Second}) {
            const QString row = name + QStringLiteral(" layout %1: ").arg(int(layout));
            QTest::newRow(qPrintable(row + QStringLiteral("raw materials")))
                << kind << layout << QStringLiteral("N") << int(Result::Outcome::Imported);
            // Layout 1 looks the codes up among the products, layout 2 cannot tell.
            QTest::newRow(qPrintable(row + QStringLiteral("blank")))
                << kind << layout << QStringLiteral(" ")
                << int(layout == Layout::First ? Result::Outcome::Refused : Result::Outcome::Failed);
        }
    }
}

// An export declaration: L5 is the importing country, its codes are checked by AZ.
void OpeningStockImportTest::exportKindOfGoods()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    QFETCH(QString, goods);
    QFETCH(int, outcome);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    Book book = twoDeclarations(layout);
    book.header[QStringLiteral("D5")] = {QStringLiteral("XGC01")};
    book.header[QStringLiteral("AX5")] = {QStringLiteral("X")};
    book.header[QStringLiteral("AZ5")] = {goods, Cell::Kind::Text};
    book.header[QStringLiteral("AZ7")] = {goods, Cell::Kind::Text};
    const bool imported = outcome == int(Result::Outcome::Imported);
    dialogs.expectMessage(imported                                   ? kImported
                          : outcome == int(Result::Outcome::Refused) ? kMissing
                                                                     : kFailed,
                          1);
    if (outcome == int(Result::Outcome::Failed)) {
        expectErrorWindow(dialogs);
    }
    const Result result = OpeningStockImport::importFile(layout, saved(box, book));
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(
        box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, _XorN, XUAT_NPL_SP, NUOC_XK, NUOC_NK")),
        imported ? QStringLiteral("100|X|N|VN|CN\n200|X|N|VN|CN") : QString());
    QCOMPARE(dialogs.pending(), 0);
}

void OpeningStockImportTest::cancelledChoiceImportsNothing()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(QString());
    QVERIFY(!OpeningStockImport::importWorkbook(Layout::First, nullptr));
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.shown().size(), 1);
}

// Another workstation imports the same workbook and has not committed yet. On PostgreSQL this one
// waits for it (the waiting window), then finds the declarations stored; on SQLite the other holds
// the file's write lock. Either way the clerk is told so, not sent to the workbook's layout, and
// nothing is stored twice.
void OpeningStockImportTest::twoWorkstationsAtOnce()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Layout, layout);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    const QString path = saved(box, twoDeclarations(layout));
    Connection other;
    QVERIFY2(OtherWorkstation::open(db, other), qPrintable(TestDatabase::errorsOf(other)));
    WaitingWindowScript script(other);
    script.stop = false; // the other workstation finishes while this one waits
    QVERIFY(other.beginTransaction());
    for (const int number : {100, 200}) {
        QVERIFY2(other.execute(
                     QStringLiteral("INSERT INTO DTOKHAIMD (SOTK, NAMDK, MA_LH, MA_HQ, MA_DV, SoHSTK) "
                                    "VALUES (?, 2023, 'NSX01', ?, ?, 'Import')"),
                     {number, QString::fromLatin1(SettlementSandbox::kOffice), Global::state().Key_MADNCurr}),
                 qPrintable(TestDatabase::errorsOf(other)));
    }
    const bool sqlite = kind == DatabaseKind::SQLite;
    if (sqlite) {
        QVERIFY(box.exec(QStringLiteral("PRAGMA busy_timeout = 0"))); // no waiting in a test
        dialogs.expectMessage(kHeldElsewhere, 1);
        expectErrorWindow(dialogs);
    } else {
        dialogs.expectMessage(layout == Layout::First ? kAllStored : kImported, 1);
    }
    const Result result = OpeningStockImport::importFile(layout, path);
    QCOMPARE(result.outcome, sqlite ? Result::Outcome::Failed : Result::Outcome::Nothing);
    QVERIFY(!dialogs.messages().first().contains(kLayoutAdvice));
    QCOMPARE(script.shown.size(), sqlite ? 0 : 1);
    if (sqlite) {
        QVERIFY(other.commit());
    }
    QCOMPARE(count(box, "DTOKHAIMD"), 2);
    QCOMPARE(count(box, "DHANGMDDK"), 0);
    QCOMPARE(dialogs.pending(), 0);
}

PARV_TEST(OpeningStockLayoutTest)
PARV_TEST(OpeningStockImportTest)

void OpeningStockImportTest::storedByItsWholeKey_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("imported");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return qPrintable(name + QLatin1Char(' ') + QLatin1String(what)); };
        QTest::newRow(row("same key")) << kind << 2023 << QString() << QString() << QStringLiteral("200");
        QTest::newRow(row("another year"))
            << kind << 2022 << QString() << QString() << QStringLiteral("100\n200");
        QTest::newRow(row("another type"))
            << kind << 2023 << QStringLiteral("NKD01") << QString() << QStringLiteral("100\n200");
        QTest::newRow(row("another office"))
            << kind << 2023 << QString() << QStringLiteral("C01A") << QStringLiteral("100\n200");
    }
}

// Number 100 stored before: passed over only when number, year, type and office are its own.
void OpeningStockImportTest::storedByItsWholeKey()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, year);
    QFETCH(QString, type);
    QFETCH(QString, office);
    QFETCH(QString, imported);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    box.declaration(
        {.import = true, .number = 100, .type = type, .registered = QDate(year, 5, 5), .office = office});
    dialogs.expectMessage(kImported, 1);
    const Result result
        = OpeningStockImport::importFile(Layout::First, saved(box, twoDeclarations(Layout::First)));
    QCOMPARE(result.outcome, Result::Outcome::Imported);
    QCOMPARE(
        box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK"), QStringLiteral("SoHSTK = 'Import'")),
        imported);
    QCOMPARE(dialogs.pending(), 0);
}

void OpeningStockImportTest::stagesOfManyDeclarations_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name)) << kind;
    }
}

// More declarations than the stages write at once, of two years, one of them over a set 0 left
// from before: every declaration gets its stage copies and its own set 0.
void OpeningStockImportTest::stagesOfManyDeclarations()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    QVERIFY(box.exec(QStringLiteral("DELETE FROM SXXK_SYSPARAMS WHERE PARAM_Name = 'DELTA_NHAC_TL'")));
    QVERIFY(box.exec(QStringLiteral(
        "INSERT INTO SXXK_SYSPARAMS (PARAM_Name, PARAM_Value) VALUES ('DELTA_NHAC_TL', '30')")));
    QVERIFY(
        box.exec(QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, SO_CT, SNAHAN) "
                                "VALUES (500, 'NSX01', 'C34C', 2023, 0, 'old', 1)")));
    QVERIFY(box.exec(
        QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, MA_NPL_SP) "
                       "VALUES (500, 'NSX01', 'C34C', 2023, 0, 'old', 'M1')")));

    // Declarations 1 to 1001, odd numbers of 2022 and even of 2023; the last has two lines.
    constexpr int kDeclarations = 1001;
    Book book;
    book.header = SampleOpeningStock::importHeader(QStringLiteral("NSX01"), QStringLiteral("§èi t¸c"));
    int row = 5;
    for (int number = 1; number <= kDeclarations; ++number) {
        const QDate date(number % 2 ? 2022 : 2023, 10, 16);
        for (int line = 0; line < (number == kDeclarations ? 2 : 1); ++line) {
            SampleOpeningStock::addLine(
                book, 1, row++, number, date, line ? QStringLiteral("M2") : QStringLiteral("M1"),
                QStringLiteral("V¶i"), QStringLiteral("MÐt"), 2, 50, 5, 10, QStringLiteral("52081900"));
        }
    }
    dialogs.expectMessage(kImported, 1);
    const Result result = OpeningStockImport::importFile(Layout::First, saved(box, book));
    QCOMPARE(result.outcome, Result::Outcome::Imported);
    QCOMPARE(result.keys.size(), kDeclarations);

    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE TTTK = 'K'")).toInt(),
             kDeclarations);
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE MA_LH = 'NSX01' AND MA_HQ = 'C34C'"))
            .toInt(),
        kDeclarations + 1);
    const QString lineColumns
        = QStringLiteral("_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, MA_PHU");
    const QString declared = box.rows(QStringLiteral("DHANGMDDK"), lineColumns);
    QCOMPARE(box.rows(QStringLiteral("DHANGMDKH"), lineColumns), declared);
    QCOMPARE(box.rows(QStringLiteral("DHANGMDTH"), lineColumns), declared);

    // Set 0 of each, the one left from before made anew: effective from the actual date, with
    // the grace days of the parameter.
    QStringList expected;
    for (int number = 1; number <= kDeclarations; ++number) {
        expected << QStringLiteral("%1|%2|1|30").arg(number).arg(number % 2 ? 2022 : 2023);
    }
    expected.sort();
    QCOMPARE(box.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("SOTK, NAMDK, SO_CT, SNAHAN"),
                      QStringLiteral("LAN_DC = 0")),
             expected.join(QLatin1Char('\n')));
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDIEUCHINH a JOIN DTOKHAIMD h ON h.SOTK = a.SOTK AND "
                                  "h.NAMDK = a.NAMDK WHERE a.NGAY_HL = h.NGAY_THN_THX"))
            .toInt(),
        kDeclarations);
    const QString adjusted = QStringLiteral("SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, MA_PHU");
    QCOMPARE(box.rows(QStringLiteral("DHANGMDDC"), adjusted, QStringLiteral("LAN_DC = 0")),
             box.rows(QStringLiteral("DHANGMDKH"), adjusted));
    const QString taxed = QStringLiteral("SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU");
    QCOMPARE(box.rows(QStringLiteral("DHANGMDDC_CT"), taxed, QStringLiteral("LAN_DC = 0 AND LAN_DC_CT = 0")),
             box.rows(QStringLiteral("DHANGMDKH"), taxed));
    QCOMPARE(dialogs.pending(), 0);
}

void OpeningStockImportTest::registrationOfStoredHeaders_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name)) << kind;
    }
}

// Registering stored declarations again: a header in another state becomes "K" beside one that
// is "K" already; a group naming a declaration no longer stored is refused.
void OpeningStockImportTest::registrationOfStoredHeaders()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Catalogue catalogue(box);
    dialogs.expectMessage(kImported, 1);
    const Result result
        = OpeningStockImport::importFile(Layout::First, saved(box, twoDeclarations(Layout::First)));
    QCOMPARE(result.outcome, Result::Outcome::Imported);
    const qint32 first = result.keys.at(0);
    const qint32 second = result.keys.at(1);
    QVERIFY(box.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'S' WHERE _DToKhaiMDID = ?"), {first}));
    const QList<OpeningStockStages::Stored> stored{{first, 100, 2023}, {second, 200, 2023}};
    const QString type = QStringLiteral("NSX01");
    const QString office = QString::fromLatin1(SettlementSandbox::kOffice);

    OpeningStockStages::registerAndInspect(box.connection(), stored, type, office);
    QCOMPARE(box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, TTTK"),
                      QStringLiteral("SoHSTK = 'Import'")),
             QStringLiteral("100|K\n200|K"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDIEUCHINH WHERE LAN_DC = 0")).toInt(), 2);

    const QList<OpeningStockStages::Stored> gone{{second, 200, 2023}, {second + 1000, 300, 2023}};
    try {
        OpeningStockStages::registerAndInspect(box.connection(), gone, type, office);
        QFAIL("a declaration no longer stored was registered");
    } catch (const Error &error) {
        QCOMPARE(error.number(), ErrorNumber::NoCurrentRecord);
    }
    QCOMPARE(dialogs.pending(), 0);
}

#include "tst_openingstockimport.moc"
