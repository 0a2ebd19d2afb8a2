// The nine schedule registrations of the synthetic year's dossier, in the direct and the queue
// body, beside a plain SELECT of the dossier's rows of each schedule table. On SQLite always; on
// PostgreSQL too when PARV_TEST_PG names a server, in a database made for the run and dropped
// after it. Each message reports its time over the plain read of its table (`ratio`) and its size.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "settlement/exchange/SettlementMessages.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

const char *const kTables[] = {"DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN",
                               "DNPLSDMAN",  "DNPLNTMAN",  "DNPLXGC",    "DCHITIETNT"};

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("settlement messages", what, &connection);
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    qint32 dossier = 0;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_settlementmessages")
    {
        QString error;
        if (DatabaseSetup::open(connection, made.settings()).status != DatabaseSetup::Status::Created
            || !SampleWriter::write(connection, SampleYear(SampleSettings{.settlement = true}), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        if (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE"))) {
            fail(connection, "analysing the year");
        }
        dossier = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
    }
    ~YearDatabase() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }

    // Every value of the dossier's rows of the schedule's table; answers the rows read.
    qint64 readTable(int schedule)
    {
        std::optional<QSqlQuery> q
            = connection.select(QStringLiteral("SELECT * FROM ") + QLatin1String(kTables[schedule - 1])
                                    + QStringLiteral(" WHERE _DLanThanhLyID = ?"),
                                {dossier});
        if (!q) {
            fail(connection, kTables[schedule - 1]);
        }
        const int columns = q->record().count();
        qint64 rows = 0;
        while (q->next()) {
            for (int i = 0; i < columns; ++i) {
                benchmark::DoNotOptimize(q->value(i));
            }
            ++rows;
        }
        return rows;
    }

    // Seconds of one plain read: the middle of three.
    double timedRead(int schedule)
    {
        std::array<double, 3> seconds{};
        for (double &s : seconds) {
            QElapsedTimer timer;
            timer.start();
            readTable(schedule);
            s = double(timer.nsecsElapsed()) / 1e9;
        }
        std::sort(seconds.begin(), seconds.end());
        return seconds[1];
    }
};

BenchSupport::PerKind<YearDatabase> years;

// Arguments: database (0 SQLite, 1 PostgreSQL), schedule 1..9.
YearDatabase *databaseOrSkip(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
    }
    return db;
}

void BM_PlainRead(benchmark::State &state)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        rows = db->readTable(int(state.range(1)));
    }
    state.counters["rows"] = double(rows);
}

void message(benchmark::State &state, ExchangeModel model)
{
    YearDatabase *db = databaseOrSkip(state);
    if (!db) {
        return;
    }
    const int schedule = int(state.range(1));
    const double readSeconds = db->timedRead(schedule);
    const SettlementDossier dossier{db->dossier, QStringLiteral("125"), QStringLiteral("2025")};
    double seconds = 0;
    qsizetype size = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString text
            = SettlementMessages::build(SettlementMessages::registration(schedule), model, dossier);
        seconds += double(timer.nsecsElapsed()) / 1e9;
        if (text.isEmpty()) {
            state.SkipWithError("the message was not built");
            return;
        }
        size = text.size();
    }
    state.counters["chars"] = double(size);
    state.counters["ratio"] = seconds / double(state.iterations()) / std::max(readSeconds, 1e-9);
}

void BM_DirectBody(benchmark::State &state)
{
    message(state, ExchangeModel::Direct);
}

void BM_QueueBody(benchmark::State &state)
{
    message(state, ExchangeModel::Queue);
}

void schedules(benchmark::internal::Benchmark *b)
{
    for (int kind = 0; kind <= 1; ++kind) {
        for (int schedule = 1; schedule <= 9; ++schedule) {
            b->Args({kind, schedule});
        }
    }
}

} // namespace

BENCHMARK(BM_PlainRead)->Apply(schedules)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectBody)->Apply(schedules)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QueueBody)->Apply(schedules)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
