// Paged form 05 per circular 59 of the synthetic year's dossier once the first engine has run
// it: one part (the first tenth of the raw-material groups) and every group, beside the whole
// form 05 on one sheet, each written into its workbook. On SQLite always; on PostgreSQL too when
// PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "ReportFloor.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "database/procedures/Procedures.h"
#include "reports/circular59/ThanhLyBCTT59.h"
#include "reports/frame/ReportRange.h"
#include "reports/frame/SettlementReport.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/engine/FirstEngine.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_tt59paged",
                                 .bench = "paged form 05",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = {QStringLiteral("BCTT59_05.xlsx")}})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

enum What { SingleSheet, OnePart, EveryGroup };

// Arguments: database kind (0 SQLite, 1 PostgreSQL), what (0 the form on one sheet, 1 paged, one
// part, 2 paged, every group).
void BM_Tt59Paged05(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const What what = What(state.range(1));
    state.SetLabel(what == SingleSheet ? "05 one sheet"
                   : what == OnePart   ? "05 paged, one part"
                                       : "05 paged, all");
    int groups = 0;
    ReportRange::setAsker([&](int total) {
        groups = total;
        return ReportRange::Choice{true, 1, what == OnePart ? std::max(1, total / 10) : total};
    });
    const DossierKey dossier = DossierCommands::currentDossier(db->batch);
    double writerMs = 0;
    const BenchSupport::CasePeak peak;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const SettlementReport::Outcome outcome = what == SingleSheet
                                                      ? ThanhLyBCTT59::InBCTT59_05(dossier)
                                                      : ThanhLyBCTT59::InBCTT59_05_PhanTrang(dossier);
        if (outcome != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            break;
        }
        writerMs += timer.nsecsElapsed() / 1e6;
    }
    peak.count(state);
    ReportRange::setAsker({});
    if (what == SingleSheet && writerMs > 0) {
        // Form 05's lines: the dossier's imports, their use and their re-exports.
        BenchSupport::countDossierFloor(
            state, {QStringLiteral("DNPLNHAP_TL"), QStringLiteral("DTLNPLSD"), QStringLiteral("DTLNPLTX")},
            dossier.enterprise, dossier.office, dossier.number, writerMs / double(state.iterations()),
            "05 one sheet");
    }
    if (groups) {
        state.counters["groups"] = double(groups);
    }
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int what : {SingleSheet, OnePart, EveryGroup}) {
            b->Args({kind, what});
        }
    }
}

} // namespace

// A whole form of the year takes minutes: one run of each is enough.
BENCHMARK(BM_Tt59Paged05)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
