#include "EngineRunner.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/frame/SettlementReport.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_printedpages.h"

#include <QTest>

namespace {

// Runs of use rows of one declaration, each closed by its own totals line.
int declarationRuns(const ReportSheet::SourceRows &rows)
{
    const QStringList key = {QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                             QStringLiteral("MA_HQ")};
    int runs = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        runs += i == 0 || !ReportSheet::sameKey(rows.at(i - 1), rows.at(i), key) ? 1 : 0;
    }
    return runs;
}

// The totals lines of a form 05 sheet, down to the footer.
int totalsLines(const QString &path)
{
    WorkbookApplication app;
    WorkbookSheet &sheet = app.Workbooks().Open(path, 0, true).Worksheets(1);
    const QString totals = QStringLiteral("T\u1ed5ng ti\u1ec1n thu\u1ebf");
    const QString footer = QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan");
    int lines = 0;
    for (int row = 10; row < 200000; ++row) {
        const QString text = sheet.Range(QStringLiteral("B%1").arg(row)).Text();
        if (text.startsWith(footer)) {
            break;
        }
        lines += text.startsWith(totals) ? 1 : 0;
    }
    return lines;
}

} // namespace

/// The circular-59 forms of the small year's batch as the first engine leaves it.
class Tt59YearTest : public QObject
{
    Q_OBJECT

private slots:
    void formsOfTheBatch_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(kindName.toLatin1().constData()) << kind;
        }
    }
    // Each form is written without a word to the clerk, and form 05A closes every declaration of
    // the batch's uses with its totals line.
    void formsOfTheBatch()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        const int batch = RunDossier::batch(box.connection());
        QVERIFY(batch > 0);
        for (const char *hook : {"InBCTT59_04", "InBCTT59_05", "InBCTT59_05A"}) {
            QVERIFY2(DossierHooks::get(QLatin1String(hook))(DossierCommands::currentDossier(batch), {}),
                     hook);
        }
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 3);
        const int runs = declarationRuns(
            SettlementReport::batchRows(QStringLiteral("BCTT59_05"), DossierCommands::currentDossier(batch)));
        QVERIFY(runs > 0);
        QCOMPARE(totalsLines(dialogs.openedDocuments().at(2)), runs);
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(Tt59YearTest)
#include "tst_tt59year.moc"
