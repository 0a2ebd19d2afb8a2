// F7 on SQLite, through the windows' own owners: a workbook of 10,000 rows, each an import
// declaration of the batch's BK01 (and for BK05 an export of its BK02), read, checked row by row,
// appended to the schedule's list and saved by the schedule's save.

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/data/Connection.h"
#include "platform/forms/Forms.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/schedules/ScheduleImports.h"
#include "settlement/schedules/frmBK03.h"
#include "settlement/schedules/frmBK05.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");

void fail(const char *what)
{
    std::fprintf(stderr, "schedule import benchmark: %s\n", what);
    std::exit(1);
}

struct Year
{
    QTemporaryDir dir;
    Connection connection;
    qint32 key = 0;
    QString book;

    /// `reExports`: every import also has an export in BK02 and the sheet is BK05's.
    Year(int rows, bool reExports)
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("year.sqlite"))) {
            fail("no database");
        }
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = kEnterprise;
        Global::state().MaHQ = kOffice;
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());

        bool ok = connection.beginTransaction();
        ok = ok
             && connection.execute(
                 QStringLiteral(
                     "INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 1, 0)"),
                 {kEnterprise, kOffice});
        key = connection.scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY")).toInt();
        ok = ok
             && connection.execute(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) "
                                                  "VALUES (?, ?, 'V1', 'V\u00b6i', 'MET')"),
                                   {kEnterprise, kOffice});
        for (int n = 1; ok && n <= rows; ++n) {
            ok = connection.execute(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, "
                                                   "NAMDK) VALUES (?, ?, 'NSX01', 'N', ?, 2024)"),
                                    {kEnterprise, kOffice, n});
            const QVariant declaration
                = connection.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD"));
            ok = ok
                 && connection.execute(
                     QStringLiteral(
                         "INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, SOTK, "
                         "MA_LH, NAMDK, MA_HQ) VALUES (?, 1, ?, ?, ?, 'NSX01', 2024, ?)"),
                     {key, kEnterprise, declaration, n, kOffice})
                 && connection.execute(
                     QStringLiteral(
                         "INSERT INTO DHANGMDDK (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, "
                         "LUONG) VALUES (?, ?, 'NSX01', ?, 2024, 'V1', 10)"),
                     {declaration, n, kOffice});
            ok = ok
                 && (!reExports
                     || connection.execute(
                         QStringLiteral("INSERT INTO DDSTKXFIFO (_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, "
                                        "_DToKhaiMDID, SOTKX, MA_LHX, NAMDKX, MA_HQX) "
                                        "VALUES (?, 1, ?, ?, ?, ?, 'XSX01', 2024, ?)"),
                         {key, kEnterprise, kOffice, 100000 + n, n, kOffice}));
        }
        ok = ok
             && connection.execute(QStringLiteral("UPDATE DTOKHAIMD SET _DToKhaiMDIDTempt = _DToKhaiMDID"));
        if (!ok || !connection.commit()) {
            fail("the year could not be written");
        }

        book = dir.filePath(QStringLiteral("rows.xlsx"));
        WorkbookApplication application;
        Workbook &workbook = application.Workbooks().Add();
        WorkbookSheet &sheet = workbook.Worksheets(1);
        sheet.setName(QStringLiteral("Rows"));
        for (int n = 1; n <= rows; ++n) {
            sheet.Cells(n + 1, 1).setValue(QStringLiteral("V1"));
            sheet.Cells(n + 1, 2).setValue(QStringLiteral("NSX01"));
            sheet.Cells(n + 1, 3).setValue(2024);
            sheet.Cells(n + 1, 4).setValue(n);
            sheet.Cells(n + 1, 5).setValue(1.5);
            if (reExports) {
                sheet.Cells(n + 1, 6).setValue(n);
                sheet.Cells(n + 1, 7).setValue(QStringLiteral("XSX01"));
                sheet.Cells(n + 1, 8).setValue(2024);
            }
        }
        workbook.SaveAs(book);
        workbook.Close();
    }
};

template<typename Window>
void importRows(benchmark::State &state, const QString &code, ImportList list, const char *table)
{
    const int rows = int(state.range(0));
    const bool reExports = list == ImportList::Exports;
    Year year(rows, reExports);
    const ScheduleImportSpec *spec = ScheduleImports::spec(code, list, ImportRoute::Second);
    ImportLayout layout{.sheet = QStringLiteral("Rows"), .firstRow = QStringLiteral("2"), .columns = {}};
    layout.columns = {{ImportField::Code, QStringLiteral("A")},
                      {ImportField::Type, QStringLiteral("B")},
                      {ImportField::Year, QStringLiteral("C")},
                      {ImportField::Number, QStringLiteral("D")},
                      {ImportField::Quantity, QStringLiteral("E")}};
    if (reExports) {
        layout.columns.insert(ImportField::ExportNumber, QStringLiteral("F"));
        layout.columns.insert(ImportField::ExportType, QStringLiteral("G"));
        layout.columns.insert(ImportField::ExportYear, QStringLiteral("H"));
    }
    const ImportKeys keys{kEnterprise, year.key, 1};
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table);
    for (auto _ : state) {
        state.PauseTiming();
        year.connection.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        Forms::reset();
        auto &c = Forms::instance<Window>()->objForm.get();
        c.Key_LanThanhLyID = year.key;
        c.Key_LAN_TL = 1;
        c.Key_TrangThaiTL = 0;
        c.LoadForm();
        c.InitForm();
        state.ResumeTiming();
        const ImportOutcome outcome = ScheduleImports::run(*spec, keys, year.book, layout);
        if (outcome.taken != rows) {
            state.SkipWithError("the import did not take every row");
            break;
        }
        if (year.connection.scalar(count).toInt() != rows) {
            state.SkipWithError("the save did not store every row");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Forms::reset();
    UseConnections(nullptr, nullptr);
}

void importIntoBk03(benchmark::State &state)
{
    importRows<frmBK03>(state, QStringLiteral("BK03"), ImportList::Materials, "DNPLCHUATL");
}

void importIntoBk05(benchmark::State &state)
{
    importRows<frmBK05>(state, QStringLiteral("BK05"), ImportList::Exports, "DNPLTXMAN");
}

} // namespace

BENCHMARK(importIntoBk03)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(importIntoBk05)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
