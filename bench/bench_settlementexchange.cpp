// The dossier's exchange with customs: the declare command of the queue model walking a dossier
// whose nine schedules are ticked (its number given through the queue first), each sent, recorded as waiting, its reply fetched and applied,
// against the customs doubles on 127.0.0.1. The reply cycle pauses on a clock that does not wait.

#include "BenchSupport.h"
#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "exchange/Transport.h"
#include "exchange/TransportPolling.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/exchange/SettlementExchange.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

class NoWait : public WaitClock
{
public:
    bool pause(int, const std::function<bool()> &stopRequested) override { return !stopRequested(); }
};

/// Yes to the question before the walk, OK to the rest.
class YesDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &, int, const QString &) override { return MsgResult::Yes; }
};

struct Dossier : BenchSupport::EnterpriseDatabase
{
    QTemporaryDir services;
    CustomsDirectDouble customs;
    CustomsQueueDouble queue;
    NoWait clock;
    qint32 key = 0;

    Dossier()
        : EnterpriseDatabase("settlement exchange")
    {
        Dialogs::install(std::make_unique<YesDialogs>());
        connection.execute(QStringLiteral(
            "INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C34C', 'Chi c\u00f4c', -1)"));
        connection.execute(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) "
                                          "VALUES ('0100100100', 'C34C', 1, 0)"));
        key = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        connection.execute(
            QStringLiteral("INSERT INTO KBTL (_DLanThanhLyID, MaBK) SELECT ?, MaBK FROM SBK_TL"), {key});
        GlobalState &g = Global::state();
        g.Key_TenDNCurr = QStringLiteral("C\u00abng ty May M\u00c9u");
        g.TenHQ = QStringLiteral("Chi c\u00f4c");
        g.VanUserName = QStringLiteral("dn01");
        g.gsKDTMode = QStringLiteral("Mode2");
        Transport::hooks().showWaitWindow = [](WaitWindow) {};
        Transport::hooks().officeStopsDeclaring = [] { return false; };
        Transport::settings().descriptionFolder = services.path();
        Transport::setAccountPassword(QStringLiteral("secret"));
        customs.start();
        queue.start();
        queue.setAutomaticReplies(true);
        queue.setNoAnswerYet(0);
        customs.mount(QString::fromUtf16(CustomsQueueDouble::Path), &queue);
        g.IPServer = customs.hostAndPort();
        queue.description(g.IPServer).toWsdl().save(services.filePath(QStringLiteral("KDT.WSDL")));
        SettlementExchange::setWaitClock(&clock);
    }

    /// The dossier's number, given by customs through the queue once.
    bool numbered()
    {
        const QString sql = QStringLiteral("SELECT SO_HS_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?");
        if (connection.scalar(sql, {key}).isNull()) {
            OpenThanhLyDossier(key);
            SettlementExchange::KDT_DangKy_SO_HS(Forms::instance<frmThanhly>()->objForm.get());
        }
        return !connection.scalar(sql, {key}).isNull();
    }
    ~Dossier() { SettlementExchange::setWaitClock(nullptr); }
};

std::unique_ptr<Dossier> theDossier;

Dossier &dossier()
{
    return BenchSupport::madeOnce(theDossier);
}

void BM_QueueWalkOfNineSchedules(benchmark::State &state)
{
    Dossier &d = dossier();
    if (!d.numbered()) {
        state.SkipWithError("the dossier got no number");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        d.connection.execute(
            QStringLiteral("UPDATE KBTL SET IsSelected = 1, TrangThai = 0, KDT_WAITING = NULL, "
                           "KDT_REFERENCES = NULL WHERE _DLanThanhLyID = ?"),
            {d.key});
        OpenThanhLyDossier(d.key);
        clsThanhLyForm &c = Forms::instance<frmThanhly>()->objForm.get();
        state.ResumeTiming();
        SettlementExchange::KDT_DangKy(c);
        state.PauseTiming();
        const int declared
            = d.connection
                  .scalar(
                      QStringLiteral("SELECT COUNT(*) FROM KBTL WHERE _DLanThanhLyID = ? AND TrangThai = 1"),
                      {d.key})
                  .toInt();
        if (declared != 9) {
            state.SkipWithError("not every schedule was declared");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueueWalkOfNineSchedules)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWindowsOver(argc, argv, theDossier);
}
