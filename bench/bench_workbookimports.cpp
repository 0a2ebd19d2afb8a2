// F6 in the import declaration's goods grid: 6,000 raw-material lines from a workbook into a new
// declaration (the reading, the country look-up, the receiver's catalogue look-up and the closing
// total); 3,000 and 30,000 lines beside them should take ten times as long (the column-mapped
// imports read at most to row 32,767).

#include "BenchSupport.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "transfer/workbookimports/DeclarationGoodsImports.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Database
{
    QTemporaryDir dir;
    Connection connection;
    QString book;
    int rowCount;

    explicit Database(int rows)
        : rowCount(rows)
    {
        BenchSupport::ensureApplication();
        if (!BenchSupport::createProgramDatabase(dir, connection, QStringLiteral("bench.db"))) {
            std::fprintf(stderr, "workbook import benchmark: the database could not be made\n");
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Dialogs::install(std::make_unique<BenchSupport::OkDialogs>());
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.MaHQ = QStringLiteral("HQ1");
        connection.execute(QStringLiteral("BEGIN"));
        connection.execute(QStringLiteral("DELETE FROM SNUOC"));
        connection.execute(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC) VALUES ('JP', 'Japan')"));
        for (int i = 0; i < rowCount; ++i) {
            connection.execute(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, "
                               "TrangThai) VALUES ('DN1', 'HQ1', ?, 'NPL', 'KG', '12345678', 5, 10, 1)"),
                {QStringLiteral("M%1").arg(i)});
        }
        connection.execute(QStringLiteral("COMMIT"));

        book = dir.filePath(QStringLiteral("lines.xlsx"));
        WorkbookApplication application;
        Workbook &workbook = application.Workbooks().Add();
        WorkbookSheet &sheet = workbook.Worksheets(1);
        sheet.setName(QStringLiteral("Sheet1"));
        for (int i = 0; i < rowCount; ++i) {
            const int row = i + 2;
            sheet.Cells(row, 1).setValue(QStringLiteral("M%1").arg(i));
            sheet.Cells(row, 2).setValue(i % 2 ? QStringLiteral("JP") : QStringLiteral("Japan"));
            sheet.Cells(row, 3).setValue(2.0 + i % 7);
            sheet.Cells(row, 4).setValue(1.5);
            sheet.Cells(row, 5).setValue((2.0 + i % 7) * 1.5);
            sheet.Cells(row, 6).setValue(5.0);
        }
        workbook.SaveAs(book);
        workbook.Close();
    }
};

std::unique_ptr<Database> theDatabase;

// The database and workbook of `rows` lines, made again when the count changes.
Database &database(int rows)
{
    if (!theDatabase || theDatabase->rowCount != rows) {
        theDatabase.reset();
        theDatabase = std::make_unique<Database>(rows);
    }
    return *theDatabase;
}

void BM_GoodsLinesFromWorkbook(benchmark::State &state)
{
    Database &db = database(int(state.range(0)));
    const int rows = db.rowCount;
    frmToKhaiNhap *declaration = Forms::instance<frmToKhaiNhap>();
    declaration->showForm();
    declaration->setText(QStringLiteral("txtTYGIA_VND"), QStringLiteral("23000"));
    clsToKhaiNhapForm &c = declaration->objForm.get();
    frmNPLTKFromEXcel *w = Forms::instance<frmNPLTKFromEXcel>();
    for (auto _ : state) {
        state.PauseTiming();
        c.key_ToKhaiID = 0;
        c.LoadHangDK();
        w->Key_From = QStringLiteral("TKN");
        w->showForm();
        w->txtFileName()->setText(db.book);
        w->txtTenSheet()->setText(QStringLiteral("Sheet1"));
        w->txtHangDau()->setText(QStringLiteral("2"));
        const QStringList columns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
        for (int i = 0; i < columns.size(); ++i) {
            w->columnBox(i)->setText(columns[i]);
        }
        state.ResumeTiming();
        w->cmdGhi()->click();
        state.PauseTiming();
        const int lines = c.oRsDHangMDDK ? c.oRsDHangMDDK->recordCount() : 0;
        w->close();
        state.ResumeTiming();
        if (lines != rows) {
            state.SkipWithError("not every line was taken");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GoodsLinesFromWorkbook)
    ->Arg(3000)
    ->Arg(6000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same window and workbook with the lines only counted: what the reading costs alone.
void BM_GoodsLinesReadOnly(benchmark::State &state)
{
    Database &db = database(int(state.range(0)));
    const int rows = db.rowCount;
    DeclarationGoodsReceivers &receivers = DeclarationGoodsReceivers::instance();
    const DeclarationGoodsReceivers kept = receivers;
    int count = 0;
    receivers.importMaterial = [&count](const WorkbookMaterialLine &) { return ++count > 0; };
    receivers.importTotal = [] { return 0.0; };
    receivers.setImportTotal = [](double) {};
    frmNPLTKFromEXcel *w = Forms::instance<frmNPLTKFromEXcel>();
    for (auto _ : state) {
        state.PauseTiming();
        count = 0;
        w->Key_From = QStringLiteral("TKN");
        w->showForm();
        w->txtFileName()->setText(db.book);
        w->txtTenSheet()->setText(QStringLiteral("Sheet1"));
        w->txtHangDau()->setText(QStringLiteral("2"));
        const QStringList columns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
        for (int i = 0; i < columns.size(); ++i) {
            w->columnBox(i)->setText(columns[i]);
        }
        state.ResumeTiming();
        w->cmdGhi()->click();
        state.PauseTiming();
        w->close();
        state.ResumeTiming();
        if (count != rows) {
            state.SkipWithError("not every row was read");
            break;
        }
    }
    receivers = kept;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GoodsLinesReadOnly)
    ->Arg(3000)
    ->Arg(6000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWindowsOver(argc, argv, theDatabase);
}
