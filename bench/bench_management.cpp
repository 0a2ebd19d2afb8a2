// The declaration management window on a synthetic year (about 7,000 declarations): a click on a
// direction node builds the list of every declaration of that direction, as the window shows it.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "platform/grid/DataGrid.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "management benchmark: %s\n", what);
    std::exit(1);
}

struct YearDatabase
{
    QTemporaryDir dir;
    Connection connection;

    YearDatabase()
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("management.db"))) {
            fail("the database could not be made");
        }
        QString error;
        if (!SampleWriter::write(connection, SampleYear(SampleSettings{}), &error)) {
            fail(qPrintable(error));
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = SampleYear::enterpriseCode();
        g.MaHQ = SampleYear::officeCode();
    }
};

YearDatabase &year()
{
    static std::unique_ptr<YearDatabase> db;
    if (!db) {
        db = std::make_unique<YearDatabase>();
    }
    return *db;
}

// Argument: 0 the import node, 1 the export node.
void BM_ManagementListBuild(benchmark::State &state)
{
    year();
    frmQuanLyToKhai *w = Forms::instance<frmQuanLyToKhai>();
    w->showForm();
    const QString node
        = state.range(0) == 0 ? QStringLiteral("node_ToKhaiNhap") : QStringLiteral("node_ToKhaiXuat");
    int rows = 0;
    for (auto _ : state) {
        if (!w->clickNode(node) || !w->TDBGridListTK()->recordset()) {
            state.SkipWithError("the list was not built");
            return;
        }
        rows = w->TDBGridListTK()->recordset()->recordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ManagementListBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
