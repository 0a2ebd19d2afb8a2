// Report BC10 and the engines' comparison of a large dossier on SQLite: `materials` raw materials
// with 20 imports and 20 exports each in the export-processing results (BC10 reads each
// material's lists, fills and frames the template and hands it over), and 20 stock lines per
// material in both engines' snapshots, one in twenty of them apart (the two comparisons). Then
// BC10 of the synthetic year's dossier (scale 1 unless PARV_BENCH_SCALE says otherwise) once the
// second engine has run it, on SQLite and, when PARV_TEST_PG names a server, PostgreSQL, beside
// its floor: the dossier's rows of the three tables it reads, read value by value, and the
// workbook it wrote written again (floor_ms, and x_floor the writer's time over it), and where the
// report's last run went: read_ms (the template and the rows read before the sheets are written),
// sheet_ms (the cells, grid and footer) and finish_ms (the print finish and the save).

#include "BenchSupport.h"
#include "FirstEngineYear.h"
#include "ReportFloor.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/data/Connection.h"
#include "reports/circular194/ThanhLyECX_BC.h"
#include "settlement/engine/EngineCompare.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");
constexpr int kEach = 20;

[[noreturn]] void fail(const char *what)
{
    BenchSupport::fail("BC10", what);
}

struct Dossier
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    explicit Dossier(int materials)
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("dossier.sqlite"), "BC10",
                                                   {"BCTT194_10.xlsx"}, kEnterprise, kOffice);

        bool ok = connection.beginTransaction()
                  && connection.execute(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, "
                                                       "TRANG_THAI_V2) VALUES (?, ?, 1, 1)"),
                                        {kEnterprise, kOffice});
        key = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        for (int m = 0; ok && m < materials; ++m) {
            const QString material = QStringLiteral("M%1").arg(m, 5, 10, QLatin1Char('0'));
            ok = connection.execute(
                     QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, "
                                    "MA_DVT) VALUES (?, ?, ?, 'V\u00b6i', 'V\u00b6i', 'MET')"),
                     {kEnterprise, kOffice, material})
                 && connection.execute(
                     QStringLiteral("INSERT INTO ECX_NPLSD_TL (MA_DV, MA_HQ, LAN_TL, MA_NPL, "
                                    "NHAP, TON_DAU, LUONG_SP, LUONG_SD, LUONG_TX, TON) "
                                    "VALUES (?, ?, 1, ?, 200, 10, 50, 150, 5, 55)"),
                     {kEnterprise, kOffice, material});
            for (int i = 0; ok && i < kEach; ++i) {
                const int number = m * kEach + i + 1;
                const QDate day = QDate(2024, 1, 1).addDays(i);
                ok = connection.execute(
                         QStringLiteral(
                             "INSERT INTO ECX_NPLNHAP_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, "
                             "NGAY_DK, NGAY_THN_THX, LUONG, MA_NPL) "
                             "VALUES (?, ?, 1, ?, 'NSX01', 2024, ?, ?, 10, ?)"),
                         {kEnterprise, kOffice, number, day, day.addDays(1), material})
                     && connection.execute(
                         QStringLiteral(
                             "INSERT INTO ECX_NPLXUAT_TL (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, "
                             "NGAY_DK, NGAY_THX, MA_SP, LUONG, DM_CHUNG, LUONG_NPL, MA_NPL) "
                             "VALUES (?, ?, 1, ?, 'XSX01', 2024, ?, ?, 'SP1', 2.5, 3, 7.5, ?)"),
                         {kEnterprise, kOffice, number, day.addDays(60), day.addDays(61), material});
                for (const char *table : {"ENPLNHAP_TL", "DNPLNHAP_TL_CT"}) {
                    const bool apart = table[0] == 'D' && i == 0;
                    ok = ok
                         && connection.execute(
                             QStringLiteral(
                                 "INSERT INTO %1 (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, MA_NPL, "
                                 "MA_PHU, TON_DAU, TON) VALUES (?, ?, 1, ?, 'NSX01', 2024, ?, '1', "
                                 "10, ?)")
                                 .arg(QLatin1String(table)),
                             {kEnterprise, kOffice, number, material, apart ? 3.0 : 4.0});
                }
            }
        }
        if (!ok || !connection.commit()) {
            fail("the dossier could not be written");
        }
    }
};

void BM_ReportBC10(benchmark::State &state)
{
    Dossier dossier(int(state.range(0)));
    const GlobalState &g = Global::state();
    const DossierKey key{.enterprise = kEnterprise,
                         .office = kOffice,
                         .number = 1,
                         .enterpriseName = g.Key_TenDNCurr,
                         .enterpriseAddress = g.DiaChiDNGCCurr,
                         .officeName = g.TenHQ};
    for (auto _ : state) {
        const int before = dossier.dialogs->opened;
        ThanhLyECX_BC::InBCTT194_10_ECX(key);
        if (dossier.dialogs->opened != before + 1) {
            state.SkipWithError("the report did not finish");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kEach);
    UseConnections(nullptr, nullptr);
}

template<QString (*check)(qint32)>
void compare(benchmark::State &state)
{
    Dossier dossier(int(state.range(0)));
    for (auto _ : state) {
        if (check(dossier.key).isEmpty()) {
            state.SkipWithError("no query");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kEach);
    UseConnections(nullptr, nullptr);
}

void BM_CompareGoodsLines(benchmark::State &state)
{
    compare<ThanhLyE::E_DoiChieu_TL>(state);
}

void BM_CompareMaterials(benchmark::State &state)
{
    compare<ThanhLyE::E_DoiChieu_TL_TheoNPL>(state);
}

struct YearDatabase : BenchSupport::FirstEngineYear
{
    explicit YearDatabase(DatabaseKind kind)
        : FirstEngineYear(kind, {.program = "parv_bench_bc10",
                                 .bench = "BC10 of the year",
                                 .scale = BenchSupport::yearScale(),
                                 .analyse = true,
                                 .templates = {QStringLiteral("BCTT194_10.xlsx")},
                                 .engine = 2})
    {}
};

BenchSupport::PerKind<YearDatabase> years;

// Argument: database kind (0 SQLite, 1 PostgreSQL).
void BM_ReportBC10Year(benchmark::State &state)
{
    YearDatabase *db = years.get(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL needs PARV_TEST_PG");
        return;
    }
    auto counting = std::make_unique<BenchSupport::CountingDialogs>();
    BenchSupport::CountingDialogs *dialogs = counting.get();
    Dialogs::install(std::move(counting));
    double writerMs = 0;
    qint64 writes = 0;
    const BenchSupport::CasePeak peak;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        ThanhLyECX_BC::InBCTT194_10_ECX(db->dossier());
        writerMs += timer.nsecsElapsed() / 1e6;
        if (dialogs->opened != ++writes) {
            state.SkipWithError("the report did not finish");
            return;
        }
    }
    peak.count(state);
    state.counters["writer_ms"] = writerMs / double(writes);
    // The last run's phases; the save is the finish's, with the print finish.
    const ThanhLyECX_BC::Phases phases = ThanhLyECX_BC::takePhases();
    state.counters["read_ms"] = phases.readMs;
    state.counters["sheet_ms"] = phases.sheetMs;
    state.counters["finish_ms"] = phases.finishMs;
    const QString written = BenchSupport::lastWritten();
    const QString kept = qEnvironmentVariable("PARV_BENCH_WORKBOOKS");
    if (!kept.isEmpty()) {
        QFile::remove(QDir(kept).filePath(QStringLiteral("BC10_%1.xlsx").arg(state.range(0))));
        QFile::copy(written, QDir(kept).filePath(QStringLiteral("BC10_%1.xlsx").arg(state.range(0))));
    }
    try {
        BenchSupport::countFloor(
            state,
            BenchSupport::floorOf(
                BenchSupport::dossierRows({QStringLiteral("ECX_NPLSD_TL"), QStringLiteral("ECX_NPLNHAP_TL"),
                                           QStringLiteral("ECX_NPLXUAT_TL")},
                                          db->dossier().enterprise, db->dossier().office, db->batch),
                written),
            writerMs / double(writes));
    } catch (...) {
        // The writer's time still counts; its workbook was too large to read back.
        state.SetLabel("no floor");
    }
}

} // namespace

BENCHMARK(BM_ReportBC10)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompareGoodsLines)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompareMaterials)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportBC10Year)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    return BenchSupport::runReportBench(argc, argv, years);
}
