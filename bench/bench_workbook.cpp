// Workbooks: a report-sized sheet (10,000 rows x 10 columns) filled cell by cell as the printers
// do, bordered, and saved; and the same file read back. BM_WorkbookReportModel tells what a year's
// report sheet (200,000 rows of 14 columns, a formula among them, ruled whole) holds in memory:
// `model_MB`, the resident memory it adds, and `bytes_per_row`. Beside each, the same sheet written and
// read by openpyxl (openpyxl_sheet.py under /usr/bin/python3, its fastest of three runs) and how
// many times as fast ours is; without python3-openpyxl the comparison is left out with a line
// saying so.

#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorders.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <optional>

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

// openpyxl's time for `action` ("write" or "read") on `file`, in milliseconds.
std::optional<double> openpyxlMilliseconds(const char *action, const QString &file)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(PARV_BENCH_SOURCE_DIR "/openpyxl_sheet.py"), QLatin1String(action), file});
    const bool finished = python.waitForFinished(-1);
    const QByteArray said = python.readAllStandardOutput().trimmed();
    if (!finished || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        static bool told = false;
        if (!told) {
            std::printf("openpyxl comparison left out: %s\n",
                        said.isEmpty() ? "/usr/bin/python3 did not run" : said.constData());
            told = true;
        }
        return std::nullopt;
    }
    bool ok = false;
    const double ms = said.toDouble(&ok);
    return ok ? std::optional<double>(ms) : std::nullopt;
}

// Ours beside openpyxl's: `ours` is the mean wall time of an iteration. openpyxl runs once a
// process for each action (the library calls a case again while it settles its iterations).
void compare(benchmark::State &state, const char *action, const QString &file, double ours)
{
    static std::map<QByteArray, std::optional<double>> measured;
    const auto it = measured.find(action);
    const std::optional<double> theirs
        = it != measured.end() ? it->second : (measured[action] = openpyxlMilliseconds(action, file));
    if (theirs) {
        state.counters["openpyxl_ms"] = *theirs;
        state.counters["times_as_fast"] = ours > 0 ? *theirs / ours : 0;
    }
}

void BM_WorkbookFillBorderSave(benchmark::State &state)
{
    QTemporaryDir dir;
    AppPaths::setDataFolder(dir.path());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("report.xlsx"));
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        clock.start();
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Add();
        fill(book.Worksheets(1));
        book.SaveAs(file);
        nanoseconds += clock.nsecsElapsed();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    compare(state, "write", QDir(dir.path()).filePath(QStringLiteral("openpyxl.xlsx")),
            double(nanoseconds) / 1e6 / double(state.iterations()));
    AppPaths::setDataFolder({});
}
BENCHMARK(BM_WorkbookFillBorderSave)->Unit(benchmark::kMillisecond);

// The process's resident memory in megabytes, what it freed given back first.
double residentMegabytes()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

void BM_WorkbookReportModel(benchmark::State &state)
{
    constexpr int rows = 200000;
    constexpr int columns = 14;
    double added = 0;
    for (auto _ : state) {
        const double before = residentMegabytes();
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        for (int r = 1; r <= rows; ++r) {
            // Most lines of a report leave some columns empty.
            for (int c = 1; c <= columns; ++c) {
                WorkbookRange cell = sheet.Cells(r, c);
                switch (c) {
                case 1:
                    cell.setValue(double(r));
                    break;
                case 2:
                    cell.setValue(QStringLiteral("%1/NSXXK").arg(r / 7));
                    break;
                case 3:
                    cell.setValue(QStringLiteral("NPL%1").arg(r % 300));
                    break;
                case 8:
                    cell.setFormula(QStringLiteral("=F%1*G%1").arg(r));
                    break;
                default:
                    if ((r + c) % 3 != 0) {
                        cell.setValue(r * 1.25 + c);
                    }
                    break;
                }
            }
        }
        WorkbookBorders borders = sheet.Range(QStringLiteral("A1:N%1").arg(rows)).Borders();
        borders.setLineStyle(xl::Continuous);
        borders.setWeight(xl::Thin);
        added = residentMegabytes() - before;
    }
    state.counters["model_MB"] = added;
    state.counters["bytes_per_row"] = added * 1024 * 1024 / rows;
}
BENCHMARK(BM_WorkbookReportModel)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        clock.start();
        WorkbookApplication app;
        benchmark::DoNotOptimize(
            app.Workbooks().Open(file, 0, true).Worksheets(1).Range(QStringLiteral("J10000")).Text());
        nanoseconds += clock.nsecsElapsed();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    // openpyxl reads the file we wrote.
    compare(state, "read", file, double(nanoseconds) / 1e6 / double(state.iterations()));
    AppPaths::setDataFolder({});
}
BENCHMARK(BM_WorkbookOpen)->Unit(benchmark::kMillisecond);

} // namespace
