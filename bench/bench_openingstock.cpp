// The opening-stock imports of both layouts: a workbook of 10,000 goods lines (declarations of
// three to ten lines) of a small synthetic year's raw materials, read, checked, stored with its
// totals, registered and inspected in one transaction; layout 1 also at 40,000, 160,000 and
// 400,000 lines, which should take as many times as long. On SQLite always; on PostgreSQL too when
// PARV_TEST_PG names a server, in a database made for the run and dropped after it. `peak_MB` is
// the process's peak resident memory after the case; writing a large workbook costs more than
// importing it, so with PARV_BENCH_WORKBOOKS naming a folder the workbooks are kept there and
// reused: run one case a process (--benchmark_filter) a second time to read the import's own.
#include "BenchSupport.h"
#include "SampleOpeningStock.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "settlement/openingstock/OpeningStockImport.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sys/resource.h>

namespace {

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("opening stock", what, &connection);
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    std::optional<SampleYear> year;
    std::map<std::pair<int, int>, QString> books; // by layout and lines

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_openingstock")
    {
        QString error;
        SampleSettings settings;
        settings.scale = 0.05; // the catalogue is what the import needs
        year.emplace(settings);
        if (DatabaseSetup::open(connection, made.settings()).status != DatabaseSetup::Status::Created
            || !SampleWriter::write(connection, *year, &error)
            || (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE")))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
    }
    // The workbook of `lines` goods lines in `layout`, written at first use.
    QString book(int layout, int lines)
    {
        QString &path = books[{layout, lines}];
        if (!path.isEmpty()) {
            return path;
        }
        const auto unitName = [this](const QString &code) {
            std::optional<QSqlQuery> q
                = connection.select(QStringLiteral("SELECT Ten_DVT FROM SDVT WHERE Ma_DVT = ?"), {code});
            return q && q->next() ? q->value(0).toString() : code;
        };
        QString error;
        const QString kept = qEnvironmentVariable("PARV_BENCH_WORKBOOKS");
        path = (kept.isEmpty() ? dir.path() : kept)
               + QStringLiteral("/stock%1_%2.xlsx").arg(layout).arg(lines);
        if (!kept.isEmpty() && QFileInfo::exists(path)) {
            return path;
        }
        if (!SampleOpeningStock::save(SampleOpeningStock::fromYear(*year, layout, lines, unitName), path,
                                      &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the workbook");
        }
        return path;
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

// Answers OK and keeps the last message, for the report of a failed import.
class NotedDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &text, int style, const QString &title) override
    {
        last = Tcvn3::toUnicode(text);
        return OkDialogs::messageBox(text, style, title);
    }
    QString last;
};
NotedDialogs *dialogs = nullptr;

void BM_ImportOpeningStock(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(1) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const auto layout = OpeningStockImport::Layout(state.range(0));
    const QString book = db->book(int(state.range(0)), int(state.range(2)));
    qint64 lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db->forget();
        state.ResumeTiming();
        const OpeningStockImport::Result result
            = OpeningStockImport::importFile(layout, book);
        if (result.outcome != OpeningStockImport::Result::Outcome::Imported) {
            const QByteArray why = QStringLiteral("the import failed (outcome %1): %2")
                                       .arg(int(result.outcome))
                                       .arg(dialogs->last)
                                       .toUtf8();
            state.SkipWithError(why.constData());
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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_ImportOpeningStock)
    ->ArgNames({"layout", "postgresql", "lines"})
    ->Args({1, 0, 10000})
    ->Args({2, 0, 10000})
    ->Args({1, 1, 10000})
    ->Args({2, 1, 10000})
    ->Args({1, 0, 40000})
    ->Args({1, 0, 160000})
    ->Args({1, 0, 400000})
    ->Args({1, 1, 40000})
    ->Args({1, 1, 160000})
    ->Args({1, 1, 400000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char **argv)
{
    auto noted = std::make_unique<NotedDialogs>();
    dialogs = noted.get();
    Dialogs::install(std::move(noted));
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
