// Workbooks: a report-sized sheet (10,000 rows x 10 columns) filled cell by cell as the printers
// do, bordered, and saved; and the same file read back.

#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorders.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 10;

// Texts, codes, quantities and dates as a settlement report holds them.
void fill(WorkbookSheet &sheet)
{
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            WorkbookRange cell = sheet.Cells(r, c);
            switch (c % 4) {
            case 0:
                cell.setValue(QStringLiteral("NPL-%1").arg(r));
                break;
            case 1:
                cell.setValue(r * 1.5 + c);
                break;
            case 2:
                cell.setValue(QStringLiteral("%1").arg(r * c));
                break;
            default:
                cell.setValue(QStringLiteral("05/03/2024"));
                break;
            }
        }
    }
    WorkbookBorders borders = sheet.Range(QStringLiteral("A1:J%1").arg(kRows)).Borders();
    borders.setLineStyle(xl::Continuous);
    borders.setWeight(xl::Thin);
}

void BM_WorkbookFillBorderSave(benchmark::State &state)
{
    QTemporaryDir dir;
    AppPaths::setDataFolder(dir.path());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("report.xlsx"));
    for (auto _ : state) {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        fill(book.Worksheets(1));
        book.SaveAs(file);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    AppPaths::setDataFolder({});
}
BENCHMARK(BM_WorkbookFillBorderSave)->Unit(benchmark::kMillisecond);

void BM_WorkbookOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    AppPaths::setDataFolder(dir.path());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("report.xlsx"));
    {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        fill(book.Worksheets(1));
        book.SaveAs(file);
    }
    for (auto _ : state) {
        WorkbookApplication app;
        benchmark::DoNotOptimize(
            app.Workbooks().Open(file, 0, true).Worksheets(1).Range(QStringLiteral("J10000")).Text());
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    AppPaths::setDataFolder({});
}
BENCHMARK(BM_WorkbookOpen)->Unit(benchmark::kMillisecond);

} // namespace
