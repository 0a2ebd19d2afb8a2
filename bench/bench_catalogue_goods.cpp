// Saving the raw-material catalogue of an enterprise that keeps 6,000 raw materials, after 100 of
// them were edited: the whole list is validated (codes, names, units) and the edits written.

#include "BenchSupport.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kItems = 6000;
constexpr int kEdits = 100;


// A program database holding the raw materials of one enterprise at one customs office, as the
// working connection, and that enterprise logged on.
struct GoodsDatabase
{
    QTemporaryDir dir;
    Connection connection;

    GoodsDatabase()
    {
        bool made = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("goods.sqlite"))
              && connection.execute(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT = 'KG'"))
              && connection.execute(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('KG', 'Kg')"))
              && connection.beginTransaction();
        for (int i = 1; made && i <= kItems; ++i) {
            const QString name = QStringLiteral("V\u00b6i s\u00e8 ") + QString::number(i);
            made = connection.execute(
                QStringLiteral(
                    "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT, TrangThai) "
                    "VALUES ('DN1', 'HQ1', ?, ?, ?, 'KG', 0)"),
                {QStringLiteral("NPL%1").arg(i, 5, 10, QLatin1Char('0')), name, Tcvn3::toUnicode(name)});
        }
        made = made && connection.commit();
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "goods benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    }
};

void BM_SaveEditedGoodsCatalogue(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    static GoodsDatabase db;
    frmNPLNhapKhau *form = Forms::instance<frmNPLNhapKhau>();
    form->showForm();
    GoodsCatalogueController &ctl = *form->objForm;
    RecordsetPtr items = ctl.items();
    if (!items || items->recordCount() != kItems) {
        state.SkipWithError("the catalogue did not load");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        RecordsetPtr rows = items->clone();
        rows->moveFirst();
        for (int i = 0; i < kEdits && !rows->eof(); ++i, rows->moveNext()) {
            rows->setValue(QStringLiteral("Ten_NPL"), QStringLiteral("V\u00b6i %1-%2").arg(round).arg(i));
        }
        ctl.DataChange();
        state.ResumeTiming();
        if (!ctl.save()) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    form->close();
}
BENCHMARK(BM_SaveEditedGoodsCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
