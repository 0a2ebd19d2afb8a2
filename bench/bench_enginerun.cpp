// The first and the second engine's whole runs of the synthetic year's dossier (scale 1: 2,000 imports, 5,000
// exports, 100,000 goods lines, with carried-over stock and schedules BK03-BK09), beside reading
// the run's inputs with one plain SELECT a table. Each run is deleted again outside the timing, so
// every iteration runs the same dossier. On SQLite always; on PostgreSQL too when PARV_TEST_PG
// names a server, in a database made for the run and dropped after it. PARV_BENCH_SCALE sets
// another scale of the year. `peak_MB` is the process's peak resident memory during a run
// (VmHWM, reset before it), the database's cache included.

#include "BenchSupport.h"
#include "EngineRunner.h"
#include "LoopbackBody.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "database/Schema.h"
#include "database/procedures/Procedures.h"
#include "platform/core/FreedMemory.h"
#include "settlement/engine/EngineRun.h"
#include "settlement/engine/FirstEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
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

// Processor time of the calling thread, which runs the engine and the embedded database.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// PARV_BENCH_SCALE set: the year at that scale, to see how the run grows with it.
double scale()
{
    bool ok = false;
    const double value = qEnvironmentVariable("PARV_BENCH_SCALE").toDouble(&ok);
    return ok && value > 0 ? value : 1.0;
}

// What earlier work left allocated goes back first, so the peak is the run's own.
void startPeak()
{
    FreedMemory::giveBack();
    LoopbackBody::resetPeak();
}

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
        if (!BenchSupport::openYear(connection, made.settings(),
                                    SampleSettings{.scale = scale(), .settlement = true}, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        if (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            fail(connection, "analysing the year");
        }
        dossier = EngineRunner::lastDossier(connection);
        // The year before's stock is the first engine's too, so both engines start from it.
        if (!EngineRunner::carryStockToFirstEngine(connection, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "carrying the stock to the first engine");
        }
    }
    ~YearDatabase() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }

    // Seconds to read the inputs once: the middle of three reads, as one read alone varied by a
    // quarter from one measurement to the next and so did every ratio over it.
    double timedRead()
    {
        std::array<double, 3> seconds{};
        for (double &s : seconds) {
            QElapsedTimer timer;
            timer.start();
            readInputs();
            s = timer.nsecsElapsed() / 1e9;
        }
        std::sort(seconds.begin(), seconds.end());
        return seconds[1];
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

// The rows of every table of the schema, by table.
std::map<QString, qint64> tableRows(Connection &connection)
{
    std::map<QString, qint64> rows;
    for (const TableDefinition &t : Schema::program().tables()) {
        const QVariant n = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.name());
        if (!n.isValid()) {
            fail(connection, "counting a table's rows");
        }
        rows[t.name()] = n.toLongLong();
    }
    return rows;
}

// What writing the run's rows can cost at least: every table the run added rows to copied once,
// by the database itself (INSERT ... SELECT), into an empty table of the same columns and
// indexes. Tables that held rows before the run are copied whole, so the figure holds those
// rows too. Answers the seconds and counts the rows copied.
double writeLimitSeconds(Connection &connection, const std::map<QString, qint64> &before, qint64 *copied)
{
    const std::map<QString, qint64> after = tableRows(connection);
    const Schema &schema = Schema::program();
    const QRegularExpression indexName(
        QStringLiteral("(CREATE (?:UNIQUE )?INDEX (?:IF NOT EXISTS )?)(\\w+)"));
    double seconds = 0;
    *copied = 0;
    for (const auto &[name, rows] : after) {
        const auto was = before.find(name);
        if (was == before.end() || rows <= was->second) {
            continue;
        }
        const QString copy = name + QStringLiteral("_WRITELIMIT");
        const QRegularExpression table(QStringLiteral("\\b%1\\b").arg(name));
        for (QString statement :
             schema.table(name)->createStatements(connection.dialect(), schema.version())) {
            statement.replace(table, copy).replace(indexName, QStringLiteral("\\1\\2_WL"));
            if (!connection.execute(statement)) {
                fail(connection, "making a table to copy the run's rows into");
            }
        }
        QElapsedTimer timer;
        timer.start();
        if (!connection.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(copy, name))) {
            fail(connection, "copying the run's rows");
        }
        seconds += timer.nsecsElapsed() / 1e9;
        *copied += rows;
        if (!connection.execute(QStringLiteral("DROP TABLE ") + copy)) {
            fail(connection, "dropping a copy of the run's rows");
        }
    }
    return seconds;
}

YearDatabase *database(DatabaseKind kind)
{
    return years.get(kind);
}

DatabaseKind kindOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
}

// The year of the benchmark's database kind; nullptr, the benchmark skipped, when there is none.
YearDatabase *databaseOrSkip(benchmark::State &state)
{
    YearDatabase *db = database(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
    }
    return db;
}

// The plain read of the run's inputs.
void BM_ReadRunInputs(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        rows = db->readInputs();
    }
    state.counters["rows"] = double(rows);
}

// The whole run of the dossier; `ratio` is its time over that of the plain read, measured in the
// same process just before. `limit_s` is what the run's written rows cost copied once with the
// same indexes (writeLimitSeconds, after the last run), `limit_ratio` that over the read.
void BM_EngineRun(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    const double readSeconds = db->timedRead();
    const std::map<QString, qint64> before = tableRows(db->connection);
    QElapsedTimer timer;
    double runSeconds = 0;
    double usedRows = 0;
    double peak = 0;
    double limitSeconds = 0;
    qint64 limitRows = 0;
    benchmark::IterationCount done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startPeak();
        state.ResumeTiming();
        timer.start();
        QElapsedTimer step;
        step.start();
        double stepCpu = threadCpuSeconds();
        // PARV_BENCH_STEPS set: the time to each step of the progress bar, to find a slow step;
        // the processor time beside it does not grow when other work shares the machine.
        const QString text = ThanhLyE::E_Chay_TL(db->dossier, [&step, &stepCpu](int percent) {
            if (qEnvironmentVariableIsSet("PARV_BENCH_STEPS")) {
                const double cpu = threadCpuSeconds();
                std::fprintf(stderr, "step to %d%%: %lld ms (processor %.0f ms)\n", percent, step.restart(),
                             (cpu - stepCpu) * 1000);
                stepCpu = cpu;
            }
        });
        runSeconds += timer.nsecsElapsed() / 1e9;
        peak = std::max(peak, LoopbackBody::statusMegabytes("VmHWM"));
        if (!text.isEmpty()) {
            state.SkipWithError("the run was refused or failed");
            return;
        }
        state.PauseTiming();
        usedRows = db->connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD")).toDouble();
        if (++done == state.max_iterations) {
            limitSeconds = writeLimitSeconds(db->connection, before, &limitRows);
        }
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
    state.counters["peak_MB"] = peak;
    state.counters["limit_s"] = limitSeconds;
    state.counters["limit_ratio"] = limitSeconds / readSeconds;
    state.counters["limit_rows"] = double(limitRows);
}

// The deletion of the second engine's run straight after it, when the run's tables have just
// been filled; `ratio` as above.
void BM_EngineRunDeletion(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    const double readSeconds = db->timedRead();
    QElapsedTimer timer;
    double deleteSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!ThanhLyE::E_Chay_TL(db->dossier).isEmpty()) {
            state.SkipWithError("the run was refused or failed");
            return;
        }
        state.ResumeTiming();
        timer.start();
        const QString text = ThanhLyE::E_XoaChay_TL(db->dossier);
        deleteSeconds += timer.nsecsElapsed() / 1e9;
        if (!text.isEmpty()) {
            state.SkipWithError("the run could not be deleted");
            return;
        }
    }
    state.counters["read_s"] = readSeconds;
    state.counters["ratio"] = deleteSeconds / double(state.iterations()) / readSeconds;
}

// The first engine's run as the dossier window makes it (checks, price alignment, the procedure
// chain in one transaction); `ratio` as above, `vs_second` its time over the second engine's run
// through the same window operation, measured in the same process just before.
void BM_FirstEngineRun(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    const double readSeconds = db->timedRead();
    QElapsedTimer timer;
    timer.start();
    // Both engines as the dossier window runs them: its checks and price alignment come first.
    if (!EngineRunner::runThroughWindow(db->connection, 2, db->dossier).isEmpty()) {
        state.SkipWithError("the second engine's run was refused or failed");
        return;
    }
    const double secondSeconds = timer.nsecsElapsed() / 1e9;
    if (!EngineRunner::deleteRun(db->connection, 2, db->dossier).isEmpty()) {
        state.SkipWithError("the second engine's run could not be deleted");
        return;
    }
    double runSeconds = 0;
    double usedRows = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startPeak();
        state.ResumeTiming();
        timer.start();
        const QString text = EngineRunner::run(db->connection, 1, db->dossier);
        runSeconds += timer.nsecsElapsed() / 1e9;
        peak = std::max(peak, LoopbackBody::statusMegabytes("VmHWM"));
        if (!text.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            state.SkipWithError("the first engine's run was refused or failed");
            return;
        }
        state.PauseTiming();
        usedRows = db->connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD")).toDouble();
        if (!EngineRunner::deleteRun(db->connection, 1, db->dossier).isEmpty()) {
            state.SkipWithError("the first engine's run could not be deleted");
            return;
        }
        state.ResumeTiming();
    }
    const double perRun = runSeconds / double(state.iterations());
    state.counters["read_s"] = readSeconds;
    state.counters["ratio"] = perRun / readSeconds;
    state.counters["second_s"] = secondSeconds;
    state.counters["vs_second"] = perRun / secondSeconds;
    state.counters["used_rows"] = usedRows;
    state.counters["peak_MB"] = peak;
}

} // namespace

BENCHMARK(BM_ReadRunInputs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EngineRunDeletion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FirstEngineRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char *argv[])
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    Procedures::registerAll();
    FirstEngine::installBodies();
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
