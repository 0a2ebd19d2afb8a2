// The print-part plans of the second engine's paged reports on the synthetic year's dossier (scale
// 1 unless PARV_BENCH_SCALE says otherwise): by raw material, by raw material after numbering
// every row, and by import declaration after numbering every declaration, at 200 pages a part. On
// SQLite always; on PostgreSQL too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "common/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Connection.h"
#include "reports/paged/PagedPlan.h"
#include "settlement/engine/FirstEngine.h"

#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_pagedplan",
                                 .bench = "paged plans",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .engine = 2})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

// Arguments: database kind (0 SQLite, 1 PostgreSQL), what (0 BC18 by STT, 1 BC18 by STT_NPL
// numbered afresh, 2 BC19 by STT_TK numbered afresh).
void BM_PagedPlan(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const int what = int(state.range(1));
    static const char *const codes[] = {"BCTT79_18_E1", "BCTT79_18_E1_NPL", "BCTT79_19_E"};
    state.SetLabel(codes[what]);
    for (auto _ : state) {
        state.PauseTiming();
        if (what == 1) {
            gConn().execute(QStringLiteral("UPDATE ETLNPLSD SET STT_NPL = NULL"));
        } else if (what == 2) {
            gConn().execute(QStringLiteral("UPDATE ETLNPLSD_TH SET STT_TK = NULL"));
        }
        state.ResumeTiming();
        if (PagedPlan::build(QString::fromLatin1(codes[what]), db->batch, 200)
            != PagedPlan::Planned::Written) {
            state.SkipWithError("the plan was not written");
            return;
        }
    }
    state.counters["parts"] = gConn()
                                  .scalar(QStringLiteral("SELECT COUNT(*) FROM EINBC_TL_NPL WHERE MA_BC = ? "
                                                         "AND LAN_TL = ?"),
                                          {QString::fromLatin1(codes[what]), db->batch})
                                  .toDouble();
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int what : {0, 1, 2}) {
            b->Args({kind, what});
        }
    }
}

} // namespace

BENCHMARK(BM_PagedPlan)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(2);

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
