// The amended declaration print of two 1,000-line versions of an import declaration, on SQLite:
// both headers and their goods lines read once, every line compared item by item with the
// catalogue names asked once a code, each line's name and quantity changed (2,000 rows on 91
// pages, each page pasted from the page template), and the workbook handed over.

#include "BenchSupport.h"
#include "declarations/officialforms/clsInTKTQDT60_KTX.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

struct AmendedDeclaration
{
    QTemporaryDir dir;
    Connection connection;
    BenchSupport::CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    qint32 header(const QVariant &sotk, const QVariant &previous)
    {
        if (!connection.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, NAMDK, SOTK, _XorN, "
                               "TTTK, NGAY_DK, PreTOKhaiID) VALUES ('DN1', 'HQ1', 'NKD01', 2026, ?, "
                               "'N', 'T', ?, ?)"),
                {sotk, QDateTime(QDate(2026, 3, 5), QTime(9, 30)), previous})) {
            BenchSupport::fail("amendment print", "no declaration", &connection);
        }
        return connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    void lines(qint32 declaration, bool amended)
    {
        for (int k = 1; k <= kLines; ++k) {
            if (!connection.execute(
                    QStringLiteral(
                        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, STTHANG, MA_NPL_SP, TEN_HANG, "
                        "MA_HANGKB, NUOC_XX, LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                        "THUE_XNK, TS_VAT, THUE_VAT, MA_TINH_TRANG, IS_HANG_DONG_BO) VALUES (?, ?, ?, "
                        "?, ?, '52081900', ?, ?, 'KG', 2.5, ?, ?, 5, ?, 10, ?, 'M', 0)"),
                    {declaration, QStringLiteral("L%1").arg(k), k, QStringLiteral("NPL%1").arg(k % 50),
                     QStringLiteral("V\u00b6i b\u00abng %1%2")
                         .arg(k)
                         .arg(amended ? QStringLiteral(" m\u00edi") : QString()),
                     k % 3 ? QStringLiteral("JP") : QStringLiteral("CN"), amended ? 10.0 * k + 1 : 10.0 * k,
                     25.0 * k, 575000.0 * k, 28750.0 * k, 60375.0 * k})) {
                BenchSupport::fail("amendment print", "no goods lines", &connection);
            }
        }
    }

    AmendedDeclaration()
    {
        dialogs = BenchSupport::openReportDatabase(dir, connection, QStringLiteral("amendment.db"),
                                                   "amendment print", {"ToKhaiHQSua5.xlsx"},
                                                   QStringLiteral("DN1"), QStringLiteral("HQ1"));
        connection.beginTransaction();
        const qint32 earlier = header(1, QVariant());
        key = header(2, earlier);
        lines(earlier, false);
        lines(key, true);
        connection.commit();
    }
};

std::unique_ptr<AmendedDeclaration> declaration;

void BM_AmendmentPrintTwo1000LineVersions(benchmark::State &state)
{
    AmendedDeclaration &d = BenchSupport::madeOnce(declaration);
    for (auto _ : state) {
        const int before = d.dialogs->opened;
        clsInTKTQDT60_KTX printer;
        printer.key_ToKhaiID = QString::number(d.key);
        printer.InTKNSUAasExcel();
        if (d.dialogs->opened != before + 1) {
            state.SkipWithError("the amendment print was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_AmendmentPrintTwo1000LineVersions)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        declaration.reset();
    });
}
