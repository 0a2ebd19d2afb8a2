#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "platform/settings/AppPaths.h"

#include "common/ConnectionPro.h"
#include "common/core/constants.h"
#include "platform/data/Command.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/schedules/SchedulePrints.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

/// The settlement sandbox with the templates in its "Template" folder and the reference rows the
/// prints join beyond the reference data: office C34C of department 34.
class PrintSandbox : public SettlementSandbox
{
public:
    explicit PrintSandbox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        copyTemplates();
        exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ) VALUES (?, ?)"),
             {QString::fromLatin1(kOffice), QStringLiteral("Chi c\u00f4c H\u00b6i quan KCN")});
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("T\u00d8nh \u00a7\u00b5 N\u00bdng")});
    }

    qint32 importOn(int number, const QDate &goods, const QDate &registered = QDate(2024, 3, 1))
    {
        return declaration({.import = true, .number = number, .registered = registered, .goods = goods});
    }
    void setDeclaration(qint32 key, const QString &assignments, const QVariantList &values)
    {
        exec(QStringLiteral("UPDATE DTOKHAIMD SET ") + assignments
                 + QStringLiteral(" WHERE _DToKhaiMDID = ?"),
             values + QVariantList{key});
    }
    /// A BK03 row of the batch for the declaration's raw material.
    void bk03(qint32 batchKey, qint32 declaration, const QString &material, const QVariant &quantity)
    {
        exec(QStringLiteral(
                 "INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, SOTK, MA_LH, "
                 "NAMDK, MA_HQ, MA_NPL, LUONG) SELECT ?, 1, MA_DV, _DToKhaiMDID, SOTK, MA_LH, NAMDK, "
                 "MA_HQ, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
             {batchKey, material, quantity, declaration});
    }
    void bk04(qint32 batchKey, qint32 declaration, const QString &material, const QVariant &record,
              const QVariant &quantity, const QString &type = {})
    {
        exec(QStringLiteral(
                 "INSERT INTO DNPLXHMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                 "MA_NPL, BB_HUY, NGAY_HUY, LUONG_HUY) SELECT ?, 1, MA_DV, SOTK, COALESCE(?, MA_LH), "
                 "NAMDK, MA_HQ, ?, ?, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
             {batchKey, type.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(type), material,
              record, QDate(2024, 5, 6), quantity, declaration});
    }
    /// A row of each schedule in the batch: the import in BK01, BK03 and BK04, an export in BK02.
    void oneOfEach(qint32 batchKey, qint32 import)
    {
        bk01(batchKey, import);
        bk02(batchKey, exportDeclaration(6));
        material(QStringLiteral("V1"), QStringLiteral("V\u00b6i"));
        bk03(batchKey, import, QStringLiteral("V1"), 1.0);
        bk04(batchKey, import, QStringLiteral("V1"), QStringLiteral("BB1"), 1.0);
    }
};

/// The one workbook a print showed, opened for reading; null when it showed none or more.
class Shown
{
public:
    /// Runs the print, which may show no dialog, and opens what it showed.
    explicit Shown(const std::function<void()> &print)
    {
        print();
        if (m_dialogs.openedDocuments().size() == 1) {
            m_path = m_dialogs.openedDocuments().constFirst();
            m_excel = std::make_unique<WorkbookApplication>();
            m_book = &m_excel->Workbooks().Open(m_path, 0, true);
        }
    }
    explicit operator bool() const { return m_book != nullptr; }
    WorkbookSheet &sheet(int index = 1) { return m_book->Worksheets(index); }
    QString cell(const QString &address, int index = 1) { return sheet(index).Range(address).Text(); }
    int line(const QString &address, int border)
    {
        return sheet().Range(address).Borders(border).LineStyle();
    }
    int weight(const QString &address, int border) { return sheet().Range(address).Borders(border).Weight(); }
    /// The dump with today's date put back as the placeholders, so the golden files keep.
    QString dump() const
    {
        QString text = ShownWorkbook::dump(m_path);
        static const QRegularExpression today(
            QStringLiteral("(?i)(ng\u00e0y) (\\d{1,2}) (th\u00e1ng) (\\d{1,2}) "
                           "(n\u0103m) (\\d{4})"));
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
    ScriptedDialogs m_dialogs;
    std::unique_ptr<WorkbookApplication> m_excel;
    Workbook *m_book = nullptr;
    QString m_path;
};

void checkGolden(const QString &name, const QString &actual)
{
    QVERIFY(!actual.isEmpty());
    QCOMPARE(actual, GoldenFile::expected(QStringLiteral("settlement/schedules/") + name, actual));
}

QString u(const QString &tcvn3)
{
    return Tcvn3::toUnicode(tcvn3);
}

/// The rows a procedure hands back, one line each in its order, columns by name.
QString procedureRows(const QString &name, int batchNumber, const QStringList &columns)
{
    const std::unique_ptr<Command> command = CreateCommand(name, true);
    command->setValue(QStringLiteral("@MADV"), QString::fromLatin1(SettlementSandbox::kEnterprise));
    command->setValue(QStringLiteral("@MAHQ"), QString::fromLatin1(SettlementSandbox::kOffice));
    command->setValue(QStringLiteral("@LANTL"), batchNumber);
    const RecordsetPtr rs = command->execute();
    if (!rs) {
        return QStringLiteral("no rows");
    }
    QStringList lines;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (const QString &column : columns) {
            const QVariant v = rs->value(column);
            if (v.isNull()) {
                values << QStringLiteral("NULL");
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                       || column.startsWith(QLatin1String("Ngay"), Qt::CaseInsensitive)) {
                values << v.toDate().toString(Qt::ISODate);
            } else {
                values << v.toString();
            }
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

RecordsetPtr openList(SettlementSandbox &s, const QString &table, qint32 batchKey)
{
    return Recordset::open(
        s.connection(),
        QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE _DLanThanhLyID = ?"), {batchKey});
}

/// The print or list named as its member is, of the batch; the payment documents of batch number 1.
void runPrint(const QString &name, SettlementSandbox &s, qint32 batchKey)
{
    const QHash<QString, std::function<void()>> prints{
        {QStringLiteral("InBK01"), [&] { SchedulePrints::InBK01(scheduleDossier(batchKey)); }},
        {QStringLiteral("InBK02"), [&] { SchedulePrints::InBK02(scheduleDossier(batchKey)); }},
        {QStringLiteral("InBK02_TT"), [] { SchedulePrints::InBK02_TT(scheduleDossier(0, 1)); }},
        {QStringLiteral("InBC03"), [&] { SchedulePrints::InBC03(scheduleDossier(batchKey)); }},
        {QStringLiteral("InBC04"), [&] { SchedulePrints::InBC04(scheduleDossier(batchKey)); }},
        {QStringLiteral("InKiemTraBK01"),
         [&] {
             SchedulePrints::InKiemTraBK01(openList(s, QStringLiteral("DDSTKNFIFO"), batchKey),
                                           scheduleDossier(0, 1));
         }},
        {QStringLiteral("KhaiBaoBK01"),
         [&] { SchedulePrints::KhaiBaoBK01(openList(s, QStringLiteral("DDSTKNFIFO"), batchKey)); }},
        {QStringLiteral("KhaiBaoBK02"),
         [&] { SchedulePrints::KhaiBaoBK02(openList(s, QStringLiteral("DDSTKXFIFO"), batchKey)); }},
        {QStringLiteral("KhaiBaoBK03"), [&] { SchedulePrints::KhaiBaoBK03(batchKey); }},
        {QStringLiteral("KhaiBaoBK04"), [&] { SchedulePrints::KhaiBaoBK04(batchKey); }},
    };
    QVERIFY2(prints.contains(name), qPrintable(name));
    prints.value(name)();
}

} // namespace

/// The prints of schedules BK01-BK04 into their templates, the tax-check and payment-document
/// lists, the workbook lists, and the two procedures behind them.
class SchedulePrintsTest : public QObject
{
    Q_OBJECT

private slots:
    void bk01MatchesTheGoldenFile();
    void bk01TableAndFooterByRowCount_data();
    void bk01TableAndFooterByRowCount();
    void bk02MatchesTheGoldenFile();
    void nothingToPrint_data();
    void nothingToPrint();
    void aFailedPrintShowsNothing_data();
    void aFailedPrintShowsNothing();
    void taxCheckProcedure_data() { TestDatabase::addKindRows(); }
    void taxCheckProcedure();
    void taxCheckList();
    void paymentDocumentsProcedure_data() { TestDatabase::addKindRows(); }
    void paymentDocumentsProcedure();
    void paymentDocumentsMatchTheGoldenFile();
    void paymentDocumentsFooterByLineCount_data();
    void paymentDocumentsFooterByLineCount();
    void workbookLists_data();
    void workbookLists();
    void bk03MatchesTheGoldenFile();
    void bk04MatchesTheGoldenFile();
    void materialQueries_data() { TestDatabase::addKindRows(); }
    void materialQueries();
};

// Three imports, ordered by the actual import date (an empty one first), then by number; another
// enterprise's declaration with the same customs key does not double a row.
void SchedulePrintsTest::bk01MatchesTheGoldenFile()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 late = s.importOn(30, QDate(2024, 3, 9));
    const qint32 early = s.importOn(20, QDate(2024, 3, 2));
    const qint32 none = s.importOn(10, QDate());
    s.declaration({.import = true,
                   .number = 30,
                   .registered = QDate(2024, 3, 1),
                   .goods = QDate(2024, 1, 1),
                   .enterprise = QStringLiteral("0999999999")});
    for (qint32 key : {late, early, none}) {
        s.bk01(batch, key);
    }
    Shown shown([&] { SchedulePrints::InBK01(scheduleDossier(batch)); });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("B9")), QStringLiteral("10/NSXXK"));
    QCOMPARE(shown.cell(QStringLiteral("D9")), QString());
    QCOMPARE(shown.cell(QStringLiteral("B10")), QStringLiteral("20/NSXXK"));
    QCOMPARE(shown.cell(QStringLiteral("B11")), QStringLiteral("30/NSXXK"));
    QCOMPARE(shown.cell(QStringLiteral("A12")), QString());
    QCOMPARE(shown.cell(QStringLiteral("B3")), QStringLiteral("M\u00e3 doanh nghi\u1ec7p: 0100100100"));
    QCOMPARE(shown.cell(QStringLiteral("B4")),
             u(QStringLiteral("T\u00aan doanh nghi\u00d6p: C«ng ty May MÉu")));
    checkGolden(QStringLiteral("bk01.txt"), shown.dump());
}

// The table spans at least rows 9 to 39; the footer's first row takes the place of the last
// framed row, with a solid line above it and dotted lines between the rows.
void SchedulePrintsTest::bk01TableAndFooterByRowCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("last");
    QTest::newRow("one row") << 1 << 40;
    QTest::newRow("31 rows fill the table") << 31 << 40;
    QTest::newRow("32 rows push the footer") << 32 << 41;
}

void SchedulePrintsTest::bk01TableAndFooterByRowCount()
{
    QFETCH(int, count);
    QFETCH(int, last);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    for (int n = 1; n <= count; ++n) {
        s.bk01(batch, s.importOn(n, QDate(2024, 3, 2)));
    }
    Shown shown([&] { SchedulePrints::InBK01(scheduleDossier(batch)); });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("A%1").arg(8 + count)), QString::number(count));
    QCOMPARE(shown.cell(QStringLiteral("B%1").arg(8 + count)), QStringLiteral("%1/NSXXK").arg(count));
    QCOMPARE(shown.line(QStringLiteral("A9"), xl::EdgeTop), xl::Continuous);
    QCOMPARE(shown.line(QStringLiteral("B9"), xl::EdgeBottom), xl::Dot);
    QCOMPARE(shown.line(QStringLiteral("E%1").arg(last - 2), xl::EdgeBottom), xl::Dot);
    QCOMPARE(shown.line(QStringLiteral("A%1").arg(last - 1), xl::EdgeBottom), xl::Continuous);
    QCOMPARE(shown.weight(QStringLiteral("A%1").arg(last - 1), xl::EdgeBottom), xl::Thin);
    QCOMPARE(shown.line(QStringLiteral("E%1").arg(last - 1), xl::EdgeRight), xl::Continuous);
    // The footer block: the date line in D43 of the block stands three rows under its first row.
    const QDate today = QDate::currentDate();
    QCOMPARE(shown.cell(QStringLiteral("D%1").arg(last + 2)),
             QStringLiteral("Ng\u00e0y %1 th\u00e1ng %2 n\u0103m %3")
                 .arg(today.day())
                 .arg(today.month())
                 .arg(today.year()));
    QCOMPARE(shown.cell(QStringLiteral("B%1").arg(last + 3)),
             QStringLiteral("Ng\u01b0\u1eddi l\u1eadp bi\u1ec3u"));
}

// Ordered by the schedule's export date; a declaration without its own settlement date shows its
// actual export date; the office named is the schedule row's.
void SchedulePrintsTest::bk02MatchesTheGoldenFile()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 second = s.declaration({.import = false,
                                         .number = 7,
                                         .registered = QDate(2024, 6, 1),
                                         .goods = QDate(2024, 6, 20),
                                         .settlementDate = QDate(2024, 6, 25)});
    const qint32 first = s.declaration(
        {.import = false, .number = 9, .registered = QDate(2024, 6, 2), .goods = QDate(2024, 6, 3)});
    s.bk02(batch, second);
    s.bk02(batch, first);
    Shown shown([&] { SchedulePrints::InBK02(scheduleDossier(batch)); });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("B9")), QStringLiteral("9/XSXXK"));
    QCOMPARE(shown.cell(QStringLiteral("D9")), QStringLiteral("03/06/2024"));
    QCOMPARE(shown.cell(QStringLiteral("B10")), QStringLiteral("7/XSXXK"));
    QCOMPARE(shown.cell(QStringLiteral("D10")), QStringLiteral("25/06/2024"));
    QCOMPARE(shown.cell(QStringLiteral("E10")), u(QStringLiteral("Chi c\u00f4c H\u00b6i quan KCN")));
    checkGolden(QStringLiteral("bk02.txt"), shown.dump());
}

// Nothing saved for the batch: the BK01, BK02 and payment prints and the lists open nothing and
// say nothing; BK03 and BK04 say that there is no declaration.
void SchedulePrintsTest::nothingToPrint_data()
{
    QTest::addColumn<QString>("print");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("uncatalogued"); // the batch holds a BK03 row of a material not in the catalogue
    QTest::newRow("BK01") << "InBK01" << false << false;
    QTest::newRow("BK02") << "InBK02" << false << false;
    QTest::newRow("BK02 payment documents") << "InBK02_TT" << false << false;
    QTest::newRow("BK03") << "InBC03" << true << false;
    QTest::newRow("BK04") << "InBC04" << true << false;
    QTest::newRow("BK01 tax check, empty list") << "InKiemTraBK01" << false << false;
    QTest::newRow("BK01 list, empty list") << "KhaiBaoBK01" << false << false;
    QTest::newRow("BK03 list") << "KhaiBaoBK03" << false << false;
    QTest::newRow("BK04 list") << "KhaiBaoBK04" << false << false;
    QTest::newRow("BK03, rows without a catalogue entry") << "InBC03" << true << true;
}

void SchedulePrintsTest::nothingToPrint()
{
    QFETCH(QString, print);
    QFETCH(bool, message);
    QFETCH(bool, uncatalogued);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 other = s.batch(2);
    // Rows of another batch are never this batch's.
    const qint32 import = s.importOn(5, QDate(2024, 3, 2));
    s.oneOfEach(other, import);
    ScriptedDialogs dialogs;
    if (message) {
        dialogs.expectMessage(QStringLiteral("Kh«ng cã tê khai nµo"), MsgResult::Ok);
    }
    if (uncatalogued) {
        s.bk03(batch, import, QStringLiteral("NOT-IN-CATALOGUE"), 1.0);
    }
    runPrint(print, s, batch);
    QVERIFY(dialogs.openedDocuments().isEmpty());
    QCOMPARE(dialogs.messages().size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(dialogs.shown().constFirst().title, CommonText::notice);
    }
}

// A template that cannot be opened: the error window names the print's own member, and no
// half-written workbook is shown.
void SchedulePrintsTest::aFailedPrintShowsNothing_data()
{
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QString>("location");
    QTest::newRow("BK01") << "InBK01" << QStringLiteral("BK01.xlsx")
                          << QStringLiteral("Class:clsBK01Form\\Sub:InBK01()\\");
    QTest::newRow("BK02") << "InBK02" << QStringLiteral("BK02.xlsx")
                          << QStringLiteral("Class:clsBK02Form\\Sub:InBK02()\\");
    QTest::newRow("BK02 payment documents") << "InBK02_TT" << QStringLiteral("BK02_TT.xlsx")
                                            << QStringLiteral("Class:clsBK02Form\\Sub:InBK02_TT()\\");
    QTest::newRow("BK03") << "InBC03" << QStringLiteral("BK03.xlsx")
                          << QStringLiteral("Class:clsBK03\\Sub:InBC03()\\");
    QTest::newRow("BK04") << "InBC04" << QStringLiteral("BK04.xlsx")
                          << QStringLiteral("Class:clsBK04\\Sub:InBK04()\\");
}

void SchedulePrintsTest::aFailedPrintShowsNothing()
{
    QFETCH(QString, print);
    QFETCH(QString, templateFile);
    QFETCH(QString, location);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    s.oneOfEach(batch, s.importDeclaration(5));
    QVERIFY(QFile::remove(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(templateFile)));
    ScriptedDialogs dialogs;
    QString shownText;
    expectErrorWindow(dialogs, &shownText);
    runPrint(print, s, batch);
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY2(shownText.contains(location), qPrintable(shownText));
    QVERIFY(dialogs.openedDocuments().isEmpty());
}

// The batch's BK01 declarations of the enterprise and office, with the tax date of the first
// assessment and the taxes of the computed lines, or the declared total before the computation.
void SchedulePrintsTest::taxCheckProcedure()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(3);
    const qint32 computed = s.importDeclaration(11);
    const qint32 declared = s.importDeclaration(12);
    const qint32 notTaxed = s.importDeclaration(13);
    s.setDeclaration(declared, QStringLiteral("TongTienThue = ?"), {1234.5});
    s.exec(QStringLiteral(
               "INSERT INTO DHANGMDTH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, THUE_XNK, "
               "THUE_TTDB, THUE_VAT, TRIGIA_THUKHAC) VALUES (?, 11, 'NSX01', ?, 2024, '1', 100, NULL, 10, "
               "1.5), (?, 11, 'NSX01', ?, 2024, '2', 200, 0, 20, 0)"),
           {computed, QString::fromLatin1(PrintSandbox::kOffice), computed,
            QString::fromLatin1(PrintSandbox::kOffice)});
    s.setDeclaration(computed, QStringLiteral("TongTienThue = ?"), {9.0});
    s.exec(QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, NGAY_HL) VALUES "
                          "(11, 'NSX01', ?, 2024, 0, ?), (11, 'NSX01', ?, 2024, 1, ?)"),
           {QString::fromLatin1(PrintSandbox::kOffice), QDate(2024, 3, 15),
            QString::fromLatin1(PrintSandbox::kOffice), QDate(2024, 4, 1)});
    for (qint32 key : {notTaxed, declared, computed}) {
        s.bk01(batch, key);
    }
    // Another batch and another enterprise's batch of the same number stay out.
    s.bk01(s.batch(4), s.importDeclaration(14));
    const QStringList columns{QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                              QStringLiteral("Ngay_HL"), QStringLiteral("TongThue")};
    QCOMPARE(
        procedureRows(QStringLiteral("TL_KiemTra_TKN"), 3, columns),
        QStringLiteral("11|NSX01|2024|2024-03-15|331.5\n12|NSX01|2024|NULL|1234.5\n13|NSX01|2024|NULL|NULL"));
    QCOMPARE(procedureRows(QStringLiteral("TL_KiemTra_TKN"), 5, columns), QString());
}

// The tax check list: bold captions A1:G1 in Unicode, the procedure's rows, totals rounded to
// whole numbers half away from zero, an empty total empty.
void SchedulePrintsTest::taxCheckList()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(3);
    const QList<std::pair<int, QVariant>> totals{
        {1, 1234.5}, {2, 1234.49}, {3, QVariant(QMetaType::fromType<double>())}};
    for (const auto &[number, total] : totals) {
        const qint32 key = s.importDeclaration(number);
        s.setDeclaration(key, QStringLiteral("TongTienThue = ?"), {total});
        s.bk01(batch, key);
    }
    Shown shown([&] {
        SchedulePrints::InKiemTraBK01(openList(s, QStringLiteral("DDSTKNFIFO"), batch),
                                      scheduleDossier(0, 3));
    });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("B1")), QStringLiteral("S\u1ed1 TKN"));
    QCOMPARE(shown.cell(QStringLiteral("F1")), QStringLiteral("T\u1ed5ng ti\u1ec1n thu\u1ebf"));
    QVERIFY(shown.sheet().Range(QStringLiteral("G1")).Font().Bold());
    QVERIFY(!shown.sheet().Range(QStringLiteral("H1")).Font().Bold());
    QVERIFY(!shown.sheet().Range(QStringLiteral("A2")).Font().Bold());
    QCOMPARE(shown.sheet().Range(QStringLiteral("A4")).Value().toInt(), 3);
    QCOMPARE(shown.sheet().Range(QStringLiteral("F2")).Value().toDouble(), 1235.0);
    QCOMPARE(shown.sheet().Range(QStringLiteral("F3")).Value().toDouble(), 1234.0);
    QVERIFY(shown.sheet().Range(QStringLiteral("F4")).Value().isNull());
    QCOMPARE(shown.sheet().Range(QStringLiteral("D2")).Value().toInt(), 2024);
    QCOMPARE(shown.cell(QStringLiteral("C2")), QStringLiteral("NSX01"));
}

// One document per BK02 declaration of the batch, of whatever office: its commercial invoice,
// the schedule row's export date and the declared value; another enterprise's rows stay out.
void SchedulePrintsTest::paymentDocumentsProcedure()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(2);
    const qint32 late = s.exportDeclaration(40, QDate(2024, 7, 1));
    const qint32 early = s.declaration({.import = false,
                                        .number = 41,
                                        .registered = QDate(2024, 6, 1),
                                        .goods = QDate(2024, 6, 2),
                                        .office = QStringLiteral("C01B")});
    s.setDeclaration(late, QStringLiteral("SO_HDTM = ?, NGAY_HDTM = ?, TONGTGKB = ?"),
                     {QStringLiteral("HD-40"), QDate(2024, 6, 28), 1000.25});
    s.setDeclaration(early, QStringLiteral("SO_HDTM = ?, TONGTGKB = ?"), {QStringLiteral("HD-41"), 20.0});
    s.bk02(batch, late);
    s.bk02(batch, early);
    s.bk02(s.batch(9), s.exportDeclaration(42));
    QCOMPARE(
        procedureRows(QStringLiteral("TL_ChungTuTT_TKX"), 2,
                      {QStringLiteral("SO_HD"), QStringLiteral("Ngay_HD"), QStringLiteral("SOTKX"),
                       QStringLiteral("Ten_VT"), QStringLiteral("Ngay_THX"), QStringLiteral("TongTGNT")}),
        QStringLiteral("HD-41|NULL|41|XSXXK|2024-06-02|20\nHD-40|2024-06-28|40|XSXXK|2024-07-02|1000.25"));
}

// Two lines of 1.125 show 1.13 each and a total of 2.25; a document without a date leaves its
// date cell empty.
void SchedulePrintsTest::paymentDocumentsMatchTheGoldenFile()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(2);
    for (int n : {50, 51}) {
        const qint32 key = s.exportDeclaration(n, QDate(2024, 7, n - 49));
        s.setDeclaration(key, QStringLiteral("SO_HDTM = ?, NGAY_HDTM = ?, TONGTGKB = 1.125"),
                         {QStringLiteral("HD-%1").arg(n),
                          n == 50 ? QVariant(QDate(2024, 6, 30)) : QVariant(QMetaType::fromType<QDate>())});
        s.bk02(batch, key);
    }
    Shown shown([&] { SchedulePrints::InBK02_TT(scheduleDossier(0, 2)); });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("A1")), u(QStringLiteral("C«ng ty May MÉu")));
    QCOMPARE(shown.cell(QStringLiteral("A2")), QStringLiteral("M\u00e3 S\u1ed1 XNK: 0100100100"));
    QCOMPARE(shown.sheet().Range(QStringLiteral("H8")).Value().toDouble(), 1.13);
    QCOMPARE(shown.sheet().Range(QStringLiteral("H9")).Value().toDouble(), 1.13);
    QCOMPARE(shown.sheet().Range(QStringLiteral("H26")).Value().toDouble(), 2.25);
    QVERIFY(shown.sheet().Range(QStringLiteral("C9")).Value().isNull());
    QCOMPARE(shown.cell(QStringLiteral("F8")), QStringLiteral("50/XSXXK"));
    checkGolden(QStringLiteral("bk02_tt.txt"), shown.dump());
}

void SchedulePrintsTest::paymentDocumentsFooterByLineCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("last");
    QTest::newRow("17 lines fill the table") << 17 << 25;
    QTest::newRow("18 lines push the footer") << 18 << 26;
}

void SchedulePrintsTest::paymentDocumentsFooterByLineCount()
{
    QFETCH(int, count);
    QFETCH(int, last);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(2);
    for (int n = 1; n <= count; ++n) {
        const qint32 key = s.exportDeclaration(n);
        s.setDeclaration(key, QStringLiteral("TONGTGKB = 1"), {});
        s.bk02(batch, key);
    }
    Shown shown([&] { SchedulePrints::InBK02_TT(scheduleDossier(0, 2)); });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("A%1").arg(7 + count)), QString::number(count));
    QCOMPARE(shown.sheet().Range(QStringLiteral("H%1").arg(last + 1)).Value().toDouble(), double(count));
    QVERIFY(shown.cell(QStringLiteral("I%1").arg(last + 3)).startsWith(QStringLiteral("Ng\u00e0y ")));
    QCOMPARE(shown.line(QStringLiteral("A%1").arg(last - 2), xl::EdgeBottom), xl::Dot);
    QCOMPARE(shown.line(QStringLiteral("L8"), xl::EdgeRight), xl::Continuous);
}

// The lists: the sheet named after the schedule, the bold header range, Unicode headers, the
// values of each row; BK04 looks the short type name up (empty when unknown), the others write
// the type code.
void SchedulePrintsTest::workbookLists_data()
{
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QString>("lastBold");
    QTest::addColumn<QStringList>("firstRows");
    QTest::newRow("BK01")
        << "KhaiBaoBK01" << QStringLiteral("BK01") << QStringLiteral("C1")
        << QStringList{
               QStringLiteral("S\u1ed1 TKN|T\u00ean vi\u1ebft t\u1eaft lo\u1ea1i h\u00ecnh|N\u0103m \u0110K"),
               QStringLiteral("21|NSX01|2024")};
    QTest::newRow("BK02")
        << "KhaiBaoBK02" << QStringLiteral("BK02") << QStringLiteral("C1")
        << QStringList{
               QStringLiteral("S\u1ed1 TKX|T\u00ean vi\u1ebft t\u1eaft lo\u1ea1i h\u00ecnh|N\u0103m \u0110K"),
               QStringLiteral("22|XSX01|2024")};
    QTest::newRow("BK03") << "KhaiBaoBK03" << QStringLiteral("BK03") << QStringLiteral("I1")
                          << QStringList{QStringLiteral(
                                             "M\u00e3 NPL|S\u1ed1 TKN|T\u00ean vi\u1ebft t\u1eaft lo\u1ea1i "
                                             "h\u00ecnh|N\u0103m \u0110K|L\u01b0\u1ee3ng ch\u01b0a TL"),
                                         QStringLiteral("V\u1ea3I|21|NSX01|2024|2.5"),
                                         QStringLiteral("V1|21|NSX01|2024|")};
    QTest::newRow("BK04")
        << "KhaiBaoBK04" << QStringLiteral("BK04") << QStringLiteral("I1")
        << QStringList{
               QStringLiteral(
                   "M\u00e3 NPL|S\u1ed1 TKN|T\u00ean vi\u1ebft t\u1eaft lo\u1ea1i h\u00ecnh|N\u0103m "
                   "\u0110K|Bi\u00ean b\u1ea3n hu\u1ef7|Ng\u00e0y hu\u1ef7|L\u01b0\u1ee3ng NPL hu\u1ef7"),
               QStringLiteral("V1|21|NSXXK|2024|BB s\u1ed1 1|06/05/2024|3"),
               QStringLiteral("V1|21||2024||06/05/2024|4")};
}

void SchedulePrintsTest::workbookLists()
{
    QFETCH(QString, print);
    QFETCH(QString, sheetName);
    QFETCH(QString, lastBold);
    QFETCH(QStringList, firstRows);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 import = s.importDeclaration(21);
    s.bk01(batch, import);
    s.bk02(batch, s.exportDeclaration(22));
    s.bk03(batch, import, QStringLiteral("V\u00b6I"), 2.5);
    s.bk03(batch, import, QStringLiteral("V1"), QVariant(QMetaType::fromType<double>()));
    s.bk04(batch, import, QStringLiteral("V1"), QStringLiteral("BB s\u00e8 1"), 3.0);
    s.bk04(batch, import, QStringLiteral("V1"), QVariant(QMetaType::fromType<QString>()), 4.0,
           QStringLiteral("ZZZ"));
    Shown shown([&] { runPrint(print, s, batch); });
    QVERIFY(shown);
    QCOMPARE(shown.sheet().Name(), sheetName);
    QVERIFY(shown.sheet().Range(lastBold).Font().Bold());
    QVERIFY(!shown.sheet().Range(lastBold).Offset(0, 1).Font().Bold());
    const int columns = int(firstRows.constFirst().count(QLatin1Char('|'))) + 1;
    QStringList rows;
    for (int r = 1; r <= firstRows.size() + 1; ++r) {
        QStringList cells;
        for (int c = 1; c <= columns; ++c) {
            cells << shown.sheet().Cells(r, c).Text();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(rows.mid(0, firstRows.size()), firstRows);
    QCOMPARE(rows.constLast(), QStringList(columns, QString()).join(QLatin1Char('|')));
}

// Rows from 10, the frame to row 28, the note, the place-and-date line without "Tỉnh" and the
// signature block; a null quantity prints empty; a row whose raw material is not in the
// catalogue is left out and the others are numbered without a gap.
void SchedulePrintsTest::bk03MatchesTheGoldenFile()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 import = s.importDeclaration(31);
    s.material(QStringLiteral("V1"), QStringLiteral("V\u00b6i c\u00abt\u00abng"));
    s.material(QStringLiteral("007"), QStringLiteral("Ch\u00ef"));
    s.bk03(batch, import, QStringLiteral("V1"), 12.75);
    s.bk03(batch, import, QStringLiteral("GONE"), 1.0);
    s.bk03(batch, import, QStringLiteral("007"), QVariant(QMetaType::fromType<double>()));
    Shown shown([&] { SchedulePrints::InBC03(scheduleDossier(batch)); });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("A11")), QStringLiteral("2"));
    QCOMPARE(shown.cell(QStringLiteral("G11")), QString());
    QCOMPARE(shown.cell(QStringLiteral("H10")), QStringLiteral("M\u00e9t"));
    QCOMPARE(shown.line(QStringLiteral("H28"), xl::EdgeBottom), xl::Continuous);
    QCOMPARE(shown.line(QStringLiteral("A12"), xl::EdgeTop), xl::Continuous);
    const QDate today = QDate::currentDate();
    QCOMPARE(shown.cell(QStringLiteral("F30")),
             u(QStringLiteral(" \u00a7\u00b5 N\u00bdng, ng\u00b5y %1 th\u00b8ng %2 n\u00a8m %3")
                   .arg(today.day())
                   .arg(today.month())
                   .arg(today.year())));
    QVERIFY(shown.sheet().Range(QStringLiteral("H30")).MergeCells());
    checkGolden(QStringLiteral("bk03.txt"), shown.dump());
}

// Ten columns with the destruction record; the right-hand footer spans G:J.
void SchedulePrintsTest::bk04MatchesTheGoldenFile()
{
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 import = s.importOn(32, QDate(2024, 3, 4));
    s.material(QStringLiteral("V1"), QStringLiteral("V\u00b6i"));
    s.bk04(batch, import, QStringLiteral("V1"), QStringLiteral("BB-01"), 2.5);
    s.bk04(batch, import, QStringLiteral("V1"), QVariant(QMetaType::fromType<QString>()), 1.0);
    Shown shown([&] { SchedulePrints::InBC04(scheduleDossier(batch)); });
    QVERIFY(shown);
    QCOMPARE(shown.cell(QStringLiteral("D10")), QStringLiteral("04/03/2024"));
    QCOMPARE(shown.cell(QStringLiteral("G11")), QString());
    QCOMPARE(shown.cell(QStringLiteral("G31")), QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
    QVERIFY(shown.sheet().Range(QStringLiteral("J32")).MergeCells());
    checkGolden(QStringLiteral("bk04.txt"), shown.dump());
}

// The schedule prints' own queries on both databases: BK01 rows in their order, BK03 rows left
// out without a catalogue entry, another enterprise's twin declaration never doubling a row.
void SchedulePrintsTest::materialQueries()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PrintSandbox s(db);
    const qint32 batch = s.batch(1);
    const qint32 a = s.importOn(2, QDate(2024, 3, 5));
    const qint32 b = s.importOn(1, QDate());
    s.declaration({.import = true,
                   .number = 2,
                   .registered = QDate(2024, 3, 1),
                   .goods = QDate(2024, 1, 1),
                   .enterprise = QStringLiteral("0999999999")});
    s.bk01(batch, a);
    s.bk01(batch, b);
    s.material(QStringLiteral("V1"), QStringLiteral("V\u00b6i"));
    s.bk03(batch, a, QStringLiteral("V1"), 1.0);
    s.bk03(batch, a, QStringLiteral("V2"), 2.0);
    s.bk04(batch, a, QStringLiteral("V1"), QStringLiteral("BB"), 3.0);
    {
        Shown shown([&] { SchedulePrints::InBK01(scheduleDossier(batch)); });
        QVERIFY(shown);
        QCOMPARE(shown.cell(QStringLiteral("B9")) + QLatin1Char(',') + shown.cell(QStringLiteral("B10"))
                     + QLatin1Char(',') + shown.cell(QStringLiteral("B11")),
                 QStringLiteral("1/NSXXK,2/NSXXK,"));
    }
    {
        Shown shown([&] { SchedulePrints::InBC03(scheduleDossier(batch)); });
        QVERIFY(shown);
        QCOMPARE(shown.cell(QStringLiteral("E10")) + QLatin1Char(',') + shown.cell(QStringLiteral("E11")),
                 QStringLiteral("V1,"));
    }
    {
        Shown shown([&] { SchedulePrints::InBC04(scheduleDossier(batch)); });
        QVERIFY(shown);
        QCOMPARE(shown.cell(QStringLiteral("I10")), QStringLiteral("3"));
    }
}

PARV_TEST(SchedulePrintsTest)
#include "tst_scheduleprints.moc"
