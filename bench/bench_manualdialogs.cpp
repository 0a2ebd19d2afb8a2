// The official number recorded by hand on the embedded database among 20,000 declarations of the
// same type and office: the check that the number is free (every declaration of the type and
// office held first) and the registration of a declaration of 30 goods lines, in one transaction.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/management/clsXuLyDangKyForm.h"
#include "platform/data/Connection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLines = 30;
constexpr int kDeclarations = 20000;

struct RegistrationDatabase
{
    QTemporaryDir dir;
    Connection connection;

    RegistrationDatabase()
    {
        bool made
            = BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("registration.sqlite"))
              && connection.execute(QStringLiteral(
                  "INSERT INTO DTOKHAIMD (_DToKhaiMDID, MA_DV, MA_HQ, MA_LH, _XorN, TTTK, NGAY_THN_THX) "
                  "VALUES (1, '0100100100', 'C34C', 'NSX01', 'X', 'E', '2007-03-07')"))
              // The others are registered already, with numbers of their own in two years.
              && connection.execute(
                  QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO DTOKHAIMD (_DToKhaiMDID, MA_DV, MA_HQ, MA_LH, _XorN, TTTK, SOTK, "
                      "NAMDK) SELECT i, '0100100100', 'C34C', 'NSX01', 'N', 'D', 1000 + i, "
                      "2006 + i % 2 FROM n"),
                  {kDeclarations});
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
            std::fprintf(stderr, "registration benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = QStringLiteral("0100100100");
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    }
};

void BM_ManualRegistration(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    static RegistrationDatabase db;
    clsXuLyDangKyForm form;
    form.key_ToKhaiID = 1;
    for (auto _ : state) {
        // Its own number again each time: free, and registered anew.
        if (form.registerNumber(123, QDate(2007, 3, 5)) != clsXuLyDangKyForm::Outcome::Registered) {
            state.SkipWithError("the registration failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ManualRegistration)->Unit(benchmark::kMillisecond);

} // namespace
