// Declaration files over the synthetic year (scale 1 unless PARV_BENCH_SCALE says otherwise): a
// tenth of its registered declarations (one in ten, about 700 with 10,000 goods lines at scale 1),
// with their goods lines at each stage they reached and their adjustment set 0, written to one
// file each, then read into a second database, which holds the year's raw materials and products
// only, as new declarations. A tenth, as the whole year takes some five minutes a pass each way
// on SQLite. On SQLite always; on PostgreSQL too when PARV_TEST_PG names a server, in databases
// made for the run and dropped after it.
#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "YearCache.h"
#include "common/core/GlobalState.h"
#include "transfer/xmlfiles/clsExportToKhai.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One registered declaration in kEvery, in key order, makes the files.
constexpr int kEvery = 10;

struct FilesFixture
{
    QTemporaryDir dir; // the source's folder and the files
    QTemporaryDir targetDir;
    BenchSupport::MadeDatabase sourceDb;
    BenchSupport::MadeDatabase targetDb; // made last: the program's data folder is its folder
    Connection source;
    Connection target;
    std::vector<qint32> keys;
    qint64 lines = 0; // the declared goods lines of those declarations

    explicit FilesFixture(DatabaseKind kind)
        : sourceDb(dir, kind, "parv_bench_xmlsource")
        , targetDb(targetDir, kind, "parv_bench_xmltarget")
    {
        if (DatabaseSetup::open(target, targetDb.settings()).status != DatabaseSetup::Status::Created) {
            BenchSupport::fail("xml files", "making the target", &target);
        }
        const SampleSettings sample{.scale = BenchSupport::yearScale()};
        const SampleYear year{sample};
        QString error;
        if (!BenchSupport::openYear(source, sourceDb.settings(), sample, &error, &year)
            // A clerk's database has statistics (a connection's close refreshes them on SQLite).
            || !source.execute(QStringLiteral("ANALYZE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            BenchSupport::fail("xml files", "writing the year", &source);
        }
        catalogue(year);
        std::optional<QSqlQuery> q = source.select(
            QStringLiteral("SELECT _DToKhaiMDID, (SELECT COUNT(*) FROM DHANGMDDK L WHERE L._DToKhaiMDID = "
                           "D._DToKhaiMDID) FROM DTOKHAIMD D WHERE MA_DV = ? AND SOTK > 0 "
                           "ORDER BY _DToKhaiMDID"),
            {SampleYear::enterpriseCode()});
        for (int i = 0; q && q->next(); ++i) {
            if (i % kEvery == 0) {
                keys.push_back(q->value(0).toInt());
                lines += q->value(1).toLongLong();
            }
        }
        if (keys.empty()) {
            BenchSupport::fail("xml files", "finding the declarations", &source);
        }
    }
    ~FilesFixture()
    {
        source.close();
        target.close();
    }

    // The year's raw materials and products in the target, which an import checks its lines with.
    void catalogue(const SampleYear &year)
    {
        const QVariantList scope{SampleYear::enterpriseCode(), SampleYear::officeCode()};
        bool ok = target.beginTransaction();
        for (const SampleYear::Material &m : year.materials()) {
            ok = ok
                 && target.execute(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, "
                                                  "TrangThai) VALUES (?, ?, ?, ?, ?, 1)"),
                                   scope + QVariantList{m.code, m.name, m.unit});
        }
        for (const SampleYear::Product &p : year.products()) {
            ok = ok
                 && target.execute(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT, "
                                                  "TrangThai) VALUES (?, ?, ?, ?, ?, 1)"),
                                   scope + QVariantList{p.code, p.name, p.unit});
        }
        if (!ok || !target.commit() || !target.execute(QStringLiteral("ANALYZE"))) {
            BenchSupport::fail("xml files", "writing the target's catalogue", &target);
        }
    }

    QString file(size_t i) const { return dir.filePath(QStringLiteral("%1.xml").arg(i)); }

    void useSource()
    {
        UseConnections(&source, &source);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
    void useTarget()
    {
        UseConnections(&target, &target);
        Global::state().Key_MADNCurr = SampleYear::enterpriseCode();
        Global::state().MaHQ = SampleYear::officeCode();
    }
    void use() { useSource(); }

    void exportAll()
    {
        useSource();
        clsExportToKhai exporter;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!exporter.ExportToKhai(keys[i], file(i))) {
                BenchSupport::fail("xml files", "an export failed", &source);
            }
        }
    }

    // What an import stored, taken away again so the next one stores it anew.
    void forget()
    {
        bool ok = target.beginTransaction();
        for (const char *table : {"DTOKHAIMD", "DHANGMDDK", "DHANGMDKH", "DHANGMDTH", "DDIEUCHINH",
                                  "DHANGMDDC", "DHANGMDDC_CT"}) {
            ok = ok && target.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
        if (!ok || !target.commit()) {
            BenchSupport::fail("xml files", "clearing the target", &target);
        }
    }
};

BenchSupport::PerKind<FilesFixture> fixtures;

DatabaseKind kindOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? DatabaseKind::SQLite : DatabaseKind::PostgreSQL;
}

void count(benchmark::State &state, const FilesFixture &f)
{
    state.counters["declarations"] = double(f.keys.size());
    state.counters["lines"] = double(f.lines);
}

void BM_ExportDeclarations(benchmark::State &state)
{
    FilesFixture *f = fixtures.get(kindOf(state));
    if (!f) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    for (auto _ : state) {
        f->exportAll();
    }
    count(state, *f);
}

void BM_ImportDeclarations(benchmark::State &state)
{
    FilesFixture *f = fixtures.get(kindOf(state));
    if (!f) {
        state.SkipWithError("PostgreSQL runs need PARV_TEST_PG");
        return;
    }
    f->exportAll();
    for (auto _ : state) {
        state.PauseTiming();
        f->forget();
        f->useTarget();
        state.ResumeTiming();
        clsExportToKhai importer;
        for (size_t i = 0; i < f->keys.size(); ++i) {
            const QString refused = importer.ImportToKhai(f->file(i));
            if (!refused.isEmpty()) {
                const QByteArray why
                    = (QStringLiteral("an import failed: ") + Tcvn3::toUnicode(refused)).toUtf8();
                state.SkipWithError(why.constData());
                return;
            }
        }
    }
    count(state, *f);
}

} // namespace

BENCHMARK(BM_ExportDeclarations)
    ->ArgNames({"postgresql"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ImportDeclarations)
    ->ArgNames({"postgresql"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char *argv[])
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        fixtures.reset();
    });
}
