// The deadline windows over the synthetic year (scale 1 unless PARV_BENCH_SCALE says otherwise)
// with the database's day fixed at the year's settlement day, so the lists hold what they would at
// the year's end whatever day the bench runs: the year as written, every declaration still to be
// settled, and the year once the engine its enterprise works with (the second) has run its
// dossier. Each deadline window opening (both its lists), a state chosen in it, the owing-tax
// window and, after the run, the raw-material stock window opening, each timed from the call to
// its list in the grid and the window painted. On SQLite always; on PostgreSQL too when
// PARV_TEST_PG names a server, in databases made for the run and dropped after it.
#include "FirstEngineYear.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "database/SystemFunctions.h"
#include "platform/data/SqlFunctions.h"
#include "platform/grid/DataGrid.h"
#include "program/ProgramWiring.h"
#include "tracking/deadlines/frmNPLTonTL.h"
#include "tracking/deadlines/frmTheoDoiTK.h"
#include "tracking/deadlines/frmToKhaiPhaiNopThue.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_deadlines",
                                 .bench = "deadlines",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .engine = 2})
    {
        // What the run wrote is read by the windows as a clerk's database would have it.
        if (!connection.execute(QStringLiteral("ANALYZE"))) {
            BenchSupport::fail("deadlines", "analysing the run", &connection);
        }
    }
};

// The same year before any run: no declaration is in settlement.
struct UnsettledYear
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;

    explicit UnsettledYear(DatabaseKind kind)
        : made(dir, kind, "parv_bench_deadlines_unsettled")
    {
        QString error;
        const SampleSettings sample{.scale = BenchSupport::yearScale(), .settlement = true};
        const SampleYear year{sample};
        if (!BenchSupport::openYear(connection, made.settings(), sample, &error, &year)
            // A clerk's database has statistics (a connection's close refreshes them on SQLite).
            || !connection.execute(QStringLiteral("ANALYZE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            BenchSupport::fail("deadlines", "writing the year", &connection);
        }
    }
    ~UnsettledYear() { connection.close(); }
    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
};

BenchSupport::PerKind<YearDatabase> settledYears;
BenchSupport::PerKind<UnsettledYear> unsettledYears;

// Both kinds of year go, the program's connection first, before the application.
struct Years
{
    void reset()
    {
        settledYears.reset();
        unsettledYears.reset();
    }
} years;

// Answers OK and counts the messages, so a window that only said there was nothing is noticed.
class CountedDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &text, int style, const QString &title) override
    {
        ++shown;
        last = Tcvn3::toUnicode(text);
        return OkDialogs::messageBox(text, style, title);
    }
    int shown = 0;
    QString last;
};
CountedDialogs *dialogs = nullptr;

// The settlement day of the year, as the deadline lists count their days against the database's.
void fixTheDatabaseDay()
{
    SystemFunctions::registerAll();
    const QDate day = SampleYear::settlementStart();
    SqlFunctions::add({QStringLiteral("GETDATE"), 0,
                       [day](const QVariantList &) { return QVariant(QDateTime(day, QTime(10, 0))); },
                       [day] {
                           return QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION GETDATE() RETURNS "
                                                             "timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT "
                                                             "timestamp '%1 10:00:00' $$")
                                                  .arg(day.toString(Qt::ISODate))};
                       },
                       false});
}

// The year of the case, the program's own from here on: argument 0 the database kind (0 SQLite,
// 1 PostgreSQL), argument 1 whether the engine has run (0 not yet, 1 run).
bool useYear(benchmark::State &state)
{
    const DatabaseKind kind = state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
    if (state.range(1) == 1 ? settledYears.get(kind) != nullptr : unsettledYears.get(kind) != nullptr) {
        return true;
    }
    state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
    return false;
}

frmTheoDoiTK *deadlineWindow(const benchmark::State &state)
{
    return state.range(2) == 0 ? static_cast<frmTheoDoiTK *>(Forms::instance<frmTheoDoiTKN>())
                               : Forms::instance<frmTheoDoiTKX>();
}

int rowsOf(const RecordsetPtr &list)
{
    return list ? int(list->recordCount()) : -1;
}

// What a click sees: the list in the grid, then the window painted.
void painted()
{
    QCoreApplication::processEvents();
}

// Arguments: database kind, run, window (0 imports, 1 exports).
void BM_DeadlineWindowOpen(benchmark::State &state)
{
    if (!useYear(state)) {
        return;
    }
    frmTheoDoiTK *w = deadlineWindow(state);
    const int before = dialogs->shown;
    for (auto _ : state) {
        w->showForm();
        painted();
        state.PauseTiming();
        const clsTheoDoiTKForm &c = w->objForm();
        const bool loaded = c.isLoaded() && c.deadlineList() && c.stateList();
        state.counters["deadline rows"] = rowsOf(c.deadlineList());
        state.counters["state rows"] = rowsOf(c.stateList());
        w->close();
        state.ResumeTiming();
        if (!loaded || dialogs->shown != before) {
            state.SkipWithError("the lists were not loaded");
            return;
        }
    }
}

// Arguments: database kind, run, window, the position of the state in the window's choice.
void BM_DeadlineStateChoice(benchmark::State &state)
{
    if (!useYear(state)) {
        return;
    }
    frmTheoDoiTK *w = deadlineWindow(state);
    w->showForm();
    QComboBox *choice = w->cboTrangThai();
    const int index = int(state.range(3));
    if (index >= choice->count()) {
        w->close();
        state.SkipWithError("the window offers no such state");
        return;
    }
    const int before = dialogs->shown;
    for (auto _ : state) {
        state.PauseTiming();
        // From the state the window opened with, as a clerk's first choice.
        choice->setCurrentIndex(0);
        w->objForm().TrangThaiTLChanged();
        choice->setCurrentIndex(index);
        state.ResumeTiming();
        emit choice->activated(index);
        painted();
    }
    const clsTheoDoiTKForm &c = w->objForm();
    const bool chosen = c.stateList() && c.chosenState() == qint16(choice->itemData(index).toInt());
    state.counters["state rows"] = rowsOf(c.stateList());
    w->close();
    if (!chosen || dialogs->shown != before) {
        state.SkipWithError("the state's list was not loaded");
    }
}

// Arguments: database kind, run, window (0 owing tax, 1 raw-material stock after the batch).
void BM_TrackingListOpen(benchmark::State &state)
{
    if (!useYear(state)) {
        return;
    }
    const bool stock = state.range(2) == 1;
    const int before = dialogs->shown;
    for (auto _ : state) {
        FormBase *w = stock ? static_cast<FormBase *>(Forms::instance<frmNPLTonTL>())
                            : Forms::instance<frmToKhaiPhaiNopThue>();
        w->showForm();
        painted();
        state.PauseTiming();
        const RecordsetPtr list = stock ? Forms::instance<frmNPLTonTL>()->objForm().list()
                                        : Forms::instance<frmToKhaiPhaiNopThue>()->objForm().list();
        state.counters["rows"] = rowsOf(list);
        w->close();
        state.ResumeTiming();
        if (!list || dialogs->shown != before) {
            const QByteArray why = (QStringLiteral("the list was not loaded: ") + dialogs->last).toUtf8();
            state.SkipWithError(why.constData());
            return;
        }
    }
}

void openArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int run : {0, 1}) {
            for (int window : {0, 1}) {
                b->Args({kind, run, window});
            }
        }
    }
}

// The import window offers four states, the export window two.
void choiceArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int run : {0, 1}) {
            for (int index : {0, 1, 2, 3}) {
                b->Args({kind, run, 0, index});
            }
            for (int index : {0, 1}) {
                b->Args({kind, run, 1, index});
            }
        }
    }
}

// The stock window needs a batch: before the run it only says there is none.
void listArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        b->Args({kind, 0, 0});
        b->Args({kind, 1, 0});
        b->Args({kind, 1, 1});
    }
}

} // namespace

BENCHMARK(BM_DeadlineWindowOpen)
    ->ArgNames({"postgresql", "run", "exports"})
    ->Apply(openArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DeadlineStateChoice)
    ->ArgNames({"postgresql", "run", "exports", "state"})
    ->Apply(choiceArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_TrackingListOpen)
    ->ArgNames({"postgresql", "run", "stock"})
    ->Apply(listArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    fixTheDatabaseDay();
    Procedures::registerAll();
    auto counted = std::make_unique<CountedDialogs>();
    dialogs = counted.get();
    Dialogs::install(std::move(counted));
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            Forms::reset();
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] { ProgramWiring::install(); });
}
