#include "GoldenFile.h"
#include "TestRegistry.h"
#include "catalogues/NormHooks.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_normprintfixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

using Setup = std::function<bool(NormPrintFixture &)>;
using Print = std::function<void(frmSPXuatKhauIN *)>;

// The rows of the page breaks of the first sheet of a shown workbook, and its columns.
QPair<QList<int>, QList<int>> pageBreaks(const QString &path)
{
    WorkbookApplication app;
    WorkbookSheet &sheet = app.Workbooks().Open(path, 0, true).Worksheets(1);
    QList<int> rows;
    QList<int> columns;
    for (int k = 1; k <= sheet.HPageBreaks().Count(); ++k) {
        rows << sheet.HPageBreaks().Item(k).Row();
    }
    for (int k = 1; k <= sheet.VPageBreaks().Count(); ++k) {
        columns << sheet.VPageBreaks().Item(k).Column();
    }
    return {rows, columns};
}

QString cell(const QString &path, const QString &address, int sheet = 1)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(sheet).Range(address).Text();
}

// Marks the rows of the window's list whose codes are given, as a clerk ticks them.
void mark(frmSPXuatKhauIN *w, const QStringList &codes)
{
    const RecordsetPtr rows = w->objForm->products();
    const int field = rows->fieldIndex(QStringLiteral("IS_HIENTHI"));
    const int code = rows->fieldIndex(QStringLiteral("MA_SP"));
    for (int position = 1; position <= rows->recordCount(); ++position) {
        const int bookmark = rows->bookmarkAt(position);
        if (codes.contains(rows->valueAt(bookmark, code).toString())) {
            rows->setValueAt(bookmark, field, 1);
        }
    }
}

} // namespace

/// The norm prints: the geometry of every layout kept as golden workbooks, read from either
/// database, and what they do without a norm header or without marked products.
class NormPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void hooksAreInstalledAtStart()
    {
        // Nothing in this program installed them but the print module's own start-up.
        const NormHooks &hooks = NormHooks::instance();
        QVERIFY(hooks.printForm79);
        QVERIFY(hooks.printForm929);
        QVERIFY(hooks.printEnterpriseLayout);
        QVERIFY(hooks.printReport);
        NormHooks::clear();
        QVERIFY(!NormHooks::instance().printForm79);
        NormPrint::installHooks();
        QVERIFY(NormHooks::instance().printForm79);
    }

    void oneProduct_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("footerRow");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            // Five imported lines, a domestic line without a note and one whose unit is unknown.
            QTest::newRow(QByteArray(k + " form79 few lines").constData())
                << kind << QStringLiteral("form79-few") << 5 << 43;
            QTest::newRow(QByteArray(k + " form79 forty lines").constData())
                << kind << QStringLiteral("form79-forty") << 40 << 52;
            QTest::newRow(QByteArray(k + " form929 few lines").constData())
                << kind << QStringLiteral("form929-few") << 5 << 43;
            QTest::newRow(QByteArray(k + " enterprise no lines").constData())
                << kind << QStringLiteral("dn-none") << 0 << 41;
            QTest::newRow(QByteArray(k + " enterprise 35 lines").constData())
                << kind << QStringLiteral("dn-35") << 35 << 45;
        }
    }
    void oneProduct()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, golden);
        QFETCH(int, lineCount);
        QFETCH(int, footerRow);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.header(QStringLiteral("SP1")));
        QVERIFY(fx.lines(QStringLiteral("SP1"), lineCount));
        const bool withDomestic = golden.endsWith(QLatin1String("few"));
        if (withDomestic) {
            QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("VN01"), true));
            QVERIFY(
                fx.line(QStringLiteral("SP1"), QStringLiteral("NPL99"), false, {}, QStringLiteral("LIT")));
        }
        ScriptedDialogs dialogs;
        const QString code = QStringLiteral("SP1");
        bool shown = false;
        if (golden.startsWith(QLatin1String("form79"))) {
            shown = NormPrint::InDM79(code);
        } else if (golden.startsWith(QLatin1String("form929"))) {
            shown = NormPrint::InDM929(code);
        } else {
            shown = NormPrint::InDMDN(code);
        }
        QVERIFY(shown);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        if (golden.startsWith(QLatin1String("dn"))) {
            // The footer block's first row replaces the last bordered row.
            QVERIFY(!cell(path, QStringLiteral("E%1").arg(footerRow)).isEmpty());
        } else {
            QVERIFY(cell(path, QStringLiteral("A%1").arg(footerRow - 1)).isEmpty());
            QVERIFY(cell(path, QStringLiteral("A%1").arg(footerRow))
                        .startsWith(QStringLiteral(" B\u1eafc Ninh, ng\u00e0y")));
            QCOMPARE(cell(path, QStringLiteral("E%1").arg(footerRow)),
                     QStringLiteral(" B\u1eafc Ninh, ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024"));
        }
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("catalogues/normprint-%1.txt").arg(golden), dump));
    }

    void noNormHeaderPrintsNothing_data()
    {
        QTest::addColumn<int>("print");
        QTest::newRow("form79") << 0;
        QTest::newRow("form929") << 1;
        QTest::newRow("enterprise layout") << 2;
        QTest::newRow("no product chosen") << 3;
    }
    void noNormHeaderPrintsNothing()
    {
        QFETCH(int, print);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.lines(QStringLiteral("SP1"), 3));
        ScriptedDialogs dialogs;
        const NormHooks &hooks = NormHooks::instance();
        switch (print) {
        case 0:
            hooks.printForm79(QStringLiteral("SP1"));
            break;
        case 1:
            hooks.printForm929(QStringLiteral("SP1"));
            break;
        case 2:
            hooks.printEnterpriseLayout(QStringLiteral("SP1"));
            break;
        default:
            hooks.printEnterpriseLayout(QString());
            break;
        }
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void reportGetsRowsNotCredentials_data() { TestDatabase::addKindRows(); }
    void reportGetsRowsNotCredentials()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.lines(QStringLiteral("SP1"), 3));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("VN01"), true));
        ScriptedDialogs dialogs;
        NormHooks::instance().printReport(QStringLiteral("SP1"));
        QVERIFY(dialogs.messages().isEmpty());
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        QVERIFY(viewer->isVisible());
        const ReportPtr report = viewer->crViewer->reportSource();
        QVERIFY(report);
        QCOMPARE(report->parameterValue(QStringLiteral("@TEN_DV")).toString(),
                 QStringLiteral("C\u00f4ng ty May"));
        for (int t = 0; t < report->tableCount(); ++t) {
            QVERIFY(!report->table(t).logOnInfo().has_value());
            QVERIFY(!report->table(t).hasQuery());
        }
        QCOMPARE(report->table(QStringLiteral("DINHMUC")).dataSource()->recordCount(), 4);
        QVERIFY(report->render().pageCount() >= 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    void productList_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QList<int>>("breakRows");
        QTest::addColumn<int>("breakColumn");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            // SP1 3 lines, SP2 40 lines, SP3 marked without lines, SP4 not marked.
            QTest::newRow(QByteArray(k + " form79 two blocks").constData())
                << kind << QStringLiteral("list79") << QList<int>{51, 110} << 9;
            QTest::newRow(QByteArray(k + " form222 two blocks").constData())
                << kind << QStringLiteral("list222") << QList<int>{39, 99} << 11;
            QTest::newRow(QByteArray(k + " enterprise two blocks").constData())
                << kind << QStringLiteral("listdn") << QList<int>{47, 102} << 8;
            QTest::newRow(QByteArray(k + " one table").constData())
                << kind << QStringLiteral("onetable") << QList<int>{} << 0;
            QTest::newRow(QByteArray(k + " norm lines workbook").constData())
                << kind << QStringLiteral("lines") << QList<int>{} << 0;
        }
    }
    void productList()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, golden);
        QFETCH(QList<int>, breakRows);
        QFETCH(int, breakColumn);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        for (const QString &code : {QStringLiteral("SP0"), QStringLiteral("SP1"), QStringLiteral("SP2"),
                                    QStringLiteral("SP3"), QStringLiteral("SP4")}) {
            QVERIFY(fx.product(code));
        }
        QVERIFY(
            fx.exec(QStringLiteral("INSERT INTO KBDM (KBDMID, MA_DV, MA_HQ, TrangThai, NgayKB, NgayTN, SoTN) "
                                   "VALUES (7, 'DN1', 'HQ1', 2, ?, ?, 17)"),
                    {QDate(2024, 2, 1), QDate(2024, 2, 3)}));
        QVERIFY(fx.exec(QStringLiteral("UPDATE SSP SET KBDMID = 7 WHERE MA_SP = 'SP1'")));
        // SP2 has no norm header: the regulation forms keep the template's header text.
        QVERIFY(fx.header(QStringLiteral("SP1"), QStringLiteral("=HD-01")));
        QVERIFY(fx.lines(QStringLiteral("SP1"), 3));
        QVERIFY(fx.line(QStringLiteral("SP1"), QStringLiteral("VN01"), true));
        QVERIFY(fx.lines(QStringLiteral("SP2"), 40));
        QVERIFY(fx.lines(QStringLiteral("SP4"), 2));
        ScriptedDialogs dialogs;
        frmSPXuatKhauIN *w = NormPrintFixture::openWindow();
        QVERIFY(w);
        QCOMPARE(w->objForm->products()->recordCount(), 5);
        mark(w, {QStringLiteral("SP1"), QStringLiteral("SP2"), QStringLiteral("SP3")});
        const QHash<QString, QPushButton *> buttons{{QStringLiteral("list79"), w->cmdIn79()},
                                                    {QStringLiteral("list222"), w->cmdIn222()},
                                                    {QStringLiteral("listdn"), w->cmdInDN()},
                                                    {QStringLiteral("onetable"), w->cmdInExcel1()},
                                                    {QStringLiteral("lines"), w->cmdInExcel2()}};
        buttons.value(golden)->click();
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        if (!breakRows.isEmpty()) {
            const auto [rows, columns] = pageBreaks(path);
            QCOMPARE(rows, breakRows);
            // A vertical break is one per column, however many blocks ask for it.
            QCOMPARE(columns, QList<int>{breakColumn});
        }
        if (golden == QLatin1String("onetable")) {
            // Kept as a copy in "Tempts"; list positions 2 and 3 numbered as such.
            QVERIFY(
                QFile::exists(AppPaths::folder(AppPaths::Folder::Tempts) + QStringLiteral("/InDMDN.xlsx")));
            QCOMPARE(cell(path, QStringLiteral("A10")), QStringLiteral("2"));
        }
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("catalogues/normprint-%1.txt").arg(golden), dump));
        // The marks never reach the database.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM SSP WHERE IS_HIENTHI <> 0")).toInt(), 0);
    }

    void nothingMarked_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("form79") << 0;
        QTest::newRow("enterprise layout") << 1;
        QTest::newRow("norm lines workbook") << 2;
    }
    void nothingMarked()
    {
        QFETCH(int, button);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1")));
        QVERIFY(fx.lines(QStringLiteral("SP1"), 2));
        ScriptedDialogs dialogs;
        frmSPXuatKhauIN *w = NormPrintFixture::openWindow();
        QList<QPushButton *>{w->cmdIn79(), w->cmdInDN(), w->cmdInExcel2()}.at(button)->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true);
        WorkbookSheet &first = book.Worksheets(1);
        if (button == 2) {
            // The heading row alone.
            QCOMPARE(first.Name(), QStringLiteral("KB03_1"));
            QCOMPARE(first.UsedRange().rect().bottom, 1);
        } else {
            QVERIFY(first.Range(QStringLiteral("A10")).Text().isEmpty());
            QCOMPARE(first.HPageBreaks().Count(), 0);
        }
    }

    void emptyListPrintsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        ScriptedDialogs dialogs;
        frmSPXuatKhauIN *w = NormPrintFixture::openWindow();
        for (QPushButton *b :
             {w->cmdIn79(), w->cmdIn222(), w->cmdInDN(), w->cmdInExcel1(), w->cmdInExcel2()}) {
            b->click();
        }
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(dialogs.messages().isEmpty());
    }

    void adviceBeforeForm79_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<bool>("advice");
        QTest::newRow("P02G") << QStringLiteral("P02G") << true;
        QTest::newRow("P02J") << QStringLiteral("P02J") << true;
        QTest::newRow("other office") << QStringLiteral("P03A") << false;
    }
    void adviceBeforeForm79()
    {
        QFETCH(QString, office);
        QFETCH(bool, advice);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        Global::state().MaHQ = office;
        QVERIFY(fx.exec(
            QStringLiteral(
                "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_DVT) VALUES ('DN1', ?, 'SP1', 'A', 'CAI')"),
            {office}));
        ScriptedDialogs dialogs;
        if (advice) {
            dialogs.expectMessage(QStringLiteral("b\u00b9n n\u00aan in theo m\u00c9u 222"), MsgResult::Ok);
        }
        frmSPXuatKhauIN *w = NormPrintFixture::openWindow();
        w->cmdIn79()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), advice ? 1 : 0);
        // The print follows the advice.
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        w->cmdIn222()->click();
        QCOMPARE(dialogs.messages().size(), advice ? 1 : 0);
    }
};

PARV_TEST(NormPrintTest)
#include "tst_normprint.moc"
