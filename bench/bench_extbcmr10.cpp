// BCMR10 and BCMR11 of the synthetic year's dossier after the first engine's run (scale 1 unless
// PARV_BENCH_SCALE says otherwise), each its whole workbook with every line's look-ups, and the
// batch's norm tables. On SQLite always; on PostgreSQL too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "reports/extended/clsThanhLyBCMoRongForm.h"

#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_extbcmr10",
                                 .bench = "BCMR10 after the first engine",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = {QStringLiteral("BCMR10.xlsx"), QStringLiteral("BCMR12.xlsx")},
                                 .engine = 1})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

// -1 the norm tables, else the mode of InBCMR10 (1 per raw material, 0 per declaration).
const std::pair<const char *, int> kReports[] = {{"InBCMR10(1)", 1}, {"InBCMR10(0)", 0}, {"InBCMR12", -1}};

// Arguments: database kind (0 SQLite, 1 PostgreSQL), the report (kReports).
void BM_NormsUse(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const auto &[name, mode] = kReports[state.range(1)];
    state.SetLabel(name);
    clsThanhLyBCMoRongForm controller(nullptr);
    controller.Key_LAN_TL = db->batch;
    for (auto _ : state) {
        const SettlementReport::Outcome outcome
            = mode < 0 ? controller.InBCMR12() : controller.InBCMR10(qint16(mode));
        if (outcome != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            return;
        }
    }
    state.counters["stock lines"]
        = gConn()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLNHAP_TL WHERE LAN_TL = ?"), {db->batch})
              .toDouble();
    state.counters["summary rows"]
        = gConn()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD_TH WHERE LAN_TL = ?"), {db->batch})
              .toDouble();
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int report = 0; report < int(std::size(kReports)); ++report) {
            b->Args({kind, report});
        }
    }
}

} // namespace

BENCHMARK(BM_NormsUse)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
