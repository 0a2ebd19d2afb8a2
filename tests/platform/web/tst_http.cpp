#include "MakerServicesDouble.h"
#include "ProxyDouble.h"
#include "ServiceDouble.h"
#include "TestRegistry.h"
#include "Tripwire.h"
#include "platform/core/Error.h"
#include "platform/web/HttpClient.h"

#include <QBuffer>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Answers one GET with a body of the length given, sent from its own thread as fast as the client
// takes it: it goes on while the test holds the program's thread. It tells how far it got and
// when the client takes no more (a send would block).
class FloodServer
{
public:
    explicit FloodServer(qint64 length)
        : m_length(length)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 1) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FloodServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        {
            const std::lock_guard lock(m_mutex);
            if (m_client >= 0) {
                ::shutdown(m_client, SHUT_RDWR);
            }
        }
        if (m_thread.joinable()) {
            m_thread.join();
        }
        ::close(m_listener);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/orim/ORIMXUpdate.EXE").arg(m_port)); }

    /// Waits until the body is sent up to `bytes`, or the client takes no more for now, or the
    /// server gave up; answers the bytes sent.
    qint64 waitForSentOrStalled(qint64 bytes)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_sent >= bytes || m_stalled || m_done; });
        return m_sent;
    }

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) {
            finish();
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_client = client;
        }
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, got);
        }
        QByteArray data = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(m_length) + "\r\nConnection: close\r\n\r\n";
        const qint64 head = data.size();
        ::fcntl(client, F_SETFL, ::fcntl(client, F_GETFL) | O_NONBLOCK);
        qint64 total = 0;
        qint64 body = 0;
        qint64 at = 0;
        const QByteArray piece(64 * 1024, 'p');
        while (body < m_length) {
            if (at == data.size()) {
                data = piece.left(int(std::min<qint64>(piece.size(), m_length - body)));
                at = 0;
            }
            const ssize_t sent
                = ::send(client, data.constData() + at, size_t(data.size() - at), MSG_NOSIGNAL);
            if (sent < 0 && errno == EAGAIN) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_stalled = true;
                }
                m_changed.notify_all();
                pollfd writable{client, POLLOUT, 0};
                if (::poll(&writable, 1, -1) < 0 || (writable.revents & (POLLERR | POLLHUP)) != 0) {
                    break;
                }
                continue;
            }
            if (sent <= 0) {
                break;
            }
            at += sent;
            total += sent;
            body = std::max<qint64>(0, total - head);
            {
                const std::lock_guard lock(m_mutex);
                m_sent = body;
            }
            m_changed.notify_all();
        }
        ::shutdown(client, SHUT_WR);
        finish();
        ::close(client);
    }
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
    }

    const qint64 m_length;
    int m_listener = -1;
    int m_client = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_sent = 0;
    bool m_stalled = false;
    bool m_done = false;
};

// Takes what it is given without keeping it; its first write waits for the server.
class HeldTarget : public QIODevice
{
public:
    explicit HeldTarget(std::function<void()> hold)
        : m_hold(std::move(hold))
    {
        open(QIODevice::WriteOnly);
    }
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (m_hold) {
            std::exchange(m_hold, {})();
        }
        written += size;
        return size;
    }

private:
    std::function<void()> m_hold;
};

long errorNumberOf(const std::function<void()> &call, QString *description = nullptr)
{
    try {
        call();
    } catch (const Error &e) {
        if (description) {
            *description = e.description();
        }
        return e.number();
    }
    return 0;
}

} // namespace

class HttpClientTest : public QObject
{
    Q_OBJECT

private slots:
    void postSendsWhatItIsGivenAndReadsTheAnswer()
    {
        ServiceDouble server(QStringLiteral("test"));
        server.start();
        server.setStandingReply(QStringLiteral("/svc"),
                                ScriptedReply::xml(QStringLiteral("<root>ok</root>")));
        HttpClient client;
        const HttpResponse response = client.post(server.url(QStringLiteral("/svc")), "<Root>x</Root>",
                                                  {{"Content-Type", "text/xml"}, {"SOAPAction", "urn#Put"}});
        QCOMPARE(response.status, 200);
        QVERIFY(response.isSuccess());
        QCOMPARE(response.body, QByteArray("<root>ok</root>"));
        QCOMPARE(response.text(), QStringLiteral("<root>ok</root>"));
        QCOMPARE(server.received().size(), 1);
        const ReceivedRequest &r = server.received().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/svc"));
        QCOMPARE(r.header("content-type"), QByteArray("text/xml"));
        QCOMPARE(r.header("SOAPAction"), QByteArray("urn#Put"));
        QCOMPARE(r.body, QByteArray("<Root>x</Root>"));
    }

    // An error status is an answer (some callers read its body); checkStatus reports it.
    void errorStatusIsReportedByCheckStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("not found") << 404;
        QTest::newRow("unavailable") << 503;
    }
    void errorStatusIsReportedByCheckStatus()
    {
        QFETCH(int, status);
        ServiceDouble server(QStringLiteral("test"));
        server.start();
        server.setStandingReply(QStringLiteral("/svc"),
                                ScriptedReply::text(QStringLiteral("<html>oops</html>"), status));
        HttpClient client;
        const HttpResponse response = client.post(server.url(QStringLiteral("/svc")), "x");
        QCOMPARE(response.status, status);
        QVERIFY(!response.isSuccess());
        QCOMPARE(response.body, QByteArray("<html>oops</html>"));
        QString description;
        QCOMPARE(errorNumberOf([&] { HttpClient::checkStatus(response); }, &description),
                 HttpError::Status + status);
        QVERIFY2(description.contains(QString::number(status)), qPrintable(description));
    }

    // A server that takes the request and never answers: the call comes back with a time-out
    // error instead of waiting for ever.
    void timeOutNeverHangs_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::newRow("never answers") << ScriptedReply::noAnswer();
        ScriptedReply late = ScriptedReply::xml(QStringLiteral("<late/>"));
        late.delayMs = 5000;
        QTest::newRow("answers too late") << late;
    }
    void timeOutNeverHangs()
    {
        QFETCH(ScriptedReply, reply);
        ServiceDouble server(QStringLiteral("silent"));
        server.start();
        server.setStandingReply(QStringLiteral("/svc"), reply);
        HttpClient client;
        client.setTimeout(300);
        const Tripwire overdue(server, 4000);
        QString description;
        QCOMPARE(errorNumberOf([&] { client.post(server.url(QStringLiteral("/svc")), "x"); }, &description),
                 HttpError::Timeout);
        QVERIFY2(!overdue.tripped(), "the call did not come back at its time-out");
        QVERIFY(description.contains(QStringLiteral("0.3 seconds")));
        QCOMPARE(server.received().size(), 1);
    }

    // Timers fire while a call waits; they can see that one is under way.
    void callsInProgressAreCounted()
    {
        ServiceDouble server(QStringLiteral("slow"));
        server.start();
        ScriptedReply slow = ScriptedReply::xml(QStringLiteral("<ok/>"));
        slow.delayMs = 300;
        server.setStandingReply(QStringLiteral("/svc"), slow);
        int seenDuringCall = -1;
        QTimer::singleShot(50, this, [&] { seenDuringCall = HttpClient::activeCalls(); });
        QCOMPARE(HttpClient::activeCalls(), 0);
        HttpClient().post(server.url(QStringLiteral("/svc")), "x");
        QCOMPARE(seenDuringCall, 1);
        QCOMPARE(HttpClient::activeCalls(), 0);
    }

    void transportFailures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<long>("number");
        QTest::newRow("nobody listens") << QStringLiteral("refused") << HttpError::CannotConnect;
        QTest::newRow("connection dropped") << QStringLiteral("dropped") << HttpError::TransferFailed;
        QTest::newRow("no host") << QStringLiteral("nohost") << HttpError::InvalidUrl;
    }
    void transportFailures()
    {
        QFETCH(QString, what);
        QFETCH(long, number);
        QUrl url;
        auto server = std::make_unique<ServiceDouble>(QStringLiteral("test"));
        server->start();
        server->setStandingReply(QStringLiteral("/svc"), ScriptedReply::close());
        url = server->url(QStringLiteral("/svc"));
        if (what == QLatin1String("refused")) {
            server.reset(); // the port is free again: nobody answers there
        } else if (what == QLatin1String("nohost")) {
            url = QUrl(QStringLiteral("http:///KDTService/KDTService.asmx"));
        }
        HttpClient client;
        client.setTimeout(5000);
        QCOMPARE(errorNumberOf([&] { client.post(url, "x"); }), number);
    }

    // A message goes out once: when the connection drops before the answer, the caller gets an
    // error and the server has had the request once, never a second copy whose answer passes
    // for the first one's.
    void droppedConnectionIsNotSentAgain_data()
    {
        QTest::addColumn<bool>("answersAfterwards");
        QTest::addColumn<bool>("throughProxy");
        QTest::newRow("dropped, then answered") << true << false;
        QTest::newRow("always dropped") << false << false;
        QTest::newRow("through a proxy that wants credentials") << true << true;
    }
    void droppedConnectionIsNotSentAgain()
    {
        QFETCH(bool, answersAfterwards);
        QFETCH(bool, throughProxy);
        ServiceDouble server(QStringLiteral("customs"));
        server.start();
        const QString path = QStringLiteral("/KDTService/KDTService.asmx");
        server.enqueue(path, ScriptedReply::close());
        server.setStandingReply(path, answersAfterwards ? ScriptedReply::xml(QStringLiteral("<second/>"))
                                                        : ScriptedReply::close());
        ProxyDouble proxy;
        proxy.start();
        proxy.requireCredentials(QStringLiteral("proxyuser"), QStringLiteral("s3cret"));
        proxy.addUpstream(&server);
        HttpClient client;
        client.setTimeout(5000);
        if (throughProxy) {
            client.setProxy(HttpProxy::manual(QStringLiteral("127.0.0.1"), proxy.port(),
                                              QStringLiteral("proxyuser"), QStringLiteral("s3cret")));
        }
        QCOMPARE(errorNumberOf([&] { client.post(server.url(path), "<Envelope/>"); }),
                 HttpError::TransferFailed);
        QCOMPARE(server.received(path).size(), 1);

        // The next message is a call of its own and gets its answer.
        if (answersAfterwards) {
            QCOMPARE(client.post(server.url(path), "<Envelope/>").body, QByteArray("<second/>"));
            QCOMPARE(server.received(path).size(), 2);
        }
    }

    // A time-out of 0 or below is no time-out of its own: the default one holds.
    void timeOutOfZeroOrBelowMeansTheDefault_data()
    {
        QTest::addColumn<int>("clientTimeout");
        QTest::addColumn<int>("requestTimeout");
        QTest::newRow("client 0") << 0 << 0;
        QTest::newRow("client negative") << -1 << 0;
        QTest::newRow("request negative, client 0") << 0 << -5;
    }
    void timeOutOfZeroOrBelowMeansTheDefault()
    {
        QFETCH(int, clientTimeout);
        QFETCH(int, requestTimeout);
        ServiceDouble server(QStringLiteral("slow"));
        server.start();
        ScriptedReply slow = ScriptedReply::xml(QStringLiteral("<ok/>"));
        slow.delayMs = 200;
        server.setStandingReply(QStringLiteral("/svc"), slow);
        HttpClient client;
        client.setTimeout(clientTimeout);
        HttpRequest request;
        request.url = server.url(QStringLiteral("/svc"));
        request.body = "x";
        request.timeoutMs = requestTimeout;
        QCOMPARE(client.send(request).body, QByteArray("<ok/>"));
        QCOMPARE(client.timeout(), HttpClient::DefaultTimeoutMs);

        QBuffer target;
        target.open(QIODevice::WriteOnly);
        const auto result = client.download(server.url(QStringLiteral("/svc")), target);
        QVERIFY2(result.complete, qPrintable(result.failure));
        QCOMPARE(target.data(), QByteArray("<ok/>"));
    }

    // Through a proxy: the request names the real server, carries the proxy's credentials,
    // and the answer comes back from the server behind it.
    void proxySettingsAreApplied()
    {
        ServiceDouble upstream(QStringLiteral("customs"));
        upstream.start();
        upstream.setStandingReply(QStringLiteral("/KDTService/KDTService.asmx"),
                                  ScriptedReply::xml(QStringLiteral("<through/>")));
        ProxyDouble proxy;
        proxy.start();
        proxy.requireCredentials(QStringLiteral("proxyuser"), QStringLiteral("s3cret"));
        proxy.addUpstream(&upstream);

        HttpClient client;
        client.setTimeout(5000);
        client.setProxy(HttpProxy::manual(QStringLiteral("127.0.0.1"), proxy.port(),
                                          QStringLiteral("proxyuser"), QStringLiteral("s3cret")));
        const QUrl target(QStringLiteral("http://customs.invalid/KDTService/KDTService.asmx"));
        const HttpResponse response = client.post(target, "<Envelope/>");
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, QByteArray("<through/>"));
        QVERIFY(proxy.credentialsSeen().contains(QStringLiteral("proxyuser:s3cret")));
        QCOMPARE(upstream.received().size(), 1);
        QCOMPARE(upstream.received().first().url.host(), QStringLiteral("customs.invalid"));
        QCOMPARE(upstream.received().first().body, QByteArray("<Envelope/>"));
    }

    void proxyRefusalIsAnErrorWithoutThePassword()
    {
        ProxyDouble proxy;
        proxy.start();
        proxy.requireCredentials(QStringLiteral("proxyuser"), QStringLiteral("right"));
        HttpClient client;
        client.setTimeout(5000);
        client.setProxy(HttpProxy::manual(QStringLiteral("127.0.0.1"), proxy.port(),
                                          QStringLiteral("proxyuser"), QStringLiteral("wrongPassword")));
        QString description;
        QCOMPARE(errorNumberOf([&] { client.post(QUrl(QStringLiteral("http://customs.invalid/x")), "x"); },
                               &description),
                 HttpError::Status + 407);
        QVERIFY(!description.contains(QStringLiteral("wrongPassword")));
    }

    void answerText_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8 by default")
            << QByteArray("text/xml") << QByteArray("<a>\xc3\xa9</a>") << QStringLiteral("<a>\u00e9</a>");
        QTest::newRow("charset of the type") << QByteArray("text/xml; charset=ISO-8859-1")
                                             << QByteArray("<a>\xe9</a>") << QStringLiteral("<a>\u00e9</a>");
        QTest::newRow("declared by the XML")
            << QByteArray("text/xml") << QByteArray("<?xml version='1.0' encoding='iso-8859-1'?><a>\xe9</a>")
            << QStringLiteral("<?xml version='1.0' encoding='iso-8859-1'?><a>\u00e9</a>");
        QTest::newRow("byte-order mark")
            << QByteArray("text/xml") << QByteArray("\xff\xfe<\0a\0/\0>\0", 10) << QStringLiteral("<a/>");
    }
    void answerText()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        HttpResponse response;
        response.headers = {{"Content-Type", contentType}};
        response.body = body;
        QCOMPARE(response.text(), text);
    }

    // Downloads arrive in pieces of at most the size asked for; an error page is not written.
    void downloadInPieces()
    {
        MakerServicesDouble site;
        site.start();
        QByteArray package(10000, Qt::Uninitialized);
        for (int i = 0; i < package.size(); ++i) {
            package[i] = char(i % 251);
        }
        site.setDownload(QStringLiteral("/orim/ORIMXUpdate.EXE"), package);
        HttpClient client;
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        QList<qint64> pieces;
        qint64 lastTotal = 0;
        const auto result = client.download(site.url(QStringLiteral("/orim/ORIMXUpdate.EXE")), target,
                                            [&](qint64 total, qint64 piece) {
                                                pieces << piece;
                                                lastTotal = total;
                                                return true;
                                            });
        QVERIFY2(result.complete, qPrintable(result.failure));
        QCOMPARE(result.status, 200);
        QCOMPARE(result.bytes, qint64(package.size()));
        QCOMPARE(lastTotal, qint64(package.size()));
        QCOMPARE(target.data(), package);
        QVERIFY(pieces.size() >= 3);
        for (qint64 piece : std::as_const(pieces)) {
            QVERIFY(piece > 0 && piece <= 4096);
        }
    }

    // The largest answer holds for downloads too: one that announces more is broken off before a
    // byte of it is written, and says so.
    void downloadLargerThanTheLimit_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("complete");
        QTest::newRow("no limit") << qint64(0) << true;
        QTest::newRow("as large as the limit") << qint64(20000) << true;
        QTest::newRow("a byte over the limit") << qint64(19999) << false;
    }
    void downloadLargerThanTheLimit()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, complete);
        MakerServicesDouble site;
        site.start();
        site.setDownload(QStringLiteral("/orim/ORIMXUpdate.EXE"), QByteArray(20000, 'p'));
        HttpClient client;
        client.setMaxReplyBytes(limit);
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        const auto result = client.download(site.url(QStringLiteral("/orim/ORIMXUpdate.EXE")), target);
        QCOMPARE(result.complete, complete);
        QCOMPARE(result.tooLarge, !complete);
        QCOMPARE(target.data().size(), complete ? 20000 : 0);
        QCOMPARE(result.failure.contains(QLatin1String("larger than")), !complete);
    }

    void downloadThatDoesNotComplete_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("stopAtFirstPiece");
        QTest::addColumn<int>("status");
        QTest::newRow("not found") << QStringLiteral("/orim/missing.EXE") << false << 404;
        QTest::newRow("stopped by the caller") << QStringLiteral("/orim/ORIMXUpdate.EXE") << true << 200;
    }
    void downloadThatDoesNotComplete()
    {
        QFETCH(QString, path);
        QFETCH(bool, stopAtFirstPiece);
        QFETCH(int, status);
        MakerServicesDouble site;
        site.start();
        site.setDownload(QStringLiteral("/orim/ORIMXUpdate.EXE"), QByteArray(20000, 'p'));
        HttpClient client;
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        const auto result
            = client.download(site.url(path), target, [&](qint64, qint64) { return !stopAtFirstPiece; });
        QVERIFY(!result.complete);
        QVERIFY(!result.failure.isEmpty());
        QCOMPARE(result.status, status);
        QVERIFY(target.data().size() <= 4096);
        if (status == 404) {
            QCOMPARE(target.data().size(), 0); // the error page is not the package
        }
    }

    // While the file is slower than the network, the answer holds little more than the download's
    // bound unread: the server, on its own thread, sends far more while the first write is held, and
    // is made to wait.
    void downloadHoldsABoundedBuffer()
    {
        const qint64 length = qint64(64) << 20;
        FloodServer server(length);
        qint64 sentWhileHeld = 0;
        HeldTarget target([&] { sentWhileHeld = server.waitForSentOrStalled(length / 2); });
        HttpClient client;
        qint64 mostBuffered = 0;
        QList<qint64> bounds;
        client.setBufferProbe([&](qint64 buffered, qint64 bound) {
            mostBuffered = std::max(mostBuffered, buffered);
            if (!bounds.contains(bound)) {
                bounds << bound;
            }
        });
        const auto result = client.download(server.url(), target, {}, 4096, false);
        QVERIFY2(result.complete, qPrintable(result.failure));
        QCOMPARE(target.written, length);
        QCOMPARE(bounds, QList<qint64>{HttpClient::DownloadBufferBytes});
        // The network layer checks the bound between its reads, so one read may go past it.
        QVERIFY2(mostBuffered <= 2 * HttpClient::DownloadBufferBytes,
                 qPrintable(QStringLiteral("%1 bytes held unread, %2 sent while the file was held")
                                .arg(mostBuffered)
                                .arg(sentWhileHeld)));
        QVERIFY(sentWhileHeld < length / 2);
    }

    void downloadFromNowhereIsAnError()
    {
        auto site = std::make_unique<ServiceDouble>(QStringLiteral("gone"));
        site->start();
        const QUrl url = site->url(QStringLiteral("/orim/ORIMXUpdate.EXE"));
        site.reset();
        HttpClient client;
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        QCOMPARE(errorNumberOf([&] { client.download(url, target); }), HttpError::CannotConnect);
    }
};

PARV_TEST(HttpClientTest)
#include "tst_http.moc"
