// The carry-over of the first engine's stock into the second engine's on a large enterprise: 2,000
// import declarations with 5 taxed goods lines each, their stock per goods line in 10 closed
// first-engine dossiers and per declaration and raw material. Each iteration carries over inside a
// transaction that is then rolled back, so every iteration starts from the same tables.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "settlement/engine/EngineCarryOver.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDeclarations = 2000;
constexpr int kLinesEach = 5;
constexpr int kDossiers = 10;

struct Database : BenchSupport::EnterpriseDatabase
{
    Database()
        : EnterpriseDatabase("carry-over")
    {
        connection.execute(QStringLiteral("BEGIN"));
        for (int n = 1; n <= kDossiers; ++n) {
            connection.execute(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) "
                                              "VALUES ('0100100100', 'C34C', ?, 401)"),
                               {n});
        }
        for (int d = 1; d <= kDeclarations; ++d) {
            connection.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (_DToKhaiMDID, MA_DV, MA_HQ, MA_LH, SOTK, NAMDK, "
                               "NGAY_DK, TYGIA_VND) VALUES (?, '0100100100', 'C34C', 'NSX01', ?, "
                               "2024, ?, 25000)"),
                {d, d, QDate(2024, 1, 1).addDays(d % 300)});
            // Each declaration's lines lie in one dossier, the last dossier holding a share of them.
            const int dossier = 1 + d % kDossiers;
            for (int l = 1; l <= kLinesEach; ++l) {
                const QString material = QStringLiteral("M%1").arg(l);
                const QString subCode = QString::number(l);
                const QVariantList line{d, material, subCode};
                connection.execute(
                    QStringLiteral("INSERT INTO DHANGMDTH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, "
                                   "MA_NPL_SP, MA_PHU, DGIA_TT) VALUES (?, ?, 'NSX01', 'C34C', 2024, "
                                   "?, ?, 2)"),
                    QVariantList{d} + line);
                connection.execute(
                    QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, "
                                   "MA_NPL_SP, MA_PHU, DGIA_TT, TS_XNK, THUE_XNK) VALUES (?, 'NSX01', "
                                   "'C34C', 2024, 0, ?, ?, 2, 10, 20)"),
                    line);
                connection.execute(
                    QStringLiteral("INSERT INTO DNPLNHAP_TL_CT (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, "
                                   "NAMDK, MA_NPL, MA_PHU, LUONG, TON_DAU, TON) VALUES ('0100100100', "
                                   "?, ?, 'NSX01', 'C34C', 2024, ?, ?, 100, 100, 40)"),
                    QVariantList{dossier} + line);
                connection.execute(
                    QStringLiteral("INSERT INTO DNPLNHAP (MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, "
                                   "LUONG, TON) VALUES ('0100100100', ?, 'NSX01', 'C34C', 2024, ?, "
                                   "100, 40)"),
                    {d, material});
            }
        }
        connection.execute(QStringLiteral("INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, MA_HQ, TON) "
                                          "VALUES ('0100100100', ?, 'C34C', ?)"),
                           {kDossiers, 40.0 * kLinesEach * kDeclarations / kDossiers});
        connection.execute(QStringLiteral("COMMIT"));
    }
};

// Made at first use and dropped before the application object, which the database needs.
std::unique_ptr<Database> theDatabase;

Database &database()
{
    return BenchSupport::madeOnce(theDatabase);
}

void carryOver(benchmark::State &state, QString (*run)())
{
    Database &db = database();
    qint64 rows = 0;
    for (auto _ : state) {
        db.connection.beginTransaction();
        if (!run().isEmpty()) {
            state.SkipWithError("the carry-over failed");
        }
        rows = db.connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ENPLNHAP")).toLongLong();
        db.connection.rollback();
    }
    state.counters["rows"] = double(rows);
}

void BM_CarryOverByGoodsLine(benchmark::State &state)
{
    carryOver(state, ThanhLyE::E_ChuyenTon_TL);
}
BENCHMARK(BM_CarryOverByGoodsLine)->Unit(benchmark::kMillisecond);

void BM_CarryOverByDeclaration(benchmark::State &state)
{
    carryOver(state, ThanhLyE::E_ChuyenTon_TL_CX);
}
BENCHMARK(BM_CarryOverByDeclaration)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        theDatabase.reset();
    });
}
