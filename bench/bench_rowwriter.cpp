// Writing 100,000 allocation rows of 35 columns (ETLNPLSD, as the second engine makes them) in one
// transaction: through the data layer's row writer (on PostgreSQL in COPY's binary format and in its
// text one, and in one COPY kept open across its parts), and through multi-row INSERT statements of
// 25 rows bound value by value as the engine's allocation saves them. On SQLite always; on
// PostgreSQL too when PARV_TEST_PG names a server, in a database made for the run and dropped after
// it.

#include "BenchSupport.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SqlDialect.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kRowsPerInsert = 25;

const QStringList &columns()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name :
             {"MA_DV",      "LAN_TL",   "MA_NPL",   "MA_PHU",   "SOTKN",       "MA_LHN",     "MA_HQ",
              "NAMDKN",     "NGAY_DKN", "NGAY_THN", "NHAP",     "MA_SP",       "SOTKX",      "MA_LHX",
              "MA_HQX",     "NAMDKX",   "NGAY_DKX", "NGAY_THX", "LUONG_SP",    "XUAT_TR275", "XUAT_NG275",
              "SO_NGAY_QH", "TON",      "GHI_CHU",  "LUONG_SD", "DGIA_TT",     "TYGIA_VND",  "TS_XNK",
              "TS_TTDB",    "TS_VAT",   "TS_CLGIA", "DM_CHUNG", "LUONG_SD_AM", "GHI_CHU_AM", "STT"}) {
            list << QLatin1String(name);
        }
        return list;
    }();
    return names;
}

// Rows as the engine holds them: values of the types its reads give, a few Nulls among them.
std::vector<QVariantList> allocationRows()
{
    std::vector<QVariantList> rows;
    rows.reserve(kRows);
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant noNumber(QMetaType::fromType<double>());
    for (int k = 0; k < kRows; ++k) {
        const QDateTime imported = start.addDays(k % 300);
        const QDateTime exported = imported.addDays(20 + k % 40);
        const double used = 10.0 + (k % 97) * 0.125;
        rows.push_back({QStringLiteral("0100100100"),
                        qlonglong(1),
                        QStringLiteral("NPL%1").arg(k % 400, 4, 10, QLatin1Char('0')),
                        QString::number(k),
                        qlonglong(1000 + k % 2000),
                        QStringLiteral("NSX01"),
                        QStringLiteral("C34C"),
                        qlonglong(2024),
                        imported.addDays(-1),
                        imported,
                        100.0,
                        QStringLiteral("SP%1").arg(k % 250),
                        qlonglong(5000 + k % 5000),
                        QStringLiteral("XSX01"),
                        QStringLiteral("C34C"),
                        qlonglong(2024),
                        exported.addDays(-1),
                        exported,
                        40.0,
                        k % 3 == 0 ? QVariant(used) : noNumber,
                        k % 3 == 0 ? noNumber : QVariant(used),
                        qlonglong(imported.daysTo(exported)),
                        100.0 - used,
                        k % 10 == 0 ? QVariant(QStringLiteral("ChuyÓn sang tê khai kh¸c")) : noText,
                        used,
                        2.5,
                        24500.0,
                        10.0,
                        0.0,
                        10.0,
                        0.0,
                        1.3,
                        noNumber,
                        noText,
                        qlonglong(k + 1)});
    }
    return rows;
}

struct Fixture
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    std::vector<QVariantList> rows = allocationRows();

    explicit Fixture(DatabaseKind kind)
        : made(dir, kind, "parv_bench_rowwriter")
    {
        if (DatabaseSetup::open(connection, made.settings()).status != DatabaseSetup::Status::Created) {
            BenchSupport::fail("row writer", "making the database", &connection);
        }
    }
    ~Fixture() { connection.close(); }
    void use() {}

    void empty()
    {
        if (!connection.execute(QStringLiteral("DELETE FROM ETLNPLSD"))) {
            BenchSupport::fail("row writer", "emptying the table", &connection);
        }
    }
    qint64 count() { return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD")).toLongLong(); }
};

BenchSupport::PerKind<Fixture> fixtures;

Fixture *fixtureOrSkip(benchmark::State &state)
{
    Fixture *f = fixtures.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!f) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
    }
    return f;
}

QString insertSql(int rows)
{
    const QString one = QLatin1Char('(')
                        + QStringList(columns().size(), QStringLiteral("?")).join(QLatin1Char(','))
                        + QLatin1Char(')');
    return QStringLiteral("INSERT INTO ETLNPLSD (") + columns().join(QStringLiteral(", "))
           + QStringLiteral(") VALUES ") + QStringList(rows, one).join(QLatin1Char(','));
}

// The allocation's save: statements of 25 rows, prepared once, each value bound as a parameter.
bool writeByInsert(Connection &c, const std::vector<QVariantList> &rows)
{
    const SqlDialect &dialect = c.dialect();
    const auto run = [&](QSqlQuery &q, const QString &sql, size_t from, size_t to) {
        if (q.lastQuery().isEmpty() && !q.prepare(dialect.nativeSql(sql))) {
            c.recordError(q.lastError(), dialect.sourceName());
            return false;
        }
        int k = 0;
        for (size_t r = from; r < to; ++r) {
            for (const QVariant &value : rows[r]) {
                q.bindValue(k++, dialect.bindParameter(value));
            }
        }
        if (!q.exec()) {
            c.recordError(q.lastError(), dialect.sourceName());
            return false;
        }
        return true;
    };
    const QString fullSql = insertSql(kRowsPerInsert);
    QSqlQuery full(c.database());
    size_t at = 0;
    for (; at + kRowsPerInsert <= rows.size(); at += kRowsPerInsert) {
        if (!run(full, fullSql, at, at + kRowsPerInsert)) {
            return false;
        }
    }
    if (at < rows.size()) {
        QSqlQuery tail(c.database());
        return run(tail, insertSql(int(rows.size() - at)), at, rows.size());
    }
    return true;
}

bool writeRows(Connection &c, const std::vector<QVariantList> &rows, bool textCopy, bool streaming = false)
{
    RowWriter writer(c, QStringLiteral("ETLNPLSD"), columns());
    writer.setTextCopy(textCopy);
    writer.setStreaming(streaming);
    for (const QVariantList &row : rows) {
        if (!writer.addRow(row)) {
            return false;
        }
    }
    return writer.finish();
}

bool writeByRowWriter(Connection &c, const std::vector<QVariantList> &rows)
{
    return writeRows(c, rows, false);
}

// COPY in the text format on PostgreSQL, where the writer would send the binary one.
bool writeByRowWriterTextCopy(Connection &c, const std::vector<QVariantList> &rows)
{
    return writeRows(c, rows, true);
}

// One COPY kept open across the writer's parts on PostgreSQL, the rows encoded while the server
// stores the ones before.
bool writeByRowWriterStreamed(Connection &c, const std::vector<QVariantList> &rows)
{
    return writeRows(c, rows, false, true);
}

void measure(benchmark::State &state, bool (*write)(Connection &, const std::vector<QVariantList> &))
{
    Fixture *f = fixtureOrSkip(state);
    if (!f) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        f->empty();
        state.ResumeTiming();
        Connection &c = f->connection;
        if (!c.beginTransaction() || !write(c, f->rows) || !c.commit()) {
            state.SkipWithError(qPrintable(c.errors().isEmpty() ? QStringLiteral("the rows were not written")
                                                                : c.errors().constFirst().description));
            if (c.inTransaction()) {
                c.rollback();
            }
            return;
        }
    }
    state.counters["rows"] = double(f->count());
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_MultiRowInsert(benchmark::State &state)
{
    measure(state, writeByInsert);
}

void BM_RowWriter(benchmark::State &state)
{
    measure(state, writeByRowWriter);
}

void BM_RowWriterTextCopy(benchmark::State &state)
{
    measure(state, writeByRowWriterTextCopy);
}

void BM_RowWriterStreamed(benchmark::State &state)
{
    measure(state, writeByRowWriterStreamed);
}

} // namespace

// Argument 0: SQLite, 1: PostgreSQL.
BENCHMARK(BM_MultiRowInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RowWriter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RowWriterTextCopy)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RowWriterStreamed)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char *argv[])
{
    return BenchSupport::runWithApplication(argc, argv, [] { fixtures.reset(); });
}
