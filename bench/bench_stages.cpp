// The stage machine of one import declaration of 30 goods lines on the embedded database:
// registration, inspection and tax after inspection, each copying the lines onward and
// rebuilding adjustment set 0 in its own transaction; and taking goods-line sub-codes.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "platform/data/Connection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLines = 30;

struct DeclarationDatabase
{
    QTemporaryDir dir;
    Connection connection;
    qint32 key = 0;

    DeclarationDatabase()
    {
        bool made
            = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("stages.sqlite"))
              && connection.execute(QStringLiteral(
                  "INSERT INTO DTOKHAIMD (_DToKhaiMDID, MA_DV, MA_HQ, MA_LH, _XorN, TTTK, NGAY_THN_THX) "
                  "VALUES (1, '0100100100', 'C34C', 'NSX01', 'N', 'E', '2007-03-07')"));
        for (int i = 1; made && i <= kLines; ++i) {
            made = connection.execute(
                QStringLiteral(
                    "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_LH, MA_HQ, MA_NPL_SP, STTHANG, MA_PHU, "
                    "TEN_HANG, LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_VAT, THUE_VAT) "
                    "VALUES (1, 'NSX01', 'C34C', ?, ?, ?, 'V\u00b6i', 100, 2.5, 250, 4000000, 10, "
                    "400000, 10, 440000)"),
                {QStringLiteral("NPL%1").arg(i), i, QStringLiteral("1%1").arg(i)});
        }
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "stage benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        key = 1;
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    }
};

DeclarationDatabase &database()
{
    static DeclarationDatabase db;
    return db;
}

void BM_StagesOfADeclaration(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    DeclarationDatabase &db = database();
    clsToKhaiPro pro;
    for (auto _ : state) {
        if (!pro.DangKy(db.key, 123, QDate(2007, 3, 5)) || !pro.KiemHoa(db.key) || !pro.TinhThue(db.key)) {
            state.SkipWithError("a stage failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_StagesOfADeclaration)->Unit(benchmark::kMillisecond);

void BM_SubCode(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    DeclarationDatabase &db = database();
    clsToKhaiPro pro;
    for (auto _ : state) {
        if (pro.GetMA_PHU(db.key).isEmpty()) {
            state.SkipWithError("no sub-code");
            break;
        }
    }
}
BENCHMARK(BM_SubCode)->Unit(benchmark::kMicrosecond);

} // namespace
