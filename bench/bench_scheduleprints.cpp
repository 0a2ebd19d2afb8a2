// The BK01, BK03 and BK05 prints of a large batch on SQLite: reading the batch's rows (BK05 looks
// each line's import declaration up), filling the template, framing the table and handing the
// workbook over.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "platform/data/Connection.h"
#include "settlement/LinkedSchedulePrints.h"
#include "settlement/SchedulePrints.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");

// The finished workbook counts as opened; nothing is shown.
class CountingDialogs : public BenchSupport::OkDialogs
{
public:
    bool openDocument(const QString &) override
    {
        ++opened;
        return true;
    }
    int opened = 0;
};

void fail(const char *what)
{
    std::fprintf(stderr, "schedule print benchmark: %s\n", what);
    std::exit(1);
}

// A batch with `rows` import declarations in BK01, one BK03 row each and one BK05 row each, all
// re-exported on one declaration.
struct Batch
{
    QTemporaryDir dir;
    Connection connection;
    CountingDialogs *dialogs = nullptr;
    qint32 key = 0;

    explicit Batch(int rows)
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("batch.sqlite"))) {
            fail("no database");
        }
        const QDir generated(QCoreApplication::applicationDirPath()
                             + QStringLiteral("/../resources/templates"));
        const QDir templates(AppPaths::folder(AppPaths::Folder::Template));
        QDir().mkpath(templates.path());
        for (const char *name : {"BK01.xlsx", "BK03.xlsx", "BK05.xlsx"}) {
            if (!QFile::copy(generated.filePath(QLatin1String(name)),
                             templates.filePath(QLatin1String(name)))) {
                fail("no generated template");
            }
        }
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = kEnterprise;
        Global::state().Key_TenDNCurr = QStringLiteral("C\u00abng ty May M\u00c9u");
        Global::state().MaHQ = kOffice;
        auto service = std::make_unique<CountingDialogs>();
        dialogs = service.get();
        Dialogs::install(std::move(service));

        bool ok = connection.beginTransaction();
        ok = ok
             && connection.execute(
                 QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES (?, ?, 1)"),
                 {kEnterprise, kOffice});
        key = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        ok = ok
             && connection.execute(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) "
                                                  "VALUES (?, ?, 'V1', 'V\u00b6i', 'MET')"),
                                   {kEnterprise, kOffice});
        ok = ok
             && connection.execute(
                 QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, NAMDK, NGAY_DK, "
                                "NGAY_THN_THX) VALUES (?, ?, 'XSX01', 'X', 900000, 2024, ?, ?)"),
                 {kEnterprise, kOffice, QDate(2024, 11, 1), QDate(2024, 11, 2)});
        for (int n = 1; ok && n <= rows; ++n) {
            const QDate day = QDate(2024, 1, 1).addDays(n % 300);
            ok = connection.execute(
                     QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, NAMDK, "
                                    "NGAY_DK, NGAY_THN_THX) VALUES (?, ?, 'NSX01', 'N', ?, 2024, ?, ?)"),
                     {kEnterprise, kOffice, n, day, day.addDays(1)})
                 && connection.execute(
                     QStringLiteral("INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, "
                                    "MA_LH, NAMDK, MA_HQ) VALUES (?, 1, ?, ?, 'NSX01', 2024, ?)"),
                     {key, kEnterprise, n, kOffice})
                 && connection.execute(
                     QStringLiteral("INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, "
                                    "MA_LH, NAMDK, MA_HQ, MA_NPL, LUONG) "
                                    "VALUES (?, 1, ?, ?, 'NSX01', 2024, ?, 'V1', 1.5)"),
                     {key, kEnterprise, n, kOffice})
                 && connection.execute(
                     QStringLiteral(
                         "INSERT INTO DNPLTXMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, "
                         "MA_HQ, MA_NPL, SOTKTX, MA_LHTX, NAMDKTX, MA_HQTX, LUONG_TX) "
                         "VALUES (?, 1, ?, ?, 'NSX01', 2024, ?, 'V1', 900000, 'XSX01', 2024, ?, 0.5)"),
                     {key, kEnterprise, n, kOffice, kOffice});
        }
        if (!ok || !connection.commit()) {
            fail("the batch could not be written");
        }
    }
};

template<void (*print)(qint32)>
void run(benchmark::State &state)
{
    Batch batch(int(state.range(0)));
    for (auto _ : state) {
        const int before = batch.dialogs->opened;
        print(batch.key);
        if (batch.dialogs->opened != before + 1) {
            state.SkipWithError("the print did not finish");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    UseConnections(nullptr, nullptr);
}

void BM_PrintBK01(benchmark::State &state)
{
    run<SchedulePrints::InBK01>(state);
}

void BM_PrintBK03(benchmark::State &state)
{
    run<SchedulePrints::InBC03>(state);
}

void BM_PrintBK05(benchmark::State &state)
{
    run<LinkedSchedulePrints::InBC05>(state);
}

} // namespace

BENCHMARK(BM_PrintBK01)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintBK03)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintBK05)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
