// The declaration finder on a synthetic year (about 7,000 declarations): the search as the window
// opens it and a narrowed one; and the export of a declaration of 1,000 goods lines (declared and
// inspected) into the declaration workbook, saved to a file.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "declarations/finder/DeclarationFinder.h"
#include "declarations/finder/DeclarationWorkbook.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kLines = 1000;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "finder benchmark: %s\n", what);
    std::exit(1);
}

struct YearDatabase
{
    QTemporaryDir dir;
    Connection connection;
    int declarations = 0;

    YearDatabase()
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("year.db"))) {
            fail("the database could not be made");
        }
        QString error;
        if (!SampleWriter::write(connection, SampleYear(SampleSettings{}), &error)) {
            fail(qPrintable(error));
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = SampleYear::enterpriseCode();
        g.MaHQ = SampleYear::officeCode();
        declarations = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt();
    }
};

YearDatabase &year()
{
    static std::unique_ptr<YearDatabase> db;
    if (!db) {
        db = std::make_unique<YearDatabase>();
    }
    return *db;
}

// Argument: 0 the opening search (every declaration of the direction), 1 a number prefix with
// the two-month limit off, sorted by registration date.
void BM_FinderSearch(benchmark::State &state)
{
    YearDatabase &db = year();
    DeclarationCriteria criteria;
    criteria.direction = QStringLiteral("X");
    if (state.range(0) == 1) {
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
    state.counters["declarations"] = db.declarations;
}
BENCHMARK(BM_FinderSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A declaration of the sample enterprise with 1,000 declared and 1,000 inspected lines.
qint32 largeDeclaration(Connection &c)
{
    static qint32 key = 0;
    if (key) {
        return key;
    }
    c.execute(
        QStringLiteral(
            "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, TTTK, SOTK, NGAY_DK, DV_DT, "
            "NUOC_XK, TYGIA_VND) VALUES (?, ?, 'NSX01', 'N', 'K', 990001, ?, 'C«ng ty', 'JP', 23000)"),
        {SampleYear::enterpriseCode(), SampleYear::officeCode(), QDateTime(QDate(2024, 5, 6), QTime(0, 0))});
    key = c.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    c.execute(QStringLiteral("BEGIN"));
    for (const char *table : {"DHANGMDDK", "DHANGMDKH"}) {
        for (int i = 1; i <= kLines; ++i) {
            c.execute(QStringLiteral("INSERT INTO ") + QLatin1String(table)
                          + QStringLiteral(
                              " (_DToKhaiMDID, TEN_HANG, MA_NPL_SP, MA_HANGKB, NUOC_XX, MA_DVT, LUONG, "
                              "DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, TS_VAT, TGKB_VND, STTHANG, "
                              "THUE_XNK, THUE_VAT) VALUES (?, 'V¶i', ?, '52081100', 'JP', 'MET', ?, 2.25, "
                              "?, ?, 10, 10, ?, ?, ?, ?)"),
                      {key, QStringLiteral("NPL%1").arg(i), 10.5 * i, 23.625 * i, 543375.0 * i, 543375.0 * i,
                       i, 54337.5 * i, 59771.25 * i});
        }
    }
    c.execute(QStringLiteral("COMMIT"));
    return key;
}

void BM_DeclarationWorkbookExport1000(benchmark::State &state)
{
    YearDatabase &db = year();
    const qint32 key = largeDeclaration(db.connection);
    const QString path = db.dir.filePath(QStringLiteral("ToKhai.xlsx"));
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
BENCHMARK(BM_DeclarationWorkbookExport1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
