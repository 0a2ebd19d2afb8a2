// The regulation form of circular 79 printed from the norm printing window for every product of
// a synthetic year (200 products with their norms), on SQLite: reading each product's norm,
// copying its heading block, writing its lines and footer, and handing the workbook over.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "catalogues/frmSPXuatKhauIN.h"
#include "common/ConnectionPro.h"
#include "common/Install.h"
#include "common/core/GlobalState.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The finished workbook counts as opened; nothing is shown.
class OpeningDialogs : public DialogService
{
public:
    int messageBox(const QString &, int, const QString &) override { return MsgResult::Ok; }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    int showModal(QWidget *) override { return 0; }
    bool openDocument(const QString &) override
    {
        ++opened;
        return true;
    }
    bool choosePrinter(QPrinter *) override { return false; }
    int opened = 0;
};

// The sample year as the working connection, its enterprise logged on, the generated templates
// in the data folder's "Template".
struct NormYear
{
    QTemporaryDir dir;
    Connection connection;
    OpeningDialogs *dialogs = nullptr;

    NormYear()
    {
        AppPaths::setDataFolder(dir.path());
        Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
        ConnectionSettings settings;
        settings.kind = DatabaseKind::SQLite;
        settings.file = dir.filePath(QStringLiteral("year.sqlite"));
        QString error;
        if (DatabaseSetup::open(connection, settings).status != DatabaseSetup::Status::Created
            || !SampleWriter::write(connection, SampleYear(SampleSettings{}), &error)) {
            std::fprintf(stderr, "norm print benchmark: %s\n", qPrintable(error));
            std::exit(1);
        }
        const QDir generated(QCoreApplication::applicationDirPath()
                             + QStringLiteral("/../resources/templates"));
        const QDir templates(AppPaths::folder(AppPaths::Folder::Template));
        if (!QFile::copy(generated.filePath(QStringLiteral("BCTT79_07.xlsx")),
                         templates.filePath(QStringLiteral("BCTT79_07.xlsx")))) {
            std::fprintf(stderr, "norm print benchmark: no generated template in %s\n",
                         qPrintable(generated.path()));
            std::exit(1);
        }
        UseConnections(&connection, &connection);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().Key_TenDNCurr = SampleYear::enterpriseName();
        Global::state().DiaChiDNGCCurr = SampleYear::enterpriseAddress();
        Global::state().MaHQ = SampleYear::officeCode();
        auto service = std::make_unique<OpeningDialogs>();
        dialogs = service.get();
        Dialogs::install(std::move(service));
        // The finished workbook reaches the dialogs as the program hands it over.
        installCommon();
    }
};

void BM_PrintForm79ForEveryProduct(benchmark::State &state)
{
    BenchSupport::ensureApplication();
    static NormYear year;
    frmSPXuatKhauIN *form = Forms::instance<frmSPXuatKhauIN>();
    form->showForm();
    clsSPXuatKhauINForm &ctl = *form->objForm;
    const RecordsetPtr products = ctl.products();
    if (!products || products->recordCount() == 0) {
        state.SkipWithError("the product list did not load");
        return;
    }
    ctl.CheckAll(true);
    for (auto _ : state) {
        const int before = year.dialogs->opened;
        ctl.InDM79();
        if (year.dialogs->opened != before + 1) {
            state.SkipWithError("the print did not finish");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * products->recordCount());
    state.counters["products"] = products->recordCount();
    form->close();
}

} // namespace

BENCHMARK(BM_PrintForm79ForEveryProduct)->Unit(benchmark::kMillisecond)->Iterations(3);
