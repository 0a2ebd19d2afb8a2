// The import declaration window on a large declaration: saving a new declaration of 1,000 goods
// lines (checks, tax, header, lines and sub-codes in one transaction) and opening it again.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/frmToKhaiNhap.h"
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
            std::fprintf(stderr, "import declaration benchmark: the database could not be made\n");
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.MaHQ = QStringLiteral("HQ1");
        connection.execute(QStringLiteral("BEGIN"));
        for (const char *table : {"SHAIQUAN", "SPTVT", "SNUOC", "SCUAKHAU", "SDKGH", "SNGTE", "SPTTT"}) {
            connection.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        }
        connection.execute(
            QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('HQ1', 'HQ', -1)"));
        connection.execute(QStringLiteral("INSERT INTO SPTVT (MA_PTVT, TEN_PTVT) VALUES ('1', 'Bien')"));
        connection.execute(
            QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES ('JP', 'Japan', -1)"));
        connection.execute(
            QStringLiteral("INSERT INTO SCUAKHAU (Ma_CK, Ten_CK, HienThi) VALUES ('C01', 'Cang', -1)"));
        connection.execute(QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES ('CIF')"));
        connection.execute(QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES ('USD', 'Dola')"));
        connection.execute(QStringLiteral("INSERT INTO SPTTT (Ma_PTTT) VALUES ('TTR')"));
        for (int i = 0; i < kLines; ++i) {
            connection.execute(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, "
                               "TrangThai) VALUES ('DN1', 'HQ1', ?, 'NPL', 'KG', '12345678', 5, 10, 1)"),
                {QStringLiteral("M%1").arg(i)});
        }
        connection.execute(QStringLiteral("COMMIT"));
    }
};

std::unique_ptr<Database> theDatabase;

frmToKhaiNhap *window()
{
    if (!theDatabase) {
        theDatabase = std::make_unique<Database>();
        std::atexit([] {
            Forms::reset();
            theDatabase.reset();
        });
    }
    frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
    if (!w->isLoaded()) {
        w->showForm();
        clsToKhaiNhapForm &c = w->objForm.get();
        w->setText(QStringLiteral("txtDV_DT"), QStringLiteral("Exporter"));
        w->setText(QStringLiteral("txtTen_PTVT"), QStringLiteral("Vessel"));
        w->dateBox(QStringLiteral("txtNGAYDEN"))->setDate(QDate(2026, 3, 5));
        c.SPTVT_Init(QStringLiteral("1"));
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
void enterNewDeclaration(frmToKhaiNhap *w)
{
    clsToKhaiNhapForm &c = w->objForm.get();
    c.key_ToKhaiID = 0;
    c.LoadHangDK();
    const QStringList fields{
        QStringLiteral("MA_NPL_SP"), QStringLiteral("TEN_HANG"), QStringLiteral("MA_HANGKB"),
        QStringLiteral("NUOC_XX"),   QStringLiteral("LUONG"),    QStringLiteral("MA_DVT"),
        QStringLiteral("DGIA_KB"),   QStringLiteral("TS_XNK"),   QStringLiteral("TS_VAT")};
    for (int i = 0; i < kLines; ++i) {
        c.oRsDHangMDDK->addNew(fields, {QStringLiteral("M%1").arg(i), QStringLiteral("NPL"),
                                        QStringLiteral("12345678"), QStringLiteral("JP"), 2.0 + i % 7,
                                        QStringLiteral("KG"), 1.5, 5.0, 10.0});
    }
    c.DataChange();
}

void BM_ImportDeclarationSave1000(benchmark::State &state)
{
    frmToKhaiNhap *w = window();
    clsToKhaiNhapForm &c = w->objForm.get();
    for (auto _ : state) {
        state.PauseTiming();
        enterNewDeclaration(w);
        state.ResumeTiming();
        if (!c.SaveToKhaiNhap()) {
            state.SkipWithError("the declaration was not saved");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ImportDeclarationSave1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportDeclarationReopen1000(benchmark::State &state)
{
    frmToKhaiNhap *w = window();
    clsToKhaiNhapForm &c = w->objForm.get();
    enterNewDeclaration(w);
    if (!c.SaveToKhaiNhap()) {
        state.SkipWithError("the declaration was not saved");
        return;
    }
    const qint32 key = c.key_ToKhaiID;
    for (auto _ : state) {
        if (!c.LoadToKhaiNhap(key) || c.oRsDHangMDDK->recordCount() != kLines) {
            state.SkipWithError("the declaration was not opened");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ImportDeclarationReopen1000)->Unit(benchmark::kMillisecond);

} // namespace
