// Reading users' workbooks: a column of running totals read cell by cell, as an import reads it,
// and a file whose rows list their cells right to left.

#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_workbookfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_WorkbookRunningTotalsRead(benchmark::State &state)
{
    const int rows = int(state.range(0));
    WorkbookApplication app;
    WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
    sheet.Cells(1, 1).setValue(0);
    for (int r = 2; r <= rows; ++r) {
        sheet.Cells(r, 2).setValue(r);
    }
    sheet.Range(QStringLiteral("A2:A%1").arg(rows)).setFormula(QStringLiteral("=A1+B2"));
    for (auto _ : state) {
        sheet.Cells(1, 2).setValue(1); // a change: the totals are worked out again
        for (int r = 1; r <= rows; ++r) {
            benchmark::DoNotOptimize(sheet.Cells(r, 1).Value());
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_WorkbookRunningTotalsRead)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_WorkbookOpenCellsRightToLeft(benchmark::State &state)
{
    constexpr int rows = 16;
    const int columns = WorkbookAddress::MaxColumns;
    QTemporaryDir dir;
    AppPaths::setDataFolder(dir.path());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("reversed.xlsx"));
    QByteArray sheetData = "<sheetData>";
    for (int r = 1; r <= rows; ++r) {
        sheetData += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = columns; c >= 1; --c) {
            sheetData += "<c r=\"" + WorkbookAddress::cellName(r, c).toLatin1() + "\"><v>"
                         + QByteArray::number(c) + "</v></c>";
        }
        sheetData += "</row>";
    }
    sheetData += "</sheetData>";
    if (!WorkbookFiles::writePackage(file, WorkbookFiles::sheetPackage(sheetData))) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    for (auto _ : state) {
        WorkbookApplication app;
        benchmark::DoNotOptimize(
            app.Workbooks().Open(file, 0, true).Worksheets(1).Range(QStringLiteral("A16")).Value());
    }
    state.SetItemsProcessed(state.iterations() * rows * columns);
    AppPaths::setDataFolder({});
}
BENCHMARK(BM_WorkbookOpenCellsRightToLeft)->Unit(benchmark::kMillisecond);

} // namespace
