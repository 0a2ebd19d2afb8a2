#include "../tst_finderfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"

#include "declarations/finder/DeclarationWorkbook.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace {

/// A numbered and inspected declaration of `direction` with a TCVN3 text, an invoice, both
/// countries and three lines: one whole, one without a name, one without a unit.
qint32 declaration(FinderSandbox &s, const QString &direction)
{
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('CHIEC', 'ChiÕc')"));
    const qint32 key = s.header({
        {QStringLiteral("_XorN"), direction},
        {QStringLiteral("MA_LH"),
         direction == QLatin1String("N") ? QStringLiteral("NSX01") : QStringLiteral("XSX01")},
        {QStringLiteral("SOTK"), 321},
        {QStringLiteral("NAMDK"), 2025},
        {QStringLiteral("NGAY_DK"), QDateTime(QDate(2025, 3, 15), QTime(10, 20))},
        {QStringLiteral("TENCH"), QStringLiteral("Chñ hµng")},
        {QStringLiteral("SO_HDTM"), QStringLiteral("TM-9")},
        {QStringLiteral("NGAY_HDTM"), QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
        {QStringLiteral("SO_HD"), QStringLiteral("=HD 1")},
        {QStringLiteral("NUOC_XK"), QStringLiteral("CN")},
        {QStringLiteral("NUOC_NK"), QStringLiteral("JP")},
        {QStringLiteral("TYGIA_VND"), 24150.5},
        {QStringLiteral("TTTK"), QStringLiteral("K")},
    });
    for (const auto &[number, name, unit] :
         {std::tuple{1, "Bµn", "CHIEC"}, std::tuple{2, "", "CHIEC"}, std::tuple{3, "GhÕ", ""}}) {
        s.exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, TEN_HANG, MA_NPL_SP, MA_HANGKB, NUOC_XX, "
                              "MA_DVT, LUONG, DGIA_KB, TRIGIA_KB, STTHANG, DGIA_TT) "
                              "VALUES (?, ?, '007', '0520', 'CN', ?, 2.5, 1.25, 3.13, ?, 4.5)"),
               {key, *name ? QVariant(QString::fromUtf8(name)) : QVariant(QMetaType(QMetaType::QString)),
                *unit ? QVariant(QString::fromLatin1(unit)) : QVariant(QMetaType(QMetaType::QString)),
                number});
    }
    clsToKhaiPro pro;
    pro.DangKy(key, 321, QDate(2025, 3, 15));
    pro.KiemHoa(key);
    return key;
}

} // namespace

/// "->Excel" of the declaration windows: the finder's workbook with the windows' own
/// differences, checked against golden workbooks.
class WindowWorkbookTest : public QObject
{
    Q_OBJECT

private slots:
    // Amounts leave as a clerk reads them: no trace of the stored binary fraction.
    void numberText_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("sum of a year") << 1506288.5800000001 << QStringLiteral("1506288.58");
        QTest::newRow("whole") << 38080481593.0 << QStringLiteral("38080481593");
        QTest::newRow("small price") << 0.021 << QStringLiteral("0.021");
        QTest::newRow("ten decimals at most") << 0.12345678912345 << QStringLiteral("0.1234567891");
        QTest::newRow("negative") << -2547314066.25 << QStringLiteral("-2547314066.25");
        QTest::newRow("whole beyond 15 digits keeps its zeros")
            << 1e20 << QStringLiteral("100000000000000000000");
    }
    void numberText()
    {
        QFETCH(double, stored);
        QFETCH(QString, text);
        QCOMPARE(DeclarationWorkbook::numberText(stored), text);
    }

    void goldenWorkbook_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("golden");
        QTest::newRow("import") << QStringLiteral("N")
                                << QStringLiteral("declarations/finder/windowworkbook/import.txt");
        QTest::newRow("export") << QStringLiteral("X")
                                << QStringLiteral("declarations/finder/windowworkbook/export.txt");
    }
    void goldenWorkbook()
    {
        QFETCH(QString, direction);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const qint32 key = declaration(s, direction);
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDKH WHERE _DToKhaiMDID = ?"), {key}).toInt(),
            3);
        ScriptedDialogs dialogs;
        if (direction == QLatin1String("N")) {
            clsToKhaiNhapForm c;
            c.key_ToKhaiID = key;
            c.KhaiBaoByExcel();
        } else {
            clsToKhaiXuatForm c;
            c.key_ToKhaiID = key;
            c.KhaiBaoByExcel();
        }
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        const QString actual = ShownWorkbook::dump(path);
        QVERIFY(!actual.isEmpty());
        QCOMPARE(actual, GoldenFile::expected(golden, actual));

        // What sets the two apart, read from the workbook itself.
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Open(path, 0, true);
        const bool import = direction == QLatin1String("N");
        WorkbookSheet &header = book.Worksheets(1);
        QCOMPARE(header.Range(QStringLiteral("G5")).FormulaR1C1(),
                 import ? QStringLiteral("TM-9") : QString());
        QCOMPARE(header.Range(QStringLiteral("H5")).FormulaR1C1(),
                 import ? QStringLiteral("2025-03-01") : QString());
        QCOMPARE(header.Range(QStringLiteral("L5")).FormulaR1C1(),
                 import ? QStringLiteral("CN") : QStringLiteral("JP"));
        // A text that begins with "=" stays text.
        QCOMPARE(header.Range(QStringLiteral("I5")).Value().toString(), QStringLiteral("=HD 1"));
        QCOMPARE(book.Worksheets(3).Range(QStringLiteral("R1")).FormulaR1C1(),
                 import ? QStringLiteral("Đơn giá tính thuế") : QStringLiteral("DGia_TT"));
        QCOMPARE(book.Worksheets(2).Range(QStringLiteral("R1")).FormulaR1C1(),
                 QStringLiteral("Đơn giá tính thuế"));
        // The lines without a name or a unit went in with an empty cell; the unit in Unicode.
        WorkbookSheet &goods = book.Worksheets(2);
        QCOMPARE(goods.Range(QStringLiteral("A3")).FormulaR1C1(), QString());
        QCOMPARE(goods.Range(QStringLiteral("B3")).FormulaR1C1(), QStringLiteral("007"));
        QCOMPARE(goods.Range(QStringLiteral("E2")).FormulaR1C1(), QStringLiteral("Chiếc"));
        QCOMPARE(goods.Range(QStringLiteral("E4")).FormulaR1C1(), QString());
        QCOMPARE(goods.Range(QStringLiteral("A4")).FormulaR1C1(), QStringLiteral("Ghế"));
    }

    // A declaration the enterprise does not have: reported, and no workbook is shown.
    void aFailedWriteShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        clsToKhaiXuatForm c;
        c.key_ToKhaiID = 987654;
        c.KhaiBaoByExcel();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }
};

PARV_TEST(WindowWorkbookTest)
#include "tst_windowworkbook.moc"
