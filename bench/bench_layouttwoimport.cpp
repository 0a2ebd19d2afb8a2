// The layout-2 import form of a 1,000-line declaration, on SQLite, a line in five bearing special
// consumption tax: the lines read with their country and unit names, about 130 annex pages
// copied from the blank page, the lines and page totals written, the copy saved and shown.

#include "BenchSupport.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

struct LayoutTwoDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    LayoutTwoDeclaration()
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("layouttwo.db"),
                                                   "layout-2 import form", {"ToKhaiHQ2N.xlsx"},
                                                   QStringLiteral("DN1"), QStringLiteral("HQ1"));
        if (!connection.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, MA_CK, "
                               "NUOC_XK, MA_NT) VALUES ('DN1', 'HQ1', 'NSX01', 2026, 1, 'N', 'C01', 'JP', "
                               "'USD')"))) {
            BenchSupport::fail("layout-2 import form", "no declaration", &connection);
        }
        key = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        connection.beginTransaction();
        for (int k = 1; k <= kLines; ++k) {
            const QVariant excise = k % 5 == 0 ? QVariant(12.5 * k) : QVariant();
            if (!connection.execute(
                    QStringLiteral(
                        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                        "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                        "THUE_XNK, TS_VAT, THUE_VAT, TS_TTDB, THUE_TTDB) VALUES (?, ?, ?, ?, ?, "
                        "'01012100', 'JP', ?, 'KG', 2.5, ?, ?, 5, ?, 10, ?, 20, ?)"),
                    {key, QStringLiteral("L%1").arg(k), k, QStringLiteral("NPL%1").arg(k % 50),
                     QStringLiteral("V\u00b6i b\u00abng %1").arg(k), double(k), 2.5 * k, 1000.0 * k, 50.0 * k,
                     105.0 * k, excise})) {
                BenchSupport::fail("layout-2 import form", "no goods lines", &connection);
            }
        }
        connection.commit();
    }
};

std::unique_ptr<LayoutTwoDeclaration> declaration;

void BM_LayoutTwoImport1000Lines(benchmark::State &state)
{
    LayoutTwoDeclaration &d = BenchSupport::madeOnce(declaration);
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = d.key;
        print.isSXXK = true;
        print.InTKNKKDasExcel30();
        if (d.dialogs->opened != before + 1) {
            state.SkipWithError("the form was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_LayoutTwoImport1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
