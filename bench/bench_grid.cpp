// The data grid over 100,000 rows: binding a recordset and painting the first screen, offscreen.

#include "BenchSupport.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/Tcvn3.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGridRows = 100000;

struct GridDatabase
{
    QTemporaryDir dir;
    Connection connection;
    RecordsetPtr rows;

    GridDatabase()
    {
        ConnectionSettings settings;
        settings.kind = DatabaseKind::SQLite;
        settings.file = dir.filePath(QStringLiteral("grid.sqlite"));
        const bool made
            = dir.isValid() && connection.open(settings)
              && connection.execute(
                  QStringLiteral("CREATE TABLE LINES (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                                 " MA VARCHAR(20), TEN VARCHAR(200), SL DOUBLE, TRANGTHAI SMALLINT,"
                                 " NGAY DATETIME)"))
              && connection.execute(
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                 " WHERE i < %1)"
                                 " INSERT INTO LINES (MA, TEN, SL, TRANGTHAI, NGAY)"
                                 " SELECT 'NPL' || printf('%06d', i), 'Nguyªn liÖu sè ' || i,"
                                 " i * 1.25, i % 3,"
                                 " '2024-01-' || printf('%02d', 1 + i % 28) || ' 00:00:00' FROM n")
                      .arg(kGridRows));
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "grid benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        rows = Recordset::open(connection, QStringLiteral("SELECT * FROM LINES ORDER BY ID"));
    }
};

GridDatabase &database()
{
    static GridDatabase db;
    return db;
}

QList<GridColumn> lineColumns()
{
    return {
        GridColumn{.caption = QStringLiteral("STT"), .width = 50, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("MA"), .width = 80},
        GridColumn{.caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("TEN"), .width = 200},
        GridColumn{.caption = QStringLiteral("Lîng"),
                   .dataField = QStringLiteral("SL"),
                   .format = QStringLiteral("#,##0.###")},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i"),
                   .dataField = QStringLiteral("TRANGTHAI"),
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{0, QStringLiteral(u"Ch\u00ADa khai b¸o")},
                                  {1, QStringLiteral("§· khai b¸o")},
                                  {2, QStringLiteral("§· duyÖt")}}},
        GridColumn{.caption = QStringLiteral("Ngµy"),
                   .dataField = QStringLiteral("NGAY"),
                   .format = QStringLiteral("dd/mm/yyyy"),
                   .editor = GridColumn::Editor::Date},
    };
}

void configure(DataGrid &grid)
{
    grid.setColumns(lineColumns());
    grid.setFetchCallback(
        [](int bookmark, int column) { return column == 0 ? QVariant(bookmark) : QVariant(); });
    grid.setRowStyleCallback([](int bookmark, int, RowStyle &style) {
        if (bookmark % 2 == 0) {
            style.background = QColor(0xEEEEEE);
        }
    });
    grid.resize(1000, 700);
}

// A new grid bound to the 100,000 rows and painted once, as a window opening shows it.
void BM_GridBindAndFirstPaint(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    const RecordsetPtr rows = database().rows;
    for (auto _ : state) {
        DataGrid grid;
        configure(grid);
        grid.setRecordset(rows);
        const QPixmap shot = grid.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    state.counters["rows"] = double(rows->recordCount());
}
BENCHMARK(BM_GridBindAndFirstPaint)->Unit(benchmark::kMillisecond);

// The program assigns a grid's data source again (after a search or a reload): rebind and repaint.
void BM_GridRebindAndPaint(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    const RecordsetPtr rows = database().rows;
    const RecordsetPtr clone = rows->clone();
    DataGrid grid;
    configure(grid);
    bool flip = false;
    for (auto _ : state) {
        grid.setRecordset(flip ? rows : clone);
        flip = !flip;
        const QPixmap shot = grid.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_GridRebindAndPaint)->Unit(benchmark::kMillisecond);

// Following the recordset to its last row and painting there (the view jumps, nothing in between is read).
void BM_GridJumpToLastRowAndPaint(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    const RecordsetPtr rows = database().rows->clone();
    DataGrid grid;
    configure(grid);
    grid.setRecordset(rows);
    bool last = false;
    for (auto _ : state) {
        last ? rows->moveFirst() : rows->moveLast();
        last = !last;
        const QPixmap shot = grid.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_GridJumpToLastRowAndPaint)->Unit(benchmark::kMillisecond);

// Code walking the bound recordset row by row (exports, checks): the grid follows every move.
void BM_GridFollowsAWalkOverAllRows(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    const RecordsetPtr rows = database().rows->clone();
    DataGrid grid;
    configure(grid);
    grid.setRecordset(rows);
    for (auto _ : state) {
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        }
    }
    state.counters["rows"] = double(rows->recordCount());
}
BENCHMARK(BM_GridFollowsAWalkOverAllRows)->Unit(benchmark::kMillisecond);

} // namespace
