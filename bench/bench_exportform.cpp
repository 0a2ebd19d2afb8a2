// The configurable export form of a 1,000-line export declaration, on SQLite, in both goods
// layouts: the lines read with their unit names at once, the header boxes written, then 39 annex
// sheets of 26 lines (first layout) or 50 of 20 lines in blocks of five (second layout) made from
// the page model, each closed by its footer, and the workbook handed over.

#include "FormBench.h"
#include "declarations/formprints/ConfigurableExportForm.h"
#include "platform/settings/RegPrg.h"

namespace {

struct ExportFormDeclaration : FormBench::Declaration
{
    ExportFormDeclaration()
        : Declaration(
            "export form", QStringLiteral("exportform.db"), {"configTKKDXExcel.xlsx"},
            QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, SO_KIEN, "
                           "TrongLuong) VALUES ('DN1', 'HQ1', 'XKD01', 2026, 1, 'X', 40, 'TL/1200')"),
            QStringLiteral(
                "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP, TEN_HANG, MA_HANGKB, "
                "LUONG, MA_DVT, DVT, DGIA_KB, TRIGIA_KB) VALUES (?, ?, ?, ?, ?, ?, 'KG', 'kg', 2.5, "
                "?)"),
            [](qint32 key, int k) {
                return QVariantList{key,
                                    QStringLiteral("L%1").arg(k),
                                    QStringLiteral("SP%1").arg(k % 50),
                                    QStringLiteral("\u00b8o s\u00ac mi %1").arg(k),
                                    k % 40 ? QStringLiteral("6109%1").arg(k) : QStringLiteral("D"),
                                    double(k),
                                    2.5 * k};
            })
    {}
};

std::unique_ptr<ExportFormDeclaration> declaration;

void runLayout(benchmark::State &state, const QString &soDong, const QString &perPage)
{
    ExportFormDeclaration &d = BenchSupport::madeOnce(declaration);
    SaveSettingHKLM(QStringLiteral("Hesk"), QStringLiteral("UserInfo"), QStringLiteral("SoDong"), soDong);
    SaveSettingHKLM(QStringLiteral("Hesk"), QStringLiteral("UserInfo"), QStringLiteral("SHTPL"), perPage);
    FormBench::run(state, *d.dialogs, [&d] { return ConfigurableExportForm::print(d.key); });
}

void BM_ExportFormFirstLayout1000Lines(benchmark::State &state)
{
    runLayout(state, QString(), QString());
}

void BM_ExportFormSecondLayout1000Lines(benchmark::State &state)
{
    runLayout(state, QStringLiteral("5"), QStringLiteral("20"));
}

} // namespace

BENCHMARK(BM_ExportFormFirstLayout1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportFormSecondLayout1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
