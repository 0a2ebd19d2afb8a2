// The catalogue lists' messages to customs: the registration message of a raw-material list of
// 6,000 items, and a norm list of 200 products with 30 norm lines each registered through the
// queue model against the customs doubles on 127.0.0.1 (sent, recorded as waiting, its receipt
// fetched and applied). The reply cycle pauses on a clock that does not wait.

#include "BenchSupport.h"
#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "cataloguelists/CatalogueListExchange.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaterials = 6000;
constexpr int kProducts = 200;
constexpr int kNormLines = 30;

class NoWait : public WaitClock
{
public:
    bool pause(int, const std::function<bool()> &stopRequested) override { return !stopRequested(); }
};

/// Yes to the send's question, OK to the receipt.
class YesDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &, int, const QString &) override { return MsgResult::Yes; }
};

/// The open list without its window.
class BenchView : public CatalogueListView
{
public:
    BenchView(CatalogueList list, qint32 key)
        : m_kind(CatalogueListKind::of(list))
        , m_key(key)
    {}
    const CatalogueListKind &kind() const override { return m_kind; }
    qint32 listKey() const override { return m_key; }
    bool isDataChanged() const override { return false; }
    int rememberedState() const override { return m_state; }
    QString rememberedWaiting() const override { return m_waiting; }
    void applyState(int state, const QString &waiting, bool remember) override
    {
        if (remember) {
            m_state = state;
            m_waiting = waiting;
        }
    }
    void showReceipt(const QString &, const QDate &) override {}
    void reloadListRow() override {}
    RecordsetPtr itemsClone() override { return {}; }
    QWidget *window() const override { return nullptr; }

private:
    const CatalogueListKind &m_kind;
    qint32 m_key;
    int m_state = 0;
    QString m_waiting = QStringLiteral("No");
};

struct Lists
{
    QTemporaryDir dir;
    Connection connection;
    CustomsDirectDouble customs;
    CustomsQueueDouble queue;
    NoWait clock;

    Lists()
    {
        bool made = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("lists.sqlite"))
                    && connection.execute(
                        QStringLiteral("INSERT INTO KBNPL (KBNPLID, MA_DV, MA_HQ, TrangThai) VALUES "
                                       "(1, 'DN1', 'C34C', 0)"))
                    && connection.execute(
                        QStringLiteral("INSERT INTO KBDM (KBDMID, MA_DV, MA_HQ, TrangThai) VALUES "
                                       "(1, 'DN1', 'C34C', 0)"));
        Transaction fill(connection);
        for (int i = 1; made && i <= kMaterials; ++i) {
            made = connection.execute(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ma_HS, Ten_NPL, MA_DVT, "
                               "KBNPLID) VALUES ('DN1', 'C34C', ?, '5208', ?, 'M', 1)"),
                {QStringLiteral("N%1").arg(i), QStringLiteral("V\u00b6i & ch\u00d8 'lo\u00b9i' %1").arg(i)});
        }
        for (int p = 1; made && p <= kProducts; ++p) {
            const QString product = QStringLiteral("SP%1").arg(p);
            made
                = connection.execute(
                      QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ma_HS, Ten_SP, MA_DVT, "
                                     "KBDMID) VALUES ('DN1', 'C34C', ?, '6203', ?, 'CAI', 1)"),
                      {product, QStringLiteral("\u00b8o %1").arg(p)})
                  && connection.execute(QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES "
                                                       "('DN1', 'C34C', ?)"),
                                        {product});
            for (int n = 1; made && n <= kNormLines; ++n) {
                made = connection.execute(
                    QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, "
                                   "TL_HH) VALUES ('DN1', 'C34C', ?, ?, ?, 2.5)"),
                    {product, QStringLiteral("N%1").arg(n), 1.0 + n / 8.0});
            }
        }
        made = made && fill.commit();
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "list benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<YesDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDN = g.Key_TenDNCurr = QStringLiteral("C\u00abng ty 1");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi c\u00f4c 1");
        g.VanUserName = QStringLiteral("dn01");
        g.gsKDTMode = QStringLiteral("Mode2");
        Transport::hooks().showWaitWindow = [](WaitWindow) {};
        Transport::hooks().officeStopsDeclaring = [] { return false; };
        Transport::settings().descriptionFolder = dir.path();
        Transport::setAccountPassword(QStringLiteral("secret"));
        customs.start();
        queue.start();
        queue.setAutomaticReplies(true);
        queue.setNoAnswerYet(0);
        customs.mount(QString::fromUtf16(CustomsQueueDouble::Path), &queue);
        g.IPServer = customs.hostAndPort();
        queue.description(g.IPServer).toWsdl().save(dir.filePath(QStringLiteral("KDT.WSDL")));
        CatalogueListExchange::setWaitClock(&clock);
    }
};

Lists &lists()
{
    BenchSupport::ensureApplication();
    static Lists l;
    return l;
}

void BM_MaterialListMessage(benchmark::State &state)
{
    Lists &l = lists();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = CatalogueListMessages::build(CatalogueListKind::of(CatalogueList::RawMaterials),
                                                          ListRequest::Registration, ExchangeModel::Queue, 1);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    if (size < kMaterials * 50) {
        state.SkipWithError("the message was not built");
    }
    state.SetItemsProcessed(state.iterations() * kMaterials);
    (void)l;
}
BENCHMARK(BM_MaterialListMessage)->Unit(benchmark::kMillisecond);

void BM_NormListRegisteredThroughQueue(benchmark::State &state)
{
    Lists &l = lists();
    for (auto _ : state) {
        state.PauseTiming();
        l.connection.execute(
            QStringLiteral("UPDATE KBDM SET TrangThai = 0, SoTN = NULL, KDT_WAITING = 'No'"));
        l.queue.clearCalls();
        BenchView view(CatalogueList::Norms, 1);
        state.ResumeTiming();
        CatalogueListExchange::KDT_DangKy(view);
    }
    if (l.connection.scalar(QStringLiteral("SELECT TrangThai FROM KBDM")).toInt() != 1) {
        state.SkipWithError("the norm list was not registered");
    }
    state.SetItemsProcessed(state.iterations() * kProducts * kNormLines);
}
BENCHMARK(BM_NormListRegisteredThroughQueue)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
