#include "EngineRunner.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/decision929/Forms03.h"
#include "reports/decision929/Forms04.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/engine/FirstEngine.h"
#include "tst_printedpages.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

using SettlementReport::Outcome;

namespace {

// The imported quantities of a batch's procedure rows that have one, with how many they are.
struct Imported
{
    int rows = 0;
    double sum = 0;
    double clampedSum = 0;
};

Imported imported(const QString &procedure, qint32 batch)
{
    Imported result;
    for (const ReportSheet::SourceRow &row :
         SettlementReport::batchRows(procedure, DossierCommands::currentDossier(batch))) {
        if (!row.isNull(QStringLiteral("NHAP"))) {
            ++result.rows;
            result.sum += row.number(QStringLiteral("NHAP"));
            result.clampedSum += std::max(row.number(QStringLiteral("NHAP")), 0.0);
        }
    }
    return result;
}

// What the shown workbook holds in a column from the first data row: the sum of the totals rows
// (bold) and of the other rows, and the rows of each, over every sheet.
struct Written
{
    int dataRows = 0;
    int totalsRows = 0;
    double data = 0;
    double totals = 0;
};

Written written(const QString &path, int firstRow, int column)
{
    Written w;
    WorkbookApplication app;
    Workbook &book = app.Workbooks().Open(path, 0, true);
    for (int s = 1; s <= book.Worksheets().Count(); ++s) {
        WorkbookSheet &sheet = book.Worksheets(s);
        for (int row = firstRow;; ++row) {
            const WorkbookRange caption = sheet.Cells(row, 2);
            const WorkbookRange cell = sheet.Cells(row, column);
            const bool totals = cell.HasFormula();
            if (!totals && sheet.Cells(row, 1).Text().isEmpty() && caption.Text().isEmpty()
                && !caption.MergeCells()) {
                break;
            }
            if (totals) {
                ++w.totalsRows;
                w.totals += cell.Value().toDouble();
            } else if (!sheet.Cells(row, 1).Text().isEmpty()) {
                ++w.dataRows;
                w.data += cell.Value().toDouble();
            }
        }
    }
    return w;
}

} // namespace

/// Forms 03B1, 04 and 04B over the synthetic year's dossier run by the first engine: every line
/// the procedures give with an imported quantity is written once, and the totals rows add up to
/// the lines.
class Bc929UseYearTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FirstEngine::installBodies(); }

    void formsOfTheRunBatch_data() { TestDatabase::addKindRows(); }
    void formsOfTheRunBatch()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        setSignatureClock([] { return QDate(2024, 3, 5); });
        Connection &c = box.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        QVERIFY(dossier > 0);
        const qint32 batch
            = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        const Imported stock = imported(QStringLiteral("BC05"), batch);
        const Imported used = imported(QStringLiteral("BC01"), batch);
        QVERIFY(stock.rows > 0);
        QVERIFY(used.rows > 0);

        // Each read as soon as shown: the next report of the template may take its file.
        QCOMPARE(ThanhLyBC929::InBC929_04(DossierCommands::currentDossier(batch)), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const Written form04 = written(dialogs.openedDocuments().constLast(), 10, 5);
        QCOMPARE(form04.dataRows, stock.rows);
        QCOMPARE(form04.totalsRows, 0);
        QVERIFY(qFuzzyCompare(form04.data + 1, stock.sum + 1));

        QCOMPARE(ThanhLyBC929::InBC929_04B(DossierCommands::currentDossier(batch)), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        const Written form04B = written(dialogs.openedDocuments().constLast(), 10, 5);
        QCOMPARE(form04B.dataRows, stock.rows);
        QVERIFY(form04B.totalsRows > 0);
        QVERIFY(qFuzzyCompare(form04B.totals + 1, stock.clampedSum + 1));

        QCOMPARE(ThanhLyBC929::InBC929_03B1(DossierCommands::currentDossier(batch), true), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 3);
        const Written form03B1 = written(dialogs.openedDocuments().constLast(), 11, 6);
        QCOMPARE(form03B1.dataRows, used.rows);
        QVERIFY(form03B1.totalsRows > 0);
        QVERIFY(qFuzzyCompare(form03B1.totals + 1, used.sum + 1));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        setSignatureClock({});
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(Bc929UseYearTest)
#include "tst_bc929useyear.moc"
