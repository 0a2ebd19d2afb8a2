// The declaration finder on the synthetic year (scale 1, about 7,000 declarations, unless
// PARV_BENCH_SCALE says otherwise): the search as the window opens it and a narrowed one; and the
// export of a declaration of 1,000 goods lines (declared and inspected) into the declaration
// workbook, saved to a file. On SQLite always; on PostgreSQL too when PARV_TEST_PG names a server,
// in a database made for the run and dropped after it.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/finder/DeclarationFinder.h"
#include "declarations/finder/DeclarationWorkbook.h"
#include "platform/core/Error.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLines = 1000;

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("finder", what, &connection);
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    int declarations = 0;
    qint32 large = 0; // the 1,000-line declaration, added at first use

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_finder")
    {
        QString error;
        if (!BenchSupport::openYear(connection, made.settings(),
                                    SampleSettings{.scale = BenchSupport::yearScale()}, &error)
            // A clerk's database has statistics (a connection's close refreshes them on SQLite).
            || !connection.execute(QStringLiteral("ANALYZE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        declarations = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt();
    }
    ~YearDatabase() { connection.close(); }
    void use()
    {
        UseConnections(&connection, &connection);
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = SampleYear::enterpriseCode();
        g.MaHQ = SampleYear::officeCode();
    }

    // An import of the enterprise with 1,000 declared and 1,000 inspected lines.
    qint32 largeDeclaration()
    {
        if (large) {
            return large;
        }
        Connection &c = connection;
        bool ok
            = c.beginTransaction()
              && c.execute(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, TTTK, SOTK, "
                                          "NGAY_DK, DV_DT, NUOC_XK, TYGIA_VND) VALUES (?, ?, 'NSX01', "
                                          "'N', 'K', 990001, ?, 'C«ng ty', 'JP', 23000)"),
                           {SampleYear::enterpriseCode(), SampleYear::officeCode(),
                            QDateTime(QDate(SampleYear::kYear, 5, 6), QTime(0, 0))});
        large = c.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        for (const char *table : {"DHANGMDDK", "DHANGMDKH"}) {
            for (int i = 1; i <= kLines && ok; ++i) {
                ok = c.execute(
                    QStringLiteral("INSERT INTO ") + QLatin1String(table)
                        + QStringLiteral(" (_DToKhaiMDID, TEN_HANG, MA_NPL_SP, MA_HANGKB, NUOC_XX, "
                                         "MA_DVT, LUONG, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, "
                                         "TS_VAT, TGKB_VND, STTHANG, THUE_XNK, THUE_VAT) VALUES "
                                         "(?, 'V¶i', ?, '52081100', 'JP', 'MET', ?, 2.25, ?, ?, "
                                         "10, 10, ?, ?, ?, ?)"),
                    {large, QStringLiteral("NPL%1").arg(i), 10.5 * i, 23.625 * i, 543375.0 * i, 543375.0 * i,
                     i, 54337.5 * i, 59771.25 * i});
            }
        }
        if (!ok || !large || !c.commit()) {
            fail(c, "writing the 1,000-line declaration");
        }
        return large;
    }
};

BenchSupport::PerKind<YearDatabase> years;

DatabaseKind kindOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL); 0 the opening search (every declaration of
// the direction), 1 a number prefix with the two-month limit off, sorted by registration date.
void BM_FinderSearch(benchmark::State &state)
{
    YearDatabase *db = years.get(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    DeclarationCriteria criteria;
    criteria.direction = QStringLiteral("X");
    if (state.range(1) == 1) {
        criteria.declarationNumber = QStringLiteral("1");
        criteria.sortSlot = 1;
    }
    int rows = 0;
    for (auto _ : state) {
        const RecordsetPtr rs = DeclarationFinder::search(criteria);
        if (!rs) {
            state.SkipWithError("the search failed");
            return;
        }
        rows = rs->recordCount();
    }
    state.counters["rows"] = rows;
    state.counters["declarations"] = db->declarations;
}

void BM_DeclarationWorkbookExport1000(benchmark::State &state)
{
    YearDatabase *db = years.get(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const qint32 key = db->largeDeclaration();
    const QString path = db->dir.filePath(QStringLiteral("ToKhai.xlsx"));
    for (auto _ : state) {
        try {
            WorkbookApplication excel;
            Workbook &book = excel.Workbooks().Add();
            DeclarationWorkbook::write(book, key, QStringLiteral("N"));
            book.SaveAs(path);
        } catch (const Error &error) {
            state.SkipWithError(qPrintable(error.description()));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines * 2);
}

} // namespace

BENCHMARK(BM_FinderSearch)
    ->ArgNames({"postgresql", "narrowed"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeclarationWorkbookExport1000)
    ->ArgNames({"postgresql"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char **argv)
{
    Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        years.reset();
    });
}
