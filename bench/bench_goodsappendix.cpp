// The goods appendix of a 1,000-line import declaration, on SQLite: the lines read with their unit
// names, a hundred page blocks copied from the model sheet, the lines written, the workbook saved
// and handed over for its preview.

#include "BenchSupport.h"
#include "declarations/prints/GoodsAppendix.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

struct AppendixDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    AppendixDeclaration()
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("appendix.db"),
                                                   "goods appendix", {"PhuLucHang.xlsx"},
                                                   QStringLiteral("DN1"), QStringLiteral("HQ1"));
        // The reference data names the unit "KG".
        if (!connection.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN) "
                               "VALUES ('DN1', 'HQ1', 'NSX01', 2026, 1, 'N')"))) {
            BenchSupport::fail("goods appendix", "no declaration", &connection);
        }
        key = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        connection.beginTransaction();
        for (int k = 1; k <= kLines; ++k) {
            if (!connection.execute(
                    QStringLiteral(
                        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                        "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                        "THUE_XNK, TS_VAT, THUE_VAT) VALUES (?, ?, ?, ?, ?, '01012100', 'JP', ?, "
                        "'KG', 2.5, ?, ?, 5, ?, 10, ?)"),
                    {key, QStringLiteral("L%1").arg(k), k, QStringLiteral("NPL%1").arg(k % 50),
                     QStringLiteral("V\u00b6i b\u00abng %1").arg(k), double(k), 2.5 * k, 1000.0 * k, 50.0 * k,
                     105.0 * k})) {
                BenchSupport::fail("goods appendix", "no goods lines", &connection);
            }
        }
        connection.commit();
    }
};

std::unique_ptr<AppendixDeclaration> declaration;

void BM_GoodsAppendix1000Lines(benchmark::State &state)
{
    AppendixDeclaration &d = BenchSupport::madeOnce(declaration);
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        if (!GoodsAppendix::print(GoodsAppendix::importSide(), d.key) || d.dialogs->opened != before + 1) {
            state.SkipWithError("the appendix was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_GoodsAppendix1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
