// The procedures the settlement reports read, over the synthetic year's dossier run by the first
// engine (scale 1 unless PARV_BENCH_SCALE says otherwise): form 03's BC01 with one BC01_SUBREPORT
// call per row, form 05's BC929_05 with its sub-reports and one BC929_05_THUETK per declaration,
// and circular 59's form 05: BCTT59_05 with one BCTT59_05_TX and one BC929_05_SUBREPORT call per
// row. Every value of every row is read, as a report writer reads them. On SQLite always; on
// PostgreSQL too when PARV_TEST_PG names a server.

#include "FirstEngineYear.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"
#include "platform/data/Recordset.h"
#include "settlement/engine/FirstEngine.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// The year at the bench's scale, run by the first engine.
struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_reportprocedures",
                                 .bench = "report procedures",
                                 .scale = BenchSupport::yearScale()})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

YearDatabase *databaseOrSkip(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return nullptr;
    }
    db->use();
    return db;
}

using Parameters = QList<std::pair<const char *, QVariant>>;

RecordsetPtr run(const char *name, const Parameters &parameters)
{
    const std::unique_ptr<Command> command = CreateCommand(QString::fromLatin1(name), true);
    for (const auto &[parameter, value] : parameters) {
        command->setValue(QString::fromLatin1(parameter), value);
    }
    RecordsetPtr rs = command->execute();
    if (!rs) {
        std::fprintf(stderr, "%s gave no rows\n", name);
        std::abort();
    }
    return rs;
}

// Reads every value of the current row; answers the values read.
qint64 readRow(Recordset &rs)
{
    for (int i = 0; i < rs.fieldCount(); ++i) {
        benchmark::DoNotOptimize(rs.value(rs.fieldName(i)));
    }
    return rs.fieldCount();
}

Parameters mainParameters(const YearDatabase &db)
{
    return {
        {"@MADV", SampleYear::enterpriseCode()}, {"@MAHQ", SampleYear::officeCode()}, {"@LANTL", db.batch}};
}

// A detail procedure of the decision-929 and circular-59 forms, from its main row.
Parameters detailOf(Recordset &main, const char *number)
{
    return {
        {"@MADV", main.value(QStringLiteral("MA_DV"))},   {"@LANTL", main.value(QStringLiteral("LAN_TL"))},
        {"@MANPL", main.value(QStringLiteral("MA_NPL"))}, {"@SOTK", main.value(QLatin1String(number))},
        {"@MALH", main.value(QStringLiteral("MA_LHN"))},  {"@NAMDK", main.value(QStringLiteral("NAMDKN"))},
        {"@MAHQ", main.value(QStringLiteral("MA_HQ"))}};
}

struct Count
{
    qint64 rows = 0;
    qint64 calls = 0;
    qint64 values = 0;

    void detail(const RecordsetPtr &rs)
    {
        ++calls;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            ++rows;
            values += readRow(*rs);
        }
    }
};

void report(benchmark::State &state, const Count &count)
{
    state.counters["rows"] = double(count.rows);
    state.counters["calls"] = double(count.calls);
}

// Form 03: BC01 and one BC01_SUBREPORT a row.
void BM_BC01(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    Count count;
    for (auto _ : state) {
        count = {};
        const RecordsetPtr main = run("BC01", mainParameters(*db));
        ++count.calls;
        for (main->moveFirst(); !main->eof(); main->moveNext()) {
            ++count.rows;
            count.values += readRow(*main);
            count.detail(run("BC01_SUBREPORT", {{"@MA_DV", main->value(QStringLiteral("MA_DV"))},
                                                {"@LAN_TL", main->value(QStringLiteral("LAN_TL"))},
                                                {"@MA_NPL", main->value(QStringLiteral("MA_NPL"))},
                                                {"@SOTK", main->value(QStringLiteral("SOTK"))},
                                                {"@MA_LHN", main->value(QStringLiteral("MA_LHN"))},
                                                {"@NAMDKN", main->value(QStringLiteral("NAMDKN"))},
                                                {"@MA_HQ", main->value(QStringLiteral("MA_HQ"))}}));
        }
    }
    report(state, count);
}

// Form 05 with its declaration totals: BC929_05, one BC929_05_SUBREPORT a row and one
// BC929_05_THUETK a declaration.
void BM_BC929_05(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    Count count;
    for (auto _ : state) {
        count = {};
        const RecordsetPtr main = run("BC929_05", mainParameters(*db));
        ++count.calls;
        QString last;
        for (main->moveFirst(); !main->eof(); main->moveNext()) {
            ++count.rows;
            count.values += readRow(*main);
            count.detail(run("BC929_05_SUBREPORT", detailOf(*main, "SOTKN")));
            const QString key = main->value(QStringLiteral("SO_NGAY_TKN")).toString();
            if (key != last) {
                last = key;
                count.detail(run("BC929_05_THUETK",
                                 mainParameters(*db)
                                     + Parameters{{"@SOTK", main->value(QStringLiteral("SOTKN"))},
                                                  {"@MALH", main->value(QStringLiteral("MA_LHN"))},
                                                  {"@NAMDK", main->value(QStringLiteral("NAMDKN"))}}));
            }
        }
    }
    report(state, count);
}

// Circular 59's form 05: BCTT59_05 with one BCTT59_05_TX and one BC929_05_SUBREPORT a row.
void BM_BCTT59_05(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    Count count;
    for (auto _ : state) {
        count = {};
        const RecordsetPtr main = run("BCTT59_05", mainParameters(*db));
        ++count.calls;
        for (main->moveFirst(); !main->eof(); main->moveNext()) {
            ++count.rows;
            count.values += readRow(*main);
            const Parameters detail = detailOf(*main, "SOTKN");
            count.detail(run("BCTT59_05_TX", detail));
            count.detail(run("BC929_05_SUBREPORT", detail));
        }
    }
    report(state, count);
}

} // namespace

BENCHMARK(BM_BC01)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BC929_05)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BCTT59_05)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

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
