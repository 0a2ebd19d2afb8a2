// The export-processing import form of a 1,000-line declaration, on SQLite: the header, the
// totals over every line, and 33 annex pages filled on the layout sheet and stacked on the annex
// sheet with their row heights and page breaks, then the workbook saved and handed over.

#include "FormBench.h"
#include "declarations/formprints/ProcessingImportForm.h"

namespace {

struct ProcessingDeclaration : FormBench::Declaration
{
    ProcessingDeclaration()
        : Declaration(
            "processing form", QStringLiteral("processing.db"), {"TKSXXK_NCX.xlsx"},
            QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NUOC_XK, MA_NT, "
                           "MA_GH, SO_KIEN, TR_LUONG, _TR_LUONG_Net) VALUES ('DN1', 'HQ1', 'NSX01', 2026, 1, "
                           "'N', 'JP', 'USD', 'FOB', 5, 100, 90)"),
            FormBench::fabricLineSql(), [](qint32 key, int k) { return FormBench::fabricLine(key, k, 50.5); })
    {}
};

std::unique_ptr<ProcessingDeclaration> declaration;

void BM_ProcessingForm1000Lines(benchmark::State &state)
{
    ProcessingDeclaration &d = BenchSupport::madeOnce(declaration);
    FormBench::run(state, *d.dialogs, [&d] { return ProcessingImportForm::print(d.key); });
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
