// Reading users' workbooks: a column of running totals read cell by cell, as an import reads it,
// a file whose rows list their cells right to left, a report of hundreds of sheets written and read
// back, and a sheet of millions of shared texts read row by row as the imports read it, with the
// memory it took.

#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/XlsxReader.h"
#include "tst_workbookfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A report's sheet copied onto `sheets` continuation sheets, its last sheet summing a column of
// the first, saved; then read back and the sum worked out, as the report tests read one. A look-up
// per part or per named cell that reads every sheet's name makes both grow with the square of the
// sheets.
void BM_WorkbookManySheets(benchmark::State &state)
{
    const int sheets = int(state.range(0));
    const bool reading = state.range(1) == 1;
    QTemporaryDir dir;
    AppPaths::setDataFolder(dir.path());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("sheets.xlsx"));
    const auto write = [&] {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        WorkbookSheet &first = book.Worksheets(1);
        first.setName(QStringLiteral("BC"));
        for (int r = 1; r <= 60; ++r) {
            first.Cells(r, 1).setValue(r);
        }
        for (int i = 1; i < sheets; ++i) {
            first.Copy(nullptr, &book.Worksheets(book.Worksheets().Count()));
        }
        book.Worksheets(book.Worksheets().Count()).Cells(61, 1).setFormula(QStringLiteral("=SUM(BC!A1:A60)"));
        book.SaveAs(file);
        book.Close();
    };
    if (reading) {
        write();
    }
    for (auto _ : state) {
        if (!reading) {
            write();
            continue;
        }
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(file, 0, true);
        benchmark::DoNotOptimize(book.Worksheets(book.Worksheets().Count()).Cells(61, 1).Value());
    }
    state.counters["sheets"] = sheets;
    AppPaths::setDataFolder({});
}
BENCHMARK(BM_WorkbookManySheets)
    ->ArgsProduct({{100, 400}, {0, 1}})
    ->ArgNames({"sheets", "read"})
    ->Unit(benchmark::kMillisecond);

// The largest resident size since the last reset, in bytes (Linux; 0 elsewhere).
qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// A workbook of that many different shared texts (about 38 bytes of the part each) and a sheet
// showing each once, four a row, kept in the temporary folder between runs: writing it costs more memory
// than reading it, so a run under /usr/bin/time -v after the first measures the reading.
QString sharedTextsWorkbook(int texts, qint64 &partBytes)
{
    const QString file
        = QDir(QDir::tempPath()).filePath(QStringLiteral("parv-bench-shared-%1.xlsx").arg(texts));
    QByteArray items;
    const auto item = [](int i) -> QByteArray {
        return "<si><t>Nguyen lieu so " + QByteArray::number(i).rightJustified(8, '0') + "</t></si>";
    };
    partBytes = 0;
    for (int i = 0; i < texts; ++i) {
        partBytes += item(i).size();
    }
    partBytes += qint64(qstrlen("<sst xmlns=\"\"></sst>")) + WorkbookFiles::mainNamespace().size();
    if (QFileInfo::exists(file)) {
        return file;
    }
    items.reserve(qsizetype(partBytes));
    QByteArray rows;
    // Four texts a row: a sheet holds at most 1048576 rows.
    for (int i = 0; i < texts; ++i) {
        items += item(i);
        const QByteArray r = QByteArray::number(i / 4 + 1);
        rows += (i % 4 == 0 ? "<row r=\"" + r + "\">" : QByteArray()) + "<c r=\"" + char('A' + i % 4) + r
                + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c>"
                + (i % 4 == 3 || i + 1 == texts ? QByteArray("</row>") : QByteArray());
    }
    if (!WorkbookFiles::writePackage(
            file, WorkbookFiles::sheetPackage("<sheetData>" + rows + "</sheetData>", items))) {
        return {};
    }
    return file;
}

void BM_WorkbookSharedTextsStreamed(benchmark::State &state)
{
    const int texts = int(state.range(0));
    qint64 partBytes = 0;
    const QString file = sharedTextsWorkbook(texts, partBytes);
    if (file.isEmpty()) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    qint64 peak = 0;
    for (auto _ : state) {
        resetPeakResident();
        const qint64 before = peakResident();
        XlsxReader::RowStream stream(file);
        int rows = 0;
        const bool streamed = stream.readRows(0, [&rows](int, const WorkbookRowData &cells) {
            rows += int(cells.cells.size());
            return true;
        });
        if (!streamed || rows != texts) {
            state.SkipWithError(qPrintable(
                QStringLiteral("the sheet was not read row by row (%1 cells of %2)").arg(rows).arg(texts)));
            return;
        }
        peak = std::max(peak, peakResident() - before);
    }
    state.SetItemsProcessed(state.iterations() * texts);
    state.counters["part_MB"] = double(partBytes) / (1 << 20);
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["peak_per_part_byte"] = partBytes > 0 ? double(peak) / double(partBytes) : 0;
}
BENCHMARK(BM_WorkbookSharedTextsStreamed)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(2500000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
