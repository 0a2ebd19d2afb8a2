// The trade import declaration form of a 1,000-line declaration, on SQLite: the header, the lines
// read with their unit and country names, 112 annex sheets made from the layout sheet with its
// geometry, the lines written, the workbook saved and handed over; and its second variant with
// the other-charges row.

#include "FormBench.h"
#include "common/core/GlobalState.h"
#include "declarations/formprints/TradeImportForm.h"

namespace {

struct TradeDeclaration : FormBench::Declaration
{
    TradeDeclaration()
        : Declaration(
            "trade form", QStringLiteral("tradeform.db"), {"configTKKDNExcel.xlsx", "configTKKDNExcel1.xlsx"},
            QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, MA_NT, NUOC_XK, "
                           "PHI_BH, PHI_KHAC, TEN_PHI_KHAC) VALUES ('DN1', 'HQ1', 'NKD01', 2026, 1, 'N', "
                           "'USD', 'JP', 10, 15, 'Kho')"),
            FormBench::fabricLineSql(), [](qint32 key, int k) { return FormBench::fabricLine(key, k, 50.0); })
    {}
};

std::unique_ptr<TradeDeclaration> declaration;

void BM_TradeForm1000Lines(benchmark::State &state)
{
    TradeDeclaration &d = BenchSupport::madeOnce(declaration);
    FormBench::run(state, *d.dialogs, [&d] { return TradeImportForm::print(d.key); });
}

void BM_TradeFormSecond1000Lines(benchmark::State &state)
{
    TradeDeclaration &d = BenchSupport::madeOnce(declaration);
    Global::state().glsDungPhiKhac = QStringLiteral("Yes");
    FormBench::run(state, *d.dialogs, [&d] { return TradeImportForm::printSecond(d.key); });
    Global::state().glsDungPhiKhac.clear();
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
