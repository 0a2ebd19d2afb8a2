#include "../tst_schedulehelpers.h"
#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "platform/settings/AppPaths.h"

#include "common/core/constants.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/schedules/LinkedSchedulePrints.h"
#include "settlement/schedules/frmBK05.h"
#include "settlement/schedules/frmBK06.h"
#include "settlement/schedules/frmBK08.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTest>

namespace {

enum class Print { BK05, BK06A, BK06B, BK08 };

/// The settlement sandbox with the templates, the office's department for the date line, the
/// unit MET, and the rows of schedules BK05, BK06 and BK08 made on demand.
class LinkedPrintSandbox : public SettlementSandbox
{
public:
    explicit LinkedPrintSandbox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        copyTemplates();
        exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ) VALUES (?, ?)"),
             {QString::fromLatin1(kOffice), QStringLiteral("Chi c\u00f4c H\u00b6i quan KCN")});
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("T\u00d8nh \u00a7\u00b5 N\u00bdng")});
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM SDVT WHERE MA_DVT = 'MET'")).toInt() == 0) {
            exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('MET', 'M\u00d0t')"));
        }
    }

    /// A row of the print's schedule: the raw material of import `import` that went out on
    /// export `exported` (the product only for BK06).
    void row(Print print, qint32 batchKey, const QString &material, int import, int exported, double quantity,
             const QString &enterprise = QString::fromLatin1(kEnterprise))
    {
        const QString table = print == Print::BK05   ? QStringLiteral("DNPLTXMAN")
                              : print == Print::BK08 ? QStringLiteral("DNPLXGC")
                                                     : QStringLiteral("DNPLSDMAN");
        const QString x = print == Print::BK05 ? QStringLiteral("TX") : QStringLiteral("X");
        const QString amount = print == Print::BK05   ? QStringLiteral("LUONG_TX")
                               : print == Print::BK08 ? QStringLiteral("LUONG_XGC")
                                                      : QStringLiteral("LUONG_SD");
        exec(QStringLiteral(
                 "INSERT INTO %1 (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, "
                 "SOTK%2, MA_LH%2, NAMDK%2, MA_HQ%2, %3) "
                 "VALUES (?, 1, ?, ?, 'NSX01', 2024, 'C34C', ?, ?, 'XSX01', 2024, 'C34C', ?)")
                 .arg(table, x, amount),
             {batchKey, enterprise, import, material, exported, quantity});
        if (table == QLatin1String("DNPLSDMAN")) {
            exec(QStringLiteral("UPDATE DNPLSDMAN SET MA_SP = ? WHERE DNPLSDMANID = ?"),
                 {QStringLiteral("SP%1").arg(exported), lastKey("DNPLSDMAN", "DNPLSDMANID")});
        }
    }
    /// An inspected goods line of the declaration, with its name, HS code and unit.
    void goodsLine(qint32 declaration, const QString &material, double quantity)
    {
        inspected(declaration, material, quantity);
        exec(QStringLiteral("UPDATE DHANGMDKH SET TEN_HANG = ?, MA_HANGKB = '52081100', MA_DVT = 'MET' "
                            "WHERE DHangMDKHID = ?"),
             {QString(QStringLiteral("V\u00b6i ") + material), lastKey("DHANGMDKH", "DHangMDKHID")});
    }
};

/// The one workbook the print showed, opened for reading; null when it showed none or more.
class Shown
{
public:
    explicit Shown(const ScriptedDialogs &dialogs)
    {
        if (dialogs.openedDocuments().size() == 1) {
            m_path = dialogs.openedDocuments().constFirst();
            m_book = &m_excel.Workbooks().Open(m_path, 0, true);
        }
    }
    explicit operator bool() const { return m_book != nullptr; }
    WorkbookSheet &sheet() { return m_book->Worksheets(1); }
    QString cell(const QString &address) { return sheet().Range(address).Text(); }
    QVariant value(const QString &address) { return sheet().Range(address).Value(); }
    int line(const QString &address, int border)
    {
        return sheet().Range(address).Borders(border).LineStyle();
    }
    /// The dump with today's date put back as placeholders, so the golden files keep.
    QString dump() const
    {
        QString text = ShownWorkbook::dump(m_path);
        static const QRegularExpression today(
            QStringLiteral("(?i)(ng\u00e0y) (\\d{1,2}) (th\u00e1ng) (\\d{1,2}) (n\u0103m) (\\d{4})"));
        const QDate d = QDate::currentDate();
        const QString expected = QStringLiteral("%1 %2 %3").arg(d.day()).arg(d.month()).arg(d.year());
        QRegularExpressionMatchIterator it = today.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (QStringLiteral("%1 %2 %3").arg(m.captured(2), m.captured(4), m.captured(6)) != expected) {
                return QStringLiteral("a date that is not today: ") + m.captured(0);
            }
        }
        return text.replace(today, QStringLiteral("\\1 (d) \\3 (m) \\5 (y)"));
    }

private:
    WorkbookApplication m_excel;
    Workbook *m_book = nullptr;
    QString m_path;
};

void run(Print print, qint32 batchKey)
{
    switch (print) {
    case Print::BK05:
        LinkedSchedulePrints::InBC05(scheduleDossier(batchKey));
        break;
    case Print::BK06A:
        LinkedSchedulePrints::InBC06_A(scheduleDossier(batchKey));
        break;
    case Print::BK06B:
        LinkedSchedulePrints::InBC06_B(scheduleDossier(batchKey));
        break;
    case Print::BK08:
        LinkedSchedulePrints::InBC08(scheduleDossier(batchKey));
        break;
    }
}

/// The table's first row, its last column, the least last row of its ruled block and the
/// first column of the footer's right-hand block.
struct Shape
{
    int firstRow;
    QChar lastColumn;
    int leastLastRow;
    QChar right;
};

Shape shapeOf(Print print)
{
    switch (print) {
    case Print::BK05:
        return {10, u'K', 28, u'G'};
    case Print::BK06A:
        return {9, u'H', 32, u'F'};
    case Print::BK06B:
        return {10, u'K', 30, u'I'};
    case Print::BK08:
        return {10, u'K', 26, u'G'};
    }
    return {};
}

const QString kNoDeclaration = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
const QString kNoMaterial = QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o");

/// The small batch every golden file prints: V1 of import 11 went out on exports 21 and 22
/// (two rows, its two goods lines of 40 and 2.5), V2 of import 12 on export 99 that is not
/// registered, V1 of import 13 that is not registered; another enterprise's row and a row of a
/// raw material missing from the catalogue stay out.
qint32 goldenBatch(LinkedPrintSandbox &s, Print print)
{
    const qint32 batch = s.batch(1);
    const qint32 import11 = s.declaration({.import = true, .number = 11, .goods = QDate(2024, 3, 5)});
    s.importDeclaration(12, QDate(2024, 4, 2));
    s.exportDeclaration(21);
    s.exportDeclaration(22, QDate(2024, 7, 9));
    s.material(QStringLiteral("V1"), QStringLiteral("V\u00b6i c\u00abt\u00abng"));
    s.material(QStringLiteral("V2"), QStringLiteral("Ch\u00d8"));
    s.goodsLine(import11, QStringLiteral("V1"), 40);
    s.goodsLine(import11, QStringLiteral("V1"), 2.5);
    s.row(print, batch, QStringLiteral("V1"), 11, 21, 5);
    s.row(print, batch, QStringLiteral("V1"), 11, 22, 3.25);
    s.row(print, batch, QStringLiteral("V2"), 12, 99, 1.5);
    s.row(print, batch, QStringLiteral("V1"), 13, 21, 2);
    s.row(print, batch, QStringLiteral("GONE"), 11, 21, 7);
    s.row(print, batch, QStringLiteral("V1"), 11, 21, 9, QStringLiteral("0999999999"));
    return batch;
}

} // namespace

/// The prints of schedules BK05, BK06 (both) and BK08 into their templates, and BK06's workbook
/// list.
class LinkedPrintsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Forms::reset();
        ScheduleLinks::clearOwners();
    }
    void printsMatchTheGoldenFiles_data();
    void printsMatchTheGoldenFiles();
    void blockAndFooterByRowCount_data();
    void blockAndFooterByRowCount();
    void nothingToPrint_data();
    void nothingToPrint();
    void aFailedPrintShowsNothing_data();
    void aFailedPrintShowsNothing();
    void bk06List_data() { TestDatabase::addKindRows(); }
    void bk06List();
    void printButtons_data();
    void printButtons();
};

// One batch through each print on both databases: the rows the joins keep, in the order they
// were stored, typed cells, the other declaration's dates only where it is registered, and the
// raw material of a declaration that two rows hold printed once by the first BK06 print with
// its goods lines summed once.
void LinkedPrintsTest::printsMatchTheGoldenFiles_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("print");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QStringList>("cells"); // address=text
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("BK05 %s", qPrintable(name))
            << kind << int(Print::BK05) << QStringLiteral("bk05.txt")
            << QStringList{QStringLiteral("B10=21/XSXXK"),   QStringLiteral("C10=01/06/2024"),
                           QStringLiteral("D10=02/06/2024"), QStringLiteral("G10=11/NSXXK"),
                           QStringLiteral("H10=01/03/2024"), QStringLiteral("I10=05/03/2024"),
                           QStringLiteral("J11=3.25"),       QStringLiteral("B12=21/XSXXK"),
                           QStringLiteral("G12=13/NSXXK"),   QStringLiteral("H12="),
                           QStringLiteral("A13="),           QStringLiteral("K10=M\u00e9t")};
        QTest::addRow("BK06_A %s", qPrintable(name))
            << kind << int(Print::BK06A) << QStringLiteral("bk06_a.txt")
            << QStringList{QStringLiteral("A9=1"),
                           QStringLiteral("B9=11/NSXXK"),
                           QStringLiteral("C9=01/03/2024"),
                           QStringLiteral("D9=V1"),
                           QStringLiteral("E9=V\u1ea3i V1"),
                           QStringLiteral("F9=52081100"),
                           QStringLiteral("G9=42.5"),
                           QStringLiteral("H9=M\u00e9t"),
                           QStringLiteral("A10=")};
        QTest::addRow("BK06_B %s", qPrintable(name))
            << kind << int(Print::BK06B) << QStringLiteral("bk06_b.txt")
            << QStringList{QStringLiteral("B10=11/NSXXK"), QStringLiteral("E10=V\u1ea3i c\u00f4t\u00f4ng"),
                           QStringLiteral("F10=21/XSXXK"), QStringLiteral("G10=01/06/2024"),
                           QStringLiteral("I10=SP21"),     QStringLiteral("G11=09/07/2024"),
                           QStringLiteral("J11=3.25"),     QStringLiteral("B12=12/NSXXK"),
                           QStringLiteral("F12=99/XSXXK"), QStringLiteral("G12="),
                           QStringLiteral("A13=")};
        QTest::addRow("BK08 %s", qPrintable(name)) << kind << int(Print::BK08) << QStringLiteral("bk08.txt")
                                                   << QStringList{QStringLiteral("B10=11/NSXXK"),
                                                                  QStringLiteral("C10=01/03/2024"),
                                                                  QStringLiteral("F10=21/XSXXK"),
                                                                  QStringLiteral("G10=01/06/2024"),
                                                                  QStringLiteral("H10=02/06/2024"),
                                                                  QStringLiteral("I10=C34C"),
                                                                  QStringLiteral("J10=5"),
                                                                  QStringLiteral("G12="),
                                                                  QStringLiteral("H12="),
                                                                  QStringLiteral("J12=1.5"),
                                                                  QStringLiteral("A13=")};
    }
}

void LinkedPrintsTest::printsMatchTheGoldenFiles()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, print);
    QFETCH(QString, golden);
    QFETCH(QStringList, cells);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    LinkedPrintSandbox s(db);
    const qint32 batch = goldenBatch(s, Print(print));
    ScriptedDialogs dialogs;
    run(Print(print), batch);
    QVERIFY(dialogs.messages().isEmpty());
    Shown shown(dialogs);
    QVERIFY(shown);
    for (const QString &expected : cells) {
        const QString address = expected.section(QLatin1Char('='), 0, 0);
        QCOMPARE(address + QLatin1Char('=') + shown.cell(address), expected);
    }
    QCOMPARE(shown.cell(QStringLiteral("A3")), QStringLiteral("M\u00e3 doanh nghi\u1ec7p: 0100100100"));
    QCOMPARE(shown.cell(QStringLiteral("A4")),
             Tcvn3::toUnicode(QStringLiteral("T\u00aan doanh nghi\u00d6p: C\u00abng ty May M\u00c9u")));
    // Typed: serial numbers and quantities are numbers, dates are dates.
    const int first = shapeOf(Print(print)).firstRow;
    QCOMPARE(shown.value(QStringLiteral("A%1").arg(first)).typeId(), QMetaType::Double);
    QCOMPARE(shown.value(QStringLiteral("C%1").arg(first)).typeId(), QMetaType::QDate);
    // Codes stay text under the template's text columns: an HS code keeps its leading zeros.
    if (Print(print) == Print::BK06A) {
        QCOMPARE(shown.value(QStringLiteral("F9")).typeId(), QMetaType::QString);
    }
    const QString golden2 = shown.dump();
    QVERIFY(!golden2.isEmpty());
    QCOMPARE(golden2, GoldenFile::expected(QStringLiteral("settlement/schedules/") + golden, golden2));
}

// The ruled block runs from the first row to the last row or to the least last row, whichever is
// lower, with at least one empty ruled row under a long table; the note, the place-and-date line,
// the two captions and the signature hint follow it.
void LinkedPrintsTest::blockAndFooterByRowCount_data()
{
    QTest::addColumn<int>("print");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("last");
    QTest::newRow("BK05 one line") << int(Print::BK05) << 1 << 28;
    QTest::newRow("BK05 18 lines fill the block") << int(Print::BK05) << 18 << 28;
    QTest::newRow("BK05 19 lines push it") << int(Print::BK05) << 19 << 29;
    QTest::newRow("BK06_A 5 lines") << int(Print::BK06A) << 5 << 32;
    QTest::newRow("BK06_A 23 lines fill the block") << int(Print::BK06A) << 23 << 32;
    QTest::newRow("BK06_A 30 lines") << int(Print::BK06A) << 30 << 39;
    QTest::newRow("BK06_B 20 lines fill the block") << int(Print::BK06B) << 20 << 30;
    QTest::newRow("BK06_B 21 lines push it") << int(Print::BK06B) << 21 << 31;
    QTest::newRow("BK08 3 lines") << int(Print::BK08) << 3 << 26;
    QTest::newRow("BK08 16 lines fill the block") << int(Print::BK08) << 16 << 26;
    QTest::newRow("BK08 20 lines") << int(Print::BK08) << 20 << 30;
}

void LinkedPrintsTest::blockAndFooterByRowCount()
{
    QFETCH(int, print);
    QFETCH(int, count);
    QFETCH(int, last);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    LinkedPrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 import = s.importDeclaration(11);
    s.exportDeclaration(21);
    for (int n = 1; n <= count; ++n) {
        const QString material = QStringLiteral("M%1").arg(n, 2, 10, QLatin1Char('0'));
        s.material(material, QStringLiteral("V\u00b6i"));
        s.goodsLine(import, material, n);
        s.row(Print(print), batch, material, 11, 21, n);
    }
    ScriptedDialogs dialogs;
    run(Print(print), batch);
    Shown shown(dialogs);
    QVERIFY(shown);
    const Shape shape = shapeOf(Print(print));
    const QString lastColumn(shape.lastColumn);
    const QString right(shape.right);
    const int lastLine = shape.firstRow + count - 1;
    QCOMPARE(shown.cell(QStringLiteral("A%1").arg(lastLine)), QString::number(count));
    QCOMPARE(shown.cell(QStringLiteral("D%1").arg(lastLine)),
             print == int(Print::BK05) ? QStringLiteral("02/06/2024")
                                       : QStringLiteral("M%1").arg(count, 2, 10, QLatin1Char('0')));
    QCOMPARE(shown.cell(QStringLiteral("A%1").arg(lastLine + 1)), QString());
    QCOMPARE(shown.line(QStringLiteral("A%1").arg(shape.firstRow), xl::EdgeTop), xl::Continuous);
    QCOMPARE(shown.line(lastColumn + QString::number(last), xl::EdgeBottom), xl::Continuous);
    QCOMPARE(shown.line(lastColumn + QString::number(last), xl::EdgeRight), xl::Continuous);
    QCOMPARE(shown.line(QStringLiteral("B%1").arg(last + 1), xl::EdgeBottom), xl::LineStyleNone);
    QVERIFY(shown.cell(QStringLiteral("B%1").arg(last + 1)).startsWith(QStringLiteral("Ghi ch\u00fa:")));
    const QDate today = QDate::currentDate();
    QCOMPARE(
        shown.cell(right + QString::number(last + 2)),
        Tcvn3::toUnicode(QStringLiteral(" \u00a7\u00b5 N\u00bdng, ng\u00b5y %1 th\u00b8ng %2 n\u00a8m %3")
                             .arg(today.day())
                             .arg(today.month())
                             .arg(today.year())));
    QVERIFY(shown.sheet().Range(lastColumn + QString::number(last + 2)).MergeCells());
    QCOMPARE(shown.cell(QStringLiteral("B%1").arg(last + 3)),
             QStringLiteral("Ng\u01b0\u1eddi l\u1eadp bi\u1ec3u"));
    QVERIFY(shown.sheet().Range(QStringLiteral("C%1").arg(last + 3)).MergeCells());
    QCOMPARE(shown.cell(right + QString::number(last + 3)),
             QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
    QCOMPARE(shown.cell(right + QString::number(last + 4)),
             QStringLiteral("   (K\u00fd, ghi r\u00f5 h\u1ecd t\u00ean)"));
}

// Nothing of the enterprise for the batch (or nothing the joins keep): the print's message and no
// workbook; the BK06 list shows nothing and says nothing.
void LinkedPrintsTest::nothingToPrint_data()
{
    QTest::addColumn<int>("print"); // -1 for the BK06 list
    QTest::addColumn<bool>("otherRows");
    QTest::addColumn<QString>("message");
    QTest::newRow("BK05 empty") << int(Print::BK05) << false << kNoDeclaration;
    QTest::newRow("BK05 another enterprise's and unknown rows") << int(Print::BK05) << true << kNoDeclaration;
    QTest::newRow("BK06_A empty") << int(Print::BK06A) << false << kNoMaterial;
    QTest::newRow("BK06_A rows without goods lines") << int(Print::BK06A) << true << kNoMaterial;
    QTest::newRow("BK06_B empty") << int(Print::BK06B) << false << kNoMaterial;
    QTest::newRow("BK06_B another enterprise's and unknown rows") << int(Print::BK06B) << true << kNoMaterial;
    QTest::newRow("BK08 empty") << int(Print::BK08) << false << kNoDeclaration;
    QTest::newRow("BK08 another enterprise's and unknown rows") << int(Print::BK08) << true << kNoDeclaration;
    QTest::newRow("BK06 list empty") << -1 << false << QString();
    QTest::newRow("BK06 list, another enterprise's rows") << -1 << true << QString();
}

void LinkedPrintsTest::nothingToPrint()
{
    QFETCH(int, print);
    QFETCH(bool, otherRows);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    LinkedPrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 other = s.batch(2);
    const qint32 import = s.importDeclaration(11);
    s.exportDeclaration(21);
    s.material(QStringLiteral("V1"), QStringLiteral("V\u00b6i"));
    const Print schedule = print < 0 ? Print::BK06B : Print(print);
    // Another batch's rows are never this batch's.
    s.row(schedule, other, QStringLiteral("V1"), 11, 21, 1);
    s.goodsLine(import, QStringLiteral("V1"), 1);
    if (otherRows) {
        s.row(schedule, batch, QStringLiteral("V1"), 11, 21, 1, QStringLiteral("0999999999"));
        if (print >= 0) {
            s.row(schedule, batch, QStringLiteral("GONE"), 11, 21, 1);
        }
        if (schedule == Print::BK06A) {
            s.row(schedule, batch, QStringLiteral("V2"), 11, 21, 1);
        }
    }
    ScriptedDialogs dialogs;
    if (!message.isEmpty()) {
        dialogs.expectMessage(message, MsgResult::Ok);
    }
    if (print < 0) {
        LinkedSchedulePrints::KhaiBaoBK06(scheduleDossier(batch));
    } else {
        run(schedule, batch);
    }
    QVERIFY(dialogs.openedDocuments().isEmpty());
    QCOMPARE(dialogs.messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.shown().constFirst().title, CommonText::notice);
    }
    QCOMPARE(dialogs.pending(), 0);
}

// A template that cannot be opened: the error window names the print's own member, and no
// half-written workbook is shown.
void LinkedPrintsTest::aFailedPrintShowsNothing_data()
{
    QTest::addColumn<int>("print");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QString>("location");
    QTest::newRow("BK05") << int(Print::BK05) << QStringLiteral("BK05.xlsx")
                          << QStringLiteral("Class:clsBK05\\Sub:InBK05()\\");
    QTest::newRow("BK06_A") << int(Print::BK06A) << QStringLiteral("BK06_A.xlsx")
                            << QStringLiteral("Class:clsBK06\\Sub:InBC06_A()\\");
    QTest::newRow("BK06_B") << int(Print::BK06B) << QStringLiteral("BK06_B.xlsx")
                            << QStringLiteral("Class:clsBK06\\Sub:InBC06_B()\\");
    QTest::newRow("BK08") << int(Print::BK08) << QStringLiteral("BK08.xlsx")
                          << QStringLiteral("Class:clsBK08\\Sub:InBK08()\\");
}

void LinkedPrintsTest::aFailedPrintShowsNothing()
{
    QFETCH(int, print);
    QFETCH(QString, templateFile);
    QFETCH(QString, location);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    LinkedPrintSandbox s(db);
    const qint32 batch = goldenBatch(s, Print(print));
    QVERIFY(QFile::remove(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(templateFile)));
    ScriptedDialogs dialogs;
    QString shownText;
    expectErrorWindow(dialogs, &shownText);
    run(Print(print), batch);
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY2(shownText.contains(location), qPrintable(shownText));
    QVERIFY(dialogs.openedDocuments().isEmpty());
}

// The BK06 list: sheet "BK06", bold A1:J1, every stored row of the enterprise in storage order,
// the types' short names (empty for an unknown type), numbers as numbers, a code that looks like
// a formula kept as text.
void LinkedPrintsTest::bk06List()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    LinkedPrintSandbox s(db);
    const qint32 batch = goldenBatch(s, Print::BK06B);
    s.exec(QStringLiteral("UPDATE DNPLSDMAN SET MA_LHX = 'ZZZ' WHERE SOTK = 12"));
    s.exec(QStringLiteral("UPDATE DNPLSDMAN SET MA_NPL = '=V2' WHERE MA_NPL = 'V2'"));
    ScriptedDialogs dialogs;
    LinkedSchedulePrints::KhaiBaoBK06(scheduleDossier(batch));
    QVERIFY(dialogs.messages().isEmpty());
    Shown shown(dialogs);
    QVERIFY(shown);
    QCOMPARE(shown.sheet().Name(), QStringLiteral("BK06"));
    QVERIFY(shown.sheet().Range(QStringLiteral("J1")).Font().Bold());
    QVERIFY(!shown.sheet().Range(QStringLiteral("K1")).Font().Bold());
    QCOMPARE(shown.cell(QStringLiteral("J1")), QStringLiteral("L\u01b0\u1ee3ng d\u00f9ng"));
    QCOMPARE(shown.cell(QStringLiteral("C2")), QStringLiteral("NSXXK"));
    QCOMPARE(shown.cell(QStringLiteral("F2")), QStringLiteral("XSXXK"));
    QCOMPARE(shown.cell(QStringLiteral("A4")), QStringLiteral("=V2"));
    QVERIFY(!shown.sheet().Range(QStringLiteral("A4")).HasFormula());
    QCOMPARE(shown.cell(QStringLiteral("F4")), QString());
    QCOMPARE(shown.value(QStringLiteral("J3")).toDouble(), 3.25);
    QCOMPARE(shown.value(QStringLiteral("B2")).typeId(), QMetaType::Double);
    // Five rows of the enterprise (the one of the raw material missing from the catalogue too).
    QCOMPARE(shown.cell(QStringLiteral("A6")), QStringLiteral("GONE"));
    QCOMPARE(shown.cell(QStringLiteral("A7")), QString());
    if (kind == DatabaseKind::SQLite) {
        const QString actual = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QCOMPARE(actual, GoldenFile::expected(QStringLiteral("settlement/schedules/bk06_list.txt"), actual));
    }
}

// The print button of the BK05 and BK08 windows prints what is stored for the window's batch,
// even in a batch past the schedules' step.
void LinkedPrintsTest::printButtons_data()
{
    QTest::addColumn<int>("print");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("cells"); // address=text
    const QStringList bk05{QStringLiteral("B10=21/XSXXK"), QStringLiteral("A12=3")};
    QTest::newRow("BK05") << int(Print::BK05) << 0 << bk05;
    QTest::newRow("BK05, batch run") << int(Print::BK05) << 1 << bk05;
    QTest::newRow("BK06 raw materials")
        << int(Print::BK06A) << 0 << QStringList{QStringLiteral("B9=11/NSXXK"), QStringLiteral("A10=")};
    QTest::newRow("BK06 rows, batch run")
        << int(Print::BK06B) << 1 << QStringList{QStringLiteral("B10=11/NSXXK"), QStringLiteral("A12=3")};
    QTest::newRow("BK08") << int(Print::BK08) << 0
                          << QStringList{QStringLiteral("B10=11/NSXXK"), QStringLiteral("A12=3")};
}

void LinkedPrintsTest::printButtons()
{
    QFETCH(int, print);
    QFETCH(int, state);
    QFETCH(QStringList, cells);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    LinkedPrintSandbox s(db);
    const qint32 batch = goldenBatch(s, Print(print));
    ScriptedDialogs dialogs;
    switch (Print(print)) {
    case Print::BK05:
        openController<frmBK05>(batch, 1, state);
        Forms::instance<frmBK05>()->cmdIn()->click();
        break;
    case Print::BK06A:
        openController<frmBK06>(batch, 1, state);
        Forms::instance<frmBK06>()->cmdIn()->click();
        break;
    case Print::BK06B:
        openController<frmBK06>(batch, 1, state);
        Forms::instance<frmBK06>()->cmdIN2()->click();
        break;
    default:
        openController<frmBK08>(batch, 1, state);
        Forms::instance<frmBK08>()->cmdIn()->click();
        break;
    }
    QVERIFY(dialogs.messages().isEmpty());
    Shown shown(dialogs);
    QVERIFY(shown);
    for (const QString &cell : cells) {
        const qsizetype eq = cell.indexOf(QLatin1Char('='));
        QCOMPARE(shown.cell(cell.left(eq)), cell.mid(eq + 1));
    }
}

PARV_TEST(LinkedPrintsTest)
#include "tst_linkedprints.moc"
