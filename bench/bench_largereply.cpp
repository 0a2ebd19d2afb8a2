// A customs answer far larger than any real one (1,000,000 elements, about 40 MB) and one just
// under the reply limit, fetched over HTTP from a local server and judged as the queue model's
// reply reading does. `peak_MB` is the process's peak resident memory after the case: run one
// case a process (--benchmark_filter) to read it for that case alone.

#include "declarations/forms/DeclarationReplies.h"
#include "platform/core/Error.h"
#include "platform/web/HttpClient.h"
#include "platform/xml/XmlDocument.h"

#include "LoopbackBody.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr qint64 kLimit = 16 * 1024 * 1024; // the program's default MaxReplyMB

const std::string kHead
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Envelope><Header><Subject><type>1</type>"
      "<function>1</function><reference>R1</reference></Subject></Header><Body><Content>"
      "<Root Err='no' TrangThai='yes'><SXXK TRANG_THAI='THANH CONG'>"
      "<DU_LIEU SO_TN='17' NAM_TN='2026'/>";
const std::string kTail = "</SXXK></Root></Content></Body></Envelope>";
const std::string kElement = "<GHI_CHU MA='A1234567'>xxxxxxx</GHI_CHU>"; // 40 bytes

size_t bodySize(long elements)
{
    return kHead.size() + size_t(elements) * kElement.size() + kTail.size();
}

// The answer's pieces as they are sent: head, the filler elements 64 KB at a time, tail.
LoopbackBody::Producer answer(long elements)
{
    return [elements, step = 0, sent = 0L](std::string &piece) mutable {
        if (step == 0) {
            piece = kHead;
            step = 1;
            return true;
        }
        if (step == 1) {
            while (sent < elements && piece.size() < 65536) {
                piece += kElement;
                ++sent;
            }
            if (sent < elements) {
                return true;
            }
            step = 2;
        }
        piece += kTail;
        return false;
    };
}

// The answer is fetched with the program's limit and judged; one larger than the limit is
// refused before it is all read.
void BM_LargeReply(benchmark::State &state)
{
    const long elements = long(state.range(0));
    LoopbackBody::Server server(
        bodySize(elements), [elements] { return answer(elements); }, "text/xml; charset=utf-8");
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/KDTService/KDTService.asmx").arg(server.port()));
    HttpClient client;
    client.setMaxReplyBytes(kLimit);
    bool refused = false;
    qint64 receipt = 0;
    for (auto _ : state) {
        try {
            const HttpResponse response = client.post(url, QByteArrayLiteral("<Envelope/>"));
            XmlDocument doc;
            if (!doc.loadBytes(response.body)) {
                state.SkipWithError("the answer did not parse");
                return;
            }
            const DeclarationReplies::QueueReply reply = DeclarationReplies::readQueueReply(doc);
            receipt = DeclarationReplies::readBusinessReply(reply.kind(), reply.business).soTN;
        } catch (const Error &e) {
            refused = e.number() == HttpError::TooLarge;
            if (!refused) {
                state.SkipWithError(qPrintable(e.description()));
                return;
            }
        }
    }
    state.counters["body_MB"] = double(bodySize(elements)) / 1048576.0;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["receipt"] = double(receipt);
    state.counters["peak_MB"] = LoopbackBody::statusMegabytes("VmHWM");
}

} // namespace

// 1,000,000 elements (40 MB) refused; 400,000 (16 MB, 15.3 MiB: under the limit) read and judged.
BENCHMARK(BM_LargeReply)->Arg(1000000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
