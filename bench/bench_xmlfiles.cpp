// Declaration files: 100 declarations of 50 goods lines at each of the three stages, with an
// adjustment set of 50 lines and their details, written to one file each, then read into a second
// database as new declarations. On SQLite always; on PostgreSQL too when PARV_TEST_PG names a
// server, in databases made for the run and dropped after it.
#include "BenchSupport.h"
#include "common/GlobalState.h"
#include "transfer/xmlfiles/clsExportToKhai.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kDeclarations = 100;
constexpr int kLines = 50;
const QString kEnterprise = QStringLiteral("0101");

struct FilesFixture
{
    QTemporaryDir dir; // the source's folder and the files
    QTemporaryDir targetDir;
    BenchSupport::MadeDatabase sourceDb;
    BenchSupport::MadeDatabase targetDb; // made last: the program's data folder is its folder
    Connection source;
    Connection target;
    std::vector<qint32> keys;

    explicit FilesFixture(DatabaseKind kind)
        : sourceDb(dir, kind, "parv_bench_xmlsource")
        , targetDb(targetDir, kind, "parv_bench_xmltarget")
    {
        if (DatabaseSetup::open(source, sourceDb.settings()).status != DatabaseSetup::Status::Created) {
            BenchSupport::fail("xml files", "making the source", &source);
        }
        if (DatabaseSetup::open(target, targetDb.settings()).status != DatabaseSetup::Status::Created) {
            BenchSupport::fail("xml files", "making the target", &target);
        }
        fill();
    }
    ~FilesFixture()
    {
        source.close();
        target.close();
    }

    void fill()
    {
        bool ok = source.beginTransaction() && target.beginTransaction();
        for (int l = 0; l < kLines && ok; ++l) {
            ok = target.execute(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TrangThai) VALUES (?, ?, ?, 1)"),
                {kEnterprise, QStringLiteral("C34C"), QStringLiteral("NPL%1").arg(l)});
        }
        const QDateTime day(QDate(2013, 4, 5), QTime(0, 0));
        for (int d = 0; d < kDeclarations && ok; ++d) {
            const QVariantList key{1000 + d, QStringLiteral("NSX01"), QStringLiteral("C34C"), 2013};
            ok = source.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, TTTK, "
                               "TYGIA_VND, DV_DT, GIAYTO) VALUES (?, ?, ?, ?, ?, ?, 'T', 21036.5, ?, ?)"),
                QVariantList{kEnterprise} + key
                    + QVariantList{day, QStringLiteral("C\u00abng ty & <b\u00b8n>"),
                                   QStringLiteral("a\r\nb")});
            const qint32 id
                = source.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
            keys.push_back(id);
            ok = ok
                 && source.execute(
                     QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, NGAY_HL) "
                                    "VALUES (?, ?, ?, ?, 1, ?)"),
                     key + QVariantList{day});
            for (int l = 0; l < kLines && ok; ++l) {
                const QVariantList line{QStringLiteral("NPL%1").arg(l),
                                        l + 1,
                                        QString::number(l + 1),
                                        QStringLiteral("V\u00b6i lo\u00b9i %1").arg(l),
                                        1.234567891 * (l + 1),
                                        2.5,
                                        3.08641973 * (l + 1)};
                for (const char *table : {"DHANGMDDK", "DHANGMDKH", "DHANGMDTH"}) {
                    ok = ok
                         && source.execute(
                             QStringLiteral("INSERT INTO ") + QLatin1String(table)
                                 + QStringLiteral(" (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, "
                                                  "STTHANG, MA_PHU, TEN_HANG, LUONG, DGIA_KB, TRIGIA_KB) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{id} + key + line);
                }
                ok = ok
                     && source.execute(
                         QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, "
                                        "MA_NPL_SP, LUONG, THUE_XNK) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                         key + QVariantList{QString::number(l + 1), line.at(0), line.at(4), 1000.5 * l});
                ok = ok
                     && source.execute(
                         QStringLiteral("INSERT INTO DHANGMDDC_CT (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, "
                                        "LAN_DC_CT, MA_PHU, THUE_VAT) VALUES (?, ?, ?, ?, 1, 1, ?, ?)"),
                         key + QVariantList{QString::number(l + 1), 10.25 * l});
            }
        }
        if (!ok || !source.commit() || !target.commit()) {
            BenchSupport::fail("xml files", "writing the declarations", &source);
        }
    }

    QString file(int i) const { return dir.filePath(QStringLiteral("%1.xml").arg(i)); }

    void useSource()
    {
        UseConnections(&source, &source);
        Global::state().Key_MADNCurr = kEnterprise;
    }
    void useTarget()
    {
        UseConnections(&target, &target);
        Global::state().Key_MADNCurr = kEnterprise;
    }
    void use() { useSource(); }

    void exportAll()
    {
        useSource();
        clsExportToKhai exporter;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!exporter.ExportToKhai(keys[i], file(int(i)))) {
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
    state.counters["declarations"] = kDeclarations;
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
        for (int i = 0; i < kDeclarations; ++i) {
            if (!importer.ImportToKhai(f->file(i)).isEmpty()) {
                state.SkipWithError("an import failed");
                return;
            }
        }
    }
    state.counters["declarations"] = kDeclarations;
}

} // namespace

BENCHMARK(BM_ExportDeclarations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportDeclarations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char *argv[])
{
    return BenchSupport::runWithApplication(argc, argv, [] {
        UseConnections(nullptr, nullptr);
        fixtures.reset();
    });
}
