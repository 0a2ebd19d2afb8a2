// The settlement reports of the synthetic year's dossier (scale 1: 2,000 imports, 5,000 exports,
// 100,000 goods lines) once the first engine has run it: each report's whole writer into its
// workbook, beside its procedures alone (the main rows and a sub-report per main row). On SQLite
// always; on PostgreSQL too when PARV_TEST_PG names a server. The reports are a table: each form
// adds its row.

#include "FirstEngineYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "database/procedures/Procedures.h"
#include "reports/decision929/Forms05.h"
#include "reports/settlement/SettlementReport.h"
#include "settlement/engine/FirstEngine.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

struct Report
{
    const char *name;
    const char *templateFile;
    std::function<SettlementReport::Outcome(qint32 batch)> write;
    const char *procedure;
    const char *subReport; // asked once per main row with its fields; null for none
};

const QList<Report> &reports()
{
    static const QList<Report> all{
        {"05B", "BCQD929_05.xlsx", ThanhLyBC929::InBC929_05B, "BC929_05", "BC929_05_SUBREPORT"},
    };
    return all;
}

QStringList templateFiles()
{
    QStringList files;
    for (const Report &r : reports()) {
        files << QLatin1String(r.templateFile);
    }
    return files;
}

// The year (at full scale unless PARV_BENCH_SCALE says otherwise), analysed on PostgreSQL, run by the first engine.
struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_settlementreports",
                                 .bench = "settlement reports",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = templateFiles()})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

// The fields of a main row that a sub-report takes by name.
const QList<QPair<QString, QString>> kSubParameters{{QStringLiteral("@MADV"), QStringLiteral("MA_DV")},
                                                    {QStringLiteral("@LANTL"), QStringLiteral("LAN_TL")},
                                                    {QStringLiteral("@MANPL"), QStringLiteral("MA_NPL")},
                                                    {QStringLiteral("@SOTK"), QStringLiteral("SOTKN")},
                                                    {QStringLiteral("@MALH"), QStringLiteral("MA_LHN")},
                                                    {QStringLiteral("@NAMDK"), QStringLiteral("NAMDKN")},
                                                    {QStringLiteral("@MAHQ"), QStringLiteral("MA_HQ")}};

// Arguments: database kind (0 SQLite, 1 PostgreSQL), report (row of the table), what (0 the whole
// writer, 1 its procedures alone).
void BM_SettlementReport(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    const Report &report = reports().at(int(state.range(1)));
    state.SetLabel(report.name);
    qint64 rows = 0;
    for (auto _ : state) {
        if (state.range(2) == 0) {
            if (report.write(db->batch) != SettlementReport::Outcome::Written) {
                state.SkipWithError("the report was not written");
                return;
            }
            continue;
        }
        try {
            const ReportSheet::SourceRows main
                = SettlementReport::batchRows(QLatin1String(report.procedure), db->batch);
            rows = main.size();
            for (const ReportSheet::SourceRow &row : main) {
                if (!report.subReport) {
                    break;
                }
                SettlementReport::Parameters parameters;
                for (const auto &[parameter, field] : kSubParameters) {
                    parameters.append({parameter, row.value(field)});
                }
                benchmark::DoNotOptimize(
                    SettlementReport::batchRows(QLatin1String(report.subReport), db->batch, parameters));
            }
        } catch (...) {
            state.SkipWithError("the procedures failed");
            return;
        }
    }
    if (rows) {
        state.counters["main_rows"] = double(rows);
    }
}

void reportArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int report = 0; report < reports().size(); ++report) {
            for (int what : {0, 1}) {
                b->Args({kind, report, what});
            }
        }
    }
}

} // namespace

BENCHMARK(BM_SettlementReport)->Apply(reportArgs)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char *argv[])
{
    Dialogs::install(std::make_unique<BenchSupport::CountingDialogs>());
    Procedures::registerAll();
    FirstEngine::installBodies();
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] { installCommon(); });
}
