// Opening a reference catalogue of 100,000 rows: the window loads the whole table into its list
// and shows it in its grid, offscreen.

#include "BenchSupport.h"
#include "catalogues/ReferenceCatalogueForms.h"
#include "common/ConnectionPro.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kCatalogueRows = 100000;

// A program database whose countries catalogue holds 100,000 rows, as the working connection.
struct CatalogueDatabase
{
    QTemporaryDir dir;
    Connection connection;

    CatalogueDatabase()
    {
        AppPaths::setDataFolder(dir.path());
        Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
        ConnectionSettings settings;
        settings.kind = DatabaseKind::SQLite;
        settings.file = dir.filePath(QStringLiteral("catalogue.sqlite"));
        const bool made = DatabaseSetup::open(connection, settings).status == DatabaseSetup::Status::Created
                          && connection.execute(QStringLiteral("DELETE FROM SNUOC"))
                          && connection.execute(
                              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                             " WHERE i < %1)"
                                             " INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi)"
                                             " SELECT printf('N%06d', i), 'N\u00ad\u00edc s\u00e8 ' || i,"
                                             " -(i % 2) FROM n")
                                  .arg(kCatalogueRows));
        if (!made) {
            const QString error
                = connection.errors().isEmpty() ? QString() : connection.errors().first().description;
            std::fprintf(stderr, "catalogue benchmark database: %s\n", qPrintable(error));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
    }
};

void BM_OpenReferenceCatalogue(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    static CatalogueDatabase db;
    frmS_Nuoc *form = Forms::instance<frmS_Nuoc>();
    for (auto _ : state) {
        form->showForm();
        // The first screen of rows painted, as the user sees the window.
        benchmark::DoNotOptimize(form->grid()->grab());
        state.PauseTiming();
        if (form->objForm->recordset()->recordCount() != kCatalogueRows) {
            state.SkipWithError("the catalogue did not load");
        }
        form->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenReferenceCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
