// The update package's download: 20 MB through CopyURLToFile (pieces of 4096 bytes into the
// temporary file, the progress called per read, then the copy over the final file) beside a
// plain HTTP GET of the same file from the maker's double on 127.0.0.1, held in memory.

#include "BenchSupport.h"
#include "MakerServicesDouble.h"
#include "common/update/PackageDownload.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPackageBytes = 20 * 1024 * 1024;
const QString kPath = QStringLiteral("/orim/ORIMXUpdate.EXE");

struct Site
{
    QTemporaryDir dir;
    MakerServicesDouble maker;

    Site()
    {
        Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
        maker.start();
        QByteArray package(kPackageBytes, Qt::Uninitialized);
        for (int i = 0; i < package.size(); ++i) {
            package[i] = char((i * 31) % 251);
        }
        maker.setDownload(kPath, package);
    }
    ~Site() { Registry::setStorageFolder({}); }
};

std::unique_ptr<Site> g_site;

void BM_CopyURLToFile(benchmark::State &state)
{
    const PackageDownload::Files files{g_site->dir.filePath(QStringLiteral("Tempt.exe")),
                                       g_site->dir.filePath(QStringLiteral("Final.exe"))};
    int reads = 0;
    for (auto _ : state) {
        const bool complete = PackageDownload::CopyURLToFile(
            g_site->maker.url(kPath), files,
            [&](qint64, int count) {
                reads = count;
                return true;
            },
            false, 60000);
        if (!complete) {
            state.SkipWithError("the download did not complete");
            return;
        }
    }
    state.counters["reads"] = reads;
    state.SetBytesProcessed(state.iterations() * kPackageBytes);
}
BENCHMARK(BM_CopyURLToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainGet(benchmark::State &state)
{
    HttpClient client;
    client.setTimeout(60000);
    for (auto _ : state) {
        const HttpResponse response = client.get(g_site->maker.url(kPath));
        if (response.body.size() != kPackageBytes) {
            state.SkipWithError("the GET did not bring the whole file");
            return;
        }
        benchmark::DoNotOptimize(response.body.constData());
    }
    state.SetBytesProcessed(state.iterations() * kPackageBytes);
}
BENCHMARK(BM_PlainGet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(
        argc, argv, [] { g_site.reset(); }, [] { g_site = std::make_unique<Site>(); });
}
