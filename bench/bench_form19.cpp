// The whole form 19 of the synthetic year's dossier (scale 1 unless PARV_BENCH_SCALE says
// otherwise) once the first engine has run it, beside its first part and its print plan at the
// default 200 pages a part. On SQLite always; on PostgreSQL too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "ReportFloor.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "reports/circular79/Form19.h"
#include "settlement/dossier/DossierCommands.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_form19",
                                 .bench = "form 19",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = {QStringLiteral("BCTT194_17.xlsx")}})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

qint32 firstPart(qint32 batch)
{
    return gConn()
        .scalar(QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = ? AND LAN_TL = ? AND MA_DV = ? "
                               "AND MA_HQ = ? AND STT = 1"),
                {Form19::kCode19, batch, Global::state().Key_MADNCurr, Global::state().MaHQ})
        .toInt();
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL), what (0 the plan, 1 the first part, 2 the
// whole report).
void BM_Form19(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const int what = int(state.range(1));
    static const char *const labels[] = {"plan", "first part", "whole"};
    state.SetLabel(labels[what]);
    if (what == 1 && firstPart(db->batch) == 0
        && Form19::InBCTT79_19_V2_KHOITAO(DossierCommands::currentDossier(db->batch), 200)
               != PagedPlan::Planned::Written) {
        state.SkipWithError("no plan");
        return;
    }
    double writerMs = 0;
    const BenchSupport::CasePeak peak;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (what == 0) {
            if (Form19::InBCTT79_19_V2_KHOITAO(DossierCommands::currentDossier(db->batch), 200)
                != PagedPlan::Planned::Written) {
                state.SkipWithError("the plan was not written");
                return;
            }
            continue;
        }
        if (Form19::InBCTT79_19_V2(DossierCommands::currentDossier(db->batch),
                                   what == 1 ? firstPart(db->batch) : 0)
            != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            return;
        }
        writerMs += timer.nsecsElapsed() / 1e6;
    }
    peak.count(state);
    if (what == 2) {
        // Form 19's lines: the dossier's imports, their use and their re-exports.
        const DossierKey dossier = DossierCommands::currentDossier(db->batch);
        BenchSupport::countDossierFloor(
            state, {QStringLiteral("DNPLNHAP_TL"), QStringLiteral("DTLNPLSD"), QStringLiteral("DTLNPLTX")},
            dossier.enterprise, dossier.office, dossier.number, writerMs / double(state.iterations()),
            "whole");
    }
}

void args(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int what : {0, 1, 2}) {
            b->Args({kind, what});
        }
    }
}

} // namespace

BENCHMARK(BM_Form19)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
