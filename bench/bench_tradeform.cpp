// The trade import declaration form of a 1,000-line declaration, on SQLite: the header, the lines
// read with their unit and country names, 112 annex sheets made from the layout sheet with its
// geometry, the lines written, the workbook saved and handed over; and its second variant with
// the other-charges row.

#include "BenchSupport.h"
#include "common/GlobalState.h"
#include "declarations/formprints/TradeImportForm.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

struct TradeDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    TradeDeclaration()
    {
        dialogs
            = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("tradeform.db"), "trade form",
                                               {"configTKKDNExcel.xlsx", "configTKKDNExcel1.xlsx"},
                                               QStringLiteral("DN1"), QStringLiteral("HQ1"));
        if (!connection.execute(QStringLiteral(
                "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, MA_NT, NUOC_XK, PHI_BH, "
                "PHI_KHAC, TEN_PHI_KHAC) VALUES ('DN1', 'HQ1', 'NKD01', 2026, 1, 'N', 'USD', 'JP', 10, 15, "
                "'Kho')"))) {
            BenchSupport::fail("trade form", "no declaration", &connection);
        }
        key = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        connection.beginTransaction();
        for (int k = 1; k <= kLines; ++k) {
            if (!connection.execute(
                    QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP, TEN_HANG, "
                                   "TEN_HANG_E, MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, "
                                   "TRIGIA_TT, TS_XNK, THUE_XNK, TS_VAT, THUE_VAT) VALUES (?, ?, ?, ?, "
                                   "'Fabric', '01012100', 'JP', ?, 'KG', 2.5, ?, ?, 5, ?, 10, ?)"),
                    {key, QStringLiteral("L%1").arg(k), QStringLiteral("NPL%1").arg(k % 50),
                     QStringLiteral("V\u00b6i b\u00abng %1").arg(k), double(k), 2.5 * k, 1000.0 * k, 50.0 * k,
                     105.0 * k})) {
                BenchSupport::fail("trade form", "no goods lines", &connection);
            }
        }
        connection.commit();
    }
};

std::unique_ptr<TradeDeclaration> declaration;

void BM_TradeForm1000Lines(benchmark::State &state)
{
    TradeDeclaration &d = BenchSupport::madeOnce(declaration);
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        if (!TradeImportForm::print(d.key) || d.dialogs->opened != before + 1) {
            state.SkipWithError("the form was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_TradeFormSecond1000Lines(benchmark::State &state)
{
    TradeDeclaration &d = BenchSupport::madeOnce(declaration);
    Global::state().glsDungPhiKhac = QStringLiteral("Yes");
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        if (!TradeImportForm::printSecond(d.key) || d.dialogs->opened != before + 1) {
            state.SkipWithError("the form was not shown");
            break;
        }
    }
    Global::state().glsDungPhiKhac.clear();
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_TradeForm1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TradeFormSecond1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
