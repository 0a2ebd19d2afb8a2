#include "../platform/workbooks/tst_workbookfixture.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/Grid2EXCEL.h"
#include "common/Install.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// A small list: codes with leading zeros or a leading "=", TCVN3 names, numbers, real dates,
// texts that read as dates, and a hidden note column.
void createList(Connection &c)
{
    const QList<SqlColumn> columns{
        {QStringLiteral("ID"), SqlType::Int32, 0, 0, false, true, {}},
        {QStringLiteral("MA"), SqlType::Text, 20, 0, false, false, {}},
        {QStringLiteral("TEN"), SqlType::Text, 100, 0, false, false, {}},
        {QStringLiteral("LUONG"), SqlType::Double, 0, 0, false, false, {}},
        {QStringLiteral("NGAY"), SqlType::DateTime, 0, 0, false, false, {}},
        {QStringLiteral("SOTK"), SqlType::Text, 20, 0, false, false, {}},
        {QStringLiteral("GHI_CHU"), SqlType::Text, 50, 0, false, false, {}},
    };
    QVERIFY2(c.execute(c.dialect().createTable(QStringLiteral("DS"), columns)),
             qPrintable(TestDatabase::errorsOf(c)));
    const QVariant noDay(QMetaType::fromType<QDateTime>());
    const QVariant noNumber(QMetaType::fromType<double>());
    const QList<QVariantList> rows{
        {QStringLiteral("00123"), QStringLiteral("Th\u00abng b\u00b8o"), 1234.5,
         QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QStringLiteral("12/01/2023"), QStringLiteral("hidden")},
        {QStringLiteral("=1+1"), QStringLiteral("Nguy\u00aan t\u00d6"), 0.25, noDay, QStringLiteral("123/NK"),
         QString()},
        {QStringLiteral("B-02"), QString(), noNumber, QDateTime(QDate(2023, 12, 31), QTime(15, 30)),
         QStringLiteral("2024-02-29"), QStringLiteral("x")},
    };
    for (const QVariantList &row : rows) {
        QVERIFY2(
            c.execute(QStringLiteral(
                          "INSERT INTO DS (MA, TEN, LUONG, NGAY, SOTK, GHI_CHU) VALUES (?, ?, ?, ?, ?, ?)"),
                      row),
            qPrintable(TestDatabase::errorsOf(c)));
    }
}

QList<GridColumn> listColumns()
{
    return {
        GridColumn{.caption = QStringLiteral("STT"), .readOnly = true},
        GridColumn{.caption = QStringLiteral("M\u00b7 h\u00b5ng"), .dataField = QStringLiteral("MA")},
        GridColumn{.caption = QStringLiteral("T\u00aan h\u00b5ng"), .dataField = QStringLiteral("TEN")},
        GridColumn{.caption = QStringLiteral("L\u00ad\u00eang"),
                   .dataField = QStringLiteral("LUONG"),
                   .format = QStringLiteral("#,##0.00")},
        GridColumn{.caption = QStringLiteral("Ng\u00b5y"), .dataField = QStringLiteral("NGAY")},
        GridColumn{.caption = QStringLiteral("S\u00e8 TK"), .dataField = QStringLiteral("SOTK")},
        GridColumn{.caption = QStringLiteral("Ghi ch\u00f3"),
                   .dataField = QStringLiteral("GHI_CHU"),
                   .visible = false},
    };
}

// The workbook the export handed to the desktop, read back and written out as text.
QString shownWorkbook(const ScriptedDialogs &dialogs)
{
    if (dialogs.openedDocuments().size() != 1) {
        return QStringLiteral("<%1 documents opened>").arg(dialogs.openedDocuments().size());
    }
    WorkbookApplication app;
    return WorkbookDump::text(app.Workbooks().Open(dialogs.openedDocuments().front()));
}

} // namespace

class Grid2ExcelTest : public QObject
{
    Q_OBJECT

private slots:
    // The finished workbook reaches the dialogs as the program hands it over.
    void initTestCase() { installCommon(); }
    void cleanup() { Forms::reset(); }

    void writesTheWholeGrid()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox state(db);
        createList(db.connection());
        DataGrid grid;
        grid.setColumns(listColumns());
        grid.setFetchCallback(
            [](int bookmark, int column) { return column == 0 ? QVariant(bookmark) : QVariant(); });
        RecordsetPtr list = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM DS ORDER BY ID"));
        grid.setRecordset(list);
        list->moveFirst();

        ScriptedDialogs dialogs;
        Grid2EXCEL(grid);
        QVERIFY(!WaitCursor::isWaiting());
        QCOMPARE(dialogs.openedDocuments(),
                 QStringList{QDir(state.folder()).filePath(QStringLiteral("Tempts/Book1.xlsx"))});
        QCOMPARE(list->absolutePosition(), 3);
        const QString actual = shownWorkbook(dialogs);
        const QString expected = WorkbookTestSupport::expected(QStringLiteral("grid2excel.txt"), actual);
        if (actual != expected) {
            qWarning().noquote() << actual;
        }
        QCOMPARE(actual, expected);
    }

    // Another spreadsheet reader finds the Vietnamese captions and names as Unicode text.
    void otherProgramsReadTheVietnamese()
    {
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
        if (reader.isEmpty()) {
            QSKIP("xlsx2csv is not installed");
        }
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox state(db);
        createList(db.connection());
        DataGrid grid;
        grid.setColumns(listColumns());
        grid.setRecordset(Recordset::open(db.connection(), QStringLiteral("SELECT * FROM DS ORDER BY ID")));
        ScriptedDialogs dialogs;
        Grid2EXCEL(grid);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QProcess process;
        process.start(reader, {dialogs.openedDocuments().front()});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0).trimmed(), QStringLiteral("STT,Mã hàng,Tên hàng,Lường,Ngày,Số TK,Ghi chú"));
        QVERIFY2(lines.value(1).contains(QStringLiteral(",00123,Thông báo,")), qPrintable(lines.value(1)));
        QVERIFY2(lines.value(2).contains(QStringLiteral(",Nguyên tệ,")), qPrintable(lines.value(2)));
    }

    void emptyGridGivesOneBorderedRow()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox state(db);
        createList(db.connection());
        DataGrid grid;
        grid.setColumns(listColumns());
        grid.setRecordset(Recordset::open(db.connection(), QStringLiteral("SELECT * FROM DS WHERE ID < 0")));
        ScriptedDialogs dialogs;
        Grid2EXCEL(grid);
        const QString dump = shownWorkbook(dialogs);
        QVERIFY2(!dump.contains(QStringLiteral("STT")), qPrintable(dump));
        for (const char *cell : {"A1", "D1", "G1"}) {
            QVERIFY2(dump.contains(
                         QStringLiteral("  %1 blank | border left thin, top thin, bottom thin, right thin\n")
                             .arg(QLatin1String(cell))),
                     qPrintable(dump));
        }
        QVERIFY2(!dump.contains(QStringLiteral("  H1 ")), qPrintable(dump));
    }

    void wideGridsGoPastColumnZ()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox state(db);
        createList(db.connection());
        QList<GridColumn> columns;
        for (int j = 0; j < 53; ++j) {
            columns << GridColumn{.caption = QStringLiteral("C%1").arg(j)};
        }
        DataGrid grid;
        grid.setColumns(columns);
        grid.setFetchCallback([](int bookmark, int column) { return QVariant(bookmark * 100 + column); });
        grid.setRecordset(Recordset::open(db.connection(), QStringLiteral("SELECT * FROM DS ORDER BY ID")));
        ScriptedDialogs dialogs;
        Grid2EXCEL(grid);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Open(dialogs.openedDocuments().value(0)).Worksheets(1);
        QCOMPARE(sheet.Range(QStringLiteral("AA1")).Text(), QStringLiteral("C26"));
        QCOMPARE(sheet.Range(QStringLiteral("AZ1")).Text(), QStringLiteral("C51"));
        QCOMPARE(sheet.Range(QStringLiteral("BA4")).Value(), QVariant(352.0));
        QCOMPARE(sheet.Range(QStringLiteral("BA4")).Borders(xl::EdgeRight).LineStyle(), xl::Continuous);
        QCOMPARE(sheet.UsedRange().Address(false, false), QStringLiteral("A1:BA4"));
    }

    void gridWithoutColumnsShowsOnlyTheError()
    {
        Sandbox state;
        DataGrid grid;
        grid.setColumns({});
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        Grid2EXCEL(grid);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("Module:Function\\Function:Grid2EXCEL()\\")),
                 qPrintable(shown));
        QVERIFY(!WaitCursor::isWaiting());
    }

    void fileStillOpenElsewhere()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox state(db);
        createList(db.connection());
        // Every name the export could write in "Tempts" is taken by something it cannot replace.
        QDir tempts(QDir(state.folder()).filePath(QStringLiteral("Tempts")));
        QVERIFY(tempts.mkpath(QStringLiteral("Book1.xlsx/x")));
        for (int n = 2; n <= 50; ++n) {
            QVERIFY(tempts.mkpath(QStringLiteral("Book1 (%1).xlsx/x").arg(n)));
        }
        DataGrid grid;
        grid.setColumns(listColumns());
        grid.setRecordset(Recordset::open(db.connection(), QStringLiteral("SELECT * FROM DS ORDER BY ID")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(
            QStringLiteral("H\u00b7y \u00ae\u00e3ng file excel \u00aeang m\u00eb tr\u00ad\u00edc khi in\r\n"),
            MsgResult::Ok);
        expectErrorWindow(dialogs);
        Grid2EXCEL(grid);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.shown().front().title, QStringLiteral("Th\u00abng b\u00b8o"));
        QCOMPARE(dialogs.shown().front().style, MsgStyle::Information);
    }
};

PARV_TEST(Grid2ExcelTest)
#include "tst_grid2excel.moc"
