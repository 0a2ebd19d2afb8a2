// The layout-2 export form of a 1,000-line export declaration, on SQLite: the lines read with their
// unit and country names, 112 annex pages copied from the blank page (every tenth line with
// special consumption tax), the lines and page totals written, the copy saved and shown.

#include "FormBench.h"
#include "declarations/formprints/clsInTKNHapvaXuat.h"

namespace {

struct ExportDeclaration : FormBench::Declaration
{
    ExportDeclaration()
        : Declaration(
            "layout-2 export form", QStringLiteral("layouttwo.db"), {"ToKhaiHQ2X.xlsx"},
            QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, MA_CK, "
                           "NUOC_NK, Ma_NT, SO_KIEN, TR_LUONG) VALUES ('DN1', 'HQ1', 'XSX01', 2026, 1, 'X', "
                           "'2026-03-05', 'C01', 'JP', 'USD', 10, 1250)"),
            QStringLiteral(
                "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, "
                "TS_TTDB, THUE_TTDB, TS_VAT, THUE_VAT) VALUES (?, ?, ?, ?, ?, '01012100', 'JP', ?, "
                "'KG', 2.5, ?, ?, 5, ?, 20, ?, 10, ?)"),
            [](qint32 key, int k) {
                return QVariantList{key,
                                    QStringLiteral("L%1").arg(k),
                                    k,
                                    QStringLiteral("SP%1").arg(k % 50),
                                    QStringLiteral("V\u00b6i b\u00abng %1").arg(k),
                                    double(k),
                                    2.5 * k,
                                    1000.0 * k,
                                    50.0 * k,
                                    k % 10 == 0 ? 210.0 * k : 0.0,
                                    105.0 * k};
            })
    {}
};

std::unique_ptr<ExportDeclaration> declaration;

void BM_LayoutTwoExport1000Lines(benchmark::State &state)
{
    ExportDeclaration &d = BenchSupport::madeOnce(declaration);
    FormBench::run(state, *d.dialogs, [&d] {
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = d.key;
        print.isSXXK = true;
        print.InTKXKKDasExcel30();
        return true;
    });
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
