// The settlement reports of the synthetic year's dossier (scale 1: 2,000 imports, 5,000 exports,
// 100,000 goods lines) once the first engine has run it: each report's whole writer into its
// workbook, beside its procedures alone (the main rows and the sub-rows of each, read as the
// report reads them). Beside each writer's time the floor it is held to: one plain SELECT of each
// table its lines come from, read value by value, and the workbook it wrote written again by the
// workbook writer (floor_ms, and x_floor the writer's time over it). On SQLite always; on
// PostgreSQL too when PARV_TEST_PG names a server. The reports are a table: each form adds its row.

#include "FirstEngineYear.h"
#include "ReportFloor.h"
#include "common/ConnectionPro.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Connection.h"
#include "platform/settings/AppPaths.h"
#include "reports/circular59/ThanhLyBCTT59.h"
#include "reports/circular79/Form18.h"
#include "reports/circular79/Form19.h"
#include "reports/decision929/Forms03.h"
#include "reports/decision929/Forms05.h"
#include "reports/frame/SettlementReport.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/engine/FirstEngine.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <string>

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
    QStringList tables;          // the engine's tables its lines come from, read for the floor
};

const Fields kBc929Fields{{"@MADV", "MA_DV"},  {"@LANTL", "LAN_TL"}, {"@MANPL", "MA_NPL"}, {"@SOTK", "SOTKN"},
                          {"@MALH", "MA_LHN"}, {"@NAMDK", "NAMDKN"}, {"@MAHQ", "MA_HQ"}};
const Fields kProductFields{{"@MA_DV", "MA_DV"}, {"@LAN_TL", "LAN_TL"}, {"@MA_NPL", "MA_NPL"},
                            {"@SOTK", "SOTK"},   {"@MA_LHN", "MA_LHN"}, {"@NAMDKN", "NAMDKN"},
                            {"@MA_HQ", "MA_HQ"}};
const QStringList kUseTables{QStringLiteral("DNPLNHAP_TL"), QStringLiteral("DTLNPLSD")};
const QStringList kReexportTables{QStringLiteral("DNPLNHAP_TL"), QStringLiteral("DTLNPLSD"),
                                  QStringLiteral("DTLNPLTX")};

const QList<Report> &reports()
{
    static const QList<Report> all{
        {"03B1",
         "BCQD929_03.xlsx",
         [](qint32 batch) { return ThanhLyBC929::InBC929_03B1(batch, false); },
         "BC01",
         {{"BC929_03_SUB", kProductFields}},
         kUseTables},
        {"05B",
         "BCQD929_05.xlsx",
         ThanhLyBC929::InBC929_05B,
         "BC929_05",
         {{"BC929_05_SUB", kBc929Fields}},
         kUseTables},
        {"TT59-05",
         "BCTT59_05.xlsx",
         [](qint32 batch) { return ThanhLyBCTT59::InBCTT59_05(DossierCommands::currentDossier(batch)); },
         "BCTT59_05",
         {{"BCTT59_05_TX", kBc929Fields}, {"BC929_05_SUBREPORT", kBc929Fields}},
         kReexportTables},
        {"18",
         "BCTT194_16.xlsx",
         [](qint32 batch) { return Form18::InBCTT79_18_V2(DossierCommands::currentDossier(batch), 0); },
         "BC01",
         {{"BCTT79_18_SUB", kProductFields}},
         kUseTables},
        {"19",
         "BCTT194_17.xlsx",
         [](qint32 batch) { return Form19::InBCTT79_19_V2(DossierCommands::currentDossier(batch), 0); },
         "BCTT59_05",
         {{"BCTT59_05_TX", kBc929Fields}, {"BC929_05_SUBREPORT", kBc929Fields}},
         kReexportTables},
        {"CX-04",
         "BCTT6690_04.xlsx",
         [](qint32 batch) { return Form18::InBC_CX_04_V2(DossierCommands::currentDossier(batch), 0); },
         "BC01",
         {{"BC01_SUBREPORT", kProductFields}},
         kUseTables},
        {"TT59-04",
         "BCTT59_04.xlsx",
         [](qint32 batch) { return ThanhLyBCTT59::InBCTT59_04(DossierCommands::currentDossier(batch)); },
         "BC01",
         {{"BC01_SUBREPORT", kProductFields}},
         kReexportTables},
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

// What no writer of the report can go below: its lines' rows read by one plain SELECT a table,
// every value taken, and the cells it wrote written by the workbook writer.
BenchSupport::Floor floorOf(const Report &report, qint32 batch, const QString &written)
{
    QList<BenchSupport::FloorQuery> queries;
    for (const QString &table : report.tables) {
        queries.append({QStringLiteral("SELECT * FROM ") + table
                            + QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                        {Global::state().Key_MADNCurr, Global::state().MaHQ, batch}});
    }
    return BenchSupport::floorOf(queries, written);
}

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
    double writerMs = 0;
    qint64 writes = 0;
    const BenchSupport::CasePeak peak;
    for (auto _ : state) {
        if (state.range(2) == 0) {
            QElapsedTimer timer;
            timer.start();
            const SettlementReport::Outcome outcome = report.write(db->batch);
            writerMs += timer.nsecsElapsed() / 1e6;
            ++writes;
            if (outcome != SettlementReport::Outcome::Written) {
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
                = SettlementReport::batchRows(QLatin1String(report.procedure), db->dossier());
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
    peak.count(state);
    if (rows) {
        state.counters["main_rows"] = double(rows);
    }
    if (writes) {
        state.counters["writer_ms"] = writerMs / double(writes);
        try {
            BenchSupport::countFloor(state, floorOf(report, db->batch, BenchSupport::lastWritten()),
                                     writerMs / double(writes));
        } catch (...) {
            // The writer's time still counts; its workbook was too large to read back.
            state.SetLabel(std::string(report.name) + " (no floor)");
        }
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
