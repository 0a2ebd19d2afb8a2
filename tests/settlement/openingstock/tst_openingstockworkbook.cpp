#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "platform/forms/Forms.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/openingstock/clsNPLTonForm.h"
#include "settlement/openingstock/frmNPLTon.h"

#include <QDateTime>
#include <QTest>

namespace {

/// An opening-stock declaration with the header fields the workbook carries, marked `direction`;
/// two declared lines (the second without a name or a unit) and one inspected line.
qint32 stockDeclaration(SettlementSandbox &box, const QString &direction)
{
    const qint32 key = box.declaration({.import = true, .number = 321, .registered = QDate(2024, 1, 5)});
    box.exec(
        QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = 'Import', _XorN = ?, NUOC_XK = 'CN', NUOC_NK = 'VN', "
                       "DV_DT = ?, SO_HD = '=H§ 5', NGAY_HD = ?, NGAY_HDTM = ?, TYGIA_VND = 24150.5, "
                       "MA_NT = 'USD', SO_KIEN = 12, TTTK = 'K' WHERE _DToKhaiMDID = ?"),
        {direction, QStringLiteral("C«ng ty ®èi t¸c"), QDateTime(QDate(2023, 12, 1), QTime(0, 0)),
         QDateTime(QDate(2024, 1, 2), QTime(15, 30)), key});
    box.exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('DVT9', 'MÐt vu«ng')"));
    box.exec(
        QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, TEN_HANG, MA_NPL_SP, MA_HANGKB, MA_DVT, LUONG, "
                       "DGIA_KB, TRIGIA_KB, STTHANG, MA_PHU) VALUES (?, 'V¶i b«ng', 'NPL1', '5208', 'DVT9', "
                       "100.5, 2.25, 226.125, 1, '3211')"),
        {key});
    box.exec(
        QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, TEN_HANG, MA_NPL_SP, MA_DVT, LUONG, STTHANG) "
                       "VALUES (?, NULL, 'NPL2', NULL, 4, 2)"),
        {key});
    box.inspected(key, QStringLiteral("NPL1"), 100.5);
    box.exec(QStringLiteral("UPDATE DHANGMDKH SET TEN_HANG = 'V¶i b«ng', MA_DVT = 'DVT9', STTHANG = 1"));
    return key;
}

/// Writes the declaration as the opening-stock controller does; the file the user was shown.
QString written(qint32 key)
{
    ScriptedDialogs dialogs;
    if (!Forms::instance<frmNPLTon>()->objForm->KhaiBaoByExcel(key)
        || dialogs.openedDocuments().size() != 1) {
        return {};
    }
    return dialogs.openedDocuments().constFirst();
}

} // namespace

/// The declaration workbook of one opening-stock declaration: the declaration's own direction
/// picks the country, dates go in as stored, a goods line without a name or unit still goes in.
class OpeningStockWorkbookTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void matchesTheGoldenFile_data() { TestDatabase::addKindRows(); }
    void matchesTheGoldenFile()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        Sandbox::copyTemplates();
        const qint32 key = stockDeclaration(box, QStringLiteral("N"));
        const QString path = written(key);
        QVERIFY(!path.isEmpty());
        const QString actual = ShownWorkbook::dump(path);
        QVERIFY(!actual.isEmpty());
        QCOMPARE(key, 1);
        QCOMPARE(actual,
                 GoldenFile::expected(QStringLiteral("settlement/openingstock/declaration.txt"), actual));
    }

    // "N" takes the exporting country, anything else the importing one.
    void countryFollowsTheDeclaration_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("country");
        QTest::newRow("import") << QStringLiteral("N") << QStringLiteral("CN");
        QTest::newRow("export") << QStringLiteral("X") << QStringLiteral("VN");
    }
    void countryFollowsTheDeclaration()
    {
        QFETCH(QString, direction);
        QFETCH(QString, country);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        Sandbox::copyTemplates();
        const QString path = written(stockDeclaration(box, direction));
        QVERIFY(!path.isEmpty());
        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Open(path, 0, true);
        QCOMPARE(book.Worksheets(1).Range(QStringLiteral("L5")).Value().toString(), country);
        QCOMPARE(book.Worksheets(1).Range(QStringLiteral("J5")).Value().toDate(), QDate(2023, 12, 1));
    }

    // No declaration of the enterprise has the key: reported, nothing shown.
    void aMissingDeclarationShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        Sandbox::copyTemplates();
        const qint32 key = stockDeclaration(box, QStringLiteral("N"));
        Global::state().Key_MADNCurr = QStringLiteral("0999999999");
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        QVERIFY(!Forms::instance<frmNPLTon>()->objForm->KhaiBaoByExcel(key));
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }
};

PARV_TEST(OpeningStockWorkbookTest)

#include "tst_openingstockworkbook.moc"
