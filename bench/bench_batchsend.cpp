// One batch declaring run of the management window over 100 new import declarations, through
// the queue model against the customs doubles on 127.0.0.1: each declaration is built, sent,
// recorded as waiting, asked for once and moved to "E" by its receipt. The pause between two
// declarations goes through a clock that does not wait.

#include "BenchSupport.h"
#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "declarations/management/QuanLyToKhaiExchange.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDeclarations = 100;

class NoWait : public WaitClock
{
public:
    bool pause(int, const std::function<bool()> &stopRequested) override { return !stopRequested(); }
};

/// Yes to the question before the run; nothing else opens.
class YesDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &, int, const QString &) override { return MsgResult::Yes; }
};

class ListWindow : public QuanLyToKhaiAccess
{
public:
    RecordsetPtr rs;
    int maximum = 0;
    RecordsetPtr workingList() const override { return rs; }
    QString directionLetter() const override { return QStringLiteral("N"); }
    void lockUnlockAll(bool) override {}
    void UpdateCoDuLieuTuHaiQuan(qint32 key, const QString &, const QString &text) override
    {
        ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET IsNewInfomation = 1, ThongTinPhanHoi = ? WHERE _DToKhaiMDID = ?"),
                   {text, key});
    }
    void setProgressMaximum(int m) override { maximum = m; }
    int progressMaximum() const override { return maximum; }
    void setProgressValue(int) override {}
    void setResultCount(const QString &) override {}
    void showInHand(const QString &, const QString &) override {}
    void rowChanged() override {}
};

struct Batch
{
    QTemporaryDir dir;
    Connection connection;
    CustomsDirectDouble customs;
    CustomsQueueDouble queue;

    Batch()
    {
        bool made = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("batch.sqlite"));
        for (int i = 1; made && i <= kDeclarations; ++i) {
            made = connection.execute(QStringLiteral("INSERT INTO DTOKHAIMD (_DToKhaiMDID, MA_DV, MA_HQ, MA_LH, _XorN, "
                                                     "TTTK, DV_DT) VALUES (?, 'DN1', 'C34C', 'NSX01', 'N', 'N', 'P')"),
                                      {i})
                   && connection.execute(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_NPL_SP, MA_HANGKB, "
                                                        "TEN_HANG, LUONG, DGIA_KB, TRIGIA_KB) VALUES (?, 'N1', '5208', "
                                                        "'V\u00b6i', 100, 2.5, 250)"),
                                         {i});
        }
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "batch benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<YesDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDN = g.Key_TenDNCurr = QStringLiteral("Cong ty 1");
        g.MaHQ = QStringLiteral("C34C");
        g.VanUserName = QStringLiteral("dn01");
        Transport::hooks().showWaitWindow = [](WaitWindow) {};
        Transport::settings().descriptionFolder = dir.path();
        Transport::setAccountPassword(QStringLiteral("secret"));
        customs.start();
        queue.start();
        customs.mount(QString::fromUtf16(CustomsQueueDouble::Path), &queue);
        g.IPServer = customs.hostAndPort();
        queue.description(g.IPServer).toWsdl().save(dir.filePath(QStringLiteral("KDT.WSDL")));
    }

    void reset()
    {
        connection.execute(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'N', KDT_WAITING = NULL, _SoTN = NULL"));
        queue.clearCalls();
        for (int i = 1; i <= kDeclarations; ++i) {
            queue.enqueueBusinessReply(
                QStringLiteral("<Root Err='no' TrangThai='yes'><SXXK TRANG_THAI='THANH CONG'><DU_LIEU SO_TN='%1' "
                               "NAM_TN='2026'/></SXXK></Root>")
                    .arg(i));
        }
    }
};

void BM_BatchSendAndPoll(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    static Batch batch;
    ListWindow window;
    NoWait clock;
    QuanLyToKhaiExchange exchange(window, clock);
    for (auto _ : state) {
        state.PauseTiming();
        batch.reset();
        window.rs = OpenRs(QStringLiteral("SELECT -1 AS Chon, _DToKhaiMDID, SoTK, TTTK, KDT_WAITING, ThongTinPhanHoi, "
                                          "IsNewInfomation, _SoTN AS _SOTN, _NamTN AS _NAMTN, _NgayTN FROM DTOKHAIMD "
                                          "ORDER BY _DToKhaiMDID"));
        state.ResumeTiming();
        exchange.KDT_KhaiBaoDSToKhaiProgess();
    }
    const QVariant declared = batch.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE TTTK = 'E'"));
    if (declared.toInt() != kDeclarations) {
        state.SkipWithError("not every declaration was declared");
    }
    state.SetItemsProcessed(state.iterations() * kDeclarations);
}
BENCHMARK(BM_BatchSendAndPoll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
