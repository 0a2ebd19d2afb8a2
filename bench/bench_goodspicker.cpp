// The declarations' goods pickers and attachments on a large declaration: bringing 2,000 goods
// lines in line with a choice of 2,000 raw materials (half kept, half new, the rest removed after
// the question), and the attachment element of a message with 20 files of 200 KB.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/TablePro.h"
#include "declarations/forms/GoodsLineMerge.h"
#include "exchange/ImageCTPro.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kLines = 2000;

class YesDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &, int, const QString &) override { return MsgResult::Yes; }
};

struct Database
{
    QTemporaryDir dir;
    Connection connection;

    Database()
    {
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("bench.db"))) {
            std::fprintf(stderr, "goods picker benchmark: the database could not be made\n");
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<YesDialogs>());
        connection.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < kLines; ++i) {
            connection.execute(
                QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_NPL_SP, TEN_HANG, LUONG) "
                               "VALUES (1, ?, 'x', 1)"),
                {QStringLiteral("M%1").arg(i)});
        }
        const QByteArray content(200 * 1024, 'i');
        for (int i = 0; i < 20; ++i) {
            connection.execute(QStringLiteral("INSERT INTO CTImages (LCT, CTID, CTName, fileName, Image) "
                                              "VALUES ('TK', 1, 'Ho\u00b8 \u00ae\u00a5n', ?, ?)"),
                               {QStringLiteral("scan%1.pdf").arg(i), content});
        }
        connection.execute(QStringLiteral("COMMIT"));
    }
};

// Made at first use and dropped before the application object, which the database needs.
std::unique_ptr<Database> theDatabase;

Database &database()
{
    return BenchSupport::madeOnce(theDatabase);
}

void BM_MergeChosenGoods(benchmark::State &state)
{
    database();
    const RecordsetPtr chosenTemplate = OpenRs(QStringLiteral(
        "SELECT MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, Ten_NPL_E FROM SNPL WHERE 1=0"));
    for (int i = kLines / 2; i < kLines + kLines / 2; ++i) {
        chosenTemplate->addNew({QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL")},
                               {QStringLiteral("M%1").arg(i), QStringLiteral("y")});
    }
    for (auto _ : state) {
        state.PauseTiming();
        const RecordsetPtr lines
            = OpenRs(QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = 1 ORDER BY DHangMDDKID"));
        state.ResumeTiming();
        const GoodsMergeResult result
            = mergeChosenGoods(*lines, *chosenTemplate, GoodsMergeColumns::rawMaterials());
        benchmark::DoNotOptimize(result.added);
    }
}
BENCHMARK(BM_MergeChosenGoods)->Unit(benchmark::kMillisecond);

void BM_AttachmentElement(benchmark::State &state)
{
    database();
    for (auto _ : state) {
        const QString xml = GetXMLDinhKem(QStringLiteral("TK"), 1);
        benchmark::DoNotOptimize(xml.size());
    }
}
BENCHMARK(BM_AttachmentElement)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        theDatabase.reset();
    });
}
