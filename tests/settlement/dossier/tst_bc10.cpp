#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "WorkbookParts.h"
#include "platform/settings/AppPaths.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPrintFinish.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/circular194/ThanhLyECX_BC.h"
#include "reports/frame/SettlementReport.h"
#include "settlement/dossier/frmThanhly.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

constexpr int kDossier = 3;

// The sandbox's dossier as the dossier window hands it.
DossierKey dossierKey()
{
    const GlobalState &g = Global::state();
    return {.enterprise = code(SettlementSandbox::kEnterprise),
            .office = code(SettlementSandbox::kOffice),
            .number = kDossier,
            .enterpriseName = g.Key_TenDNCurr,
            .enterpriseAddress = g.DiaChiDNGCCurr,
            .officeName = g.TenHQ};
}

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

/// The settlement sandbox with the templates, the office's department for the place line, the
/// enterprise's address, units and the catalogue of the report's raw materials and products.
class Bc10Sandbox : public SettlementSandbox
{
public:
    explicit Bc10Sandbox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        copyTemplates();
        Global::state().DiaChiDNGCCurr = QStringLiteral(" Khu c\u00abng nghi\u00d6p H\u00b5 Kh\u00b8nh ");
        exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ) VALUES (?, ?)"),
             {QString::fromLatin1(kOffice), QStringLiteral("Chi c\u00f4c H\u00b6i quan KCN")});
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("T\u00d8nh \u00a7\u00b5 N\u00bdng")});
        for (const auto &[unit, name] : {std::pair{code("MET"), QStringLiteral("M\u00d0t")},
                                         std::pair{code("CAI"), QStringLiteral("C\u00b8i")}}) {
            exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = ?"), {unit});
            exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES (?, ?)"), {unit, name});
        }
        for (const char *m : {"M1", "M2", "M3"}) {
            material(code(m), QStringLiteral("V\u00b6i ") + code(m));
        }
        exec(QStringLiteral("UPDATE SNPL SET TEN_NPL1 = Ten_NPL"));
        product(code("SP1"), QStringLiteral("\u00b8o s\u00ac mi"), code("CAI"));
        product(code("SP2"), QStringLiteral("Qu\u00c7n"), code("CAI"));
    }
    QString shortName(const char *type)
    {
        return Tcvn3::toUnicode(
            scalar(QStringLiteral("SELECT Ten_VT FROM SLHINHMD WHERE MA_LH = ?"), {code(type)})
                .toString()
                .trimmed());
    }
};

/// One workbook opened for reading; cells by their address.
class Book
{
public:
    explicit Book(const QString &path)
        : m_book(&m_excel.Workbooks().Open(path, 0, false))
    {}
    Workbook &book() { return *m_book; }
    WorkbookSheet &sheet(int index = 1) { return m_book->Worksheets(index); }
    /// Every cell of A1:Q`rows` of a sheet that shows something, as "B13=text".
    QStringList cells(int rows, int index = 1)
    {
        QStringList shown;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= 17; ++c) {
                const QString text = sheet(index).Cells(r, c).Text();
                if (!text.isEmpty()) {
                    shown << sheet(index).Cells(r, c).Address(false, false) + QLatin1Char('=') + text;
                }
            }
        }
        return shown;
    }
    int line(const QString &address, int border, int index = 1)
    {
        return sheet(index).Range(address).Borders(border).LineStyle();
    }

private:
    WorkbookApplication m_excel;
    Workbook *m_book;
};

/// The golden workbook: the template with the expected cells typed in, as a clerk would.
class Golden : public Book
{
public:
    Golden()
        : Book(Workbook::filePath(
            QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(QStringLiteral("BCTT194_10.xls"))))
    {
        type(QStringLiteral("A5"), QStringLiteral("T\u00ean doanh nghi\u1ec7p: C\u00f4ng ty May M\u1eabu"));
        type(QStringLiteral("A6"), QStringLiteral("M\u00e3 doanh nghi\u1ec7p: 0100100100"));
        type(QStringLiteral("I5"), QStringLiteral("Khu c\u00f4ng nghi\u1ec7p H\u00e0 Kh\u00e1nh"));
    }
    /// A cell as typed (Unicode).
    void type(const QString &address, const QString &text, int index = 1)
    {
        sheet(index).Range(address).setValue(text);
    }
    /// The cells as the clerk gets them: the workbook finished for print like the report's.
    QStringList printed(int rows)
    {
        WorkbookPrintFinish::apply(book());
        return cells(rows);
    }
    void row(int r, const QStringList &columnsAndValues, int index = 1)
    {
        for (int i = 0; i + 1 < columnsAndValues.size(); i += 2) {
            type(columnsAndValues.at(i) + QString::number(r), columnsAndValues.at(i + 1), index);
        }
    }
    /// The place lines and signatures below `last`.
    void footer(int last)
    {
        const QDate d = QDate::currentDate();
        // The department "T\u00d8nh \u00a7\u00b5 N\u00bdng" without its "T\u00d8nh".
        const QString place = Tcvn3::toUnicode(QStringLiteral(" \u00a7\u00b5 N\u00bdng"));
        type(QStringLiteral("A%1").arg(last + 2),
             place + QStringLiteral(", ng\u00e0y ....... th\u00e1ng ........ n\u0103m .........."));
        type(QStringLiteral("M%1").arg(last + 2),
             place
                 + QStringLiteral(", ng\u00e0y %1 th\u00e1ng %2 n\u0103m %3")
                       .arg(d.day())
                       .arg(d.month())
                       .arg(d.year()));
        type(QStringLiteral("A%1").arg(last + 3),
             QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan ki\u1ec3m tra, \u0111\u1ed1i chi\u1ebfu"));
        type(QStringLiteral("M%1").arg(last + 3),
             QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
        type(QStringLiteral("A%1").arg(last + 4),
             QStringLiteral("   (K\u00fd t\u00ean, \u0111\u00f3ng d\u1ea5u c\u00f4ng ch\u1ee9c)"));
        type(QStringLiteral("M%1").arg(last + 4),
             QStringLiteral("   (K\u00fd, \u0111\u00f3ng d\u1ea5u, ghi r\u00f5 h\u1ecd, t\u00ean)"));
    }
};

// Runs the report and opens what it showed; null when it showed nothing.
std::unique_ptr<Book> report(ScriptedDialogs &dialogs)
{
    ThanhLyECX_BC::InBCTT194_10_ECX(dossierKey());
    if (dialogs.openedDocuments().size() != 1) {
        return nullptr;
    }
    return std::make_unique<Book>(dialogs.openedDocuments().constFirst());
}

} // namespace

// Report BC10 of the export-processing results.
class Bc10Test : public QObject
{
    Q_OBJECT

private slots:
    void cellMap_data() { TestDatabase::addKindRows(); }
    void cellMap();
    void listsFollowTheirMaterial_data() { TestDatabase::addKindRows(); }
    void listsFollowTheirMaterial();
    void exportsInTheStatementsOrder_data();
    void exportsInTheStatementsOrder();
    void emptyDossier();
    void gridAndFooterFollowTheLastRow_data();
    void gridAndFooterFollowTheLastRow();
    void continuationSheet_data();
    void continuationSheet();
    void sheetsBeyondTheTemplate_data() { TestDatabase::addKindRows(); }
    void sheetsBeyondTheTemplate();
    void dossierWindowButton();
    void stoppedWritesNothing_data() { TestDatabase::addKindRows(); }
    void stoppedWritesNothing();
    void packedRowsSaveTheUnpackedWorkbook_data() { TestDatabase::addKindRows(); }
    void packedRowsSaveTheUnpackedWorkbook();
};

void Bc10Test::cellMap()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    // M0 is in no catalogue: left out, the numbers stay consecutive.
    box.ecxUsage(kDossier, code("M0"), {1, 1, 1, 1, 1, 1});
    box.ecxUsage(kDossier, code("M1"), {100, 20, 30, 60.5, 5, 54.5});
    box.ecxUsage(kDossier, code("M2"), {50, 0, 0, 0, 0, 50});
    box.ecxUsage(kDossier, code("M3"), {0, 7, 0, 0, 0, 7});
    // Another enterprise's and another dossier's rows never show.
    box.ecxUsage(kDossier, code("M2"), {9, 9, 9, 9, 9, 9}, code("0300300300"));
    box.ecxUsage(kDossier + 1, code("M1"), {9, 9, 9, 9, 9, 9});
    // M1: three imports (same day: by number), five exports; M2: five imports.
    box.ecxImport(kDossier, code("M1"), 103, QDate(2024, 3, 5), QDate(2024, 3, 6), 30);
    box.ecxImport(kDossier, code("M1"), 101, QDate(2024, 3, 1), QDate(2024, 3, 2), 50);
    box.ecxImport(kDossier, code("M1"), 102, QDate(2024, 3, 5), QDate(2024, 3, 7), 20);
    box.ecxExport(kDossier, code("M1"), code("SP2"), 201, QDate(2024, 5, 1), 10, 1.5);
    box.ecxExport(kDossier, code("M1"), code("SP1"), 201, QDate(2024, 5, 1), 4, 2);
    box.ecxExport(kDossier, code("M1"), code("SP1"), 202, QDate(2024, 5, 2), 5, 2);
    box.ecxExport(kDossier, code("M1"), code("SP1"), 203, QDate(2024, 5, 3), 6, 2);
    box.ecxExport(kDossier, code("M1"), code("SP1"), 204, QDate(2024, 5, 4), 0.25, 2);
    for (int i = 0; i < 5; ++i) {
        box.ecxImport(kDossier, code("M2"), 110 + i, QDate(2024, 4, 1 + i), QDate(2024, 4, 2 + i), 10);
    }
    const std::unique_ptr<Book> shown = report(dialogs);
    QVERIFY(shown);

    const QString in = QStringLiteral("/") + box.shortName("NSX01") + QStringLiteral(" ");
    const QString out = QStringLiteral("/") + box.shortName("XSX01") + QStringLiteral(" ");
    const QString shirt = QStringLiteral("\u00e1o s\u01a1 mi/SP1");
    Golden golden;
    golden.row(13, {u("A"), u("1"), u("B"), u("V\u1ea3i M1(M1)"), u("E"), u("100"), u("F"), u("20"), u("K"),
                    u("30"), u("N"), u("60.5"), u("P"), u("5"), u("Q"), u("54.5")});
    golden.row(14, {u("C"), u("101") + in + u("01/03/2024"),
                    u("D"), u("02/03/2024"),
                    u("E"), u("50"),
                    u("G"), u("M\u00e9t"),
                    u("H"), shirt,
                    u("I"), u("201") + out + u("01/05/2024"),
                    u("J"), u("03/05/2024"),
                    u("K"), u("4"),
                    u("L"), u("C\u00e1i"),
                    u("M"), u("2"),
                    u("N"), u("8")});
    golden.row(15, {u("C"), u("102") + in + u("05/03/2024"),
                    u("D"), u("07/03/2024"),
                    u("E"), u("20"),
                    u("G"), u("M\u00e9t"),
                    u("H"), QStringLiteral("Qu\u1ea7n/SP2"),
                    u("I"), u("201") + out + u("01/05/2024"),
                    u("J"), u("03/05/2024"),
                    u("K"), u("10"),
                    u("L"), u("C\u00e1i"),
                    u("M"), u("1.5"),
                    u("N"), u("15")});
    golden.row(16, {u("C"), u("103") + in + u("05/03/2024"),
                    u("D"), u("06/03/2024"),
                    u("E"), u("30"),
                    u("G"), u("M\u00e9t"),
                    u("H"), shirt,
                    u("I"), u("202") + out + u("02/05/2024"),
                    u("J"), u("04/05/2024"),
                    u("K"), u("5"),
                    u("L"), u("C\u00e1i"),
                    u("M"), u("2"),
                    u("N"), u("10")});
    golden.row(17, {u("H"), shirt, u("I"), u("203") + out + u("03/05/2024"), u("J"), u("05/05/2024"), u("K"),
                    u("6"), u("L"), u("C\u00e1i"), u("M"), u("2"), u("N"), u("12")});
    golden.row(18, {u("H"), shirt, u("I"), u("204") + out + u("04/05/2024"), u("J"), u("06/05/2024"), u("K"),
                    u("0.25"), u("L"), u("C\u00e1i"), u("M"), u("2"), u("N"), u("0.5")});
    golden.row(19, {u("A"), u("2"), u("B"), u("V\u1ea3i M2(M2)"), u("E"), u("50"), u("F"), u("0"), u("K"),
                    u("0"), u("N"), u("0"), u("P"), u("0"), u("Q"), u("50")});
    for (int i = 0; i < 5; ++i) {
        golden.row(20 + i,
                   {u("C"), QString::number(110 + i) + in + QStringLiteral("0%1/04/2024").arg(1 + i), u("D"),
                    QStringLiteral("0%1/04/2024").arg(2 + i), u("E"), u("10"), u("G"), u("M\u00e9t")});
    }
    golden.row(25, {u("A"), u("3"), u("B"), u("V\u1ea3i M3(M3)"), u("E"), u("0"), u("F"), u("7"), u("K"),
                    u("0"), u("N"), u("0"), u("P"), u("0"), u("Q"), u("7")});
    golden.footer(47);
    QCOMPARE(shown->cells(60), golden.printed(60));

    // The header row's formats; detail rows keep the template's.
    WorkbookSheet &sheet = shown->sheet();
    WorkbookRange serial = sheet.Range(QStringLiteral("A13"));
    QCOMPARE(serial.Font().Size(), 8.0);
    QVERIFY(serial.Font().Bold());
    QCOMPARE(serial.Font().ColorIndex(), 2);
    QCOMPARE(serial.Interior().ColorIndex(), 1);
    QCOMPARE(serial.Interior().Pattern(), xl::PatternSolid);
    QCOMPARE(sheet.Range(QStringLiteral("C13")).MergeArea().Address(false, false), code("B13:D13"));
    for (const char *grey : {"B19", "G19", "Q19"}) {
        QCOMPARE(sheet.Range(QLatin1String(grey)).Interior().ColorIndex(), 15);
    }
    for (const char *bold : {"B13", "E13", "F13", "K13", "N13", "P13", "Q13"}) {
        QVERIFY2(sheet.Range(QLatin1String(bold)).Font().Bold(), bold);
    }
    QVERIFY(!sheet.Range(QStringLiteral("C14")).Font().Bold());
    QVERIFY(!sheet.Range(QStringLiteral("N14")).Font().Bold());
    QCOMPARE(sheet.Range(QStringLiteral("A49")).MergeArea().Address(false, false), code("A49:C49"));
    QCOMPARE(sheet.Range(QStringLiteral("M50")).MergeArea().Address(false, false), code("M50:O50"));
    QVERIFY(sheet.Range(QStringLiteral("A49")).Font().Italic());
    QVERIFY(sheet.Range(QStringLiteral("M50")).Font().Bold());
    QCOMPARE(dialogs.shown().size(), 0);
}

// Each raw material gets its own imports and exports whatever order they were written in: the
// rows of a material the catalogue lacks go nowhere, a material with exports alone or imports
// alone keeps its column, a material listed twice gets its lists twice, and an export of a
// product the catalogue lacks still shows, without the product's name.
void Bc10Test::listsFollowTheirMaterial()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    box.ecxImport(kDossier, code("M3"), 312, QDate(2024, 3, 2), QDate(2024, 3, 3), 2);
    box.ecxExport(kDossier, code("M4"), code("SP1"), 499, QDate(2024, 5, 9), 1, 1);
    box.ecxExport(kDossier, code("M2"), code("SP2"), 403, QDate(2024, 5, 3), 1, 1);
    box.ecxImport(kDossier, code("M15"), 399, QDate(2024, 1, 1), QDate(2024, 1, 2), 9);
    box.ecxExport(kDossier, code("M15"), code("SP1"), 498, QDate(2024, 5, 1), 9, 1);
    box.ecxExport(kDossier, code("M1"), code("SP1"), 402, QDate(2024, 5, 2), 1, 1);
    box.ecxImport(kDossier, code("M3"), 311, QDate(2024, 3, 1), QDate(2024, 3, 2), 1);
    box.ecxExport(kDossier, code("M1"), code("SP1"), 401, QDate(2024, 5, 1), 1, 1);
    box.ecxImport(kDossier, code("M1"), 301, QDate(2024, 2, 1), QDate(2024, 2, 2), 1);
    box.ecxExport(kDossier, code("M3"), code("SP9"), 404, QDate(2024, 5, 4), 1, 1);
    for (const char *m : {"M3", "M2", "M15", "M2", "M1"}) {
        box.ecxUsage(kDossier, code(m), {1, 1, 1, 1, 1, 1});
    }
    const std::unique_ptr<Book> shown = report(dialogs);
    QVERIFY(shown);

    const QString in = QStringLiteral("/") + box.shortName("NSX01") + QStringLiteral(" ");
    const QString out = QStringLiteral("/") + box.shortName("XSX01") + QStringLiteral(" ");
    const QString shirt = QStringLiteral("H%1=\u00e1o s\u01a1 mi/SP1");
    const QString trousers = QStringLiteral("H%1=Qu\u1ea7n/SP2");
    const QStringList expected{code("A13=1"),
                               QStringLiteral("B13=V\u1ea3i M1(M1)"),
                               u("C14=301") + in + u("01/02/2024"),
                               shirt.arg(14),
                               u("I14=401") + out + u("01/05/2024"),
                               shirt.arg(15),
                               u("I15=402") + out + u("02/05/2024"),
                               code("A16=2"),
                               QStringLiteral("B16=V\u1ea3i M2(M2)"),
                               trousers.arg(17),
                               u("I17=403") + out + u("03/05/2024"),
                               code("A18=3"),
                               QStringLiteral("B18=V\u1ea3i M2(M2)"),
                               trousers.arg(19),
                               u("I19=403") + out + u("03/05/2024"),
                               code("A20=4"),
                               QStringLiteral("B20=V\u1ea3i M3(M3)"),
                               u("C21=311") + in + u("01/03/2024"),
                               u("H21=/SP9"),
                               u("I21=404") + out + u("04/05/2024"),
                               u("C22=312") + in + u("02/03/2024")};
    QCOMPARE(shown->cells(46).filter(QRegularExpression(QStringLiteral("^[ABCHI](1[3-9]|[2-4][0-9])="))),
             expected);
    // The unit comes with the product: none for the one the catalogue lacks.
    QCOMPARE(shown->sheet().Range(QStringLiteral("L21")).Text(), QString());
    QCOMPARE(shown->sheet().Range(QStringLiteral("L19")).Text(), QStringLiteral("C\u00e1i"));
    QCOMPARE(dialogs.shown().size(), 0);
}

void Bc10Test::exportsInTheStatementsOrder_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    // "product|number|day" a row, in the order written; an empty number or day is Null, a number
    // or day after "t:" is bound as its text.
    QTest::addColumn<QStringList>("exports");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return qPrintable(name + QLatin1Char(' ') + code(what)); };
        QTest::newRow(row("days and numbers written backwards"))
            << kind
            << QStringList{code("SP1|9|2024-05-03"), code("SP1|12|2024-05-02"), code("SP1|3|2024-05-02"),
                           code("SP1|20|2024-05-01"), code("SP1|100|2024-05-02")};
        QTest::newRow(row("products of one declaration"))
            << kind
            << QStringList{code("SP2|7|2024-05-02"), code("SP10|7|2024-05-02"), code("SP1|7|2024-05-02"),
                           code("SP1|7|2024-05-02"), code("SP2|6|2024-05-02")};
        QTest::newRow(row("codes a collation may order otherwise"))
            << kind
            << QStringList{code("sp1|7|2024-05-02"), code("SP2|7|2024-05-02"), code("Sp-3|7|2024-05-02"),
                           code("s p4|7|2024-05-02"), code("SP1|7|2024-05-02")};
        QTest::newRow(row("a declaration without a day"))
            << kind << QStringList{code("SP1|8|2024-05-02"), code("SP1|9|"), code("SP1|7|2024-05-01")};
        QTest::newRow(row("a declaration without a number"))
            << kind
            << QStringList{code("SP1|8|2024-05-02"), code("SP1||2024-05-02"), code("SP1|7|2024-05-02")};
        if (kind == DatabaseKind::SQLite) {
            // SQLite keeps a text that is no number as it is, and sorts it after the numbers.
            QTest::newRow(row("a declaration number kept as a text"))
                << kind
                << QStringList{code("SP1|8|2024-05-02"), code("SP1|t:1A|2024-05-02"),
                               code("SP1|7|2024-05-02"), code("SP1|t:0|2024-05-02")};
        }
        QTest::newRow(row("days written as a day and as a moment"))
            << kind
            << QStringList{code("SP1|9|2024-05-02"), code("SP1|8|t:2024-05-02"), code("SP1|7|2024-05-02"),
                           code("SP1|6|t:2024-05-01 00:00:00")};
    }
}

// A raw material's exports come in the order the database sorts them, by day, declaration number,
// product and the order they were written, whatever the order written, Nulls and the
// products' codes.
void Bc10Test::exportsInTheStatementsOrder()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QStringList, exports);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    box.ecxUsage(kDossier, code("M1"), {1, 1, 1, 1, 1, 1});
    box.ecxUsage(kDossier, code("M2"), {1, 1, 1, 1, 1, 1});
    // Rows of another raw material between them, and one the catalogue lacks.
    box.ecxExport(kDossier, code("M2"), code("SP1"), 1, QDate(2024, 5, 1), 1000, 1);
    box.ecxExport(kDossier, code("M9"), code("SP1"), 2, QDate(2024, 5, 1), 1001, 1);
    for (qsizetype i = 0; i < exports.size(); ++i) {
        const QStringList parts = exports.at(i).split(QLatin1Char('|'));
        const QString &day = parts.at(2);
        const auto number = [](const QString &n) {
            return n.isEmpty()           ? QVariant(QMetaType(QMetaType::Int))
                   : n.startsWith(u"t:") ? QVariant(n.mid(2))
                                         : QVariant(n.toInt());
        };
        const QVariant registered = day.isEmpty()           ? QVariant(QMetaType(QMetaType::QDate))
                                    : day.startsWith(u"t:") ? QVariant(day.mid(2))
                                                            : QVariant(QDate::fromString(day, Qt::ISODate));
        QVERIFY(box.exec(
            QStringLiteral("INSERT INTO ECX_NPLXUAT_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, "
                           "NGAY_DK, NGAY_THX, MA_SP, LUONG, DM_CHUNG, LUONG_NPL, MA_NPL) "
                           "VALUES (?, ?, ?, ?, 'XSX01', 2024, ?, ?, ?, ?, 1, 1, ?)"),
            {code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice), kDossier,
             number(parts.at(1)), registered, QDate(2024, 6, 1), parts.at(0), double(i + 1), code("M1")}));
        if (i == 1) {
            box.ecxExport(kDossier, code("M2"), code("SP1"), 3, QDate(2024, 4, 1), 1002, 1);
        }
    }
    QSqlQuery sorted(box.connection().database());
    QVERIFY(sorted.exec(QStringLiteral("SELECT LUONG FROM ECX_NPLXUAT_TL WHERE MA_NPL = 'M1' "
                                       "ORDER BY NGAY_DK, SOTK, MA_SP, ECX_NPLXUAT_TLID")));
    QStringList expected;
    while (sorted.next()) {
        expected << QString::number(sorted.value(0).toDouble());
    }
    QCOMPARE(expected.size(), exports.size());

    const std::unique_ptr<Book> shown = report(dialogs);
    QVERIFY(shown);
    QStringList quantities;
    for (int r = 14; r < 14 + exports.size(); ++r) {
        quantities << shown->sheet().Range(QStringLiteral("K%1").arg(r)).Text();
    }
    QCOMPARE(quantities, expected);
    QCOMPARE(shown->sheet().Range(QStringLiteral("B%1").arg(14 + exports.size())).Text(),
             QStringLiteral("V\u1ea3i M2(M2)"));
    QCOMPARE(dialogs.shown().size(), 0);
}

void Bc10Test::emptyDossier()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    const std::unique_ptr<Book> shown = report(dialogs);
    QVERIFY(shown);
    Golden golden;
    golden.footer(47);
    QCOMPARE(shown->cells(60), golden.printed(60));
    QCOMPARE(shown->line(QStringLiteral("A13"), xl::EdgeTop), int(xl::Continuous));
    QCOMPARE(shown->line(QStringLiteral("Q47"), xl::EdgeBottom), int(xl::Continuous));
    QCOMPARE(shown->line(QStringLiteral("H30"), xl::EdgeLeft), int(xl::Continuous));
    QCOMPARE(shown->line(QStringLiteral("H48"), xl::EdgeLeft), int(xl::LineStyleNone));
}

void Bc10Test::gridAndFooterFollowTheLastRow_data()
{
    QTest::addColumn<int>("imports");
    QTest::addColumn<int>("gridEnd");
    QTest::newRow("last row 30") << 17 << 47;
    QTest::newRow("last row 60") << 47 << 60;
}

void Bc10Test::gridAndFooterFollowTheLastRow()
{
    QFETCH(int, imports);
    QFETCH(int, gridEnd);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    box.ecxUsage(kDossier, code("M1"), {1, 1, 1, 1, 1, 1});
    for (int i = 0; i < imports; ++i) {
        box.ecxImport(kDossier, code("M1"), 100 + i, QDate(2024, 1, 1).addDays(i), QDate(2024, 1, 2), 1);
    }
    const std::unique_ptr<Book> shown = report(dialogs);
    QVERIFY(shown);
    QCOMPARE(shown->line(QStringLiteral("Q%1").arg(gridEnd), xl::EdgeBottom), int(xl::Continuous));
    QCOMPARE(shown->line(QStringLiteral("H%1").arg(gridEnd + 1), xl::EdgeLeft), int(xl::LineStyleNone));
    WorkbookSheet &sheet = shown->sheet();
    QVERIFY(sheet.Range(QStringLiteral("A%1").arg(gridEnd + 1)).Text().isEmpty());
    QVERIFY(
        sheet.Range(QStringLiteral("A%1").arg(gridEnd + 2)).Text().endsWith(QStringLiteral("..........")));
    QCOMPARE(sheet.Range(QStringLiteral("M%1").arg(gridEnd + 3)).Text(),
             QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
    QVERIFY(sheet.Range(QStringLiteral("A%1").arg(gridEnd + 4))
                .Text()
                .contains(QStringLiteral("(K\u00fd t\u00ean")));
}

void Bc10Test::continuationSheet_data()
{
    QTest::addColumn<bool>("moreSheets");
    QTest::newRow("next sheet") << true;
    QTest::newRow("template without one") << false;
}

// The first raw material fills the first sheet down to row 50000, so the second starts the next.
void Bc10Test::continuationSheet()
{
    QFETCH(bool, moreSheets);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    if (!moreSheets) {
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Open(
            Workbook::filePath(
                QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(code("BCTT194_10.xls"))),
            0, false);
        book.Worksheets(3).Delete();
        book.Worksheets(2).Delete();
        book.Save();
        book.Close();
    }
    for (const char *m : {"M1", "M2", "M3"}) {
        box.ecxUsage(kDossier, code(m), {1, 1, 1, 1, 1, 1});
    }
    const int details = ThanhLyECX_BC::kLastHeaderRow - 13; // rows 14 to 50000
    box.exec(
        QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                       "INSERT INTO ECX_NPLNHAP_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, NGAY_DK, "
                       "NGAY_THN_THX, LUONG, MA_NPL) SELECT ?, ?, ?, I, 'NSX01', 2024, ?, ?, 1, 'M1' FROM N"),
        {details, code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice), kDossier,
         QDate(2024, 1, 1), QDate(2024, 1, 2)});
    box.ecxImport(kDossier, code("M2"), 900, QDate(2024, 2, 1), QDate(2024, 2, 2), 3);

    if (!moreSheets) {
        QString error;
        expectErrorWindow(dialogs, &error);
        ThanhLyECX_BC::InBCTT194_10_ECX(dossierKey());
        // A workbook that failed half-way is closed, not shown.
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(error.contains(QStringLiteral("Module:ThanhLyECX_BC\\Sub:InBCTT194_10_ECX()\\")));
        return;
    }
    const std::unique_ptr<Book> shown = report(dialogs);
    QVERIFY(shown);
    WorkbookSheet &first = shown->sheet(1);
    QCOMPARE(first.Range(QStringLiteral("C50000")).Text().left(6), code("49987/"));
    QVERIFY(first.Range(QStringLiteral("A50001")).Text().isEmpty());
    QCOMPARE(shown->line(QStringLiteral("Q50001"), xl::EdgeBottom), int(xl::Continuous));
    QCOMPARE(shown->line(QStringLiteral("H50002"), xl::EdgeLeft), int(xl::LineStyleNone));
    // M2 is number 1 on row 12 of the next sheet, its import below it, M3 number 2.
    QCOMPARE(
        shown->cells(13, 2).filter(QRegularExpression(QStringLiteral("^[A-C]1[23]="))),
        (QStringList{code("A12=1"), QStringLiteral("B12=V\u1ea3i M2(M2)"),
                     QStringLiteral("C13=900/") + box.shortName("NSX01") + QStringLiteral(" 01/02/2024")}));
    QCOMPARE(shown->sheet(2).Range(QStringLiteral("A14")).Text(), code("2"));
    QCOMPARE(shown->line(QStringLiteral("Q47"), xl::EdgeBottom, 2), int(xl::Continuous));
    QCOMPARE(shown->sheet(2).Range(QStringLiteral("M50")).Text(),
             QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
}

// Sheets holding one raw material each: five materials take two sheets more than the template's
// three, copies of its last one, clean, with the headings and nothing of the sheet before.
void Bc10Test::sheetsBeyondTheTemplate()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    const QStringList materials{code("M1"), code("M2"), code("M3"), code("M4"), code("M5")};
    for (int i = 0; i < materials.size(); ++i) {
        if (i >= 3) {
            box.material(materials.at(i), QStringLiteral("V\u00b6i ") + materials.at(i));
            box.exec(QStringLiteral("UPDATE SNPL SET TEN_NPL1 = Ten_NPL"));
        }
        box.ecxUsage(kDossier, materials.at(i), {1, 1, 1, 1, 1, 1});
        box.ecxImport(kDossier, materials.at(i), 100 + i, QDate(2024, 1, 1 + i), QDate(2024, 1, 2 + i), 1);
    }
    ThanhLyECX_BC::InBCTT194_10_ECX(dossierKey(), 13);
    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    Book shown(dialogs.openedDocuments().constFirst());
    QCOMPARE(shown.book().Worksheets().Count(), 5);
    const QString in = QStringLiteral("/") + box.shortName("NSX01") + QStringLiteral(" ");
    for (int s = 2; s <= 5; ++s) {
        const QString m = materials.at(s - 1);
        QVERIFY2(shown.sheet(s).Visible() == xl::SheetVisible, qPrintable(QString::number(s)));
        QStringList expected{QStringLiteral("A9=Nguy\u00ean li\u1ec7u, v\u1eadt t\u01b0"), code("A11=(1)"),
                             code("A12=1"), QStringLiteral("B12=V\u1ea3i ") + m + u("(") + m + u(")"),
                             QStringLiteral("C13=%1").arg(100 + s - 1) + in
                                 + QStringLiteral("0%1/01/2024").arg(s)};
        QCOMPARE(shown.cells(13, s).filter(QRegularExpression(QStringLiteral("^(A9|A11|[A-C]1[23])="))),
                 expected);
        // Nothing below the material's rows but, on the last sheet, the footer.
        const QStringList below
            = shown.cells(60, s).filter(QRegularExpression(QStringLiteral("^[A-Q](1[4-9]|[2-6][0-9])=")));
        QCOMPARE(below.isEmpty(), s < 5);
    }
    QCOMPARE(shown.sheet(5).Range(QStringLiteral("M50")).Text(),
             QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
    QCOMPARE(shown.line(QStringLiteral("Q47"), xl::EdgeBottom, 5), int(xl::Continuous));
}

// The dossier window's BC10 button writes the report of the dossier it shows.
void Bc10Test::dossierWindowButton()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    OpenThanhLyDossier(box.batch(kDossier, 1, QStringLiteral("V2")));
    frmThanhly *w = Forms::instance<frmThanhly>();
    QPushButton *button = w->button(QStringLiteral("cmdBC194CX10"));
    QVERIFY(button->isEnabled());
    button->click();
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    Book shown(dialogs.openedDocuments().constFirst());
    Golden golden;
    golden.footer(47);
    QCOMPARE(shown.cells(60), golden.printed(60));
    Forms::reset();
}

// Stopped at its second raw material, the report is no file anywhere, and the clerk is told.
void Bc10Test::stoppedWritesNothing()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    for (const char *m : {"M1", "M2", "M3"}) {
        box.ecxUsage(kDossier, code(m), {1, 1, 1, 1, 1, 1});
    }
    dialogs.stopProgressAfter(2, QStringLiteral("dlgWritingReport"));
    dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng l\u00cbp b\u00b8o c\u00b8o"), MsgResult::Ok);
    const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
    const QStringList before = tempts.entryList(QDir::Files);
    ThanhLyECX_BC::InBCTT194_10_ECX(dossierKey());
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(dialogs.openedDocuments().isEmpty());
    QCOMPARE(tempts.entryList(QDir::Files), before);
    QCOMPARE(dialogs.progresses().size(), 1);
    QCOMPARE(dialogs.progresses().constFirst().texts.constLast(),
             QStringLiteral("\u00a7ang l\u00cbp b\u00b8o c\u00b8o: %1/%2"));

    // Not stopped, the same report is written.
    QVERIFY(report(dialogs));
}

// A report as large as those whose plans are packed keeps its finished rows packed as it goes:
// the workbook saved is the one written unpacked. A raw material of more rows than are packed at
// a time (its exports fewer than its imports), then one that takes the first sheet past its last
// header row, two more on the next sheet.
void Bc10Test::packedRowsSaveTheUnpackedWorkbook()
{
    QFETCH(DatabaseKind, kind);
    if (WorkbookParts::unzip().isEmpty()) {
        QSKIP("unzip is not installed");
    }
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    Bc10Sandbox box(db);
    ScriptedDialogs dialogs;
    const auto restore
        = qScopeGuard([was = SettlementReport::packedFrom()] { SettlementReport::setPackedFrom(was); });
    box.material(code("M4"), QStringLiteral("V\u00b6i M4"));
    box.exec(QStringLiteral("UPDATE SNPL SET TEN_NPL1 = Ten_NPL"));
    for (const char *m : {"M1", "M2", "M3", "M4"}) {
        box.ecxUsage(kDossier, code(m), {1, 2.5, 3, 4, 5, 6});
    }
    // `count` imports or exports of the raw material, their declarations numbered from `from` + 1.
    const auto rows = [&](bool imports, int count, const char *material, int from) {
        const QString columns
            = imports ? code("ECX_NPLNHAP_TL (MA_DV, MA_HQ, LAN_TL, SOTK, NGAY_DK, MA_NPL, MA_LH, "
                             "NAMDK, NGAY_THN_THX, LUONG")
                      : code("ECX_NPLXUAT_TL (MA_DV, MA_HQ, LAN_TL, SOTK, NGAY_DK, MA_NPL, MA_LH, "
                             "NAMDK, NGAY_THX, MA_SP, LUONG, DM_CHUNG, LUONG_NPL");
        const QString values
            = imports ? code("'NSX01', 2024, ?, I * 0.5")
                      : code("'XSX01', 2024, ?, CASE WHEN MOD(I, 3) = 0 THEN 'SP2' ELSE 'SP1' END, "
                             "I, 1.25, I * 1.25");
        box.exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                                "INSERT INTO %1) SELECT ?, ?, ?, ? + I, ?, ?, %2 FROM N")
                     .arg(columns, values),
                 {count, code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice), kDossier,
                  from, QDate(2024, 1, 1), code(material), QDate(2024, 1, 3)});
    };
    rows(true, 5000, "M1", 0);
    rows(false, 4500, "M1", 10000);
    rows(true, 100, "M2", 20000);
    rows(false, 120, "M2", 30000);
    rows(true, 3, "M3", 40000);
    rows(false, 2, "M4", 50000);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ECX_NPLXUAT_TL")).toInt(), 4622);
    QTemporaryDir dir;
    const auto saved = [&](qsizetype packedFrom) {
        SettlementReport::setPackedFrom(packedFrom);
        ThanhLyECX_BC::InBCTT194_10_ECX(dossierKey(), 5100);
        const QString file = dir.filePath(QStringLiteral("BC10_%1.xlsx").arg(packedFrom));
        return !dialogs.openedDocuments().isEmpty()
                       && QFile::copy(dialogs.openedDocuments().constLast(), file)
                   ? file
                   : QString();
    };
    const QString whole = saved(std::numeric_limits<qsizetype>::max());
    const QString packed = saved(1);
    QCOMPARE(dialogs.openedDocuments().size(), 2);
    QVERIFY(!whole.isEmpty() && !packed.isEmpty());
    QCOMPARE(Book(whole).sheet(2).Range(QStringLiteral("B12")).Text(), QStringLiteral("V\u1ea3i M3(M3)"));
    QCOMPARE(WorkbookParts::differing(whole, packed), QStringList());
}

PARV_TEST(Bc10Test)
#include "tst_bc10.moc"
