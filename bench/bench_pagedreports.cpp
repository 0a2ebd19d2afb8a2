// The second engine's paged reports on the synthetic year's dossier (scale 1 unless
// PARV_BENCH_SCALE says otherwise): their print-part plans at 200 pages a part (by raw material,
// by raw material after numbering every row, by import declaration after numbering every
// declaration), and each report's first part and whole workbook. Beside each writer's time the
// floor it is held to: one plain SELECT of its plan's rows (the part's, or the batch's), read
// value by value, and the workbook it wrote written again by the workbook writer (floor_ms, and
// x_floor the writer's time over it). On SQLite always; on PostgreSQL too when PARV_TEST_PG names
// a server.

#include "FirstEngineYear.h"
#include "ReportFloor.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Connection.h"
#include "reports/frame/PagedPlan.h"
#include "reports/windows/PagedReports.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/engine/FirstEngine.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(
            kind, {.program = "parv_bench_pagedreports",
                   .bench = "paged plans",
                   .scale = BenchSupport::yearScale(),
                   .analyse = true,
                   .templates = {QStringLiteral("BCTT79_18.xlsx"), QStringLiteral("BCTT79_19.xlsx"),
                                 QStringLiteral("BCTT79_18_DT.xlsx"), QStringLiteral("BCTT79_19_DT.xlsx"),
                                 QStringLiteral("BCTT6690_04.xlsx"), QStringLiteral("BCTT194_16.xlsx"),
                                 QStringLiteral("BCTT194_17.xlsx")},
                   .engine = 2})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

// Arguments: database kind (0 SQLite, 1 PostgreSQL), what (0 BC18 by STT, 1 BC18 by STT_NPL
// numbered afresh, 2 BC19 by STT_TK numbered afresh).
void BM_PagedPlan(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const int what = int(state.range(1));
    static const char *const codes[] = {"BCTT79_18_E1", "BCTT79_18_E1_NPL", "BCTT79_19_E"};
    state.SetLabel(codes[what]);
    for (auto _ : state) {
        state.PauseTiming();
        if (what == 1) {
            gConn().execute(QStringLiteral("UPDATE ETLNPLSD SET STT_NPL = NULL"));
        } else if (what == 2) {
            gConn().execute(QStringLiteral("UPDATE ETLNPLSD_TH SET STT_TK = NULL"));
        }
        state.ResumeTiming();
        if (PagedPlan::build(QString::fromLatin1(codes[what]), DossierCommands::currentDossier(db->batch),
                             200)
            != PagedPlan::Planned::Written) {
            state.SkipWithError("the plan was not written");
            return;
        }
    }
    state.counters["parts"] = gConn()
                                  .scalar(QStringLiteral("SELECT COUNT(*) FROM EINBC_TL_NPL WHERE MA_BC = ? "
                                                         "AND LAN_TL = ?"),
                                          {QString::fromLatin1(codes[what]), db->batch})
                                  .toDouble();
}

const char *const kWritten[] = {"BCTT79_18_E1",   "BCTT79_18_E1_NPL", "BCTT79_19_E",   "BCTT79_18_E1_DT",
                                "BCTT79_19_E_DT", "BCE_CX_04",        "BCTT194_16_E1", "BCTT194_17_E"};

qint32 firstPart(const QString &code, qint32 batch)
{
    return gConn()
        .scalar(QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = ? AND LAN_TL = ? AND MA_DV = ? "
                               "AND MA_HQ = ? AND STT = 1"),
                {code, batch, Global::state().Key_MADNCurr, Global::state().MaHQ})
        .toInt();
}

// The rows of the report's plan table a part (`id`, or 0 for the batch) numbers.
BenchSupport::FloorQuery floorQuery(const QString &code, qint32 batch, qint32 id)
{
    const PagedPlan::Builder *builder = PagedPlan::builderOf(code);
    BenchSupport::FloorQuery q{QStringLiteral("SELECT * FROM ") + builder->table
                                   + QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                               {Global::state().Key_MADNCurr, Global::state().MaHQ, batch}};
    if (id > 0) {
        const PagedPlan::Range part = PagedPlan::partOf(id, DossierCommands::currentDossier(batch));
        q.sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(builder->rowNumber);
        q.params << part.from << part.to;
    }
    return q;
}

// Arguments: database kind, the report (kWritten), 0 its first part at 200 pages, 1 the whole.
void BM_PagedReport(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const QString code = QString::fromLatin1(kWritten[state.range(1)]);
    const bool whole = state.range(2) == 1;
    const std::string label = QStringLiteral("%1 %2")
                                  .arg(code, whole ? QStringLiteral("whole") : QStringLiteral("part 1"))
                                  .toStdString();
    state.SetLabel(label);
    if (!whole
        && PagedPlan::build(code, DossierCommands::currentDossier(db->batch), 200)
               != PagedPlan::Planned::Written) {
        state.SkipWithError("no plan");
        return;
    }
    const qint32 id = whole ? 0 : firstPart(code, db->batch);
    double writerMs = 0;
    qint64 writes = 0;
    const BenchSupport::CasePeak peak;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (PagedReports::write(code, DossierCommands::currentDossier(db->batch), id, false)
            != SettlementReport::Outcome::Written) {
            state.SkipWithError("the report was not written");
            return;
        }
        writerMs += timer.nsecsElapsed() / 1e6;
        ++writes;
    }
    peak.count(state);
    state.counters["writer_ms"] = writerMs / double(writes);
    try {
        BenchSupport::countFloor(
            state, BenchSupport::floorOf({floorQuery(code, db->batch, id)}, BenchSupport::lastWritten()),
            writerMs / double(writes));
    } catch (...) {
        // The writer's time still counts; its workbook was too large to read back.
        state.SetLabel(label + " (no floor)");
    }
}

void reportArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int report = 0; report < int(std::size(kWritten)); ++report) {
            for (int whole : {0, 1}) {
                b->Args({kind, report, whole});
            }
        }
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

BENCHMARK(BM_PagedPlan)->Apply(args)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PagedReport)->Apply(reportArgs)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
