// The automatic proposals of BK01 and BK02, and the two schedules filled by them and saved, on a
// synthetic year (scale 1 unless PARV_BENCH_SCALE says otherwise: 2,000 imports, 5,000 exports,
// 100,000 goods lines), with a batch whose saved BK02 holds every export of the year. On SQLite
// always; on PostgreSQL too when PARV_TEST_PG names a server, in a database made for the run and
// dropped after it.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "settlement/schedules/ScheduleProposals.h"
#include "settlement/schedules/frmBK01.h"
#include "settlement/schedules/frmBK02.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("schedule proposal", what, &connection);
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    qint32 batchKey = 0;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_proposals")
    {
        QString error;
        if (!BenchSupport::openYear(connection, made.settings(),
                                    SampleSettings{.scale = BenchSupport::yearScale()}, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        // One batch whose BK02 was saved with every export of the year.
        const QString enterprise = SampleYear::enterpriseCode();
        const QString office = SampleYear::officeCode();
        if (!connection.execute(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) "
                                               "VALUES (?, ?, 1, 0)"),
                                {enterprise, office})) {
            fail(connection, "making the batch");
        }
        batchKey = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        if (!connection.execute(
                QStringLiteral(
                    "INSERT INTO DDSTKXFIFO (_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, _DToKhaiMDID, SOTKX, "
                    "MA_LHX, NAMDKX, MA_HQX, NGAY_THX) SELECT ?, 1, ?, ?, _DToKhaiMDID, SOTK, MA_LH, "
                    "NAMDK, MA_HQ, NGAY_THN_THX FROM DTOKHAIMD WHERE _XorN = 'X' AND SOTK IS NOT NULL"),
                {batchKey, enterprise, office})
            || (kind == DatabaseKind::PostgreSQL && !connection.execute(QStringLiteral("ANALYZE")))) {
            fail(connection, "filling BK02");
        }
    }
    ~YearDatabase() { connection.close(); }

    void use()
    {
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
};

BenchSupport::PerKind<YearDatabase> years;

YearDatabase *database(DatabaseKind kind)
{
    return years.get(kind);
}

// BK01's dialog: the batch's exports, the cut-off and both proposals.
void BM_ProposeBK01(benchmark::State &state)
{
    YearDatabase *db = database(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    int exports = 0;
    int proposed = 0;
    for (auto _ : state) {
        const RecordsetPtr rows = ScheduleProposals::batchExports(db->batchKey);
        const QDate cutOff = ScheduleProposals::cutOffDate(rows);
        const RecordsetPtr never = ScheduleProposals::importsNeverSettled(db->batchKey, cutOff);
        const RecordsetPtr stock = ScheduleProposals::importsWithStock(db->batchKey, cutOff);
        if (!rows || !never || !stock) {
            state.SkipWithError("a proposal failed");
            return;
        }
        exports = rows->recordCount();
        proposed = never->recordCount() + stock->recordCount();
    }
    state.counters["exports"] = exports;
    state.counters["imports"] = proposed;
}

// BK02's dialog: the proposal of the enterprise's exports.
void BM_ProposeBK02(benchmark::State &state)
{
    YearDatabase *db = database(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    int proposed = 0;
    for (auto _ : state) {
        const RecordsetPtr rows = ScheduleProposals::exportProposal();
        if (!rows) {
            state.SkipWithError("the proposal failed");
            return;
        }
        proposed = rows->recordCount();
    }
    state.counters["exports"] = proposed;
}

/// A schedule controller opened on the batch as the dossier opens it.
template<typename Window>
auto &openSchedule(qint32 batchKey)
{
    auto &c = Forms::instance<Window>()->objForm.get();
    c.Key_LanThanhLyID = batchKey;
    c.Key_LAN_TL = 1;
    c.Key_TrangThaiTL = 0;
    c.LoadForm();
    c.InitForm();
    return c;
}

// BK02 filled by its automatic filling and saved, into a batch of its own.
void BM_FillAndSaveBK02(benchmark::State &state)
{
    YearDatabase *db = database(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    db->connection.execute(
        QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 2, 0)"),
        {SampleYear::enterpriseCode(), SampleYear::officeCode()});
    const qint32 batch
        = db->connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
    int saved = 0;
    for (auto _ : state) {
        clsBK02Form &bk02 = openSchedule<frmBK02>(batch);
        bk02.TKSelectedProTuChon(ScheduleProposals::exportProposal(), true);
        if (!bk02.SaveToKhaiList()) {
            state.SkipWithError("the save failed");
            return;
        }
        state.PauseTiming();
        saved
            = db->connection
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKXFIFO WHERE _DLanThanhLyID = ?"), {batch})
                  .toInt();
        db->connection.execute(QStringLiteral("DELETE FROM DDSTKXFIFO WHERE _DLanThanhLyID = ?"), {batch});
        state.ResumeTiming();
    }
    db->connection.execute(QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {batch});
    state.counters["exports"] = saved;
}

// BK01 filled from the batch's saved BK02 (both proposals taken) and saved.
void BM_FillAndSaveBK01(benchmark::State &state)
{
    YearDatabase *db = database(state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL);
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    int saved = 0;
    for (auto _ : state) {
        clsBK01Form &bk01 = openSchedule<frmBK01>(db->batchKey);
        const RecordsetPtr exports = ScheduleProposals::batchExports(db->batchKey);
        const QDate cutOff = ScheduleProposals::cutOffDate(exports);
        bk01.TKSelectedProTuChon(ScheduleProposals::importsNeverSettled(db->batchKey, cutOff), true);
        bk01.TKSelectedProTuChon(ScheduleProposals::importsWithStock(db->batchKey, cutOff), false);
        if (!bk01.SaveToKhaiList()) {
            state.SkipWithError("the save failed");
            return;
        }
        state.PauseTiming();
        saved = db->connection
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO WHERE _DLanThanhLyID = ?"),
                            {db->batchKey})
                    .toInt();
        db->connection.execute(QStringLiteral("DELETE FROM DDSTKNFIFO WHERE _DLanThanhLyID = ?"),
                               {db->batchKey});
        state.ResumeTiming();
    }
    state.counters["imports"] = saved;
}

} // namespace

BENCHMARK(BM_FillAndSaveBK02)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndSaveBK01)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProposeBK01)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProposeBK02)->ArgName("postgresql")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(argc, argv, [] {
        Forms::reset();
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
