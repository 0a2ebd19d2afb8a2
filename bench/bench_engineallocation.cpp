// The second engine's first-in-first-out allocation of one dossier on SQLite: a few thousand stock
// lines and twice as many needs over a few hundred raw materials, read, allocated in memory and
// written back.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "platform/data/Connection.h"
#include "settlement/engine/EngineAllocation.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");

void fail(const char *what)
{
    std::fprintf(stderr, "allocation benchmark: %s\n", what);
    std::exit(1);
}

// A dossier with `linesPer` stock lines and twice as many needs for each of `materials` raw
// materials, imports and exports spread over a year; a tenth of the lines hold some quantity back.
struct Dossier
{
    QTemporaryDir dir;
    Connection connection;
    qint32 key = 0;

    Dossier(int materials, int linesPer)
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("engine.sqlite"))) {
            fail("no database");
        }
        UseConnections(&connection, &connection);
        bool ok = connection.beginTransaction()
                  && connection.execute(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, "
                                                       "TRANG_THAI_V2) VALUES (?, ?, 1, 0)"),
                                        {kEnterprise, kOffice});
        key = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        const QDate start(2024, 1, 1);
        for (int m = 0; ok && m < materials; ++m) {
            const QString material = QStringLiteral("NPL%1").arg(m, 4, 10, QLatin1Char('0'));
            for (int l = 0; ok && l < linesPer; ++l) {
                const QDate imported = start.addDays((l * 360) / linesPer);
                ok = connection.execute(
                    QStringLiteral(
                        "INSERT INTO ENPLNHAP_TL (_DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, SOTK, MA_LH, "
                        "NAMDK, MA_NPL, MA_PHU, NGAY_DK, NGAY_THN_THX, DGIA_TT, TYGIA_VND, TS_XNK, "
                        "TS_TTDB, TS_VAT, TYLE_THUKHAC, LUONG, TON_DAU, TON, LUONG_CTL) "
                        "VALUES (?, ?, 1, ?, ?, 'NSX01', 2024, ?, ?, ?, ?, 2.5, 1, 10, 0, 10, 0, "
                        "100, 100, 100, ?)"),
                    {key, kEnterprise, kOffice, 1000 + l, material, QString::number(m), imported.addDays(-1),
                     imported, l % 10 == 0 ? 12.5 : 0.0});
            }
            for (int n = 0; ok && n < 2 * linesPer; ++n) {
                const QDate exported = start.addDays(5 + (n * 360) / (2 * linesPer));
                ok = connection.execute(
                    QStringLiteral(
                        "INSERT INTO ENPLXUAT_TL (_DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, SOTK, MA_LH, "
                        "NAMDK, MA_SP, MA_NPL, NGAY_DK, NGAY_THX, LUONG, DM_CHUNG, LUONG_NPL, "
                        "TON_DAU_NPL, TON_NPL) "
                        "VALUES (?, ?, 1, ?, ?, 'XSX01', 2024, 'SP1', ?, ?, ?, 40, 1.3, 52, 52, 52)"),
                    {key, kEnterprise, kOffice, 5000 + n, material, exported.addDays(-1), exported});
            }
        }
        if (!ok || !connection.commit()) {
            fail("the dossier could not be written");
        }
    }

    // Back to the state before the allocation.
    void reset()
    {
        const bool ok = connection.execute(QStringLiteral("DELETE FROM ETLNPLSD"))
                        && connection.execute(
                            QStringLiteral("UPDATE ENPLNHAP_TL SET TON = TON_DAU, _DToKhaiMDID = NULL"))
                        && connection.execute(QStringLiteral("UPDATE ENPLXUAT_TL SET TON_NPL = TON_DAU_NPL"));
        if (!ok) {
            fail("the dossier could not be reset");
        }
    }
};

void BM_Allocation(benchmark::State &state)
{
    Dossier dossier(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        dossier.reset();
        state.ResumeTiming();
        const QString result = ThanhLyE::E1_ThucHien_NPLSD(dossier.key);
        if (!result.isEmpty()) {
            state.SkipWithError("the allocation failed");
            break;
        }
    }
    state.counters["rows"]
        = dossier.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD")).toDouble();
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    UseConnections(nullptr, nullptr);
}

} // namespace

// 300 raw materials of 10 stock lines and 20 needs each: 3,000 stock lines, 6,000 needs.
BENCHMARK(BM_Allocation)->Args({300, 10})->Unit(benchmark::kMillisecond)->Iterations(3);
// 400 raw materials of 20 lines and 40 needs: 8,000 stock lines, 16,000 needs.
BENCHMARK(BM_Allocation)->Args({400, 20})->Unit(benchmark::kMillisecond)->Iterations(3);
