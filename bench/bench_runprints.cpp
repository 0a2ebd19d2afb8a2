// The run prints BC01, BC05 and BC06 of the synthetic year's dossier (scale 1 unless PARV_BENCH_SCALE says
// otherwise; a year is some 365,000 allocation rows) once the first engine has run it: the time
// from the dossier's button to the report window showing its first page, and the time to save
// the whole document as PDF. On SQLite always; on PostgreSQL too when PARV_TEST_PG names a
// server. `peak_MB` is the process's peak resident memory during the case (VmHWM, reset before
// it), `base_MB` what the process held when the case began (the year's database cache among it),
// `pages` the document's pages, `laid_again` 1 when the widths of every row differ from those of
// the first rows the first page showed with. The cases of one database run with its year alone in
// the process.

#include "FirstEngineYear.h"
#include "platform/forms/Forms.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "reports/fixed/RunPrints.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_runprints",
                                 .bench = "run prints",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true})
    {}
};

// One year at a time: the SQLite year kept through the PostgreSQL cases stood, with its page cache,
// under every PostgreSQL figure, which a clerk's program on the server never holds.
class OneYear
{
public:
    YearDatabase *get(DatabaseKind kind)
    {
        if (kind == DatabaseKind::PostgreSQL && !BenchSupport::postgresServer()) {
            return nullptr;
        }
        if (!m_year || m_kind != kind) {
            UseConnections(nullptr, nullptr);
            m_year.reset();
            m_kind = kind;
            m_year = std::make_unique<YearDatabase>(kind);
        }
        m_year->use();
        return m_year.get();
    }
    void reset() { m_year.reset(); }

private:
    std::unique_ptr<YearDatabase> m_year;
    DatabaseKind m_kind = DatabaseKind::SQLite;
};

OneYear years;

// A line of the process's own status in megabytes: "VmHWM" the peak so far, "VmRSS" now.
double statusMegabytes(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(name + ':'))) {
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// What the year's making left allocated goes back first, so the peak is the print's own.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL), what (0 the first page shown, 1 the whole
// document saved as PDF after it).
void runPrint(benchmark::State &state, const QString &reportFile)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("print.pdf"));
    double firstPage = 0;
    double whole = 0;
    int pages = 0;
    int laidAgain = 0;
    double peak = 0;
    double base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Forms::reset();
        resetPeak();
        base = statusMegabytes("VmRSS");
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!RunPrints::BCTL(reportFile, db->batch, QString())) {
            state.SkipWithError("the print was not shown");
            return;
        }
        frmViewReport *window = Forms::existing<frmViewReport>();
        const int shownRevision
            = window && window->crViewer->reportSource() ? window->crViewer->reportSource()->revision() : 0;
        QCoreApplication::processEvents();
        if (!window || window->crViewer->pageCount() == 0) {
            state.SkipWithError("the report window shows no page");
            return;
        }
        firstPage = double(clock.nsecsElapsed()) / 1e9;
        if (state.range(1) == 1) {
            window->crViewer->reportSource()->exportPdf(path);
            laidAgain = window->crViewer->reportSource()->revision() != shownRevision ? 1 : 0;
            whole = double(clock.nsecsElapsed()) / 1e9;
            pages = window->crViewer->reportSource()->render().pageCount();
        }
        peak = statusMegabytes("VmHWM");
        state.PauseTiming();
        Forms::reset();
        state.ResumeTiming();
    }
    state.counters["first_page_s"] = firstPage;
    if (state.range(1) == 1) {
        state.counters["whole_s"] = whole;
        state.counters["pages"] = pages;
        state.counters["pdf_MB"] = double(QFileInfo(path).size()) / 1e6;
        state.counters["laid_again"] = laidAgain;
    }
    state.counters["peak_MB"] = peak;
    state.counters["base_MB"] = base;
}

void BM_RunPrintBC01(benchmark::State &state)
{
    runPrint(state, QStringLiteral("BC01.RPT"));
}

// The run prints whose whole document is the largest after BC01's.
void BM_RunPrintBC05(benchmark::State &state)
{
    runPrint(state, QStringLiteral("BC05.RPT"));
}

void BM_RunPrintBC06(benchmark::State &state)
{
    runPrint(state, QStringLiteral("BC06.RPT"));
}

void printArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int what : {0, 1}) {
            b->Args({kind, what});
        }
    }
}

} // namespace

BENCHMARK(BM_RunPrintBC01)->Apply(printArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunPrintBC05)->Apply(printArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunPrintBC06)->Apply(printArgs)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
