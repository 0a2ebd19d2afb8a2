// Form 18 of the synthetic year's dossier (scale 1 unless PARV_BENCH_SCALE says otherwise) once the
// first engine has run it: planning its print parts at the default 200 pages a part, writing its
// first part and writing the whole report into its workbook. On SQLite always; on PostgreSQL too
// when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "ReportFloor.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Connection.h"
#include "reports/circular79/Form18.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/engine/FirstEngine.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_form18",
                                 .bench = "form 18",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = {QStringLiteral("BCTT194_16.xlsx")}})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

qint32 firstPart(qint32 batch)
{
    return gConn()
        .scalar(QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = ? AND LAN_TL = ? AND MA_DV = ? "
                               "AND MA_HQ = ? AND STT = 1"),
                {Form18::kCodeForm18, batch, Global::state().Key_MADNCurr, Global::state().MaHQ})
        .toInt();
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL), what (0 the plan, 1 the first part, 2 the
// whole report, 3 the first part's main rows alone, 4 the whole report's).
void BM_Form18(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const int what = int(state.range(1));
    static const char *const labels[] = {"plan", "first part", "whole", "first part's rows", "whole's rows"};
    state.SetLabel(labels[what]);
    if ((what == 1 || what == 3) && firstPart(db->batch) == 0
        && Form18::InBCTT79_18_V2_KHOITAO(DossierCommands::currentDossier(db->batch), 200)
               != Form18::Planned::Written) {
        state.SkipWithError("no plan");
        return;
    }
    double writerMs = 0;
    qint64 writes = 0;
    const BenchSupport::CasePeak peak;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (what >= 3) {
            const qint32 id = firstPart(db->batch);
            QVariantList range{0, 0};
            if (std::optional<QSqlQuery> q = gConn().select(
                    QStringLiteral("SELECT FROM_STT, TO_STT FROM EINBC_TL_NPL WHERE ID = ?"), {id});
                q && q->next()) {
                range = {q->value(0), q->value(1)};
            }
            benchmark::DoNotOptimize(
                what == 3 ? SettlementReport::batchRows(
                    QStringLiteral("BCTT79_18"), db->dossier(),
                    {{QStringLiteral("@STT1"), range.at(0)}, {QStringLiteral("@STT2"), range.at(1)}})
                          : SettlementReport::batchRows(QStringLiteral("BC01"), db->dossier()));
            continue;
        }
        if (what == 0) {
            if (Form18::InBCTT79_18_V2_KHOITAO(DossierCommands::currentDossier(db->batch), 200)
                != Form18::Planned::Written) {
                state.SkipWithError("the plan was not written");
                return;
            }
            continue;
        }
        if (Form18::InBCTT79_18_V2(DossierCommands::currentDossier(db->batch),
                                   what == 1 ? firstPart(db->batch) : 0)
            != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            return;
        }
        writerMs += timer.nsecsElapsed() / 1e6;
        ++writes;
    }
    peak.count(state);
    if (what == 2 && writes > 0) {
        // Form 18's lines are the dossier's imports and their use.
        BenchSupport::countDossierFloor(state, {QStringLiteral("DNPLNHAP_TL"), QStringLiteral("DTLNPLSD")},
                                        Global::state().Key_MADNCurr, Global::state().MaHQ, db->batch,
                                        writerMs / double(writes), "whole");
    }
    state.counters["parts"] = gConn()
                                  .scalar(QStringLiteral("SELECT COUNT(*) FROM EINBC_TL_NPL WHERE MA_BC = ? "
                                                         "AND LAN_TL = ?"),
                                          {Form18::kCodeForm18, db->batch})
                                  .toDouble();
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int what : {0, 1, 2, 3, 4}) {
            b->Args({kind, what});
        }
    }
}

} // namespace

BENCHMARK(BM_Form18)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
