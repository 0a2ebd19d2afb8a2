// The declaration management window on the synthetic year (scale 1, about 7,000 declarations,
// unless PARV_BENCH_SCALE says otherwise): a click on a direction node builds the list of every
// declaration of that direction, as the window shows it. On SQLite always; on PostgreSQL too when
// PARV_TEST_PG names a server, in a database made for the run and dropped after it.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "platform/grid/DataGrid.h"
#include "program/ProgramWiring.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_management")
    {
        QString error;
        if (!BenchSupport::openYear(connection, made.settings(),
                                    SampleSettings{.scale = BenchSupport::yearScale()}, &error)
            // A clerk's database has statistics (a connection's close refreshes them on SQLite).
            || !connection.execute(QStringLiteral("ANALYZE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            BenchSupport::fail("management", "writing the year", &connection);
        }
    }
    ~YearDatabase() { connection.close(); }
    void use()
    {
        UseConnections(&connection, &connection);
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = SampleYear::enterpriseCode();
        g.MaHQ = SampleYear::officeCode();
    }
};

BenchSupport::PerKind<YearDatabase> years;

// Arguments: database kind (0 SQLite, 1 PostgreSQL); 0 the import node, 1 the export node.
void BM_ManagementListBuild(benchmark::State &state)
{
    if (!years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL)) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    frmQuanLyToKhai *w = Forms::instance<frmQuanLyToKhai>();
    w->showForm();
    const QString node
        = state.range(1) == 0 ? QStringLiteral("node_ToKhaiNhap") : QStringLiteral("node_ToKhaiXuat");
    int rows = 0;
    for (auto _ : state) {
        if (!w->clickNode(node) || !w->TDBGridListTK()->recordset()) {
            state.SkipWithError("the list was not built");
            break;
        }
        rows = w->TDBGridListTK()->recordset()->recordCount();
    }
    state.counters["rows"] = rows;
    // The next case may be on the other database.
    w->close();
}

} // namespace

BENCHMARK(BM_ManagementListBuild)
    ->ArgNames({"postgresql", "exports"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            Forms::reset();
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] { ProgramWiring::install(); });
}
