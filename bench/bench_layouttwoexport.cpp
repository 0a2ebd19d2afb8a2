// The layout-2 export form of a 1,000-line export declaration, on SQLite: the lines read with their
// unit and country names, 112 annex pages copied from the blank page (every tenth line with
// special consumption tax), the lines and page totals written, the copy saved and shown.

#include "BenchSupport.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

struct ExportDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    ExportDeclaration()
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("layouttwo.db"),
                                                   "layout-2 export form", {"ToKhaiHQ2X.xlsx"},
                                                   QStringLiteral("DN1"), QStringLiteral("HQ1"));
        if (!connection.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, "
                               "MA_CK, NUOC_NK, Ma_NT, SO_KIEN, TR_LUONG) VALUES ('DN1', 'HQ1', 'XSX01', "
                               "2026, 1, 'X', '2026-03-05', 'C01', 'JP', 'USD', 10, 1250)"))) {
            BenchSupport::fail("layout-2 export form", "no declaration", &connection);
        }
        key = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        connection.beginTransaction();
        for (int k = 1; k <= kLines; ++k) {
            if (!connection.execute(
                    QStringLiteral(
                        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                        "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                        "THUE_XNK, TS_TTDB, THUE_TTDB, TS_VAT, THUE_VAT) VALUES (?, ?, ?, ?, ?, "
                        "'01012100', 'JP', ?, 'KG', 2.5, ?, ?, 5, ?, 20, ?, 10, ?)"),
                    {key, QStringLiteral("L%1").arg(k), k, QStringLiteral("SP%1").arg(k % 50),
                     QStringLiteral("V\u00b6i b\u00abng %1").arg(k), double(k), 2.5 * k, 1000.0 * k, 50.0 * k,
                     k % 10 == 0 ? 210.0 * k : 0.0, 105.0 * k})) {
                BenchSupport::fail("layout-2 export form", "no goods lines", &connection);
            }
        }
        connection.commit();
    }
};

std::unique_ptr<ExportDeclaration> declaration;

void BM_LayoutTwoExport1000Lines(benchmark::State &state)
{
    ExportDeclaration &d = BenchSupport::madeOnce(declaration);
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = d.key;
        print.isSXXK = true;
        print.InTKXKKDasExcel30();
        if (d.dialogs->opened != before + 1) {
            state.SkipWithError("the form was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_LayoutTwoExport1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
