// The correction of the first of four dossiers of the synthetic year (scale 1: 2,000 imports, 5,000
// exports split by export date into four dossiers), beside the four dossiers' plain runs measured
// in the same iteration: the undo of all four from the last back and their re-run in order, through
// the correction window's controller, against the engine's own four runs. `ratio` is the one over
// the other. The second engine always; the first engine when PARV_BENCH_FIRST_ENGINE is set. On
// SQLite always; on PostgreSQL too when PARV_TEST_PG names a server. PARV_BENCH_SCALE sets another
// scale of the year.

#include "BenchSupport.h"
#include "EngineRunner.h"
#include "SampleDossiers.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "settlement/correction/clsSuaThanhLyForm.h"
#include "settlement/correction/clsSuaThanhLyV2Form.h"
#include "settlement/engine/FirstEngine.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDossiers = 4;

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("correction", what, &connection);
}

double scale()
{
    bool ok = false;
    const double value = qEnvironmentVariable("PARV_BENCH_SCALE").toDouble(&ok);
    return ok && value > 0 ? value : 1.0;
}

// Yes to the correction's questions, OK to the rest.
class YesDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &, int style, const QString &) override
    {
        return (style & 7) == MsgStyle::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
};

// The dossier window is not open: the correction tells it nothing.
class NoDossier : public CorrectionDossier
{
public:
    void show(const CorrectionWalk::DossierView &) override {}
    void showLog(const QString &) override {}
    bool smallNorms() const override { return false; }
    bool skipNegativeMaterials() const override { return false; }
    bool exportProcessingNoTax() const override { return false; }
};

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    QList<qint32> dossiers;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_correction")
    {
        QString error;
        if (!BenchSupport::openYear(connection, made.settings(),
                                    SampleSettings{.scale = scale(), .settlement = true}, &error)
            || !SampleDossiers::split(connection, kDossiers, &error)
            || !EngineRunner::carryStockToFirstEngine(connection, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        if (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            fail(connection, "analysing the year");
        }
        std::optional<QSqlQuery> q
            = connection.select(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY ORDER BY LAN_TL"));
        while (q && q->next()) {
            dossiers.append(q->value(0).toInt());
        }
        if (dossiers.size() != kDossiers) {
            fail(connection, "reading the dossiers");
        }
    }
    ~YearDatabase() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }

    void runAll(int engine)
    {
        for (const qint32 key : std::as_const(dossiers)) {
            const QString text = EngineRunner::run(connection, engine, key);
            if (!text.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(text));
                fail(connection, "running a dossier");
            }
        }
    }

    void deleteAll(int engine)
    {
        for (qsizetype i = dossiers.size() - 1; i >= 0; --i) {
            const QString text = EngineRunner::deleteRun(connection, engine, dossiers.at(i));
            if (!text.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(text));
                fail(connection, "deleting a run");
            }
        }
    }
};

BenchSupport::PerKind<YearDatabase> years;

void BM_Correction(benchmark::State &state)
{
    const DatabaseKind kind = state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
    const int engine = int(state.range(1));
    if (engine == 1 && !qEnvironmentVariableIsSet("PARV_BENCH_FIRST_ENGINE")) {
        state.SkipWithError("the first engine's case needs PARV_BENCH_FIRST_ENGINE");
        return;
    }
    YearDatabase *db = years.get(kind);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    double runs = 0;
    double undo = 0;
    double rerun = 0;
    double deletions = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        db->runAll(engine);
        runs += timer.nsecsElapsed() / 1e9;

        std::unique_ptr<CorrectionController> c;
        if (engine == 2) {
            c = std::make_unique<clsSuaThanhLyV2Form>();
        } else {
            c = std::make_unique<clsSuaThanhLyForm>();
        }
        c->setDossier(std::make_unique<NoDossier>());
        c->Key_LanThanhLyIDSUA = db->dossiers.first();
        c->LAN_TLSua = 1;
        timer.start();
        c->Key_CorX = QStringLiteral("X");
        c->LoadLTL();
        c->ThucHien();
        undo += timer.nsecsElapsed() / 1e9;
        timer.start();
        c->Key_CorX = QStringLiteral("C");
        c->LoadLTL();
        c->ThucHien();
        rerun += timer.nsecsElapsed() / 1e9;

        state.PauseTiming();
        std::optional<QSqlQuery> q = db->connection.select(
            QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY WHERE %1 = 1 AND %2 IS NULL AND %3 IS NULL")
                .arg(QLatin1String(c->kind().stateColumn), QLatin1String(c->kind().flagColumn),
                     QLatin1String(c->kind().keptColumn)));
        if (!q || !q->next() || q->value(0).toInt() != kDossiers) {
            state.SkipWithError("the correction did not end with every dossier run again");
            return;
        }
        timer.start();
        db->deleteAll(engine);
        deletions += timer.nsecsElapsed() / 1e9;
        state.ResumeTiming();
    }
    state.counters["runs_s"] = runs / double(state.iterations());
    state.counters["undo_s"] = undo / double(state.iterations());
    state.counters["rerun_s"] = rerun / double(state.iterations());
    state.counters["ratio"] = (undo + rerun) / runs;
    // The engine's own deletions of the four runs, beside the correction's undo.
    state.counters["deletions_s"] = deletions / double(state.iterations());
}

} // namespace

BENCHMARK(BM_Correction)
    ->ArgsProduct({{0, 1}, {2, 1}})
    ->ArgNames({"postgres", "engine"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char *argv[])
{
    Dialogs::install(std::make_unique<YesDialogs>());
    Procedures::registerAll();
    FirstEngine::installBodies();
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
