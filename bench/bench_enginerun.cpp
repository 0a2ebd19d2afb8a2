// The second engine's whole run of the synthetic year's dossier (scale 1: 2,000 imports, 5,000
// exports, 100,000 goods lines, with carried-over stock and schedules BK03-BK09), beside reading
// the run's inputs with one plain SELECT a table. Each run is deleted again outside the timing, so
// every iteration runs the same dossier. On SQLite always; on PostgreSQL too when PARV_TEST_PG
// names a server, in a database made for the run and dropped after it.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "settlement/engine/EngineRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("engine run", what, &connection);
}

// What the run reads: the dossier, its schedules, the declarations with their set-0 and taxed
// lines, the norms, the stock lines and the parameters.
const char *const kInputs[] = {"DLANTHANHLY", "DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN",
                               "DNPLTXMAN",   "DNPLNTMAN",  "DTOKHAIMD",  "DHANGMDDC",  "DHANGMDTH",
                               "DDINHMUC",    "ENPLNHAP",   "ENPLXUAT",   "SYSPARA",    "SXXK_SYSPARAMS"};

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    qint32 dossier = 0;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_enginerun")
    {
        QString error;
        if (DatabaseSetup::open(connection, made.settings()).status != DatabaseSetup::Status::Created
            || !SampleWriter::write(connection, SampleYear(SampleSettings{.settlement = true}), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        if (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            fail(connection, "analysing the year");
        }
        dossier = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
    }
    ~YearDatabase() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }

    // Every row and value of the run's input tables, as the driver gives them; answers the rows
    // read.
    qint64 readInputs()
    {
        qint64 rows = 0;
        for (const char *table : kInputs) {
            std::optional<QSqlQuery> q
                = connection.select(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            if (!q) {
                fail(connection, table);
            }
            const int columns = q->record().count();
            while (q->next()) {
                for (int i = 0; i < columns; ++i) {
                    benchmark::DoNotOptimize(q->value(i));
                }
                ++rows;
            }
        }
        return rows;
    }
};

BenchSupport::PerKind<YearDatabase> years;

YearDatabase *database(DatabaseKind kind)
{
    return years.get(kind);
}

DatabaseKind kindOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
}

// The plain read of the run's inputs.
void BM_ReadRunInputs(benchmark::State &state)
{
    YearDatabase *db = database(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        rows = db->readInputs();
    }
    state.counters["rows"] = double(rows);
}

// The whole run of the dossier; `ratio` is its time over that of the plain read, measured in the
// same process just before.
void BM_EngineRun(benchmark::State &state)
{
    YearDatabase *db = database(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    QElapsedTimer timer;
    timer.start();
    db->readInputs();
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    double runSeconds = 0;
    double usedRows = 0;
    for (auto _ : state) {
        timer.restart();
        QElapsedTimer step;
        step.start();
        // PARV_BENCH_STEPS set: the time to each step of the progress bar, to find a slow step.
        const QString text = ThanhLyE::E_Chay_TL(db->dossier, [&step](int percent) {
            if (qEnvironmentVariableIsSet("PARV_BENCH_STEPS")) {
                std::fprintf(stderr, "step to %d%%: %lld ms\n", percent, step.restart());
            }
        });
        runSeconds += timer.nsecsElapsed() / 1e9;
        if (!text.isEmpty()) {
            state.SkipWithError("the run was refused or failed");
            return;
        }
        state.PauseTiming();
        usedRows = db->connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD")).toDouble();
        if (!ThanhLyE::E_XoaChay_TL(db->dossier).isEmpty()) {
            state.SkipWithError("the run could not be deleted");
            return;
        }
        state.ResumeTiming();
    }
    const double perRun = runSeconds / double(state.iterations());
    state.counters["read_s"] = readSeconds;
    state.counters["ratio"] = perRun / readSeconds;
    state.counters["used_rows"] = usedRows;
}

} // namespace

BENCHMARK(BM_ReadRunInputs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char *argv[])
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
