// The export-processing import form of a 1,000-line declaration, on SQLite: the header, the
// totals over every line, and 33 annex pages filled on the layout sheet and stacked on the annex
// sheet with their row heights and page breaks, then the workbook saved and handed over.

#include "BenchSupport.h"
#include "declarations/formprints/ProcessingImportForm.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

struct ProcessingDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    ProcessingDeclaration()
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("processing.db"),
                                                   "processing form", {"TKSXXK_NCX.xlsx"},
                                                   QStringLiteral("DN1"), QStringLiteral("HQ1"));
        if (!connection.execute(QStringLiteral(
                "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NUOC_XK, MA_NT, MA_GH, "
                "SO_KIEN, TR_LUONG, _TR_LUONG_Net) VALUES ('DN1', 'HQ1', 'NSX01', 2026, 1, 'N', 'JP', "
                "'USD', 'FOB', 5, 100, 90)"))) {
            BenchSupport::fail("processing form", "no declaration", &connection);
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
                     QStringLiteral("V\u00b6i b\u00abng %1").arg(k), double(k), 2.5 * k, 1000.0 * k, 50.5 * k,
                     105.0 * k})) {
                BenchSupport::fail("processing form", "no goods lines", &connection);
            }
        }
        connection.commit();
    }
};

std::unique_ptr<ProcessingDeclaration> declaration;

void BM_ProcessingForm1000Lines(benchmark::State &state)
{
    ProcessingDeclaration &d = BenchSupport::madeOnce(declaration);
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        if (!ProcessingImportForm::print(d.key) || d.dialogs->opened != before + 1) {
            state.SkipWithError("the form was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_ProcessingForm1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
