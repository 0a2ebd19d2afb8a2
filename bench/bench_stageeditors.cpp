// The stock view's figures of one import declaration of 500 lines on the embedded database: one
// read of the engine's stock rows for the declaration, from either engine.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/stages/StageEditorController.h"
#include "platform/data/Connection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLines = 500;

struct StockDatabase
{
    QTemporaryDir dir;
    Connection connection;

    StockDatabase()
    {
        bool made = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("stock.sqlite"))
                    && connection.beginTransaction();
        // The declaration's stock rows among as many of another declaration.
        for (int i = 1; made && i <= kLines; ++i) {
            for (int number : {123, 124}) {
                made = connection.execute(
                           QStringLiteral(
                               "INSERT INTO ENPLNHAP (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, MA_PHU, "
                               "TON) VALUES ('0100100100', 'C34C', ?, 'NSX01', 2007, ?, ?, ?)"),
                           {number, QStringLiteral("NPL%1").arg(i), QStringLiteral("1%1").arg(i), i * 1.5})
                       && connection.execute(
                           QStringLiteral(
                               "INSERT INTO DTLNPLTH (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, LAN_TL, MA_NPL, "
                               "TON) VALUES ('0100100100', 'C34C', ?, 'NSX01', 2007, 3, ?, ?)"),
                           {number, QStringLiteral("NPL%1").arg(i), i * 2.5});
            }
        }
        made = made && connection.commit();
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "stock benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = QStringLiteral("0100100100");
    }
};

StockDatabase &database()
{
    static StockDatabase db;
    return db;
}

void BM_StockFigures(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    database();
    const short engine = short(state.range(0));
    for (auto _ : state) {
        const QHash<QString, double> figures = StageEditorController::stockFigures(
            engine, 3, QStringLiteral("0100100100"), QStringLiteral("C34C"), QStringLiteral("123"),
            QStringLiteral("NSX01"), QStringLiteral("2007"));
        if (figures.size() != kLines) {
            state.SkipWithError("wrong number of figures");
            break;
        }
        benchmark::DoNotOptimize(figures);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_StockFigures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
