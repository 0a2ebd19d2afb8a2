// A raw-material declaration list over a catalogue of 6,000 raw materials: opening it (the items
// into the window) and saving it (the list row and all 6,000 links, one transaction).

#include "BenchSupport.h"
#include "cataloguelists/CatalogueListController.h"
#include "cataloguelists/CatalogueListWindows.h"
#include "cataloguelists/frmKhaiBaoNPL.h"
#include "common/core/GlobalState.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kMaterials = 6000;

struct Database : BenchSupport::EnterpriseDatabase
{
    qint32 list = 0;

    Database()
        : EnterpriseDatabase("catalogue lists")
    {
        connection.execute(QStringLiteral("BEGIN"));
        connection.execute(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT IN ('KG', 'CAI')"));
        connection.execute(QStringLiteral(
            "INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'Kil\u00abgam'), ('CAI', 'C\u00b8i')"));
        connection.execute(QStringLiteral("INSERT INTO KBNPL (MA_DV, MA_HQ, NgayKB, TrangThai) "
                                          "VALUES ('0100100100', 'C34C', '2026-01-02', 0)"));
        list = connection.scalar(QStringLiteral("SELECT MAX(KBNPLID) FROM KBNPL")).toInt();
        for (int i = 0; i < kMaterials; ++i) {
            connection.execute(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, KBNPLID) "
                               "VALUES ('0100100100', 'C34C', ?, 'x', ?, ?)"),
                {QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                 i % 2 ? QStringLiteral("KG") : QStringLiteral("CAI"), list});
        }
        connection.execute(QStringLiteral("COMMIT"));
    }
};

// Made at first use and dropped before the application object, which the database needs.
std::unique_ptr<Database> theDatabase;

Database &database()
{
    return BenchSupport::madeOnce(theDatabase);
}

void BM_RawMaterialListOpen(benchmark::State &state)
{
    Database &db = database();
    frmKhaiBaoNPL *w = Forms::instance<frmKhaiBaoNPL>();
    for (auto _ : state) {
        CatalogueListWindows::open(CatalogueList::RawMaterials, db.list, false);
        benchmark::DoNotOptimize(w->objForm->items()->recordCount());
        state.PauseTiming();
        w->close();
        state.ResumeTiming();
    }
    CatalogueListWindows::open(CatalogueList::RawMaterials, db.list, false);
    state.counters["items"] = w->objForm->items()->recordCount();
    w->close();
}
BENCHMARK(BM_RawMaterialListOpen)->Unit(benchmark::kMillisecond);

void BM_RawMaterialListSave(benchmark::State &state)
{
    Database &db = database();
    frmKhaiBaoNPL *w = Forms::instance<frmKhaiBaoNPL>();
    CatalogueListWindows::open(CatalogueList::RawMaterials, db.list, false);
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Every link is written again by the save.
        db.connection.execute(QStringLiteral("UPDATE SNPL SET KBNPLID = NULL"));
        state.ResumeTiming();
        saved = w->objForm->SaveForm() && saved;
    }
    state.counters["linked"]
        = db.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM SNPL WHERE KBNPLID = ?"), {db.list})
              .toInt();
    if (!saved) {
        state.SkipWithError("a save failed");
    }
    w->close();
}
BENCHMARK(BM_RawMaterialListSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWindowsOver(argc, argv, theDatabase);
}
