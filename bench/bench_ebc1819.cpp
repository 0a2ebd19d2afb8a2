// BC18 and BC19 side by side on one sheet, the whole synthetic year's dossier after the second
// engine's run (scale 1 unless PARV_BENCH_SCALE says otherwise), with and without the Merge box:
// the rows read and planned, and the whole workbook written. On SQLite always; on PostgreSQL too
// when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "ReportFloor.h"
#include "common/ConnectionPro.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Connection.h"
#include "reports/circular79/EBc1819.h"
#include "settlement/engine/FirstEngine.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_ebc1819",
                                 .bench = "BC18 + BC19",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = {QStringLiteral("BCTT79_18_19.xlsx")},
                                 .engine = 2})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

YearDatabase *yearOf(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
    }
    return db;
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL), Merge (0 or 1).
void BM_Plan1819(benchmark::State &state)
{
    YearDatabase *db = yearOf(state);
    if (!db) {
        return;
    }
    qint64 cells = 0;
    for (auto _ : state) {
        const ThanhLyE_BC::Combined1819::Sources sources
            = ThanhLyE_BC::Combined1819::Sources::read(db->dossier());
        const ThanhLyE_BC::Combined1819::Sheet sheet
            = ThanhLyE_BC::Combined1819::plan(sources, state.range(1) == 1);
        cells = sheet.plan.cells().size();
        state.counters["lines"] = double(sources.lines.size());
        state.counters["rows"] = double(sheet.grandRow);
        // 1 where the rows could not settle the lines or the duties and their statements ran.
        state.counters["lines_grouped_by_sql"] = double(sources.linesByStatement);
        state.counters["duties_grouped_by_sql"] = double(sources.dutiesByStatement);
    }
    state.counters["cells"] = double(cells);
}

void BM_Write1819(benchmark::State &state)
{
    YearDatabase *db = yearOf(state);
    if (!db) {
        return;
    }
    double writerMs = 0;
    const BenchSupport::CasePeak peak;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (ThanhLyE_BC::InBCTT79_18_19_E1_2(db->dossier(), 0, state.range(1) == 1)
            != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            return;
        }
        writerMs += timer.nsecsElapsed() / 1e6;
    }
    peak.count(state);
    // The second engine's lines: the dossier's imports and their use.
    const DossierKey dossier = db->dossier();
    BenchSupport::countDossierFloor(state, {QStringLiteral("ENPLNHAP_TL"), QStringLiteral("ETLNPLSD")},
                                    dossier.enterprise, dossier.office, dossier.number,
                                    writerMs / double(state.iterations()), "");
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int merge : {0, 1}) {
            b->Args({kind, merge});
        }
    }
}

} // namespace

BENCHMARK(BM_Plan1819)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Write1819)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    Dialogs::install(std::make_unique<BenchSupport::CountingDialogs>());
    Procedures::registerAll();
    FirstEngine::installBodies();
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] { installCommon(); });
}
