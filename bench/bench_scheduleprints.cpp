// The BK01, BK03 and BK05 prints of a large batch on SQLite: reading the batch's rows (BK05 looks
// each line's import declaration up), filling the template, framing the table and handing the
// workbook over.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/data/Connection.h"
#include "settlement/schedules/LinkedSchedulePrints.h"
#include "settlement/schedules/SchedulePrints.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");

[[noreturn]] void fail(const char *what)
{
    BenchSupport::fail("schedule print", what);
}

// A batch with `rows` import declarations in BK01, one BK03 row each and one BK05 row each, all
// re-exported on one declaration.
struct Batch
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    explicit Batch(int rows)
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("batch.sqlite"),
                                                   "schedule print", {"BK01.xlsx", "BK03.xlsx", "BK05.xlsx"},
                                                   kEnterprise, kOffice);

        bool ok = connection.beginTransaction();
        ok = ok
             && connection.execute(
                 QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES (?, ?, 1)"),
                 {kEnterprise, kOffice});
        key = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        ok = ok
             && connection.execute(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) "
                                                  "VALUES (?, ?, 'V1', 'V\u00b6i', 'MET')"),
                                   {kEnterprise, kOffice});
        ok = ok
             && connection.execute(
                 QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, NAMDK, NGAY_DK, "
                                "NGAY_THN_THX) VALUES (?, ?, 'XSX01', 'X', 900000, 2024, ?, ?)"),
                 {kEnterprise, kOffice, QDate(2024, 11, 1), QDate(2024, 11, 2)});
        for (int n = 1; ok && n <= rows; ++n) {
            const QDate day = QDate(2024, 1, 1).addDays(n % 300);
            ok = connection.execute(
                     QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, NAMDK, "
                                    "NGAY_DK, NGAY_THN_THX) VALUES (?, ?, 'NSX01', 'N', ?, 2024, ?, ?)"),
                     {kEnterprise, kOffice, n, day, day.addDays(1)})
                 && connection.execute(
                     QStringLiteral("INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, "
                                    "MA_LH, NAMDK, MA_HQ) VALUES (?, 1, ?, ?, 'NSX01', 2024, ?)"),
                     {key, kEnterprise, n, kOffice})
                 && connection.execute(
                     QStringLiteral("INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, "
                                    "MA_LH, NAMDK, MA_HQ, MA_NPL, LUONG) "
                                    "VALUES (?, 1, ?, ?, 'NSX01', 2024, ?, 'V1', 1.5)"),
                     {key, kEnterprise, n, kOffice})
                 && connection.execute(
                     QStringLiteral(
                         "INSERT INTO DNPLTXMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, "
                         "MA_HQ, MA_NPL, SOTKTX, MA_LHTX, NAMDKTX, MA_HQTX, LUONG_TX) "
                         "VALUES (?, 1, ?, ?, 'NSX01', 2024, ?, 'V1', 900000, 'XSX01', 2024, ?, 0.5)"),
                     {key, kEnterprise, n, kOffice, kOffice});
        }
        if (!ok || !connection.commit()) {
            fail("the batch could not be written");
        }
    }
};

template<void (*print)(const DossierKey &)>
void run(benchmark::State &state)
{
    Batch batch(int(state.range(0)));
    const GlobalState &g = Global::state();
    const DossierKey dossier{.id = batch.key,
                             .enterprise = kEnterprise,
                             .office = kOffice,
                             .number = 1,
                             .enterpriseName = g.Key_TenDNCurr,
                             .enterpriseAddress = g.DiaChiDNGCCurr,
                             .officeName = g.TenHQ};
    for (auto _ : state) {
        const int before = batch.dialogs->opened;
        print(dossier);
        if (batch.dialogs->opened != before + 1) {
            state.SkipWithError("the print did not finish");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    UseConnections(nullptr, nullptr);
}

void BM_PrintBK01(benchmark::State &state)
{
    run<SchedulePrints::InBK01>(state);
}

void BM_PrintBK03(benchmark::State &state)
{
    run<SchedulePrints::InBC03>(state);
}

void BM_PrintBK05(benchmark::State &state)
{
    run<LinkedSchedulePrints::InBC05>(state);
}

} // namespace

BENCHMARK(BM_PrintBK01)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintBK03)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintBK05)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
