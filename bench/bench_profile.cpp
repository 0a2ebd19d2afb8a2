// The declaration defaults on an SQLite program database: one save of all 72 keys in its
// transaction, the reading of a new import declaration's defaults, and the opening of the
// defaults window (its catalogue lists and the stored profile).

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/ProfileStore.h"
#include "declarations/forms/frmProfile.h"
#include "platform/forms/Forms.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

struct ProfileDatabase
{
    QTemporaryDir dir;
    Connection connection;
    std::unique_ptr<DialogService> previous;

    ProfileDatabase()
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("profile.db"))) {
            std::fprintf(stderr, "profile benchmark: the program database could not be made\n");
            std::exit(1);
        }
        Global::reset();
        UseConnections(&connection, &connection);
        Global::state().gsUserName = QStringLiteral("bench");
        Global::state().MaHQ = QStringLiteral("C01");
        previous = Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        ProfileStore store;
        store.load(QStringLiteral("bench"), true);
        saveAll(store, 0);
    }
    ~ProfileDatabase()
    {
        Forms::reset();
        Dialogs::install(std::move(previous));
        Global::reset();
    }

    void saveAll(ProfileStore &store, int round)
    {
        Transaction transaction(connection);
        int i = 0;
        for (const QString &key : ProfileKeys::all()) {
            store.setValue(key, QStringLiteral("%1-%2").arg(round).arg(++i));
        }
        transaction.commit();
    }
};

void BM_ProfileSaveAllKeys(benchmark::State &state)
{
    ProfileDatabase db;
    ProfileStore store;
    store.load(QStringLiteral("bench"), true);
    int round = 0;
    for (auto _ : state) {
        db.saveAll(store, ++round);
    }
    state.SetItemsProcessed(state.iterations() * 72);
}
BENCHMARK(BM_ProfileSaveAllKeys)->Unit(benchmark::kMillisecond);

void BM_ProfileImportDefaults(benchmark::State &state)
{
    ProfileDatabase db;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readImportDeclarationDefaults(QStringLiteral("bench")));
    }
}
BENCHMARK(BM_ProfileImportDefaults)->Unit(benchmark::kMicrosecond);

void BM_ProfileWindowOpen(benchmark::State &state)
{
    ProfileDatabase db;
    for (auto _ : state) {
        frmProfile *w = Forms::instance<frmProfile>();
        w->showForm();
        state.PauseTiming();
        Forms::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProfileWindowOpen)->Unit(benchmark::kMillisecond);

} // namespace
