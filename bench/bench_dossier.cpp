// The settlement dossier window over an office with a long history: 2,000 closed dossiers of the
// enterprise and office, each with its schedule list. Saving a new dossier checks that none is
// open, inserts it with its schedule list and binds the list; opening a stored one proposes the
// next number, decides the engine version and loads the header and the list.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/DateInput.h"
#include "settlement/dossier/frmThanhly.h"

#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDossiers = 2000;

struct Database : BenchSupport::EnterpriseDatabase
{
    qint32 stored = 0;

    Database()
        : EnterpriseDatabase("dossier")
    {
        connection.execute(QStringLiteral("BEGIN"));
        connection.execute(
            QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C34C', 'x', -1)"));
        for (int n = 1; n <= kDossiers; ++n) {
            connection.execute(
                QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, NGAY_BD_TL) "
                               "VALUES ('0100100100', 'C34C', ?, 401, ?)"),
                {n, QDate(2000, 1, 1).addDays(n)});
        }
        connection.execute(QStringLiteral("INSERT INTO KBTL (_DLanThanhLyID, MaBK) "
                                          "SELECT D._DLanThanhLyID, S.MaBK FROM DLANTHANHLY D, SBK_TL S"));
        connection.execute(QStringLiteral("COMMIT"));
        stored = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
    }
};

std::unique_ptr<Database> theDatabase;

Database &database()
{
    return BenchSupport::madeOnce(theDatabase);
}

void BM_DossierSave(benchmark::State &state)
{
    Database &db = database();
    frmThanhly *w = Forms::instance<frmThanhly>();
    for (auto _ : state) {
        state.PauseTiming();
        w->objForm->Key_LanThanhLyID = 0;
        if (w->isLoaded()) {
            w->startNew();
        } else {
            w->showForm();
        }
        w->txtNGAY_BD_TL()->setDate(QDate(2024, 1, 1));
        state.ResumeTiming();
        w->button(QStringLiteral("cmdGhiThongTinHoSoTL"))->click();
        state.PauseTiming();
        const qint32 key = w->objForm->Key_LanThanhLyID;
        if (key <= 0) {
            state.SkipWithError("the dossier was not saved");
            break;
        }
        db.connection.execute(QStringLiteral("DELETE FROM KBTL WHERE _DLanThanhLyID = ?"), {key});
        db.connection.execute(QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DossierSave)->Unit(benchmark::kMillisecond);

void BM_DossierOpen(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        OpenThanhLyDossier(db.stored);
    }
    if (Forms::instance<frmThanhly>()->objForm->LAN_TL != kDossiers) {
        state.SkipWithError("the dossier was not loaded");
    }
}
BENCHMARK(BM_DossierOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWindowsOver(argc, argv, theDatabase);
}
