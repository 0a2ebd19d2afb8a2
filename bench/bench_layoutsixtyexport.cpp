// The layout-60 export form of a 1,000-line export declaration whose bill of lading has 200
// containers, on SQLite: the lines read with their unit and country names, 143 annex pages
// copied from the blank page and 8 container list pages from theirs, the lines, containers,
// page headers and totals written, the copy saved and shown.

#include "BenchSupport.h"
#include "declarations/officialforms/clsInTKTQDT60_KTX.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;
constexpr int kContainers = 200;
constexpr int kBill = 7;

struct ExportDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    ExportDeclaration()
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("layoutsixty.db"),
                                                   "layout-60 export form", {"ToKhaiHQ5X_KTX.xlsx"},
                                                   QStringLiteral("DN1"), QStringLiteral("HQ1"));
        if (!connection.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, NGAY_DK, "
                               "MA_CK, NUOC_NK, Ma_NT, SO_KIEN, TR_LUONG, DVan_DonID) VALUES ('DN1', 'HQ1', "
                               "'XSX01', 2026, 1, 'X', '2026-03-05', 'C01', 'JP', 'USD', 10, 1250, ?)"),
                {kBill})) {
            BenchSupport::fail("layout-60 export form", "no declaration", &connection);
        }
        key = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        connection.beginTransaction();
        for (int k = 1; k <= kLines; ++k) {
            if (!connection.execute(
                    QStringLiteral(
                        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                        "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                        "THUE_XNK, TS_VAT, THUE_VAT, TYLE_THUKHAC, TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, "
                        "'01012100', 'JP', ?, 'KG', 2.5, ?, ?, 5, ?, 10, ?, 1, ?)"),
                    {key, QStringLiteral("L%1").arg(k), k, QStringLiteral("SP%1").arg(k % 50),
                     QStringLiteral("V\u00b6i b\u00abng %1").arg(k), double(k), 2.5 * k, 1000.0 * k, 50.0 * k,
                     105.0 * k, k % 3 == 0 ? 10.0 * k : 0.0})) {
                BenchSupport::fail("layout-60 export form", "no goods lines", &connection);
            }
        }
        for (int k = 1; k <= kContainers; ++k) {
            if (!connection.execute(
                    QStringLiteral("INSERT INTO DVAN_DON_CHI_TIET (DVan_DonID, Container_No, "
                                   "Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, "
                                   "DIA_DIEM_DONG_HANG) VALUES (?, ?, ?, 10, 1000.5, 900, 'Kho')"),
                    {kBill, QStringLiteral("CONT%1").arg(k), QStringLiteral("S%1").arg(k)})) {
                BenchSupport::fail("layout-60 export form", "no containers", &connection);
            }
        }
        connection.commit();
    }
};

std::unique_ptr<ExportDeclaration> declaration;

void BM_LayoutSixtyExport1000Lines200Containers(benchmark::State &state)
{
    ExportDeclaration &d = BenchSupport::madeOnce(declaration);
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(d.key);
        print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
        print.InTKXKKDasExcel60();
        if (d.dialogs->opened != before + 1) {
            state.SkipWithError("the form was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_LayoutSixtyExport1000Lines200Containers)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
