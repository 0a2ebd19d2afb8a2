// The first and the second engine's whole runs of the synthetic year's dossier (scale 1: 2,000 imports, 5,000
// exports, 100,000 goods lines, with carried-over stock and schedules BK03-BK09), beside reading
// the run's inputs with one plain SELECT a table. Each run is deleted again outside the timing, so
// every iteration runs the same dossier. On SQLite always; on PostgreSQL too when PARV_TEST_PG
// names a server, in a database made for the run and dropped after it. PARV_BENCH_SCALE sets
// another scale of the year.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"
#include "settlement/dossier/DossierRunHost.h"
#include "settlement/dossier/DossierRuns.h"
#include "settlement/engine/EngineRun.h"
#include "settlement/engine/FirstEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
            || !SampleWriter::write(
                connection, SampleYear(SampleSettings{.scale = scale(), .settlement = true}), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        if (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            fail(connection, "analysing the year");
        }
        dossier = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        // The year before's stock is the first engine's too, so both engines start from it.
        const QString columns = QStringLiteral(
            "MA_DV, _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, TON, MA_NPL, MA_PHU, IS_CHUYEN_TON, LUONG, DGIA_TT, "
            "NGAY_DK, NGAY_THN_THX, PHU_THU, THUE_TTDB, THUE_VAT, THUE_XNK, TRIGIA_THUKHAC, TS_TTDB, TS_VAT, "
            "TS_XNK, TYGIA_VND, TYLE_THUKHAC");
        if (!connection.execute(QStringLiteral("INSERT INTO DNPLNHAP (") + columns + QStringLiteral(") SELECT ")
                                + columns + QStringLiteral(" FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1"))) {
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

    // Seconds to read the inputs once.
    double timedRead()
    {
        QElapsedTimer timer;
        timer.start();
        readInputs();
        return timer.nsecsElapsed() / 1e9;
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
// same process just before.
void BM_EngineRun(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    const double readSeconds = db->timedRead();
    QElapsedTimer timer;
    double runSeconds = 0;
    double usedRows = 0;
    for (auto _ : state) {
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

// The dossier window as the first engine's run sees it: every option unticked.
class BenchHost : public DossierRunHost
{
public:
    qint32 key = 0;
    qint32 number = 1;
    qint32 state = 0;
    QString message;

    qint32 dossierKey() const override { return key; }
    qint32 dossierNumber() const override { return number; }
    void setDossierNumber(qint32 lanTL) override { number = lanTL; }
    qint32 loadedState() const override { return state; }
    void setLoadedState(qint32 value) override { state = value; }
    int engineVersion() const override { return 1; }
    qint32 carriedOverAt() const override { return 0; }
    QDate startDateShown() const override { return QDate(SampleYear::kYear, 12, 31); }
    bool smallNorms() const override { return false; }
    bool skipNegativeMaterials() const override { return false; }
    bool exportProcessingNoTax() const override { return false; }
    void setRunInfo(const QString &) override {}
    QString runInfo() const override { return {}; }
    void setRunStateText(const QString &) override {}
    void setProgress(int) override {}
    QString runMessage() const override { return message; }
    void setRunMessage(const QString &text) override { message = text; }
    void applyState() override {}
    QWidget *window() const override { return nullptr; }
};

// The first engine's run as the dossier window makes it (checks, price alignment, the procedure
// chain in one transaction); `ratio` as above, `vs_second` its time over the second engine's run
// measured in the same process just before.
void BM_FirstEngineRun(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    const double readSeconds = db->timedRead();
    QElapsedTimer timer;
    timer.start();
    if (!ThanhLyE::E_Chay_TL(db->dossier).isEmpty()) {
        state.SkipWithError("the second engine's run was refused or failed");
        return;
    }
    const double secondSeconds = timer.nsecsElapsed() / 1e9;
    if (!ThanhLyE::E_XoaChay_TL(db->dossier).isEmpty()) {
        state.SkipWithError("the second engine's run could not be deleted");
        return;
    }
    double runSeconds = 0;
    double usedRows = 0;
    BenchHost host;
    host.key = db->dossier;
    for (auto _ : state) {
        host.state = 0;
        timer.start();
        const bool run = DossierRuns::ChayThanhLy(host);
        runSeconds += timer.nsecsElapsed() / 1e9;
        if (!run) {
            std::fprintf(stderr, "%s\n", qPrintable(host.message));
            state.SkipWithError("the first engine's run was refused or failed");
            return;
        }
        state.PauseTiming();
        usedRows = db->connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD")).toDouble();
        const std::unique_ptr<Command> deletion = CreateCommand(QStringLiteral("TL_XoaThanhLy"), true);
        deletion->setValue(QStringLiteral("@MADV"), SampleYear::enterpriseCode());
        deletion->setValue(QStringLiteral("@MAHQ"), SampleYear::officeCode());
        deletion->setValue(QStringLiteral("@LANTL"), host.number);
        deletion->execute();
        if (!deletion->value(QStringLiteral("@ERRORSTRING")).toString().isEmpty()
            || !db->connection.execute(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0 WHERE _DLanThanhLyID = ?"),
                                       {db->dossier})) {
            state.SkipWithError("the first engine's run could not be deleted");
            return;
        }
        DossierRuns::UpdateThanhLyTK(host, 0);
        state.ResumeTiming();
    }
    const double perRun = runSeconds / double(state.iterations());
    state.counters["read_s"] = readSeconds;
    state.counters["ratio"] = perRun / readSeconds;
    state.counters["second_s"] = secondSeconds;
    state.counters["vs_second"] = perRun / secondSeconds;
    state.counters["used_rows"] = usedRows;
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
