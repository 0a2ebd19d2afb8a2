#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBatchMode.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "tst_workbookfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

using WorkbookTestSupport::errorNumberOf;

// The application's switches a printer turns off while it fills a workbook, and the two that a
// saved workbook keeps: the calculation mode and each sheet's view.
class WorkbookSettingsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A workbook of three sheets with a formula, saved under `name`.
    static Workbook &threeSheets(WorkbookApplication &app)
    {
        app.setSheetsInNewWorkbook(3);
        Workbook &book = app.Workbooks().Add();
        book.Worksheets(1).Range(QStringLiteral("A1")).setValue(2);
        book.Worksheets(1).Range(QStringLiteral("A2")).setFormula(QStringLiteral("=A1*21"));
        return book;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppPaths::setDataFolder(m_dir->path());
    }
    void cleanup()
    {
        AppPaths::setDataFolder({});
        m_dir.reset();
    }

    void switchesStartOnAndRefuseUnknownNumbers()
    {
        WorkbookApplication app;
        QVERIFY(app.EnableEvents());
        QVERIFY(app.ScreenUpdating());
        QVERIFY(app.DisplayAlerts());
        QVERIFY(app.DisplayStatusBar());
        QCOMPARE(app.Calculation(), xl::CalculationAutomatic);
        QCOMPARE(errorNumberOf([&] { app.ActiveWindow().View(); }), WorkbookError::ObjectNotSet);
        QCOMPARE(errorNumberOf([&] { app.setCalculation(0); }), WorkbookError::ApplicationDefined);
        QCOMPARE(app.Calculation(), xl::CalculationAutomatic);

        Workbook &book = threeSheets(app);
        QCOMPARE(app.ActiveWindow().View(), xl::NormalView);
        QVERIFY(!book.Worksheets(1).DisplayPageBreaks());
        QCOMPARE(errorNumberOf([&] { app.ActiveWindow().setView(4); }), WorkbookError::ApplicationDefined);
        QCOMPARE(app.ActiveWindow().View(), xl::NormalView);
        app.setEnableEvents(false);
        app.setDisplayStatusBar(false);
        QVERIFY(!app.EnableEvents());
        QVERIFY(!app.DisplayStatusBar());
    }

    // The window's view is the active sheet's: each sheet keeps its own.
    void viewBelongsToTheActiveSheet()
    {
        WorkbookApplication app;
        Workbook &book = threeSheets(app);
        book.Worksheets(2).Activate();
        app.ActiveWindow().setView(xl::PageBreakPreview);
        book.Worksheets(1).Activate();
        QCOMPARE(app.ActiveWindow().View(), xl::NormalView);
        book.Worksheets(2).Activate();
        QCOMPARE(app.ActiveWindow().View(), xl::PageBreakPreview);
    }

    // Whatever way a fill is left, the switches come back as they were found; a fill that set
    // them itself and released the guard keeps its own.
    void batchModeSetsBackWhatItFound_data()
    {
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("pageBreaksAfter");
        QTest::addColumn<int>("calculationAfter");
        QTest::newRow("scope ends") << QStringLiteral("end") << true << xl::CalculationSemiautomatic;
        QTest::newRow("failure") << QStringLiteral("throw") << true << xl::CalculationSemiautomatic;
        QTest::newRow("sheet deleted, then failure")
            << QStringLiteral("delete") << true << xl::CalculationSemiautomatic;
        QTest::newRow("finished and released")
            << QStringLiteral("release") << false << xl::CalculationAutomatic;
    }
    void batchModeSetsBackWhatItFound()
    {
        QFETCH(QString, exit);
        QFETCH(bool, pageBreaksAfter);
        QFETCH(int, calculationAfter);
        WorkbookApplication app;
        Workbook &book = threeSheets(app);
        app.setCalculation(xl::CalculationSemiautomatic);
        app.setDisplayStatusBar(false); // found off: stays off, or on once finished
        book.Worksheets(1).setDisplayPageBreaks(true);
        book.Worksheets(2).setDisplayPageBreaks(true);
        try {
            WorkbookBatchMode batch(app, {&book.Worksheets(1), &book.Worksheets(2), &book.Worksheets(3)});
            QVERIFY(!app.EnableEvents());
            QVERIFY(!app.ScreenUpdating());
            QVERIFY(!app.DisplayAlerts());
            QVERIFY(!app.DisplayStatusBar());
            QCOMPARE(app.Calculation(), xl::CalculationManual);
            QVERIFY(!book.Worksheets(1).DisplayPageBreaks());
            QVERIFY(!book.Worksheets(2).DisplayPageBreaks());
            if (exit == QLatin1String("delete")) {
                book.Worksheets(3).Delete();
                throw Error(WorkbookError::ApplicationDefined, QString(), QStringLiteral("stopped"));
            }
            if (exit == QLatin1String("throw")) {
                throw Error(WorkbookError::ApplicationDefined, QString(), QStringLiteral("stopped"));
            }
            if (exit == QLatin1String("release")) {
                batch.switchOn();
                batch.release();
            }
        } catch (const Error &) {
        }
        QVERIFY(app.EnableEvents());
        QVERIFY(app.ScreenUpdating());
        QVERIFY(app.DisplayAlerts());
        QCOMPARE(app.DisplayStatusBar(), exit == QLatin1String("release"));
        QCOMPARE(app.Calculation(), calculationAfter);
        QCOMPARE(book.Worksheets(1).DisplayPageBreaks(), pageBreaksAfter);
        QCOMPARE(book.Worksheets(2).DisplayPageBreaks(), pageBreaksAfter);
        if (exit != QLatin1String("delete")) {
            QVERIFY(!book.Worksheets(3).DisplayPageBreaks());
        }
    }

    void savedAndReadBack_data()
    {
        QTest::addColumn<int>("calculation");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("secondSheet");
        QTest::newRow("manual, page-break preview")
            << xl::CalculationManual << xl::PageBreakPreview << QStringLiteral(" calculation manual")
            << QStringLiteral("sheet \"Sheet2\" page-break preview");
        QTest::newRow("semiautomatic, page layout")
            << xl::CalculationSemiautomatic << xl::PageLayoutView
            << QStringLiteral(" calculation semiautomatic") << QStringLiteral("sheet \"Sheet2\" page layout");
        QTest::newRow("automatic, normal")
            << xl::CalculationAutomatic << xl::NormalView << QString() << QStringLiteral("sheet \"Sheet2\"");
    }
    void savedAndReadBack()
    {
        QFETCH(int, calculation);
        QFETCH(int, view);
        QFETCH(QString, firstLine);
        QFETCH(QString, secondSheet);
        const QString file = path(QStringLiteral("settings.xlsx"));
        {
            WorkbookApplication app;
            Workbook &book = threeSheets(app);
            book.Worksheets(2).Activate();
            app.ActiveWindow().setView(view);
            book.Worksheets(2).setDisplayPageBreaks(true);
            app.setCalculation(calculation);
            book.Worksheets(1).Activate();
            book.SaveAs(file);
        }
        WorkbookApplication fresh;
        QCOMPARE(fresh.Calculation(), xl::CalculationAutomatic);
        Workbook &book = fresh.Workbooks().Open(file, 0, true);
        // Opening the first workbook gives the application its mode.
        QCOMPARE(fresh.Calculation(), calculation);
        const QStringList lines = WorkbookDump::text(book).split(QLatin1Char('\n'));
        QVERIFY(lines.first().endsWith(firstLine));
        QCOMPARE(lines.first().contains(QStringLiteral("calculation")), !firstLine.isEmpty());
        QVERIFY2(lines.contains(secondSheet), qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(fresh.ActiveWindow().View(), xl::NormalView);
        book.Worksheets(2).Activate();
        QCOMPARE(fresh.ActiveWindow().View(), view);
        QVERIFY(!book.Worksheets(2).DisplayPageBreaks());
        QCOMPARE(book.Worksheets(1).Range(QStringLiteral("A2")).Value().toDouble(), 42.0);
    }

    // The mode is the application's: a workbook added later is saved under it, and setting it
    // reaches every open workbook.
    void everyOpenWorkbookIsSavedUnderTheApplicationsMode()
    {
        const QString manual = path(QStringLiteral("manual.xlsx"));
        {
            WorkbookApplication app;
            threeSheets(app);
            app.setCalculation(xl::CalculationManual);
            app.ActiveWorkbook()->SaveAs(manual);
        }
        const QString later = path(QStringLiteral("later.xlsx"));
        const QString after = path(QStringLiteral("after.xlsx"));
        {
            WorkbookApplication app;
            Workbook &first = app.Workbooks().Open(manual, 0, true);
            Workbook &second = app.Workbooks().Add();
            second.SaveAs(later);
            app.setCalculation(xl::CalculationAutomatic);
            first.SaveAs(after);
        }
        WorkbookApplication fresh;
        fresh.Workbooks().Open(later, 0, true);
        QCOMPARE(fresh.Calculation(), xl::CalculationManual);
        WorkbookApplication other;
        other.Workbooks().Open(after, 0, true);
        QCOMPARE(other.Calculation(), xl::CalculationAutomatic);
    }

    // The desktop's programs still read a workbook saved in manual calculation and page-break
    // preview.
    void otherProgramsReadTheSettings()
    {
        const QString file = path(QStringLiteral("preview.xlsx"));
        {
            WorkbookApplication app;
            Workbook &book = threeSheets(app);
            app.setCalculation(xl::CalculationManual);
            app.ActiveWindow().setView(xl::PageBreakPreview);
            book.SaveAs(file);
        }
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
        if (!reader.isEmpty()) {
            QProcess process;
            process.start(reader, {file});
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).remove(QLatin1Char('\r')),
                     QStringLiteral("2\n42\n"));
        }
        const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty()) {
            if (reader.isEmpty()) {
                QSKIP("neither xlsx2csv nor soffice is installed");
            }
            return;
        }
        // A profile of its own, so an office program running elsewhere is not disturbed.
        const QString profile = QUrl::fromLocalFile(path(QStringLiteral("profile"))).toString();
        QProcess process;
        process.start(office,
                      {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"),
                       path(QStringLiteral("csv")), file});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QFile csv(path(QStringLiteral("csv/preview.csv")));
        QVERIFY2(csv.open(QIODevice::ReadOnly),
                 qPrintable(QString::fromUtf8(process.readAllStandardError())));
        QCOMPARE(QString::fromUtf8(csv.readAll()).remove(QLatin1Char('\r')), QStringLiteral("2\n42\n"));
    }
};

PARV_TEST(WorkbookSettingsTest)
#include "tst_workbooksettings.moc"
