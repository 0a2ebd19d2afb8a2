// The lists of "Phân tích NPL sử dụng trong thanh lý" on the synthetic year's dossier (scale 1
// unless PARV_BENCH_SCALE says otherwise) once an engine has run it, as the window loads them when
// it opens: the batch's raw materials with their stock, then the first material's import
// declarations, the first one's exports and the first export's products. On SQLite always; on
// PostgreSQL too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "common/core/ProgramConnections.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "tracking/stock/SettledUse.h"
#include "tracking/stock/frmTheoDoiTLNPLSD.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

template <int Engine>
struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = Engine == 1 ? "parv_bench_settleduse1" : "parv_bench_settleduse2",
                                 .bench = "settled use",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .engine = Engine})
    {}
};

BenchSupport::PerKind<YearDatabase<1>> firstEngine;
BenchSupport::PerKind<YearDatabase<2>> secondEngine;

SettledUse::DeclarationKey keyOf(const RecordsetPtr &rs)
{
    return {rs->value(QStringLiteral("SOTK")), rs->value(QStringLiteral("MA_LH")).toString(),
            rs->value(QStringLiteral("NAMDK"))};
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL), engine (1 or 2).
void BM_SettledUseOpen(benchmark::State &state)
{
    const DatabaseKind kind = state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
    BenchSupport::FirstEngineYear *db = state.range(1) == 1
                                            ? static_cast<BenchSupport::FirstEngineYear *>(firstEngine.get(kind))
                                            : secondEngine.get(kind);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    Connection &c = gConn();
    const SettledUse::Scope scope = SettledUse::Scope::current();
    const qint32 dossier = c.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
    int materials = 0;
    for (auto _ : state) {
        const SettledUse::Batch batch = SettledUse::batchOf(c, scope, dossier);
        const RecordsetPtr list = SettledUse::materials(c, scope, batch);
        materials = list->recordCount();
        list->moveFirst();
        const QString material = list->value(QStringLiteral("MA_NPL")).toString();
        const RecordsetPtr imports = SettledUse::imports(c, scope, batch, material);
        imports->moveFirst();
        const RecordsetPtr exports = SettledUse::exports(c, scope, batch, material, keyOf(imports));
        exports->moveFirst();
        SettledUse::products(c, scope, batch, material, keyOf(imports), keyOf(exports));
    }
    state.counters["materials"] = materials;
}

// The window opened on the dossier as the dossier opens it (engine 2): the time until its progress
// window shows with its stop, or until its lists are on screen when they come first. The progress
// keeps its own delay; under a real display it is the moment the clerk sees it. The whole load is
// a counter. Arguments: database kind.
void BM_SettledUseWindowShown(benchmark::State &state)
{
    const DatabaseKind kind = state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
    BenchSupport::FirstEngineYear *db = secondEngine.get(kind);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const qint32 dossier
        = gConn().scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
    int materials = 0;
    double loaded = 0;
    {
        BenchSupport::ProgressShownClock clock;
        for (auto _ : state) {
            clock.start();
            auto *w = Forms::instance<frmTheoDoiTLNPLSD>();
            w->setKeyLanTL(dossier);
            w->show();
            QApplication::processEvents();
            clock.stop(state, &loaded);
            materials = w->drgDataNPL()->recordset() ? w->drgDataNPL()->recordset()->recordCount() : -1;
            w->close();
            QApplication::processEvents();
        }
    }
    Forms::reset();
    state.counters["materials"] = materials;
    state.counters["loaded_ms"] = loaded;
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int engine : {1, 2}) {
            b->Args({kind, engine});
        }
    }
}

// Both engines' years go, the program's connection first, before the application.
struct BothYears
{
    void reset()
    {
        Forms::reset();
        firstEngine.reset();
        secondEngine.reset();
    }
} years;

} // namespace

BENCHMARK(BM_SettledUseOpen)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SettledUseWindowShown)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
