#include "HttpClient.h"

#include "platform/core/Error.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <atomic>
#include <cstring>

namespace {

const QString kSource = QStringLiteral("HTTP");

// The address as it may appear in an error text: never with a user or password in it.
QString shown(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo);
}

bool isTunnelled(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// Whether the proxy's credentials go with each request (basic, unasked); see qtProxy().
bool sendsProxyCredentials(const HttpProxy &proxy, const QUrl &url)
{
    return proxy.mode == HttpProxy::Mode::Manual && !proxy.user.isEmpty() && !isTunnelled(url);
}

QNetworkProxy qtProxy(const HttpProxy &proxy, const QUrl &url)
{
    switch (proxy.mode) {
    case HttpProxy::Mode::None:
        return QNetworkProxy(QNetworkProxy::NoProxy);
    case HttpProxy::Mode::System: {
        const auto list = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
        return list.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : list.first();
    }
    case HttpProxy::Mode::Manual:
        // A proxy that asks for credentials only after a request makes the network layer send
        // that request again, which a message must never be; so a plain request carries them
        // from the start. A tunnel asks before any of the request goes, so it answers itself.
        if (sendsProxyCredentials(proxy, url)) {
            return QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, proxy.port);
        }
        return QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, proxy.port, proxy.user, proxy.password);
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

void checkUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty()) {
        throw Error(HttpError::InvalidUrl, kSource,
                    QStringLiteral("The address \"%1\" names no server.").arg(shown(url)));
    }
}

// Network errors that mean the server (or the proxy) could not be reached at all.
bool isConnectFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void raiseTransportError(QNetworkReply *reply, const QUrl &url)
{
    const auto error = reply->error();
    if (error == QNetworkReply::ProxyAuthenticationRequiredError) {
        throw Error(HttpError::Status + 407, kSource,
                    QStringLiteral("The proxy refused the request for %1: its user name or password was not "
                                   "accepted.")
                        .arg(shown(url)));
    }
    if (error == QNetworkReply::ContentReSendError) {
        throw Error(HttpError::TransferFailed, kSource,
                    QStringLiteral("The connection to %1 was lost before the answer came; the request is not "
                                   "sent again.")
                        .arg(shown(url)));
    }
    throw Error(isConnectFailure(error) ? HttpError::CannotConnect : HttpError::TransferFailed, kSource,
                QStringLiteral("The exchange with %1 failed: %2").arg(shown(url), reply->errorString()));
}

[[noreturn]] void raiseTimeout(const QUrl &url, int timeoutMs)
{
    throw Error(HttpError::Timeout, kSource,
                QStringLiteral("%1 gave no complete answer within %2 seconds.")
                    .arg(shown(url))
                    .arg(timeoutMs / 1000.0, 0, 'f', timeoutMs % 1000 == 0 ? 0 : 1));
}

int statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const
    {
        reply->disconnect();
        if (!reply->isFinished()) {
            reply->abort();
        }
        reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// What a download takes from its reply at once.
constexpr qint64 DownloadBlockBytes = 64 * 1024;

// Also counted by calls on worker threads (connection probes).
std::atomic<int> g_activeCalls = 0;

// Counts a call as active for its lifetime.
struct ActiveCall
{
    ActiveCall() { ++g_activeCalls; }
    ~ActiveCall() { --g_activeCalls; }
    ActiveCall(const ActiveCall &) = delete;
    ActiveCall &operator=(const ActiveCall &) = delete;
};

// The body of a request, read once. The network layer sends a request again by itself when the
// connection drops before the answer; it must read the body again for that, and is refused, so
// a message goes out once and the lost answer is an error.
class SendOnceBody : public QIODevice
{
public:
    explicit SendOnceBody(const QByteArray &data)
        : m_data(data)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_data.size(); }
    bool reset() override { return !m_read && QIODevice::reset(); }
    bool seek(qint64 position) override
    {
        return (!m_read || position == pos()) && QIODevice::seek(position);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, m_data.size() - pos());
        if (count <= 0) {
            return count < 0 ? -1 : 0;
        }
        std::memcpy(data, m_data.constData() + pos(), size_t(count));
        m_read = true;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_data;
    bool m_read = false;
};

QNetworkRequest makeRequest(const QUrl &url, const HttpHeaders &headers, const HttpProxy &proxy)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers) {
        request.setRawHeader(name, value);
    }
    if (sendsProxyCredentials(proxy, url)) {
        request.setRawHeader("Proxy-Authorization",
                             "Basic " + (proxy.user + QLatin1Char(':') + proxy.password).toUtf8().toBase64());
    }
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

} // namespace

HttpProxy HttpProxy::manual(const QString &host, quint16 port, const QString &user, const QString &password)
{
    HttpProxy proxy;
    proxy.mode = Mode::Manual;
    proxy.host = host;
    proxy.port = port;
    proxy.user = user;
    proxy.password = password;
    return proxy;
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QString HttpResponse::text() const
{
    QByteArray charset;
    static const QRegularExpression charsetParameter(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
    const auto match = charsetParameter.match(QString::fromLatin1(header("Content-Type")));
    if (match.hasMatch()) {
        charset = match.captured(1).toLatin1();
    }
    if (charset.isEmpty()) {
        if (auto bom = QStringConverter::encodingForData(body)) {
            return QStringDecoder(*bom).decode(body);
        }
        static const QRegularExpression declared(
            QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*['\"]([^'\"]+)"));
        const auto xml = declared.match(QString::fromLatin1(body.left(200)));
        if (xml.hasMatch()) {
            charset = xml.captured(1).toLatin1();
        }
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            return decoder.decode(body);
        }
    }
    return QString::fromUtf8(body);
}

HttpClient::HttpClient() = default;

int HttpClient::activeCalls()
{
    return g_activeCalls;
}

HttpResponse HttpClient::send(const HttpRequest &request) const
{
    checkUrl(request.url);
    const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : m_timeoutMs;

    QNetworkAccessManager manager;
    manager.setProxy(qtProxy(m_proxy, request.url));
    QNetworkRequest networkRequest = makeRequest(request.url, request.headers, m_proxy);
    if (!request.body.isEmpty() && networkRequest.header(QNetworkRequest::ContentTypeHeader).isNull()) {
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    }
    ReplyPtr reply;
    if (request.method == "GET" || request.method == "HEAD") {
        reply.reset(manager.sendCustomRequest(networkRequest, request.method, request.body));
    } else {
        auto body = std::make_unique<SendOnceBody>(request.body);
        reply.reset(manager.sendCustomRequest(networkRequest, request.method, body.get()));
        body.release()->setParent(reply.get()); // read until the reply is gone
    }

    const ActiveCall active;
    QEventLoop loop;
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An answer larger than the limit is broken off as it comes, announced or not.
    bool tooLarge = false;
    if (m_maxReplyBytes > 0) {
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                         [&, limit = m_maxReplyBytes, r = reply.get()](qint64 received, qint64 total) {
                             if (!tooLarge && (received > limit || total > limit)) {
                                 tooLarge = true;
                                 r->abort();
                                 loop.quit();
                             }
                         });
    }
    deadline.start(timeoutMs);
    if (!reply->isFinished()) {
        loop.exec(request.allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    if (tooLarge || (m_maxReplyBytes > 0 && reply->bytesAvailable() > m_maxReplyBytes)) {
        throw Error(HttpError::TooLarge, kSource,
                    QStringLiteral("The answer of %1 is larger than %2 bytes and was not read.")
                        .arg(request.url.toDisplayString(QUrl::RemoveUserInfo))
                        .arg(m_maxReplyBytes));
    }
    if (timedOut && !reply->isFinished()) {
        raiseTimeout(request.url, timeoutMs);
    }

    const int status = statusOf(reply.get());
    if (status <= 0 || status == 407) {
        raiseTransportError(reply.get(), request.url);
    }
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied) {
        // The answer began but broke off: what arrived is not the answer.
        raiseTransportError(reply.get(), request.url);
    }
    HttpResponse response;
    response.status = status;
    response.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    for (const auto &pair : reply->rawHeaderPairs()) {
        response.headers.append(pair);
    }
    response.body = reply->readAll();
    return response;
}

HttpResponse HttpClient::post(const QUrl &url, const QByteArray &body, const HttpHeaders &headers) const
{
    HttpRequest request;
    request.url = url;
    request.body = body;
    request.headers = headers;
    return send(request);
}

HttpResponse HttpClient::get(const QUrl &url, const HttpHeaders &headers) const
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers = headers;
    return send(request);
}

void HttpClient::checkStatus(const HttpResponse &response, const QUrl &url)
{
    if (response.isSuccess()) {
        return;
    }
    QString where = url.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shown(url));
    throw Error(HttpError::Status + response.status, kSource,
                QStringLiteral("The server answered %1 %2%3.")
                    .arg(response.status)
                    .arg(QString::fromLatin1(response.reason), where));
}

HttpClient::DownloadResult HttpClient::download(const QUrl &url, QIODevice &target, const Progress &progress,
                                                int pieceSize, bool allowUserInput) const
{
    checkUrl(url);
    pieceSize = std::max(1, pieceSize);
    const int idleMs = m_timeoutMs;

    QNetworkAccessManager manager;
    manager.setProxy(qtProxy(m_proxy, url));
    ReplyPtr reply(manager.get(makeRequest(url, {}, m_proxy)));
    // Unbounded, the network layer reads on while the target is slower and keeps what it read.
    reply->setReadBufferSize(DownloadBufferBytes);

    const ActiveCall active;
    DownloadResult result;
    QEventLoop loop;
    bool timedOut = false;
    bool stopped = false;
    bool answered = false;
    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // Writes what has arrived in pieces; false once the transfer has to stop.
    auto tooLarge = [&] {
        result.tooLarge = true;
        result.failure = QStringLiteral("The download from %1 is larger than %2 bytes and was broken off.")
                             .arg(shown(url))
                             .arg(m_maxReplyBytes);
        return false;
    };
    auto drain = [&] {
        const bool wanted = result.status >= 200 && result.status < 300; // an error page is not the file
        if (wanted && m_maxReplyBytes > 0
            && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_maxReplyBytes) {
            return tooLarge();
        }
        // Taken from the reply in blocks: each read tells the network layer what was freed, so
        // reads of one piece each would cost a message between threads per piece.
        QByteArray block;
        while (reply->bytesAvailable() > 0) {
            if (m_bufferProbe) {
                m_bufferProbe(reply->bytesAvailable(), reply->readBufferSize());
            }
            block = reply->read(std::max<qint64>(pieceSize, DownloadBlockBytes));
            if (!wanted) {
                continue;
            }
            for (qsizetype at = 0; at < block.size(); at += pieceSize) {
                const QByteArrayView piece
                    = QByteArrayView(block).sliced(at, std::min<qsizetype>(pieceSize, block.size() - at));
                if (m_maxReplyBytes > 0 && result.bytes + piece.size() > m_maxReplyBytes) {
                    return tooLarge();
                }
                if (target.write(piece.data(), piece.size()) != piece.size()) {
                    result.failure = QStringLiteral("The downloaded data could not be written: %1")
                                         .arg(target.errorString());
                    return false;
                }
                result.bytes += piece.size();
                if (progress && !progress(result.bytes, piece.size())) {
                    result.failure = QStringLiteral("The download was stopped.");
                    return false;
                }
            }
        }
        return true;
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop,
                     [&] { answered = answered || statusOf(reply.get()) > 0; });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (stopped) {
            return;
        }
        idle.start(idleMs);
        answered = true;
        result.status = statusOf(reply.get());
        if (!drain()) {
            stopped = true;
            loop.quit();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start(idleMs);
    if (!reply->isFinished()) {
        loop.exec(allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    if (stopped) {
        return result;
    }
    answered = answered || statusOf(reply.get()) > 0;
    if (timedOut && !reply->isFinished()) {
        if (!answered) {
            raiseTimeout(url, idleMs);
        }
        result.failure
            = QStringLiteral("%1 stopped sending for %2 seconds.").arg(shown(url)).arg(idleMs / 1000);
        return result;
    }
    result.status = statusOf(reply.get());
    if (result.status <= 0) {
        if (!answered) {
            raiseTransportError(reply.get(), url);
        }
        result.failure = reply->errorString();
        return result;
    }
    // Whatever is still buffered (finished may come with the last bytes unread).
    if (!drain()) {
        return result;
    }
    if (result.status < 200 || result.status >= 300) {
        result.failure = QStringLiteral("The server answered %1 %2.")
                             .arg(result.status)
                             .arg(QString::fromLatin1(
                                 reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
        return result;
    }
    if (reply->error() != QNetworkReply::NoError) {
        result.failure = reply->errorString();
        return result;
    }
    result.complete = true;
    return result;
}
