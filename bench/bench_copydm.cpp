// Copying the norms of a processing contract of 200 products, 20 raw-material lines each, to the
// 200 products of a target contract: every line inserted and moved over to the target's raw
// material, in one transaction.

#include "BenchSupport.h"
#include "catalogues/frmCopyDM.h"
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

constexpr int kProducts = 200;
constexpr int kLines = 20;


// Contract 1 with its products' norms, contract 2 with the same products and raw materials.
struct ContractDatabase
{
    QTemporaryDir dir;
    Connection connection;

    ContractDatabase()
    {
        bool made = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("contracts.sqlite"))
              && connection.beginTransaction()
              && connection.execute(QStringLiteral("INSERT INTO LSP_HDGC (LSP_HDGCID, HDGCID) VALUES (1, 1)"))
              && connection.execute(
                  QStringLiteral("INSERT INTO LSP_HDGC (LSP_HDGCID, HDGCID) VALUES (2, 2)"));
        for (int contract = 1; made && contract <= 2; ++contract) {
            for (int m = 1; made && m <= kLines; ++m) {
                made = connection.execute(
                    QStringLiteral("INSERT INTO NPL_HD (NPL_HDID, MA_NPL, HDGCID) VALUES (?, ?, ?)"),
                    {contract * 1000 + m, QStringLiteral("NPL%1").arg(m), contract});
            }
            for (int p = 1; made && p <= kProducts; ++p) {
                made = connection.execute(
                    QStringLiteral(
                        "INSERT INTO SPCT_HDGC (SPCT_HDGCID, MA_SP, Ten_SP, LSP_HDGCID) VALUES (?, ?, ?, ?)"),
                    {contract * 10000 + p, QStringLiteral("SP%1").arg(p),
                     QStringLiteral("S\u00b6n ph\u00c8m"), contract});
            }
        }
        for (int p = 1; made && p <= kProducts; ++p) {
            for (int m = 1; made && m <= kLines; ++m) {
                made = connection.execute(
                    QStringLiteral(
                        "INSERT INTO DM_SPCT_NPL (SPCT_HDGCID, NPL_HDID, S_DVTID, DM, DMCoHH, TuCU) "
                        "VALUES (?, ?, 1, ?, ?, 0)"),
                    {10000 + p, 1000 + m, 0.1 * m, 0.11 * m});
            }
        }
        made = made && connection.commit();
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "contract benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    }
};

void BM_CopyContractNorms(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    static ContractDatabase db;
    frmCopyDM *form = Forms::instance<frmCopyDM>();
    form->objForm->Key_HDNguonID = 1;
    form->objForm->Key_HDDichID = 2;
    for (auto _ : state) {
        state.PauseTiming();
        db.connection.execute(QStringLiteral("DELETE FROM DM_SPCT_NPL WHERE SPCT_HDGCID > 20000"));
        form->close();
        form->showForm();
        form->objForm->AdSSPAll();
        if (form->objForm->chosenList()->recordCount() != kProducts) {
            state.SkipWithError("the products were not chosen");
            break;
        }
        state.ResumeTiming();
        form->objForm->CopyDM();
    }
    const QVariant copied
        = db.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DM_SPCT_NPL WHERE SPCT_HDGCID > 20000"));
    if (copied.toInt() != kProducts * kLines) {
        state.SkipWithError("the norms were not copied");
    }
    form->close();
}
BENCHMARK(BM_CopyContractNorms)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
