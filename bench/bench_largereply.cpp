// A customs answer far larger than any real one (1,000,000 elements, about 40 MB) and one just
// under the reply limit, fetched over HTTP from a local server and judged as the queue model's
// reply reading does. `peak_MB` is the process's peak resident memory after the case: run one
// case a process (--benchmark_filter) to read it for that case alone.

#include "declarations/forms/DeclarationReplies.h"
#include "platform/core/Error.h"
#include "platform/web/HttpClient.h"
#include "platform/xml/XmlDocument.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr qint64 kLimit = 16 * 1024 * 1024; // the program's default MaxReplyMB

const std::string kHead
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Envelope><Header><Subject><type>1</type>"
      "<function>1</function><reference>R1</reference></Subject></Header><Body><Content>"
      "<Root Err='no' TrangThai='yes'><SXXK TRANG_THAI='THANH CONG'>"
      "<DU_LIEU SO_TN='17' NAM_TN='2026'/>";
const std::string kTail = "</SXXK></Root></Content></Body></Envelope>";
const std::string kElement = "<GHI_CHU MA='A1234567'>xxxxxxx</GHI_CHU>"; // 40 bytes

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool sendAll(int socket, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// Answers every request on 127.0.0.1 with `elements` filler elements, written as they are made,
// so the server holds no copy of the answer.
class ReplyServer
{
public:
    explicit ReplyServer(long elements)
        : m_elements(elements)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 4) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            std::perror("reply server");
            std::abort();
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~ReplyServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    int port() const { return m_port; }
    size_t bodySize() const { return kHead.size() + size_t(m_elements) * kElement.size() + kTail.size(); }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            // The request is read up to its headers' end; the body is small and ignored.
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, size_t(got));
            }
            const std::string head
                = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
                  + std::to_string(bodySize()) + "\r\nConnection: close\r\n\r\n";
            bool ok
                = sendAll(client, head.data(), head.size()) && sendAll(client, kHead.data(), kHead.size());
            std::string chunk;
            for (long i = 0; ok && i < m_elements; ++i) {
                chunk += kElement;
                if (chunk.size() >= 65536 || i + 1 == m_elements) {
                    ok = sendAll(client, chunk.data(), chunk.size());
                    chunk.clear();
                }
            }
            if (ok) {
                sendAll(client, kTail.data(), kTail.size());
            }
            ::close(client);
        }
    }

    long m_elements;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The answer is fetched with the program's limit and judged; one larger than the limit is
// refused before it is all read.
void BM_LargeReply(benchmark::State &state)
{
    ReplyServer server(state.range(0));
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
    state.counters["body_MB"] = double(server.bodySize()) / 1048576.0;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["receipt"] = double(receipt);
    state.counters["peak_MB"] = peakMegabytes();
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
