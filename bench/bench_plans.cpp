// The raw-material requirement of a yearly and of a monthly plan of 100 products on a synthetic
// year (scale 1 unless PARV_BENCH_SCALE says otherwise: 2,000 imports, 5,000 exports, 100,000 goods
// lines, with its settlement results): the
// rebuild of the plan's raw-material rows and every row's stock, imports and exports since the
// last batch (the monthly one: within the plan's month and before it). On
// SQLite always; on PostgreSQL too when PARV_TEST_PG names a server, in a database made for the
// run and dropped after it.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "tracking/plans/PlanStore.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("plan requirement", what, &connection);
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    qint32 planKey = 0;
    qint32 monthlyKey = 0;
    int products = 0;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_plans")
    {
        QString error;
        if (!BenchSupport::openYear(connection, made.settings(),
                                    SampleSettings{.scale = BenchSupport::yearScale(), .settlement = true},
                                    &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        const QString enterprise = SampleYear::enterpriseCode();
        const QString office = SampleYear::officeCode();
        if (!connection.execute(
                QStringLiteral("INSERT INTO DKEHOACHSP_TT (MA_DV, MA_HQ, SO_KH, NGAY_AD, NGAY_HH) "
                               "VALUES (?, ?, 'BENCH', ?, ?)"),
                {enterprise, office, QDate(2024, 1, 1), QDate(2024, 12, 31)})) {
            fail(connection, "making the plan");
        }
        planKey = connection.scalar(QStringLiteral("SELECT MAX(KehoachID) FROM DKEHOACHSP_TT")).toInt();
        // The first 100 products with norms, 1,000 of each.
        if (!connection.execute(
                QStringLiteral("INSERT INTO DKEHOACHSP (KehoachID, MA_DV, MA_HQ, MA_SP, MA_DVT, SL_TONG) "
                               "SELECT ?, ?, ?, MA_SP, 'CAI', 1000 FROM (SELECT DISTINCT MA_SP FROM DDINHMUC "
                               "WHERE MA_DV = ? AND MA_HQ = ? ORDER BY MA_SP LIMIT 100) p"),
                {planKey, enterprise, office, enterprise, office})
            || (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE")))) {
            fail(connection, "filling the plan");
        }
        // The same products for May, with the exports of June and July.
        if (!connection.execute(
                QStringLiteral("INSERT INTO DKEHOACHSP_TTThang (MA_DV, MA_HQ, SO_KH, NGAY_AD, NGAY_HH) "
                               "VALUES (?, ?, 'BENCH', ?, ?)"),
                {enterprise, office, QDate(2024, 5, 1), QDate(2024, 5, 31)})) {
            fail(connection, "making the monthly plan");
        }
        monthlyKey
            = connection.scalar(QStringLiteral("SELECT MAX(KehoachID) FROM DKEHOACHSP_TTThang")).toInt();
        if (!connection.execute(
                QStringLiteral(
                    "INSERT INTO DKEHOACHSPThang (KehoachID, MA_DV, MA_HQ, MA_SP, MA_DVT, SL_TONG, "
                    "SL_XK_1, SL_XK_2) SELECT ?, MA_DV, MA_HQ, MA_SP, MA_DVT, 100, 80, 60 FROM "
                    "DKEHOACHSP WHERE KehoachID = ?"),
                {monthlyKey, planKey})
            || (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE")))) {
            fail(connection, "filling the monthly plan");
        }
        products
            = connection
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP WHERE KehoachID = ?"), {planKey})
                  .toInt();
    }
    ~YearDatabase() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
};

BenchSupport::PerKind<YearDatabase> years;

// What the compute button does: the rebuild, then every raw material's figures.
void BM_PlanRequirement(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    db->use();
    const PlanKind &kind = PlanKinds::yearly();
    int materials = 0;
    for (auto _ : state) {
        try {
            PlanStore::rebuild(kind, db->planKey);
            const QHash<QString, PlanStore::Figures> all
                = PlanStore::yearlyFigures(db->planKey, PlanStore::secondEngine());
            const QList<PlanStore::Need> needs = PlanStore::needs(kind, db->planKey);
            double total = 0;
            for (const PlanStore::Need &need : needs) {
                const PlanStore::Figures figures = all.value(need.material);
                total += PlanStore::stillToImport(PlanStore::toImport(need.quantity, 0.0, figures.stock),
                                                  figures.imported);
            }
            benchmark::DoNotOptimize(total);
            materials = int(needs.size());
        } catch (...) {
            state.SkipWithError("the computation failed");
            return;
        }
    }
    state.counters["products"] = db->products;
    state.counters["materials"] = materials;
}

// The monthly compute button: the rebuild, then every raw material's figures and what is to import.
void BM_MonthlyPlanRequirement(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    db->use();
    const PlanKind &kind = PlanKinds::monthly();
    int materials = 0;
    for (auto _ : state) {
        try {
            PlanStore::rebuild(kind, db->monthlyKey);
            const QHash<QString, PlanStore::MonthlyFigures> all = PlanStore::monthlyFigures(db->monthlyKey);
            const QList<PlanStore::Need> needs = PlanStore::needs(kind, db->monthlyKey);
            double total = 0;
            for (const PlanStore::Need &need : needs) {
                const PlanStore::MonthlyFigures figures = all.value(need.material);
                total += PlanStore::monthlyImport(need.quantity, figures.held, figures.minimum,
                                                  figures.imported)
                             .still;
            }
            benchmark::DoNotOptimize(total);
            materials = int(needs.size());
        } catch (...) {
            state.SkipWithError("the computation failed");
            return;
        }
    }
    state.counters["products"] = db->products;
    state.counters["materials"] = materials;
}

} // namespace

BENCHMARK(BM_PlanRequirement)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyPlanRequirement)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
