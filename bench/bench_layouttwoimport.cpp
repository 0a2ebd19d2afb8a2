// The layout-2 import form of a 1,000-line declaration, on SQLite, a line in five bearing special
// consumption tax: the lines read with their country and unit names, about 130 annex pages
// copied from the blank page, the lines and page totals written, the copy saved and shown.

#include "FormBench.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"

namespace {

struct LayoutTwoDeclaration : FormBench::Declaration
{
    LayoutTwoDeclaration()
        : Declaration(
            "layout-2 import form", QStringLiteral("layouttwo.db"), {"ToKhaiHQ2N.xlsx"},
            QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, MA_CK, NUOC_XK, "
                           "MA_NT) VALUES ('DN1', 'HQ1', 'NSX01', 2026, 1, 'N', 'C01', 'JP', 'USD')"),
            QStringLiteral(
                "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, "
                "TS_VAT, THUE_VAT, TS_TTDB, THUE_TTDB) VALUES (?, ?, ?, ?, ?, '01012100', 'JP', ?, "
                "'KG', 2.5, ?, ?, 5, ?, 10, ?, 20, ?)"),
            [](qint32 key, int k) {
                const QVariant excise = k % 5 == 0 ? QVariant(12.5 * k) : QVariant();
                return QVariantList{key,
                                    QStringLiteral("L%1").arg(k),
                                    k,
                                    QStringLiteral("NPL%1").arg(k % 50),
                                    QStringLiteral("V\u00b6i b\u00abng %1").arg(k),
                                    double(k),
                                    2.5 * k,
                                    1000.0 * k,
                                    50.0 * k,
                                    105.0 * k,
                                    excise};
            })
    {}
};

std::unique_ptr<LayoutTwoDeclaration> declaration;

void BM_LayoutTwoImport1000Lines(benchmark::State &state)
{
    LayoutTwoDeclaration &d = BenchSupport::madeOnce(declaration);
    FormBench::run(state, *d.dialogs, [&d] {
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = d.key;
        print.isSXXK = true;
        print.InTKNKKDasExcel30();
        return true;
    });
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
