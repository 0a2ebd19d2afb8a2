// Decision-929 forms 03B1 and 04B written whole, and 04B's procedure alone, over the synthetic year's dossier run by the first
// engine (scale 1 unless PARV_BENCH_SCALE says otherwise): the procedures' rows, one sub-report
// call per line of form 03B1, the plan and the workbook filled, ruled and handed over. Beside
// parv_bench_reportprocedures, which reads the procedures alone. On SQLite always; on PostgreSQL
// too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/dialogs/Dialogs.h"
#include "reports/decision929/Forms03.h"
#include "reports/decision929/Forms04.h"
#include "settlement/engine/FirstEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// The year at the bench's scale, run by the first engine; the workbooks handed over are counted.
struct YearDatabase : BenchSupport::FirstEngineYear
{
    BenchSupport::CountingDialogs *dialogs = nullptr;

    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(
            kind, {.program = "parv_bench_bc929use",
                   .bench = "forms 03B1 and 04B",
                   .scale = BenchSupport::yearScale(),
                   .templates = {QStringLiteral("BCQD929_03.xlsx"), QStringLiteral("BCQD929_04.xlsx")}})
    {}

    void use()
    {
        FirstEngineYear::use();
        auto service = std::make_unique<BenchSupport::CountingDialogs>();
        dialogs = service.get();
        Dialogs::install(std::move(service));
    }
};

BenchSupport::PerKind<YearDatabase> years;

template<SettlementReport::Outcome (*form)(qint32)>
void written(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    for (auto _ : state) {
        const int before = db->dialogs->opened;
        if (form(db->batch) != SettlementReport::Outcome::Written || db->dialogs->opened != before + 1) {
            state.SkipWithError("the report was not written");
            break;
        }
    }
}

SettlementReport::Outcome form03B1(qint32 batch)
{
    return ThanhLyBC929::InBC929_03B1(batch, false);
}

void BM_Form03B1(benchmark::State &state)
{
    written<form03B1>(state);
}

void BM_Form04B(benchmark::State &state)
{
    written<ThanhLyBC929::InBC929_04B>(state);
}

// Form 04B's procedure alone, its rows read as the form reads them.
void BM_BC05(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = SettlementReport::batchRows(QStringLiteral("BC05"), db->dossier()).size();
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_BC05)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Form03B1)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Form04B)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] {
            Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
            ProgramWiring::install();
            Procedures::registerAll();
            FirstEngine::installBodies();
        });
}
