// The settlement reports of the synthetic year's dossier (scale 1: 2,000 imports, 5,000 exports,
// 100,000 goods lines) once the first engine has run it: each report's whole writer into its
// workbook, beside its procedures alone (the main rows and the sub-rows of each, read as the
// report reads them). On SQLite always; on PostgreSQL too when PARV_TEST_PG names a server. The
// reports are a table: each form adds its row.

#include "FirstEngineYear.h"
#include "common/ConnectionPro.h"
#include "common/ErrorText.h"
#include "common/GlobalState.h"
#include "database/procedures/Procedures.h"
#include "reports/circular59/ThanhLyBCTT59.h"
#include "reports/decision929/Forms03.h"
#include "reports/decision929/Forms05.h"
#include "reports/settlement/SettlementReport.h"
#include "settlement/engine/FirstEngine.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

using Fields = QList<QPair<const char *, const char *>>;

// A sub-report and the main row fields its parameters take, by parameter.
struct SubReport
{
    const char *name;
    Fields fields;
};

struct Report
{
    const char *name;
    const char *templateFile;
    std::function<SettlementReport::Outcome(qint32 batch)> write;
    const char *procedure;
    QList<SubReport> subReports; // each asked once per main row
};

const Fields kBc929Fields{{"@MADV", "MA_DV"},  {"@LANTL", "LAN_TL"}, {"@MANPL", "MA_NPL"}, {"@SOTK", "SOTKN"},
                          {"@MALH", "MA_LHN"}, {"@NAMDK", "NAMDKN"}, {"@MAHQ", "MA_HQ"}};

const QList<Report> &reports()
{
    static const QList<Report> all{
        {"03B1",
         "BCQD929_03.xlsx",
         [](qint32 batch) { return ThanhLyBC929::InBC929_03B1(batch, false); },
         "BC01",
         {{"BC01_SUBREPORT",
           {{"@MA_DV", "MA_DV"},
            {"@LAN_TL", "LAN_TL"},
            {"@MA_NPL", "MA_NPL"},
            {"@SOTK", "SOTK"},
            {"@MA_LHN", "MA_LHN"},
            {"@NAMDKN", "NAMDKN"},
            {"@MA_HQ", "MA_HQ"}}}}},
        {"05B",
         "BCQD929_05.xlsx",
         ThanhLyBC929::InBC929_05B,
         "BC929_05",
         {{"BC929_05_SUBREPORT", kBc929Fields}}},
        {"TT59-05",
         "BCTT59_05.xlsx",
         ThanhLyBCTT59::InBCTT59_05,
         "BCTT59_05",
         {{"BCTT59_05_TX", kBc929Fields}, {"BC929_05_SUBREPORT", kBc929Fields}}},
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
                QFile log(ErrorLogFilePath());
                if (log.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "%s\n", log.readAll().right(2000).constData());
                }
                state.SkipWithError("the report was not written");
                return;
            }
            continue;
        }
        try {
            const ReportSheet::SourceRows main
                = SettlementReport::batchRows(QLatin1String(report.procedure), db->batch);
            rows = main.size();
            // As the report reads them: each sub-report once for all its calls.
            SettlementReport::DetailReader reader;
            for (const ReportSheet::SourceRow &row : main) {
                for (const SubReport &sub : report.subReports) {
                    SettlementReport::Parameters parameters;
                    for (const auto &[parameter, field] : sub.fields) {
                        parameters.append({QLatin1String(parameter), row.value(QLatin1String(field))});
                    }
                    benchmark::DoNotOptimize(reader.rows(QLatin1String(sub.name), parameters));
                }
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
    return BenchSupport::runReportBench(argc, argv, years);
}
