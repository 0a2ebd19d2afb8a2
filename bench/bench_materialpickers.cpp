// The schedules' raw-material pickers and the raw-material list picker on a large batch: 2,000
// import declarations in BK01 with 5 goods lines each over a catalogue of 2,000 raw materials, the
// owner holding 1,000 of them, each figure times PARV_BENCH_SCALE (1 unless set); each load builds
// both lists and moves the owner's codes across.

#include "BenchSupport.h"
#include "catalogues/CatalogueListPickers.h"
#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "settlement/pickers/SchedulePickers.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int kMaterials = int(2000 * BenchSupport::yearScale());
const int kDeclarations = int(2000 * BenchSupport::yearScale());
constexpr int kLinesEach = 5;
const int kOwned = int(1000 * BenchSupport::yearScale());

struct Database : BenchSupport::EnterpriseDatabase
{
    qint32 batch = 0;

    Database()
        : EnterpriseDatabase("material picker")
    {
        connection.execute(QStringLiteral("BEGIN"));
        connection.execute(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'KG'"));
        connection.execute(
            QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'Kil\u00abgam')"));
        for (int i = 0; i < kMaterials; ++i) {
            connection.execute(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) "
                                              "VALUES ('0100100100', 'C34C', ?, 'x', 'KG')"),
                               {QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'))});
        }
        connection.execute(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) "
                                          "VALUES ('0100100100', 'C34C', 1)"));
        batch = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        for (int d = 1; d <= kDeclarations; ++d) {
            connection.execute(
                QStringLiteral("INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, "
                               "SOTK, MA_LH, NAMDK, MA_HQ) VALUES (?, 1, '0100100100', ?, ?, "
                               "'NSX01', 2024, 'C34C')"),
                {batch, d, d});
            for (int l = 0; l < kLinesEach; ++l) {
                connection.execute(
                    QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_NPL_SP, LUONG) VALUES (?, ?, 1)"),
                    {d,
                     QStringLiteral("M%1").arg((d * kLinesEach + l) % kMaterials, 5, 10, QLatin1Char('0'))});
            }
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

/// The owner's list: every other raw material of the first 2,000 codes.
RecordsetPtr owned()
{
    const RecordsetPtr rows = OpenRs(QStringLiteral("SELECT MA_NPL FROM SNPL WHERE 1=0"));
    for (int i = 0; i < kOwned; ++i) {
        rows->addNew({QStringLiteral("MA_NPL")}, {QStringLiteral("M%1").arg(i * 2, 5, 10, QLatin1Char('0'))});
    }
    return rows;
}

void BM_SchedulePickerLoad(benchmark::State &state)
{
    Database &db = database();
    const RecordsetPtr owner = owned();
    ScheduleLinks::setOwner(ScheduleList::BK05Materials,
                            {.clone = [owner] { return owner->clone(); }, .take = {}});
    clsChonNPLChoBK05Form &picker = Forms::instance<frmChonNPLChoBK05>()->objForm.get();
    picker.Key_LanThanhLyID = db.batch;
    for (auto _ : state) {
        picker.LoadData();
        benchmark::DoNotOptimize(picker.oRsNPLChon->recordCount());
    }
    state.counters["offered"] = picker.oRsNPL->recordCount() + picker.oRsNPLChon->recordCount();
    ScheduleLinks::clearOwners();
}
BENCHMARK(BM_SchedulePickerLoad)->Unit(benchmark::kMillisecond);

void BM_RawMaterialListPickerLoad(benchmark::State &state)
{
    database();
    const RecordsetPtr owner = owned();
    CatalogueListLinks::setOwner(CatalogueList::RawMaterials,
                                 {.clone = [owner] { return owner->clone(); }, .take = {}});
    clsChonNPLKBForm &picker = Forms::instance<frmChonNPLKB>()->objForm.get();
    for (auto _ : state) {
        picker.LoadData();
        benchmark::DoNotOptimize(picker.oRsNPLChon->recordCount());
    }
    state.counters["offered"] = picker.oRsNPL->recordCount() + picker.oRsNPLChon->recordCount();
    CatalogueListLinks::clearOwners();
}
BENCHMARK(BM_RawMaterialListPickerLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWindowsOver(argc, argv, theDatabase);
}
