#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownPreviews.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "declarations/printlayout/clsPrintTK.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiHost.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/reports/ReportPreview.h"
#include "platform/reports/ReportViewer.h"
#include "platform/settings/AppPaths.h"
#include "tst_appendixfixture.h"
#include "tst_printlayoutfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

void show(bool import, qint32 id)
{
    clsPrintTK print;
    print.ToKhaiID = id;
    if (import) {
        print.InPhuLucHHNhap();
    } else {
        print.InPhuLucHHXuat();
    }
}

} // namespace

// The goods appendices shown through their report layouts: the built-in ones unless the
// "Reports" folder holds one.
class AppendixViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ShownPreviews::closeAll();
        MdiHost::setArea(nullptr);
        Forms::reset();
        QVERIFY(!QApplication::overrideCursor());
    }

    // 30 lines over two pages of 26, each page closed by its totals; no goods gives one empty line.
    void showsTheBuiltInLayout_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("golden");
        QTest::newRow("import 30 lines") << true << 30 << QStringLiteral("PhuLucHHNhapHB.txt");
        QTest::newRow("export 30 lines") << false << 30 << QStringLiteral("PhuLucHHXuatBH.txt");
        QTest::newRow("import no goods") << true << 0 << QStringLiteral("PhuLucHHNhapHB-empty.txt");
        QTest::newRow("export no goods") << false << 0 << QStringLiteral("PhuLucHHXuatBH-empty.txt");
    }
    void showsTheBuiltInLayout()
    {
        QFETCH(bool, import);
        QFETCH(int, lines);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready() && s.numberedGoods(lines));
        ScriptedDialogs dialogs;
        show(import, AppendixSandbox::declaration);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(u'\n')));
        const QList<ReportPreview *> open = ShownPreviews::all();
        QCOMPARE(open.size(), 1);
        const ReportPtr report = open.first()->viewer()->reportSource();
        QVERIFY(report);
        QCOMPARE(report->fileName().startsWith(QStringLiteral(":/reports/")), true);
        const QString dump = report->render().dump();
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("declarations/printlayout/") + golden, dump));
    }

    // A layout put in "Reports" is shown instead, with the rows under the table name it has.
    void layoutInReportsWins_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::newRow("import") << true << QStringLiteral("PhuLucHHNhapHB.xml")
                                << QStringLiteral("PhuLucHHXuatHB");
        QTest::newRow("export") << false << QStringLiteral("PhuLucHHXuatBH.xml")
                                << QStringLiteral("PhuLucHHXuatBH");
    }
    void layoutInReportsWins()
    {
        QFETCH(bool, import);
        QFETCH(QString, file);
        QFETCH(QString, table);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready() && s.mixedGoods());
        const QString folder = AppPaths::folder(AppPaths::Folder::Reports);
        QVERIFY(QDir().mkpath(folder));
        QFile layout(QDir(folder).filePath(file));
        QVERIFY(layout.open(QIODevice::WriteOnly));
        layout.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<report font=\"DejaVu Sans\" size=\"9\"><table name=\"%1\"/>"
                                    "<details height=\"6\"><text x=\"0\" y=\"0\" w=\"150\" h=\"6\">"
                                    "{STT}. {TenHang} ({SumLuong})</text></details></report>\n")
                         .arg(table)
                         .toUtf8());
        layout.close();
        ScriptedDialogs dialogs;
        show(import, AppendixSandbox::declaration);
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(ShownPreviews::all().size(), 1);
        const ReportPtr report = ShownPreviews::all().first()->viewer()->reportSource();
        QCOMPARE(report->render().pageText(0), QStringLiteral("1. áo  AO1 (4)\n2. Vải (6.5)\n4. Chơ (7.5)\n"
                                                              "5. Máy may (8.5)\n6. Quần   (10.5)"));
    }

    // The print run offers the appendix of the declaration it prints through the report files.
    void printRunShowsTheReportAppendix_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("mainLines");
        // An export sheet of up to nine lines holds them all: no appendix to offer.
        QTest::newRow("import") << true << 2;
        QTest::newRow("export") << false << 10;
    }
    void printRunShowsTheReportAppendix()
    {
        QFETCH(bool, import);
        QFETCH(int, mainLines);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db);
        QVERIFY(s.ready() && s.numberedGoods(3));
        XmlDocument layout = PrintLayoutFixture::layout(mainLines, 5);
        const auto recorder = RecordingPrinter::install();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("t\u00ea khai ch\u00ddnh"), MsgResult::No);
        if (import) {
            dialogs.expectMessage(QStringLiteral("k\u00ccm theo"), MsgResult::Ok);
        }
        dialogs.expectMessage(QStringLiteral("in ph\u00f4 l\u00f4c cho"), MsgResult::Yes);
        clsPrintTK print;
        print.ToKhaiID = AppendixSandbox::declaration;
        print.DOMConfigPrintTK(layout);
        print.Print_Tokhai(import ? 1 : 0, false);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY((*recorder).printedPages().isEmpty());
        QCOMPARE(ShownPreviews::all().size(), 1);
        const ReportPtr report = ShownPreviews::all().first()->viewer()->reportSource();
        QVERIFY(report);
        QVERIFY(report->render().pageText(0).contains(QStringLiteral("3")));
    }

    // Rows that could not be built are not shown: the one message says why.
    void nothingShownWhenNotBuilt_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("import") << true;
        QTest::newRow("export") << false;
    }
    void nothingShownWhenNotBuilt()
    {
        QFETCH(bool, import);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        AppendixSandbox s(db, QStringLiteral("x"));
        QVERIFY(s.ready() && s.mixedGoods());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Ch\u00ada thi\u00d5t"), MsgResult::Ok);
        show(import, AppendixSandbox::declaration);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(ShownPreviews::all().isEmpty());
    }
};

PARV_TEST(AppendixViewerTest)
#include "tst_appendixviewers.moc"
