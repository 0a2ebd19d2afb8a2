#pragma once

#include "platform/web/HttpClient.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QTcpSocket;

/// One request as a double received it.
struct ReceivedRequest
{
    QByteArray method;
    QUrl url;
    QString path;
    QUrlQuery query;
    HttpHeaders headers;
    QByteArray body;
    QDateTime at;

    /// A header's value (name compared without case), empty when absent.
    QByteArray header(const QByteArray &name) const;
    QString bodyText() const { return QString::fromUtf8(body); }
};

/// What a double does with one request.
struct ScriptedReply
{
    enum class Kind {
        Answer,   // answer with the status, headers and body below
        NoAnswer, // keep the connection open and never answer
        Close     // drop the connection without answering
    };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray contentType = "text/xml; charset=utf-8";
    HttpHeaders headers;
    QByteArray body;
    int delayMs = 0; // answer this much later

    static ScriptedReply xml(const QString &text, int status = 200);
    static ScriptedReply text(const QString &text, int status = 200);
    static ScriptedReply bytes(const QByteArray &body,
                               const QByteArray &contentType = "application/octet-stream");
    static ScriptedReply noAnswer();
    static ScriptedReply close();
};
Q_DECLARE_METATYPE(ScriptedReply)

/// A local stand-in of an outside HTTP service on 127.0.0.1. It records every request and
/// answers from a script: replies queued per path are used in order, then the path's
/// standing reply, then what the double itself makes of the request (answer()). Paths are
/// compared without case, as the outside servers do.
class ServiceDouble : public QAbstractHttpServer
{
    Q_OBJECT

public:
    explicit ServiceDouble(const QString &name, QObject *parent = nullptr);
    ~ServiceDouble() override;

    /// Listens on 127.0.0.1 at the port (any free port for 0). Raises Error when it cannot.
    quint16 start(quint16 port = 0);
    /// The port it listens on, or that of the double it is mounted on (0 before either).
    quint16 port() const;
    /// "127.0.0.1:port", the form the program's host settings take.
    QString hostAndPort() const;
    QUrl url(const QString &path = QStringLiteral("/")) const;
    QString name() const { return m_name; }

    void enqueue(const QString &path, const ScriptedReply &reply);
    void setStandingReply(const QString &path, const ScriptedReply &reply);
    /// Forgets the script and what was received.
    void reset();

    QList<ReceivedRequest> received() const { return m_received; }
    /// The requests of one path.
    QList<ReceivedRequest> received(const QString &path) const;
    void clearReceived() { m_received.clear(); }

    /// Serves a path by another double, so several services share one host and port (the
    /// other double records and answers those requests; this one records them too).
    void mount(const QString &path, ServiceDouble *other);

    /// Records the request and decides the reply (used by hosts and proxies to pass requests on).
    ScriptedReply respond(const ReceivedRequest &request);

signals:
    void requestReceived(const ReceivedRequest &request, const ScriptedReply &reply);

protected:
    /// Decides the reply of a request already recorded: the script of its path, else answer().
    virtual ScriptedReply decide(const ReceivedRequest &request);
    /// The reply when the script has none for the path; 404 unless a double knows better.
    virtual ScriptedReply answer(const ReceivedRequest &request);

    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static QString key(const QString &path) { return path.toLower(); }

    QString m_name;
    quint16 m_port = 0;
    QHash<QString, QQueue<ScriptedReply>> m_queued;
    QHash<QString, ScriptedReply> m_standing;
    QHash<QString, QPointer<ServiceDouble>> m_mounted;
    QPointer<ServiceDouble> m_host; // the double this one is mounted on
    QList<ReceivedRequest> m_received;
    QList<QPointer<QTcpSocket>> m_held; // connections left without an answer
};
