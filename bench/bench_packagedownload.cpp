// A package far larger than any real one (2 GiB unless PARV_BENCH_DOWNLOAD_MB says otherwise)
// downloaded through CopyURLToFile from a server on 127.0.0.1 that sends as fast as it can,
// with the progress of the update window (the label and the bar) after every read. `peak_MB` is
// the peak resident memory during the download (the set-up's own is left out), `rss_before_MB`
// what the process held before it. The files go to a temporary folder and are removed after.
//
// BM_PackageVerify checks the signature of a package of the same size (written and signed
// beforehand, outside the measure): `peak_MB` is the peak resident memory of the check alone.

#include "LoopbackBody.h"
#include "common/update/PackageDownload.h"
#include "common/update/PackageSignature.h"
#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

unsigned long long packageBytes()
{
    bool ok = false;
    const qint64 megabytes = qEnvironmentVariable("PARV_BENCH_DOWNLOAD_MB").toLongLong(&ok);
    return (ok && megabytes > 0 ? megabytes : 2048) * 1024ull * 1024ull;
}

void BM_PackageDownload(benchmark::State &state)
{
    const unsigned long long bytes = packageBytes();
    LoopbackBody::Server server(bytes, [bytes] {
        return [left = bytes](std::string &piece) mutable {
            const size_t size = size_t(std::min<unsigned long long>(left, 1 << 20));
            piece.assign(size, 'p');
            left -= size;
            return left > 0;
        };
    });
    QTemporaryDir dir;
    const PackageDownload::Files files{dir.filePath(QStringLiteral("Tempt.exe")),
                                       dir.filePath(QStringLiteral("Final.exe"))};
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/orim/ORIMXUpdate.EXE").arg(server.port()));
    const double before = LoopbackBody::statusMegabytes("VmRSS");
    LoopbackBody::resetPeak();
    bool complete = false;
    for (auto _ : state) {
        float bar = 0;
        QString label;
        try {
            complete = PackageDownload::CopyURLToFile(
                url, files,
                [&](qint64 total, int) {
                    label = PackageDownload::kilobytesText(total);
                    bar = PackageDownload::advanceProgress(bar, 100);
                    return true;
                },
                false, 60000);
        } catch (const Error &e) {
            state.SkipWithError(qPrintable(e.description()));
            return;
        }
        benchmark::DoNotOptimize(label);
    }
    state.counters["complete"] = complete ? 1 : 0;
    state.counters["file_MB"] = double(QFileInfo(files.final).size()) / 1048576.0;
    state.counters["rss_before_MB"] = before;
    state.counters["peak_MB"] = LoopbackBody::statusMegabytes("VmHWM");
    state.SetBytesProcessed(qint64(bytes));
}
BENCHMARK(BM_PackageDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PackageVerify(benchmark::State &state)
{
    const qint64 bytes = qint64(packageBytes());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ORIMXUpdate.exe"));
    const PackageSignature::KeyPair key = PackageSignature::generateKeyPair();
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite)) {
            state.SkipWithError("the package cannot be written");
            return;
        }
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qint64 at = 0; at < bytes; at += block.size()) {
            for (qsizetype i = 0; i < block.size(); ++i) {
                block[i] = char((at + i) * 7 % 251);
            }
            file.write(block.constData(), std::min<qint64>(block.size(), bytes - at));
        }
        file.flush();
        // Signing takes the whole message: mapped for the set-up, which the peak leaves out.
        uchar *mapped = file.map(0, bytes);
        QFile signature(PackageSignature::signatureFile(path));
        if (!mapped || !signature.open(QIODevice::WriteOnly)
            || signature.write(PackageSignature::sign(
                   QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), bytes), key.privateSeed))
                   != 64) {
            state.SkipWithError("the package cannot be signed");
            return;
        }
        file.unmap(mapped);
    }
    const double before = LoopbackBody::statusMegabytes("VmRSS");
    LoopbackBody::resetPeak();
    PackageSignature::Result result = PackageSignature::Result::Missing;
    for (auto _ : state) {
        result = PackageSignature::verify(path, key.publicKey);
    }
    state.counters["valid"] = result == PackageSignature::Result::Valid ? 1 : 0;
    state.counters["file_MB"] = double(bytes) / 1048576.0;
    state.counters["rss_before_MB"] = before;
    state.counters["peak_MB"] = LoopbackBody::statusMegabytes("VmHWM");
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PackageVerify)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
