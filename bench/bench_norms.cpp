// The norms window on a product whose norm has 200 raw-material lines: opening the product
// (header, both lists, state) and saving it after every line was edited.

#include "BenchSupport.h"
#include "catalogues/frmDinhMuc.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kLines = 200;


// A program database with one product of DN1 at HQ1 whose norm has kLines lines, as the working
// connection, and that enterprise logged on.
struct NormDatabase
{
    QTemporaryDir dir;
    Connection connection;

    NormDatabase()
    {
        bool made = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("norms.sqlite"))
                    && connection.execute(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT = 'KG'"))
                    && connection.execute(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('KG', 'Kg')"))
                    && connection.execute(QStringLiteral(
                        "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT, TrangThaiKBDM) "
                        "VALUES ('DN1', 'HQ1', 'SP1', 'Ao', 'KG', 0)"))
                    && connection.beginTransaction();
        for (int i = 1; made && i <= kLines; ++i) {
            const QString code = QStringLiteral("NPL%1").arg(i, 5, 10, QLatin1Char('0'));
            made = connection.execute(
                       QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, TrangThai) "
                                      "VALUES ('DN1', 'HQ1', ?, ?, 'KG', 0)"),
                       {code, code})
                   && connection.execute(
                       QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, MA_DVT, DM_SD, "
                                      "TL_HH, DM_CHUNG) VALUES ('DN1', 'HQ1', 'SP1', ?, ?, 'KG', 1, 5, 1.05)"),
                       {code, code});
        }
        made = made && connection.commit();
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "norm benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    }
};

frmDinhMuc *openWindow()
{
    BenchSupport::ensureApplication();
    static NormDatabase db;
    frmDinhMuc *form = Forms::instance<frmDinhMuc>();
    form->showForm();
    return form;
}

void BM_OpenNormOf200Lines(benchmark::State &state)
{
    frmDinhMuc *form = openWindow();
    clsDinhMucForm &ctl = *form->objForm;
    for (auto _ : state) {
        ctl.openProduct(QStringLiteral("SP1"));
    }
    if (!ctl.lines(false) || ctl.lines(false)->recordCount() != kLines) {
        state.SkipWithError("the norm did not load");
    }
    form->close();
}
BENCHMARK(BM_OpenNormOf200Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveNormOf200EditedLines(benchmark::State &state)
{
    frmDinhMuc *form = openWindow();
    clsDinhMucForm &ctl = *form->objForm;
    ctl.openProduct(QStringLiteral("SP1"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        RecordsetPtr rows = ctl.lines(false);
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            rows->setValue(QStringLiteral("DM_SD"), 1.0 + round);
            ctl.GrdChanged(4);
        }
        state.ResumeTiming();
        if (!ctl.SaveForm()) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    form->close();
}
BENCHMARK(BM_SaveNormOf200EditedLines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
