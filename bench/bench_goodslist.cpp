// The goods list workbook of a 1,000-line declaration, offscreen on SQLite: reading the goods
// grid (24 columns, as the declaration windows have them), copying the template into "Tempts",
// writing and framing the lines and handing the workbook over. Import (the grid's values) and
// export (the texts it shows).

#include "BenchSupport.h"
#include "declarations/prints/GoodsList.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLines = 1000;

// Every finished workbook counts as opened; a message (a failure) is written out.
class TellingDialogs : public BenchSupport::CountingDialogs
{
public:
    int messageBox(const QString &text, int, const QString &) override
    {
        std::fprintf(stderr, "goods list benchmark: %s\n", qPrintable(Tcvn3::toUnicode(text)));
        return MsgResult::Ok;
    }
};

struct GoodsLines
{
    QTemporaryDir dir;
    Connection connection;
    RecordsetPtr lines;
    TellingDialogs *dialogs = nullptr;

    GoodsLines()
    {
        AppPaths::setDataFolder(dir.path());
        Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
        ConnectionSettings settings;
        settings.kind = DatabaseKind::SQLite;
        settings.file = dir.filePath(QStringLiteral("lines.sqlite"));
        // Column names are the benchmark's own; the count and the amounts are bound.
        QString numbers;
        QString values;
        QVariantList amounts{kLines};
        for (int k = 5; k <= 23; ++k) {
            numbers += QStringLiteral(", N%1 DOUBLE").arg(k);
            values += QStringLiteral(", i * ?");
            amounts.append(k + 0.25);
        }
        const bool made
            = dir.isValid() && connection.open(settings)
              && connection.execute(QStringLiteral("CREATE TABLE LINES (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                                                   " MA VARCHAR(20), TEN VARCHAR(200), HS VARCHAR(12),"
                                                   " NUOC VARCHAR(2)")
                                    + numbers + QStringLiteral(")"))
              && connection.execute(
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                 " INSERT INTO LINES SELECT i, 'NPL' || printf('%06d', i),"
                                 " 'Nguyªn liÖu sè ' || i, '0101' || printf('%04d', i), 'JP'")
                      + values + QStringLiteral(" FROM n"),
                  amounts);
        if (!made) {
            BenchSupport::fail("goods list", "the lines could not be made", &connection);
        }
        const QDir generated(QCoreApplication::applicationDirPath()
                             + QStringLiteral("/../resources/templates"));
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Template));
        if (!QFile::copy(generated.filePath(QStringLiteral("ExportHangEXCEL.xlsx")),
                         QDir(AppPaths::folder(AppPaths::Folder::Template))
                             .filePath(QStringLiteral("ExportHangEXCEL.xlsx")))) {
            BenchSupport::fail("goods list", "no generated template");
        }
        lines = Recordset::open(connection, QStringLiteral("SELECT * FROM LINES ORDER BY ID"));
        auto service = std::make_unique<TellingDialogs>();
        dialogs = service.get();
        Dialogs::install(std::move(service));
        // The finished workbook reaches the dialogs as the program hands it over.
        installCommon();
    }
};

std::unique_ptr<GoodsLines> fixture;

QList<GridColumn> goodsColumns()
{
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· hµng"), .dataField = QStringLiteral("MA")},
        GridColumn{.caption = QStringLiteral("Tªn hµng"), .dataField = QStringLiteral("TEN")},
        GridColumn{.caption = QStringLiteral("M· HS"), .dataField = QStringLiteral("HS")},
        GridColumn{.caption = QStringLiteral("XuÊt xø"),
                   .dataField = QStringLiteral("NUOC"),
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{QStringLiteral("JP"), QStringLiteral("NhËt B¶n")}}},
    };
    for (int k = 5; k <= 23; ++k) {
        columns << GridColumn{.caption = QStringLiteral("N%1").arg(k),
                              .dataField = QStringLiteral("N%1").arg(k),
                              .format = QStringLiteral("#,##0.##")};
    }
    return columns;
}

void BM_GoodsList(benchmark::State &state)
{
    if (!fixture) {
        fixture = std::make_unique<GoodsLines>();
    }
    const GoodsList::Layout layout
        = state.range(0) == 0 ? GoodsList::importLayout() : GoodsList::exportLayout();
    DataGrid grid;
    grid.setColumns(goodsColumns());
    grid.setFetchCallback(
        [](int bookmark, int column) { return column == 0 ? QVariant(bookmark) : QVariant(); });
    grid.setRecordset(fixture->lines);
    for (auto _ : state) {
        const int before = fixture->dialogs->opened;
        if (!GoodsList::write(grid, fixture->lines.get(), layout) || fixture->dialogs->opened != before + 1) {
            state.SkipWithError("the goods list was not shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["lines"] = kLines;
}

} // namespace

BENCHMARK(BM_GoodsList)->ArgName("export")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv, [] { fixture.reset(); });
}
