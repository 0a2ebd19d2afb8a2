// The stock view without settlement computing chosen raw materials of a synthetic year (scale 1
// unless PARV_BENCH_SCALE says otherwise): 200 at scale 1 and as many more as the year is larger,
// so the chosen share of the codes stays the same at every scale; every declaration of its
// three lists ticked: the marks written, then each material's eight figures.
// The older view's three figures likewise. On SQLite always; on PostgreSQL too when PARV_TEST_PG
// names a server, in a database made for the run and dropped after it.
#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "tracking/stock/StockComputation.h"
#include "tracking/stock/StockLists.h"
#include "tracking/stock/StockMarks.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr double kMaterialsAtScaleOne = 200;

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("stock view", what, &connection);
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    QList<qint32> materials;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_stockview")
    {
        QString error;
        const SampleSettings sample{.scale = BenchSupport::yearScale()};
        const SampleYear year{sample};
        if (!BenchSupport::openYear(connection, made.settings(), sample, &error, &year)
            // A clerk's database has statistics (a connection's close refreshes them on SQLite).
            || !connection.execute(QStringLiteral("ANALYZE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        std::optional<QSqlQuery> q = connection.select(
            QStringLiteral("SELECT NPLID FROM SNPL WHERE Ma_DV = ? AND Ma_HQ = ? ORDER BY NPLID"),
            {SampleYear::enterpriseCode(), SampleYear::officeCode()});
        const qsizetype wanted = qMax<qsizetype>(1, qRound(kMaterialsAtScaleOne * sample.scale));
        while (q && q->next() && materials.size() < wanted) {
            materials.append(q->value(0).toInt());
        }
        if (materials.isEmpty()) {
            fail(connection, "finding raw materials");
        }
    }
    ~YearDatabase() { connection.close(); }
    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
};

BenchSupport::PerKind<YearDatabase> years;

void BM_StockView(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(1) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const bool free = state.range(0) == 1;
    const StockMarks &marks = free ? StockMarks::withoutSettlement() : StockMarks::settled();
    const StockComputation::Scope scope = StockComputation::Scope::current();
    const StockLists::Lines lines = free ? StockLists::Lines::Inspected : StockLists::Lines::Declared;
    if (!marks.create(db->connection) || !marks.setMaterials(db->connection, db->materials)) {
        fail(db->connection, "choosing the raw materials");
    }
    double total = 0;
    qint64 ticked = 0;
    for (auto _ : state) {
        QList<qint32> keys;
        for (const auto which : {StockLists::Declarations::Imports, StockLists::Declarations::InSettlement,
                                 StockLists::Declarations::Exports}) {
            RecordsetPtr list = StockLists::declarations(db->connection, scope, marks, which, {}, lines);
            keys << StockLists::tickedKeys(*list, QStringLiteral("_DToKhaiMDID"), QStringLiteral("isNhanHS"));
        }
        if (!marks.setDeclarations(db->connection, keys)) {
            fail(db->connection, "ticking the declarations");
        }
        if (free) {
            for (const StockComputation::FreeStock &r :
                 StockComputation::freeStocks(db->connection, scope, marks)) {
                total += r.left;
            }
        } else {
            for (const StockComputation::SettledStock &r :
                 StockComputation::settledStocks(db->connection, scope, marks)) {
                total += r.left;
            }
        }
        ticked = keys.size();
    }
    benchmark::DoNotOptimize(total);
    state.counters["declarations"] = double(ticked);
    marks.clear(db->connection);
}

} // namespace

BENCHMARK(BM_StockView)
    ->ArgNames({"free", "postgresql"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
