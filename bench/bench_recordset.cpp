// Recordsets on SQLite: loading 100,000 rows of 20 columns, finding in them, and saving 10,000
// changed rows in one batch.

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRows = 100000;
constexpr int kChanged = 10000;
const QString kSelect = QStringLiteral("SELECT * FROM GOODS ORDER BY ID");

// One database for the whole run, in a temporary folder.
struct BenchDatabase
{
    QTemporaryDir dir;
    Connection connection;

    BenchDatabase()
    {
        ConnectionSettings settings;
        settings.kind = DatabaseKind::SQLite;
        settings.file = dir.filePath(QStringLiteral("bench.sqlite"));
        if (!dir.isValid() || !connection.open(settings)) {
            fail("opening the database");
        }
        // 20 columns as a declaration line table has them: codes and names, quantities, amounts, dates.
        const bool made
            = connection.execute(QStringLiteral(
                  "CREATE TABLE GOODS (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODE VARCHAR(20), NAME "
                  "VARCHAR(200),"
                  " UNIT VARCHAR(10), ORIGIN VARCHAR(10), HS VARCHAR(12), NOTE TEXT, KIND VARCHAR(5),"
                  " QTY INTEGER, LINE INTEGER, BOX INTEGER, FLAG SMALLINT, YEARNO INTEGER,"
                  " PRICE DOUBLE, AMOUNT DOUBLE, TAX DOUBLE, RATE DOUBLE, WEIGHT DOUBLE,"
                  " DAY DATETIME, DUE DATETIME)"))
              && connection.execute(
                  QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                      " INSERT INTO GOODS (CODE, NAME, UNIT, ORIGIN, HS, NOTE, KIND, QTY, LINE, BOX, FLAG, "
                      "YEARNO,"
                      " PRICE, AMOUNT, TAX, RATE, WEIGHT, DAY, DUE)"
                      " SELECT 'NPL' || printf('%06d', i), 'Raw material number ' || i, 'KG', 'VN',"
                      " printf('%08d', i * 7), CASE WHEN i % 10 = 0 THEN NULL ELSE 'note ' || i END, 'NK',"
                      " i % 1000, i % 50, i % 7, i % 2, 2024, i * 0.5, i * 1.25, i * 0.1, 0.05, i * 0.01,"
                      " '2024-01-' || printf('%02d', 1 + i % 28) || ' 00:00:00',"
                      " CASE WHEN i = %1 THEN '2025-07-01 00:00:00' ELSE '2025-06-30 00:00:00' END FROM n")
                      .arg(kRows));
        if (!made) {
            fail("filling the table");
        }
    }

    [[noreturn]] void fail(const char *what)
    {
        const QString error
            = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
        std::fprintf(stderr, "%s failed: %s\n", what, qPrintable(error));
        std::exit(1);
    }
};

BenchDatabase &database()
{
    static BenchDatabase db;
    return db;
}

void BM_RecordsetLoad(benchmark::State &state)
{
    Connection &conn = database().connection;
    for (auto _ : state) {
        RecordsetPtr rs = Recordset::open(conn, kSelect);
        benchmark::DoNotOptimize(rs->recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecordsetLoad)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Each search runs over the whole table: the only match is on the last row.
void BM_RecordsetFind(benchmark::State &state, const char *criteria)
{
    RecordsetPtr rs = Recordset::open(database().connection, kSelect);
    const QString text = QString::fromLatin1(criteria);
    for (auto _ : state) {
        rs->moveFirst();
        if (!rs->find(text)) {
            state.SkipWithError("no row found");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_CAPTURE(BM_RecordsetFind, text_equal, "CODE = 'npl100000'")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsetFind, text_contains, "NAME LIKE '%number 100000%'")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsetFind, number_equal, "AMOUNT = 125000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsetFind, date_equal, "DUE = #01/07/2025#")->Unit(benchmark::kMillisecond);

void BM_RecordsetUpdateBatch(benchmark::State &state)
{
    Connection &conn = database().connection;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RecordsetPtr rs = Recordset::open(conn, kSelect);
        ++round;
        for (int i = 0; i < kChanged; ++i) {
            rs->setAbsolutePosition(1 + i * (kRows / kChanged));
            rs->setValue(QStringLiteral("QTY"), round * 10000 + i);
            rs->setValue(QStringLiteral("NOTE"), QStringLiteral("changed in round %1").arg(round));
        }
        state.ResumeTiming();
        rs->updateBatch();
    }
    state.SetItemsProcessed(state.iterations() * kChanged);
}
BENCHMARK(BM_RecordsetUpdateBatch)->Unit(benchmark::kMillisecond);

} // namespace
