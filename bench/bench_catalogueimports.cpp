// The catalogue imports from a workbook at the synthetic year's catalogue size (scale 1, 300 raw
// materials and 200 products, unless PARV_BENCH_SCALE says otherwise), each reading a Unicode
// workbook the bench writes: the year's raw materials, then its products, under new codes into
// their catalogue window (the click on "Ghi" until the rows are in the grid, and apart from it
// the catalogue's save that stores them); the raw materials' names and HS codes rewritten from a
// workbook; new HS codes of the raw materials, then the products; and workbooks of 8,000 and 32,000
// new raw materials into their catalogue window, whatever the scale (an import reads up to row
// 32,767). On SQLite always; on PostgreSQL too when PARV_TEST_PG names a server, in a database
// made for the run and dropped after it. The norm imports have a bench of their own.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "catalogues/GoodsCatalogueController.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "catalogues/frmSPXuatKhau.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "program/ProgramWiring.h"
#include "transfer/corrections/frmNPLSuaFromExcell.h"
#include "transfer/corrections/frmNhapMoiMaHS.h"
#include "transfer/workbookimports/CatalogueImports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// The codes the import adds begin with it; the year's codes do not.
const QString kNewCode = QStringLiteral("W");

[[noreturn]] void fail(const Connection &connection, const char *what)
{
    BenchSupport::fail("catalogue imports", what, &connection);
}

// Answers OK and keeps the last message, which tells how a run ended.
class NotedDialogs : public BenchSupport::OkDialogs
{
public:
    int messageBox(const QString &text, int style, const QString &title) override
    {
        last = text;
        return OkDialogs::messageBox(text, style, title);
    }
    QString last;
};
NotedDialogs *dialogs = nullptr;

QString writeBook(const QString &path, const QList<QVariantList> &rows)
{
    WorkbookApplication application;
    Workbook &workbook = application.Workbooks().Add();
    WorkbookSheet &sheet = workbook.Worksheets(1);
    sheet.setName(QStringLiteral("Sheet1"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            sheet.Cells(r + 1, c + 1).setValue(rows[r][c]);
        }
    }
    workbook.SaveAs(path);
    workbook.Close();
    return path;
}

struct YearDatabase
{
    QTemporaryDir dir;
    BenchSupport::MadeDatabase made;
    Connection connection;
    int materials = 0, products = 0;
    // The workbooks, Unicode as a clerk's are: the catalogues under new codes, the raw materials'
    // new names and HS codes in the rewrite's fixed layout, new HS codes of each catalogue.
    QString newMaterials, newProducts, rewrite, materialCodes, productCodes;

    explicit YearDatabase(DatabaseKind kind)
        : made(dir, kind, "parv_bench_catalogueimports")
    {
        QString error;
        const SampleSettings sample{.scale = BenchSupport::yearScale()};
        const SampleYear year{sample};
        if (!BenchSupport::openYear(connection, made.settings(), sample, &error, &year)
            // A clerk's database has statistics (a connection's close refreshes them on SQLite).
            || !connection.execute(QStringLiteral("ANALYZE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            fail(connection, "writing the year");
        }
        materials = int(year.materials().size());
        products = int(year.products().size());
        QHash<QString, QString> unitNames;
        std::optional<QSqlQuery> q = connection.select(QStringLiteral("SELECT Ma_DVT, Ten_DVT FROM SDVT"));
        while (q && q->next()) {
            unitNames.insert(q->value(0).toString(), Tcvn3::toUnicode(q->value(1).toString()));
        }
        const auto text = [](const QString &tcvn3) { return Tcvn3::toUnicode(tcvn3); };

        QList<QVariantList> added{{QStringLiteral("Ma"), QStringLiteral("Ten"), QStringLiteral("HS"),
                                   QStringLiteral("DVT"), QStringLiteral("NK"), QStringLiteral("VAT"),
                                   QStringLiteral("Khac"), QStringLiteral("Anh")}};
        QList<QVariantList> rewritten{{QStringLiteral("STT"), QStringLiteral("MA"), QStringLiteral("TEN"),
                                       QStringLiteral("DVT"), QStringLiteral("HS")}};
        QList<QVariantList> codes{{QStringLiteral("MA"), QStringLiteral("HS")}};
        for (const SampleYear::Material &m : year.materials()) {
            added.append(QVariantList{QString(kNewCode + m.code), text(m.name).toUpper(), m.hsCode,
                                      unitNames.value(m.unit), m.duty, m.vat, 0.0,
                                      QString(QStringLiteral("Material ") + m.code)});
            rewritten.append(QVariantList{
                int(rewritten.size()), m.code, QString(text(m.name) + QStringLiteral(" m\u1edbi")),
                unitNames.value(m.unit), QString(m.hsCode.left(4) + QStringLiteral("9090"))});
            codes.append(QVariantList{m.code, QString(m.hsCode.left(6) + QStringLiteral("10"))});
        }
        if (!year.materials().isEmpty()) {
            const SampleYear::Material &m = year.materials().first();
            sampleMaterial = QVariantList{
                QString(), text(m.name).toUpper(), m.hsCode, unitNames.value(m.unit), m.duty, m.vat, 0.0,
                QString()};
        }
        newMaterials = writeBook(dir.filePath(QStringLiteral("materials.xlsx")), added);
        rewrite = writeBook(dir.filePath(QStringLiteral("rewrite.xlsx")), rewritten);
        materialCodes = writeBook(dir.filePath(QStringLiteral("materialcodes.xlsx")), codes);
        added.resize(1);
        codes.resize(1);
        for (const SampleYear::Product &p : year.products()) {
            added.append(QVariantList{QString(kNewCode + p.code), text(p.name).toUpper(), p.hsCode,
                                      unitNames.value(p.unit), 0.0, 10.0, 0.0});
            codes.append(QVariantList{p.code, QString(p.hsCode.left(6) + QStringLiteral("10"))});
        }
        newProducts = writeBook(dir.filePath(QStringLiteral("products.xlsx")), added);
        productCodes = writeBook(dir.filePath(QStringLiteral("productcodes.xlsx")), codes);
    }
    ~YearDatabase() { connection.close(); }

    // A workbook of `rows` new raw materials (the first sample material's values under new codes),
    // written once per size.
    QString manyMaterials(int rows)
    {
        QString &path = manyBooks[rows];
        if (path.isEmpty()) {
            QList<QVariantList> added{{QStringLiteral("Ma"), QStringLiteral("Ten"), QStringLiteral("HS"),
                                       QStringLiteral("DVT"), QStringLiteral("NK"), QStringLiteral("VAT"),
                                       QStringLiteral("Khac"), QStringLiteral("Anh")}};
            for (int i = 1; i <= rows; ++i) {
                QVariantList row = sampleMaterial;
                const QString code = kNewCode + QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0'));
                row[0] = code;
                row[1] = QString(row[1].toString() + QLatin1Char(' ') + QString::number(i));
                row[7] = QString(QStringLiteral("Material ") + code);
                added.append(row);
            }
            path = writeBook(dir.filePath(QStringLiteral("materials-%1.xlsx").arg(rows)), added);
        }
        return path;
    }
    QVariantList sampleMaterial;
    QHash<int, QString> manyBooks;
    void use()
    {
        UseConnections(&connection, &connection);
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = SampleYear::enterpriseCode();
        g.MaHQ = SampleYear::officeCode();
    }

    int stored(bool productList)
    {
        return connection
            .scalar(productList ? QStringLiteral("SELECT COUNT(*) FROM SSP WHERE MA_DV = ?")
                                : QStringLiteral("SELECT COUNT(*) FROM SNPL WHERE MA_DV = ?"),
                    {SampleYear::enterpriseCode()})
            .toInt();
    }
    // What a save of the import stored, taken away so the next import adds it anew.
    void forget(bool productList)
    {
        if (!connection.execute(productList
                                    ? QStringLiteral("DELETE FROM SSP WHERE MA_DV = ? AND MA_SP LIKE ?")
                                    : QStringLiteral("DELETE FROM SNPL WHERE MA_DV = ? AND MA_NPL LIKE ?"),
                                {SampleYear::enterpriseCode(), QString(kNewCode + QLatin1Char('%'))})) {
            fail(connection, "taking the import away");
        }
    }
};

BenchSupport::PerKind<YearDatabase> years;

DatabaseKind kindOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
}

// One import of `book` (`rows` rows) into its catalogue window per iteration: the click on "Ghi"
// timed, or the catalogue's save of what it added.
void importCatalogue(benchmark::State &state, YearDatabase *db, bool productList, bool timedSave,
                     const QString &book, int rows)
{
    GoodsCatalogueWindow *catalogue
        = productList ? static_cast<GoodsCatalogueWindow *>(Forms::instance<frmSPXuatKhau>())
                      : Forms::instance<frmNPLNhapKhau>();
    ColumnImportWindow *w = productList ? static_cast<ColumnImportWindow *>(Forms::instance<frmSPFromEXcel>())
                                        : Forms::instance<frmNPLFromEXcel>();
    const int before = db->stored(productList);
    for (auto _ : state) {
        state.PauseTiming();
        catalogue->showForm();
        const RecordsetPtr items = catalogue->controller().items();
        const int shown = items ? int(items->recordCount()) : -1;
        w->showForm();
        w->txtFileName()->setText(book);
        w->txtTenSheet()->setText(QStringLiteral("Sheet1"));
        w->txtHangDau()->setText(QStringLiteral("2"));
        const QStringList columns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                                  QStringLiteral("G"), QStringLiteral("H")};
        for (int i = 0; w->columnBox(i); ++i) {
            w->columnBox(i)->setText(columns.value(i));
        }
        w->chkUnicode()->setChecked(true);
        if (!timedSave) {
            state.ResumeTiming();
        }
        w->cmdGhi()->click();
        if (!timedSave) {
            state.PauseTiming();
        }
        const RecordsetPtr after = catalogue->controller().items();
        const bool added = items && after && after->recordCount() == shown + rows;
        if (timedSave) {
            state.ResumeTiming();
        }
        const bool saved = added && catalogue->controller().save();
        if (timedSave) {
            state.PauseTiming();
        }
        const bool kept = saved && db->stored(productList) == before + rows;
        catalogue->close();
        db->forget(productList);
        state.ResumeTiming();
        if (!added || !kept) {
            const QByteArray why
                = ((added ? QStringLiteral("the save failed: ") : QStringLiteral("the rows were not added: "))
                   + Tcvn3::toUnicode(dialogs->last))
                      .toUtf8();
            state.SkipWithError(why.constData());
            return;
        }
    }
    state.counters["rows"] = rows;
}

// Arguments: database kind (0 SQLite, 1 PostgreSQL), catalogue (0 raw materials, 1 products),
// what is timed (0 the import's click, 1 the catalogue's save of what it added).
void BM_CatalogueFromWorkbook(benchmark::State &state)
{
    YearDatabase *db = years.get(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const bool productList = state.range(1) == 1;
    importCatalogue(state, db, productList, state.range(2) == 1,
                    productList ? db->newProducts : db->newMaterials,
                    productList ? db->products : db->materials);
}

// Arguments: database kind, rows of the workbook: a clerk's whole catalogue in one import, at two
// sizes, to show that the click grows with the rows and no faster.
void BM_ManyRawMaterials(benchmark::State &state)
{
    YearDatabase *db = years.get(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const int rows = int(state.range(1));
    importCatalogue(state, db, false, false, db->manyMaterials(rows), rows);
}

// Argument: database kind.
void BM_RawMaterialRewrite(benchmark::State &state)
{
    YearDatabase *db = years.get(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const QString done = QStringLiteral("\u00a7\u00b7 import d\u00f7 li\u00d6u xong");
    frmNPLSuaFromExcell *w = Forms::instance<frmNPLSuaFromExcell>();
    for (auto _ : state) {
        state.PauseTiming();
        dialogs->last.clear();
        // Each opening starts from the layout of the sample workbook, which the bench's follows.
        w->showForm();
        w->txtFileName()->setText(db->rewrite);
        state.ResumeTiming();
        w->cmdGhi()->click();
        state.PauseTiming();
        const bool ok = dialogs->last == done;
        w->close();
        state.ResumeTiming();
        if (!ok) {
            const QByteArray why
                = (QStringLiteral("the rewrite failed: ") + Tcvn3::toUnicode(dialogs->last)).toUtf8();
            state.SkipWithError(why.constData());
            return;
        }
    }
    state.counters["rows"] = db->materials;
}

// Arguments: database kind, catalogue (0 raw materials, 1 products).
void BM_HsCodesFromWorkbook(benchmark::State &state)
{
    YearDatabase *db = years.get(kindOf(state));
    if (!db) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    const bool productList = state.range(1) == 1;
    const QString done = QStringLiteral("\u00a7\u00b7 nh\u00cbp xong");
    frmNhapMoiMaHS *w = Forms::instance<frmNhapMoiMaHS>();
    for (auto _ : state) {
        state.PauseTiming();
        dialogs->last.clear();
        w->showForm();
        w->txtFileName()->setText(productList ? db->productCodes : db->materialCodes);
        w->txtTenSheet()->setText(QStringLiteral("Sheet1"));
        w->txtHangDau()->setText(QStringLiteral("2"));
        w->txtCotMaNPL()->setText(QStringLiteral("A"));
        w->txtCotHS()->setText(QStringLiteral("B"));
        w->chkUnicode()->setChecked(true);
        QComboBox *kind = w->cmbLOAI_HANG();
        kind->setCurrentIndex(kind->findText(productList ? QStringLiteral("SP") : QStringLiteral("NPL")));
        state.ResumeTiming();
        w->cmdGhi()->click();
        state.PauseTiming();
        const bool ok = dialogs->last == done;
        w->close();
        state.ResumeTiming();
        if (!ok) {
            const QByteArray why
                = (QStringLiteral("the HS codes were not written: ") + Tcvn3::toUnicode(dialogs->last))
                      .toUtf8();
            state.SkipWithError(why.constData());
            return;
        }
    }
    state.counters["rows"] = productList ? db->products : db->materials;
}

void catalogueArgs(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1}) {
        for (int productList : {0, 1}) {
            for (int timedSave : {0, 1}) {
                b->Args({kind, productList, timedSave});
            }
        }
    }
}

} // namespace

BENCHMARK(BM_CatalogueFromWorkbook)
    ->ArgNames({"postgresql", "products", "save"})
    ->Apply(catalogueArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ManyRawMaterials)
    ->ArgNames({"postgresql", "rows"})
    ->Args({0, 8000})
    ->Args({0, 32000})
    ->Args({1, 8000})
    ->Args({1, 32000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_RawMaterialRewrite)
    ->ArgNames({"postgresql"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_HsCodesFromWorkbook)
    ->ArgNames({"postgresql", "products"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    auto noted = std::make_unique<NotedDialogs>();
    dialogs = noted.get();
    Dialogs::install(std::move(noted));
    return BenchSupport::runWithApplication(
        argc, argv,
        [] {
            Forms::reset();
            UseConnections(nullptr, nullptr);
            years.reset();
        },
        [] { ProgramWiring::install(); });
}
