// The opening-stock imports of both layouts: a workbook of 10,000 goods lines (declarations of
// three to ten lines) of a small synthetic year's raw materials, read, checked, stored with its
// totals, registered and inspected in one transaction. On SQLite always; on PostgreSQL too when
// PARV_TEST_PG names a server, in a database made for the run and dropped after it.
#include "BenchSupport.h"
#include "SampleOpeningStock.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "settlement/openingstock/OpeningStockImport.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLines = 10000;

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("opening stock", what, &connection);
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    QString books[2];

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_openingstock")
    {
        QString error;
        SampleSettings settings;
        settings.scale = 0.05; // the catalogue is what the import needs
        const SampleYear year(settings);
        if (DatabaseSetup::open(connection, made.settings()).status != DatabaseSetup::Status::Created
            || !SampleWriter::write(connection, year, &error)
            || (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE")))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        const auto unitName = [this](const QString &code) {
            std::optional<QSqlQuery> q
                = connection.select(QStringLiteral("SELECT Ten_DVT FROM SDVT WHERE Ma_DVT = ?"), {code});
            return q && q->next() ? q->value(0).toString() : code;
        };
        for (const int layout : {1, 2}) {
            books[layout - 1] = dir.filePath(QStringLiteral("stock%1.xlsx").arg(layout));
            if (!SampleOpeningStock::save(SampleOpeningStock::fromYear(year, layout, kLines, unitName),
                                          books[layout - 1], &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                fail(connection, "writing the workbook");
            }
        }
    }
    ~YearDatabase() { connection.close(); }
    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
    // What an import stored, taken away again so the next one stores it anew.
    void forget()
    {
        const QString mine = QStringLiteral(" WHERE _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM DTOKHAIMD "
                                            "WHERE SoHSTK = 'Import')");
        const QString year = QStringLiteral(" WHERE NAMDK = %1 AND SOTK >= 90001").arg(SampleYear::kYear - 1);
        bool ok = connection.beginTransaction();
        for (const char *table : {"DHANGMDDK", "DHANGMDKH", "DHANGMDTH"}) {
            ok = ok && connection.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table) + mine);
        }
        for (const char *table : {"DDIEUCHINH", "DHANGMDDC", "DHANGMDDC_CT"}) {
            ok = ok && connection.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table) + year);
        }
        ok = ok && connection.execute(QStringLiteral("DELETE FROM DTOKHAIMD WHERE SoHSTK = 'Import'"));
        if (!ok || !connection.commit()) {
            fail(connection, "taking the import away");
        }
    }
};

BenchSupport::PerKind<YearDatabase> years;

void BM_ImportOpeningStock(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(1) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const auto layout = OpeningStockImport::Layout(state.range(0));
    qint64 lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db->forget();
        state.ResumeTiming();
        const OpeningStockImport::Result result
            = OpeningStockImport::importFile(layout, db->books[int(layout) - 1]);
        if (result.outcome != OpeningStockImport::Result::Outcome::Imported) {
            state.SkipWithError("the import failed");
            return;
        }
        state.PauseTiming();
        lines = db->connection
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDTH WHERE _DToKhaiMDID IN "
                                           "(SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SoHSTK = 'Import')"))
                    .toLongLong();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
}

} // namespace

BENCHMARK(BM_ImportOpeningStock)
    ->ArgNames({"layout", "postgresql"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char **argv)
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
