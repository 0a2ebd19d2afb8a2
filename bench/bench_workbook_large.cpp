// Users' workbooks far larger than a template: a sheet of 1,000,000 rows (a goods code from the
// shared texts, an amount and a date) and one of 200 rows of 16,384 numbers, opened and read
// cell by cell over the used block, as an import reads them: whole, and row by row through
// WorkbookRowReader. `peak_MB` is the process's peak resident memory after the case: run one
// case a process (--benchmark_filter) to read it for that case alone; BM_WorkbookNothing gives
// what the process costs before it reads anything. The files are written once, part by part, into PARV_BENCH_WORKBOOKS (the
// temporary folder by default) and kept, so xlsx2csv can be timed on the same files.

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookRowReader.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <functional>
#include <minizip/zip.h>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString benchFolder()
{
    const QString folder = qEnvironmentVariableIsEmpty("PARV_BENCH_WORKBOOKS")
                               ? QDir::temp().filePath(QStringLiteral("parv-bench-workbooks"))
                               : qEnvironmentVariable("PARV_BENCH_WORKBOOKS");
    QDir().mkpath(folder);
    return folder;
}

// Writes one part from pieces of about a megabyte, so the file is written in little memory.
bool writePart(zipFile zip, const char *name, const std::function<bool(QByteArray &)> &nextPiece)
{
    zip_fileinfo info{};
    if (zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1)
        != ZIP_OK) {
        return false;
    }
    QByteArray piece;
    bool more = true;
    while (more) {
        piece.clear();
        more = nextPiece(piece);
        if (zipWriteInFileInZip(zip, piece.constData(), unsigned(piece.size())) != ZIP_OK) {
            return false;
        }
    }
    return zipCloseFileInZip(zip) == ZIP_OK;
}

bool writeText(zipFile zip, const char *name, const QByteArray &text)
{
    return writePart(zip, name, [&text](QByteArray &piece) {
        piece = text;
        return false;
    });
}

// cells(row, out) appends the cells of one row; format 1 shows dates.
bool writeWorkbook(const QString &path, int rowCount, const QByteArray &sharedItems,
                   const std::function<void(int, QByteArray &)> &cells)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip) {
        return false;
    }
    const QByteArray types
        = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
          "<Override PartName=\"/xl/sharedStrings.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
          "</Types>";
    bool ok = writeText(zip, "[Content_Types].xml", types);
    ok = ok
         && writeText(zip, "_rels/.rels",
                      "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel
                          + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    ok = ok
         && writeText(
             zip, "xl/workbook.xml",
             "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel
                 + "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    ok = ok
         && writeText(zip, "xl/_rels/workbook.xml.rels",
                      "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel
                          + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\""
                          + rel + "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel
                          + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    ok = ok
         && writeText(
             zip, "xl/styles.xml",
             "<styleSheet xmlns=\"" + main
                 + "\"><fonts count=\"1\"><font/></fonts><fills count=\"1\"><fill/></fills>"
                   "<borders count=\"1\"><border/></borders><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                   "<xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
    ok = ok
         && writeText(zip, "xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + sharedItems + "</sst>");
    int row = 0;
    ok = ok && writePart(zip, "xl/worksheets/sheet1.xml", [&](QByteArray &piece) {
             if (row == 0) {
                 piece += "<worksheet xmlns=\"" + main + "\"><sheetData>";
             }
             while (row < rowCount && piece.size() < (1 << 20)) {
                 ++row;
                 piece += "<row r=\"" + QByteArray::number(row) + "\">";
                 cells(row, piece);
                 piece += "</row>";
             }
             if (row < rowCount) {
                 return true;
             }
             piece += "</sheetData></worksheet>";
             return false;
         });
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// 1,000 goods codes, each used a thousand times down the sheet.
QString longSheet(int rows)
{
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("rows-%1.xlsx").arg(rows));
    if (QFileInfo::exists(path)) {
        return path;
    }
    QByteArray items;
    for (int i = 0; i < 1000; ++i) {
        items += "<si><t>HH" + QByteArray::number(100000 + i) + "</t></si>";
    }
    const bool ok = writeWorkbook(path, rows, items, [](int row, QByteArray &out) {
        out += "<c t=\"s\"><v>" + QByteArray::number(row % 1000) + "</v></c><c><v>"
               + QByteArray::number(row % 100000) + "." + QByteArray::number(row % 100)
               + "</v></c><c s=\"1\"><v>" + QByteArray::number(44927 + row % 3650) + "</v></c>";
    });
    return ok ? path : QString();
}

QString wideSheet(int rows, int columns)
{
    const QString path
        = QDir(benchFolder()).filePath(QStringLiteral("wide-%1x%2.xlsx").arg(rows).arg(columns));
    if (QFileInfo::exists(path)) {
        return path;
    }
    const bool ok = writeWorkbook(path, rows, "<si><t>-</t></si>", [columns](int row, QByteArray &out) {
        for (int c = 1; c <= columns; ++c) {
            out += "<c><v>" + QByteArray::number(row * 7 + c) + "</v></c>";
        }
    });
    return ok ? path : QString();
}

void readAll(benchmark::State &state, const QString &path)
{
    if (path.isEmpty()) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    qint64 cells = 0;
    for (auto _ : state) {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(path, 0, true);
        WorkbookSheet &sheet = book.Worksheets(1);
        const WorkbookRange used = sheet.UsedRange();
        const int lastRow = used.Row() + used.Rows().Count() - 1;
        const int lastColumn = used.Column() + used.Columns().Count() - 1;
        for (int r = used.Row(); r <= lastRow; ++r) {
            for (int c = used.Column(); c <= lastColumn; ++c) {
                benchmark::DoNotOptimize(sheet.Cells(r, c).Value());
                ++cells;
            }
        }
        book.Close();
    }
    state.SetItemsProcessed(cells);
    state.counters["peak_MB"] = peakMegabytes();
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}

void readRows(benchmark::State &state, const QString &path, int columns)
{
    if (path.isEmpty()) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    qint64 cells = 0;
    for (auto _ : state) {
        WorkbookRowReader reader(path);
        reader.readRows(1, [&](const WorkbookRowReader::Row &row) {
            for (int c = 1; c <= columns; ++c) {
                benchmark::DoNotOptimize(row.value(c));
                ++cells;
            }
            return true;
        });
    }
    state.SetItemsProcessed(cells);
    state.counters["peak_MB"] = peakMegabytes();
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}

void BM_WorkbookNothing(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.iterations());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_WorkbookNothing)->Iterations(1);

void BM_WorkbookReadLongSheet(benchmark::State &state)
{
    readAll(state, longSheet(int(state.range(0))));
}
BENCHMARK(BM_WorkbookReadLongSheet)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorkbookReadWideSheet(benchmark::State &state)
{
    readAll(state, wideSheet(int(state.range(0)), int(state.range(1))));
}
BENCHMARK(BM_WorkbookReadWideSheet)->Args({200, 16384})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorkbookStreamLongSheet(benchmark::State &state)
{
    readRows(state, longSheet(int(state.range(0))), 3);
}
BENCHMARK(BM_WorkbookStreamLongSheet)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorkbookStreamWideSheet(benchmark::State &state)
{
    readRows(state, wideSheet(int(state.range(0)), int(state.range(1))), int(state.range(1)));
}
BENCHMARK(BM_WorkbookStreamWideSheet)->Args({200, 16384})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
