#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QIODevice;

/// How an HTTP client reaches the network.
struct HttpProxy
{
    enum class Mode {
        None,   // straight to the server
        System, // the proxy the system is configured with
        Manual  // the proxy below, with basic authentication when a user is given
    };
    Mode mode = Mode::None;
    QString host;
    quint16 port = 0;
    QString user;
    QString password; // never written to a log, an error text or the screen

    static HttpProxy manual(const QString &host, quint16 port, const QString &user = {},
                            const QString &password = {});
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

/// One request.
struct HttpRequest
{
    QByteArray method = "POST";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    /// Longest wait for the whole exchange, in milliseconds; 0 or below: the client's time-out.
    int timeoutMs = 0;
    /// Whether the user can work in windows while the call waits (repaints always happen).
    bool allowUserInput = false;
};

/// What the server answered, whatever its status.
struct HttpResponse
{
    int status = 0;
    QByteArray reason;
    HttpHeaders headers;
    QByteArray body;

    bool isSuccess() const { return status >= 200 && status < 300; }
    /// The value of a header (name compared without case), empty when absent.
    QByteArray header(const QByteArray &name) const;
    /// The body as text: decoded by the charset of its content type, else by the byte-order
    /// mark or the XML declaration, else as UTF-8.
    QString text() const;
};

/// A synchronous HTTP client: a call returns when the answer is complete, when the network
/// fails or when the time-out passes, whichever comes first, and never later. Meanwhile the
/// program's event loop keeps running (windows repaint; user input waits unless the request
/// allows it). Failures to reach the server raise Error with the numbers of HttpError; an
/// answer with an error status is still an answer (checkStatus() turns it into an Error).
class HttpClient
{
public:
    /// The time-out of the customs services: 15 minutes.
    static constexpr int DefaultTimeoutMs = 900000;
    /// The most a download holds in memory that its target has not taken.
    static constexpr qint64 DownloadBufferBytes = 256 * 1024;

    HttpClient();

    void setProxy(const HttpProxy &proxy) { m_proxy = proxy; }
    const HttpProxy &proxy() const { return m_proxy; }
    /// Longest wait for one call, in milliseconds; 0 or below means DefaultTimeoutMs.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds > 0 ? milliseconds : DefaultTimeoutMs; }
    int timeout() const { return m_timeoutMs; }
    /// Largest answer body read, in bytes; a larger one is broken off (HttpError::TooLarge)
    /// before it is all in memory, and a larger download before it is all written. 0: no limit.
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes > 0 ? bytes : 0; }
    qint64 maxReplyBytes() const { return m_maxReplyBytes; }

    /// Sends the request and waits for the whole answer.
    HttpResponse send(const HttpRequest &request) const;
    HttpResponse post(const QUrl &url, const QByteArray &body, const HttpHeaders &headers = {}) const;
    HttpResponse get(const QUrl &url, const HttpHeaders &headers = {}) const;

    /// How many calls are waiting for their answer right now. Timers still fire while a call
    /// waits (the event loop runs), so work started by a timer, such as reply polling, checks
    /// this before it starts an exchange of its own.
    static int activeCalls();

    /// Raises Error (HttpError::Status + status) for an answer whose status is not 2xx.
    static void checkStatus(const HttpResponse &response, const QUrl &url = {});

    struct DownloadResult
    {
        bool complete = false; // the whole body arrived with a 2xx status and was written
        qint64 bytes = 0;      // bytes written to the target
        int status = 0;
        bool tooLarge = false; // broken off at the client's largest answer
        QString failure;       // why it is not complete
    };
    /// Called after each piece written: the total so far and the piece's size. Returning
    /// false stops the transfer (not complete).
    using Progress = std::function<bool(qint64 total, qint64 piece)>;

    /// Reads the address with GET into target in pieces of at most pieceSize bytes, calling
    /// progress after each. Raises Error when the server cannot be reached at all; a failure
    /// once the answer has begun ends the transfer without an error (result not complete).
    /// The body of an answer with an error status is not written. The time-out here counts
    /// from the last piece received, so a long transfer that keeps moving is not cut off.
    DownloadResult download(const QUrl &url, QIODevice &target, const Progress &progress = {},
                            int pieceSize = 4096, bool allowUserInput = true) const;

    /// Test use: called before each read from a download's answer with the bytes the answer
    /// holds unread and the bound of what it holds (0: none).
    using BufferProbe = std::function<void(qint64 buffered, qint64 bound)>;
    void setBufferProbe(BufferProbe probe) { m_bufferProbe = std::move(probe); }

private:
    HttpProxy m_proxy;
    int m_timeoutMs = DefaultTimeoutMs;
    qint64 m_maxReplyBytes = 0;
    BufferProbe m_bufferProbe;
};

/// Error numbers of the HTTP client (those of the platform's internet layer, so callers that
/// look for "cannot connect" find it).
namespace HttpError {
constexpr long CannotConnect = -2146697211;  // server not found, refused or unreachable (0x800C0005)
constexpr long InvalidUrl = -2146697214;     // an address without a host (0x800C0002)
constexpr long TransferFailed = -2146697208; // the exchange broke off (0x800C0008)
constexpr long Timeout = -2146697205;        // no complete answer within the time-out (0x800C000B)
constexpr long TooLarge = -2146697207;       // the answer is larger than the client reads (0x800C0009)
constexpr long Status = -2145845248;         // plus the HTTP status of the answer (0x80190000)
} // namespace HttpError
