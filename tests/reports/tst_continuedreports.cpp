#include "../settlement/tst_settlementfixture.h"
#include "DossierWindowRun.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/frame/ReportSheet.h"
#include "reports/windows/PagedReports.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_printedpages.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace {

// A sheet's row as its values read, formulas worked out, to its last value; empty for an empty
// row. A sheet ruled wider than its values reads the same.
QString rowText(WorkbookSheet &sheet, int row, int columns)
{
    QStringList values;
    for (int c = 1; c <= columns; ++c) {
        values << sheet.Cells(row, c).Value().toString();
    }
    while (!values.isEmpty() && values.last().isEmpty()) {
        values.removeLast();
    }
    return values.join(QLatin1Char('|'));
}

struct Shown
{
    int sheets = 0;
    int rows = 0;      // of the first sheet
    QStringList lines; // the rows of every sheet, each continuation sheet's copied heading left out
};

// The rows of a report's visible sheets in order. A continuation sheet repeats its sheet's rows
// above the data: those are read once.
Shown shown(const QString &path)
{
    WorkbookApplication app;
    Workbook &book = app.Workbooks().Open(path, 0, true);
    Shown out;
    WorkbookSheet *first = nullptr;
    for (int s = 1; s <= book.Worksheets().Count(); ++s) {
        WorkbookSheet &sheet = book.Worksheets(s);
        if (sheet.Visible() != int(xl::SheetVisible)) {
            continue;
        }
        ++out.sheets;
        const WorkbookRange used = sheet.UsedRange();
        const int last = used.Row() + used.Rows().Count() - 1;
        const int columns = used.Column() + used.Columns().Count() - 1;
        int r = 1;
        if (!first) {
            first = &sheet;
            out.rows = last;
        } else {
            while (r <= last && rowText(sheet, r, columns) == rowText(*first, r, columns)) {
                ++r;
            }
        }
        for (; r <= last; ++r) {
            if (const QString text = rowText(sheet, r, columns); !text.isEmpty()) {
                out.lines << text;
            }
        }
    }
    return out;
}

using Writer = std::function<bool(const DossierKey &dossier)>;

Writer paged(const char *code)
{
    return [code](const DossierKey &dossier) {
        return PagedReports::write(QLatin1String(code), dossier, 0, false)
               == SettlementReport::Outcome::Written;
    };
}

Writer hook(const char *name, bool merge = false)
{
    return [name, merge](const DossierKey &dossier) {
        const DossierHooks::Hook h = DossierHooks::get(QLatin1String(name));
        DossierReportOptions options;
        options.merge = merge;
        return h && h(dossier, options);
    };
}

// Writes the report with the sheet's rows as they are and lowered to `lastRow`: the second goes
// on onto more sheets and holds the same rows in the same order, totals worked out alike.
void compareContinued(ScriptedDialogs &dialogs, const DossierKey &dossier, const QString &name,
                      const Writer &write)
{
    constexpr int kLastRow = 60;
    const qsizetype opened = dialogs.openedDocuments().size();
    QVERIFY2(write(dossier), qPrintable(name));
    QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
    // Read before the second is written: both are saved under the form's name.
    const Shown whole = shown(dialogs.openedDocuments().at(opened));
    ReportSheet::setSheetRows(kLastRow);
    const bool written = write(dossier);
    ReportSheet::setSheetRows(0);
    QVERIFY2(written, qPrintable(name));
    QCOMPARE(dialogs.openedDocuments().size(), opened + 2);
    QVERIFY2(dialogs.messages().isEmpty(), qPrintable(name + dialogs.messages().join(QLatin1Char('\n'))));
    const Shown continued = shown(dialogs.openedDocuments().at(opened + 1));
    QVERIFY2(whole.rows > kLastRow, qPrintable(name + QStringLiteral(": %1 rows").arg(whole.rows)));
    QVERIFY2(continued.sheets > whole.sheets, qPrintable(name));
    QVERIFY2(continued.rows <= kLastRow, qPrintable(name));
    QCOMPARE(continued.lines, whole.lines);
    const QStringList problems = PrintedPages::problems(dialogs.openedDocuments().at(opened + 1));
    QVERIFY2(problems.isEmpty(), qPrintable(name + PrintedPages::summary(problems)));
}

// A report whose rows the frame can not carry on: past the lowered last row it is refused,
// naming the report to print in parts, and nothing is written.
void compareRefused(ScriptedDialogs &dialogs, const DossierKey &dossier, const QString &name,
                    const Writer &write, const QString &paged)
{
    const qsizetype opened = dialogs.openedDocuments().size();
    const qsizetype said = dialogs.messages().size();
    QVERIFY2(write(dossier), qPrintable(name));
    ReportSheet::setSheetRows(60);
    dialogs.expectMessage(paged, MsgResult::Ok);
    const bool written = write(dossier);
    ReportSheet::setSheetRows(0);
    QVERIFY2(!written, qPrintable(name));
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.openedDocuments().size(), opened + 1);
    QCOMPARE(dialogs.messages().size(), said + 1);
    const QString refusal = dialogs.messages().constLast();
    QVERIFY2(refusal.contains(paged), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("(60 d\u00dfng)")), qPrintable(refusal));
}

} // namespace

/// The whole reports of both engines over the small year, past a sheet's last row (lowered
/// here): each goes on onto continuation sheets with every row of the report, in order.
class ContinuedReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void firstEngine_data() { TestDatabase::addKindRows(); }
    void firstEngine()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, DossierWindowRun::database());
        SettlementSandbox box(db);
        box.copyTemplates();
        SmallYear::logOn();
        ScriptedDialogs dialogs;
        const int batch = DossierWindowRun::openDossier(box.connection());
        QVERIFY(batch > 0);
        const DossierKey dossier = DossierCommands::currentDossier(batch);
        const QList<std::pair<const char *, Writer>> reports = {
            {"form 18", paged("BCTT79_18_V2")}, {"form 04 CX", paged("BC_CX_04_V2")},
            {"form 19", paged("BCTT79_19_V2")}, {"form 19A", paged("BCTT79_19A_V2")},
            {"59 04", hook("InBCTT59_04")},     {"59 05", hook("InBCTT59_05")},
            {"929 03", hook("InBC929_03")},     {"929 03B", hook("InBC929_03B")},
            {"929 03B1", hook("InBC929_03B1")}, {"929 04", hook("InBC929_04")},
            {"929 05", hook("InBC929_05")},     {"929 05B", hook("InBC929_05B")},
        };
        for (const auto &[name, write] : reports) {
            compareContinued(dialogs, dossier, QLatin1String(name), write);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void secondEngine_data() { TestDatabase::addKindRows(); }
    void secondEngine()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        QString failure;
        const qint32 batch = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(batch > 0, qPrintable(failure));
        ScriptedDialogs dialogs;
        const DossierKey dossier = DossierCommands::currentDossier(batch);
        const QList<std::pair<const char *, Writer>> reports = {
            {"18 + 19", hook("InBCTT79_18_19_E1_2")}, {"18 + 19 merged", hook("InBCTT79_18_19_E1_2", true)},
            {"BC18", paged("BCTT79_18_E1")},          {"BC18 by material", paged("BCTT79_18_E1_NPL")},
            {"BC19", paged("BCTT79_19_E")},           {"BC16", paged("BCTT194_16_E1")},
            {"BC17", paged("BCTT194_17_E")},          {"04 CX", paged("BCE_CX_04")},
        };
        for (const auto &[name, write] : reports) {
            compareContinued(dialogs, dossier, QLatin1String(name), write);
        }
        // The enterprise's layouts start their own sheets: past a sheet they name the report to
        // print in parts.
        compareRefused(dialogs, dossier, QStringLiteral("BC18 enterprise's"), paged("BCTT79_18_E1_DT"),
                       QStringLiteral("(BC18 Th\u00abng t\u00ad 79)"));
        compareRefused(dialogs, dossier, QStringLiteral("BC19 enterprise's"), paged("BCTT79_19_E_DT"),
                       QStringLiteral("(BC19 Th\u00abng t\u00ad 79)"));
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(ContinuedReportsTest)
#include "tst_continuedreports.moc"
