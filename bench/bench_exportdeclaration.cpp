// The export declaration window on a large declaration: saving a new declaration of 1,000 goods
// lines (checks with the norm count, tax, header, lines and sub-codes in one transaction) and
// opening it again.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/forms/DateInput.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kLines = 1000;

struct Database
{
    QTemporaryDir dir;
    Connection connection;

    Database()
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("bench.db"))) {
            std::fprintf(stderr, "export declaration benchmark: the database could not be made\n");
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.MaHQ = QStringLiteral("HQ1");
        connection.execute(QStringLiteral("BEGIN"));
        for (const char *table : {"SHAIQUAN", "SNUOC", "SCUAKHAU", "SDKGH", "SNGTE", "SPTTT"}) {
            connection.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        }
        connection.execute(
            QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('HQ1', 'HQ', -1)"));
        connection.execute(
            QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES ('JP', 'Japan', -1)"));
        connection.execute(
            QStringLiteral("INSERT INTO SCUAKHAU (Ma_CK, Ten_CK, HienThi) VALUES ('C01', 'Cang', -1)"));
        connection.execute(QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES ('CIF')"));
        connection.execute(QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES ('USD', 'Dola')"));
        connection.execute(QStringLiteral("INSERT INTO SPTTT (Ma_PTTT) VALUES ('TTR')"));
        for (int i = 0; i < kLines; ++i) {
            connection.execute(
                QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_DVT, Ma_HS, TS, VAT, "
                               "TrangThai) VALUES ('DN1', 'HQ1', ?, 'SP', 'CAI', '64029900', 2, 10, 1)"),
                {QStringLiteral("P%1").arg(i)});
            // Every other product has its norm, so the check counts the rest.
            if (i % 2 == 0) {
                connection.execute(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD) "
                                                  "VALUES ('DN1', 'HQ1', ?, 'M', 1)"),
                                   {QStringLiteral("P%1").arg(i)});
            }
        }
        connection.execute(QStringLiteral("COMMIT"));
    }
};

std::unique_ptr<Database> theDatabase;

frmToKhaiXuat *window()
{
    if (!theDatabase) {
        theDatabase = std::make_unique<Database>();
        std::atexit([] {
            Forms::reset();
            theDatabase.reset();
        });
    }
    frmToKhaiXuat *w = Forms::instance<frmToKhaiXuat>();
    if (!w->isLoaded()) {
        w->showForm();
        clsToKhaiXuatForm &c = w->objForm.get();
        w->setText(QStringLiteral("txtDV_DT"), QStringLiteral("Importer"));
        w->setText(QStringLiteral("txtPhiVC"), QStringLiteral("100"));
        c.Nuoc_XK_Init(QStringLiteral("JP"));
        c.SCUAKHAU_Init(QStringLiteral("C01"));
        c.SDKGH_Init(QStringLiteral("CIF"));
        c.SNGTE_Init(QStringLiteral("USD"));
        c.SPTTT_Init(QStringLiteral("TTR"));
        w->setText(QStringLiteral("txtTYGIA_VND"), QStringLiteral("23000"));
    }
    return w;
}

/// A new declaration in the window with 1,000 goods lines.
void enterNewDeclaration(frmToKhaiXuat *w)
{
    clsToKhaiXuatForm &c = w->objForm.get();
    c.key_ToKhaiID = 0;
    c.LoadHangDK();
    const QStringList fields{
        QStringLiteral("MA_NPL_SP"), QStringLiteral("TEN_HANG"), QStringLiteral("MA_HANGKB"),
        QStringLiteral("LUONG"),     QStringLiteral("MA_DVT"),   QStringLiteral("DGIA_KB"),
        QStringLiteral("TRIGIA_KB"), QStringLiteral("TS_XNK"),   QStringLiteral("TS_VAT")};
    for (int i = 0; i < kLines; ++i) {
        const double quantity = 2.0 + i % 7;
        c.oRsDHangMDDK->addNew(fields, {QStringLiteral("P%1").arg(i), QStringLiteral("SP"),
                                        QStringLiteral("64029900"), quantity, QStringLiteral("CAI"), 1.5,
                                        quantity * 1.5, 2.0, 10.0});
    }
    c.DataChange();
}

void BM_ExportDeclarationSave1000(benchmark::State &state)
{
    frmToKhaiXuat *w = window();
    clsToKhaiXuatForm &c = w->objForm.get();
    for (auto _ : state) {
        state.PauseTiming();
        enterNewDeclaration(w);
        state.ResumeTiming();
        if (!c.SaveToKhaiXuat()) {
            state.SkipWithError("the declaration was not saved");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ExportDeclarationSave1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportDeclarationReopen1000(benchmark::State &state)
{
    frmToKhaiXuat *w = window();
    clsToKhaiXuatForm &c = w->objForm.get();
    enterNewDeclaration(w);
    if (!c.SaveToKhaiXuat()) {
        state.SkipWithError("the declaration was not saved");
        return;
    }
    const qint32 key = c.key_ToKhaiID;
    for (auto _ : state) {
        if (!c.LoadToKhaiXuat(key) || c.oRsDHangMDDK->recordCount() != kLines) {
            state.SkipWithError("the declaration was not opened");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ExportDeclarationReopen1000)->Unit(benchmark::kMillisecond);

} // namespace
