// Machine report 05 of the synthetic year's dossier after the second engine's run (scale 1 unless
// PARV_BENCH_SCALE says otherwise), and BCMR11 and BCMR07 of the same batch, each its whole
// workbook. On SQLite always; on PostgreSQL too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "common/ConnectionPro.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Connection.h"
#include "reports/extended/MrExtended.h"
#include "settlement/engine/FirstEngine.h"

#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_machine05",
                                 .bench = "machine report 05",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = {QStringLiteral("BCMAY05.xlsx"), QStringLiteral("BCMR10.xlsx"),
                                               QStringLiteral("BCMR07A.xlsx")},
                                 .engine = 2})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

using Writer = SettlementReport::Outcome (*)(const DossierKey &);
const std::pair<const char *, Writer> kReports[] = {{"BCMAY_05", &ThanhLyE_BC_MR::BCMAY_05},
                                                    {"InBCMR10_V2", &ThanhLyE_BC_MR::InBCMR10_V2},
                                                    {"InBCMR7_V2", &ThanhLyE_BC_MR::InBCMR7_V2}};

// Arguments: database kind (0 SQLite, 1 PostgreSQL), the report (kReports).
void BM_ExtendedReport(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const auto &[name, writer] = kReports[state.range(1)];
    state.SetLabel(name);
    for (auto _ : state) {
        if (writer(db->dossier()) != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            return;
        }
    }
    state.counters["stock rows"]
        = gConn()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM ENPLNHAP_TL WHERE LAN_TL = ?"), {db->batch})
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

BENCHMARK(BM_ExtendedReport)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
