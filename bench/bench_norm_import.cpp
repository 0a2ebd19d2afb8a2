// The norm import of several products from a workbook: 100 products of 50 raw materials each,
// 5,000 rows, checked against the catalogues and stored in one transaction.

#include "BenchSupport.h"
#include "catalogues/NormImport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kProducts = 100;
constexpr int kMaterialsPerProduct = 50;


QString productCode(int i)
{
    return QStringLiteral("SP%1").arg(i, 4, 10, QLatin1Char('0'));
}
QString materialCode(int i)
{
    return QStringLiteral("NPL%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The catalogues of one enterprise as the working connection, its layout and its workbook.
struct NormDatabase
{
    QTemporaryDir dir;
    Connection connection;
    QString workbook;

    NormDatabase()
    {
        bool made = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("norms.sqlite"))
                    && connection.beginTransaction();
        for (int i = 1; made && i <= kProducts; ++i) {
            made = connection.execute(
                QStringLiteral(
                    "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP) VALUES ('DN1', 'HQ1', ?, 'SP')"),
                {productCode(i)});
        }
        for (int i = 1; made && i <= kMaterialsPerProduct * 2; ++i) {
            made = connection.execute(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, "
                               "TrangThai) VALUES ('DN1', 'HQ1', ?, 'V\u00b6i', 'KG', 1)"),
                {materialCode(i)});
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
        NormImport::Layout{QStringLiteral("Sheet1"), QStringLiteral("2"), QStringLiteral("A"),
                           QStringLiteral("B"),      QStringLiteral("C"), QStringLiteral("D"),
                           QStringLiteral("E"),      QStringLiteral("F")}
            .write(NormImport::manyProductsApp());

        workbook = dir.filePath(QStringLiteral("norms.xlsx"));
        WorkbookApplication application;
        Workbook &book = application.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        int row = 2;
        for (int p = 1; p <= kProducts; ++p) {
            for (int m = 1; m <= kMaterialsPerProduct; ++m, ++row) {
                sheet.Cells(row, 1).setValue(productCode(p));
                sheet.Cells(row, 2).setValue(materialCode(m + (p % 2) * kMaterialsPerProduct));
                sheet.Cells(row, 3).setValue(0.25 * m);
                sheet.Cells(row, 4).setValue(m % 5);
                sheet.Cells(row, 5).setValue(QStringLiteral("ghi ch\u00f3"));
                if (m % 10 == 0) {
                    sheet.Cells(row, 6).setValue(QStringLiteral("X"));
                }
            }
        }
        book.SaveAs(workbook);
        book.Close();
    }
};

void BM_ImportNormsOfManyProducts(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    static NormDatabase db;
    for (auto _ : state) {
        state.PauseTiming();
        db.connection.execute(QStringLiteral("DELETE FROM DDINHMUC"));
        db.connection.execute(QStringLiteral("DELETE FROM DDinhMuc_VN"));
        db.connection.execute(QStringLiteral("DELETE FROM DDINHMUC_TT"));
        state.ResumeTiming();
        QStringList committed;
        if (!NormImport::ImportDMFromExcel(db.workbook, nullptr, &committed)
            || committed.size() != kProducts) {
            state.SkipWithError("the import was refused");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kProducts * kMaterialsPerProduct);
}
BENCHMARK(BM_ImportNormsOfManyProducts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
