// The declaration pickers of the settlement schedules on the synthetic year's scale: the BK01
// picker over 2,000 import declarations of which the schedule holds 1,000, and the BK03 picker
// over a batch whose BK01 holds the 2,000 and whose BK03 holds 1,000.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "settlement/pickers/DeclarationPickers.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kImports = 2000;

struct Database : BenchSupport::EnterpriseDatabase
{
    RecordsetPtr ownerRows;
    qint32 batch = 0;

    Database()
        : EnterpriseDatabase("declaration picker")
    {
        connection.execute(QStringLiteral("BEGIN"));
        connection.execute(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) "
                                          "VALUES ('0100100100', 'C34C', 1, 0)"));
        batch = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        for (int i = 0; i < kImports; ++i) {
            connection.execute(
                QStringLiteral(
                    "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, NAMDK, NGAY_DK, "
                    "NGAY_THN_THX, THANH_LY) VALUES ('0100100100', 'C34C', 'NSX01', 'N', ?, 2024, ?, ?, '')"),
                {(i * 7919) % 100000 + 1, QDate(2024, 1, 1).addDays(i % 360),
                 QDate(2024, 1, 2).addDays(i % 360)});
        }
        connection.execute(QStringLiteral("UPDATE DTOKHAIMD SET _DToKhaiMDIDTempt = _DToKhaiMDID"));
        connection.execute(
            QStringLiteral(
                "INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, SOTK, MA_LH, NAMDK, "
                "MA_HQ) SELECT ?, 1, MA_DV, _DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ FROM DTOKHAIMD"),
            {batch});
        connection.execute(QStringLiteral("COMMIT"));
        // The schedule holds every other declaration, in key order.
        ownerRows = OpenRs(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE _DToKhaiMDID % 2 = 0 "
                                          "ORDER BY _DToKhaiMDID"));
    }
};

std::unique_ptr<Database> theDatabase;

Database &database()
{
    return BenchSupport::madeOnce(theDatabase);
}

void loadPicker(benchmark::State &state, DeclarationPickerInstance instance)
{
    Database &db = database();
    const DeclarationPickerKind &kind = declarationPickerKind(instance);
    ScheduleLinks::setOwner(
        kind.list, ScheduleListOwner{.clone = [&db] { return db.ownerRows->clone(); }, .take = [] {}});
    DeclarationPickerWindow *window = declarationPickerWindow(instance);
    window->picker()->Key_LanThanhLyID = db.batch;
    for (auto _ : state) {
        window->picker()->LoadData();
        benchmark::DoNotOptimize(window->picker()->chosen()->recordCount());
    }
    state.counters["offered"] = window->picker()->notChosen()->recordCount();
    state.counters["chosen"] = window->picker()->chosen()->recordCount();
    ScheduleLinks::clearOwners();
}

void BM_LoadBK01Picker(benchmark::State &state)
{
    loadPicker(state, DeclarationPickerInstance::BK01);
}
BENCHMARK(BM_LoadBK01Picker)->Unit(benchmark::kMillisecond);

void BM_LoadBK03Picker(benchmark::State &state)
{
    loadPicker(state, DeclarationPickerInstance::BK03);
}
BENCHMARK(BM_LoadBK03Picker)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWindowsOver(argc, argv, theDatabase);
}
