// Registration messages of declarations: 1,000 declarations of 50 goods lines each, every one
// read from the database, written out and checked for well-formed XML.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "exchange/DeclarationMessage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kDeclarations = 1000;
constexpr int kLines = 50;

struct Database
{
    QTemporaryDir dir;
    Connection connection;
    QList<qint32> keys;

    Database()
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("bench.db"))) {
            std::fprintf(stderr, "message benchmark: the database could not be made\n");
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDNCurr = QStringLiteral("C\u00abng ty D\u00d6t & May");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi c\u00f4c H\u00b6i quan");
        connection.execute(QStringLiteral("BEGIN"));
        for (int d = 0; d < kDeclarations; ++d) {
            connection.execute(
                QStringLiteral(
                    "INSERT INTO DTOKHAIMD (MA_DV, MA_LH, MA_HQ, DV_DT, SO_HD, NGAY_HD, MA_NT, TYGIA_VND, "
                    "PHI_VC, PHI_KHAC, TENCH, XUAT_NPL_SP, _CT_HDTM_BC) VALUES ('DN1', 'NSX01', 'C34C', "
                    "'Partner ''A'' & Co', ?, ?, 'USD', 23150.5, 120.25, 3, 'Ch\u00f1 h\u00b5ng', 'S', '1')"),
                {QStringLiteral("HD%1").arg(d), QDateTime(QDate(2026, 3, 5), QTime())});
            const qint32 key
                = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
            keys.append(key);
            for (int i = 0; i < kLines; ++i) {
                connection.execute(
                    QStringLiteral(
                        "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_NPL_SP, MA_HANGKB, TEN_HANG, NUOC_XX, "
                        "LUONG, MA_DVT, DGIA_KB, TRIGIA_KB, TGKB_VND, TS_XNK, TS_VAT, THUE_XNK, "
                        "THUE_VAT) VALUES (?, ?, '52081100', 'V\u00b6i c\u00abt\u00abng', 'JP', ?, 'M', "
                        "1.35, ?, ?, 12, 10, ?, ?)"),
                    {key, QStringLiteral("NPL%1").arg(i), 100.5 + i, (100.5 + i) * 1.35,
                     (100.5 + i) * 1.35 * 23150.5, (100.5 + i) * 1.35 * 23150.5 * 0.12,
                     (100.5 + i) * 1.35 * 23150.5 * 0.112});
            }
        }
        connection.execute(QStringLiteral("COMMIT"));
    }
};

std::unique_ptr<Database> theDatabase;

Database &database()
{
    if (!theDatabase) {
        theDatabase = std::make_unique<Database>();
        std::atexit([] { theDatabase.reset(); });
    }
    return *theDatabase;
}

void buildAll(benchmark::State &state, DeclarationDirection direction, ExchangeModel model)
{
    Database &db = database();
    for (auto _ : state) {
        qsizetype size = 0;
        for (const qint32 key : db.keys) {
            const QString text
                = BuildDeclarationMessage(DeclarationMessageKind::Registration, direction, model, key);
            if (text.isEmpty()) {
                state.SkipWithError("a message was not built");
                return;
            }
            size += text.size();
        }
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations() * kDeclarations);
}

void BM_ImportRegistrationMessages1000x50(benchmark::State &state)
{
    buildAll(state, DeclarationDirection::Import, ExchangeModel::Queue);
}
BENCHMARK(BM_ImportRegistrationMessages1000x50)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportRegistrationMessages1000x50(benchmark::State &state)
{
    buildAll(state, DeclarationDirection::Export, ExchangeModel::Direct);
}
BENCHMARK(BM_ExportRegistrationMessages1000x50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
