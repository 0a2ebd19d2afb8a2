#include "ServiceDouble.h"

#include "platform/core/Error.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

QByteArray ReceivedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

ScriptedReply ScriptedReply::xml(const QString &text, int status)
{
    ScriptedReply reply;
    reply.status = status;
    reply.body = text.toUtf8();
    return reply;
}

ScriptedReply ScriptedReply::text(const QString &text, int status)
{
    ScriptedReply reply = xml(text, status);
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

ScriptedReply ScriptedReply::bytes(const QByteArray &body, const QByteArray &contentType)
{
    ScriptedReply reply;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

ScriptedReply ScriptedReply::noAnswer()
{
    ScriptedReply reply;
    reply.kind = Kind::NoAnswer;
    return reply;
}

ScriptedReply ScriptedReply::close()
{
    ScriptedReply reply;
    reply.kind = Kind::Close;
    return reply;
}

ServiceDouble::ServiceDouble(const QString &name, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_name(name)
{}

ServiceDouble::~ServiceDouble()
{
    for (const auto &socket : std::as_const(m_held)) {
        if (socket) {
            socket->abort();
        }
    }
}

quint16 ServiceDouble::start(quint16 port)
{
    auto server = std::make_unique<QTcpServer>(this);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        throw Error(HttpError::CannotConnect, m_name,
                    QStringLiteral("The %1 double cannot listen on port %2: %3")
                        .arg(m_name)
                        .arg(port)
                        .arg(server->errorString()));
    }
    m_port = server->serverPort();
    bind(server.release());
    return m_port;
}

quint16 ServiceDouble::port() const
{
    return m_port == 0 && m_host ? m_host->port() : m_port;
}

QString ServiceDouble::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QUrl ServiceDouble::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://%1%2").arg(hostAndPort(), path));
}

void ServiceDouble::enqueue(const QString &path, const ScriptedReply &reply)
{
    m_queued[key(path)].enqueue(reply);
}

void ServiceDouble::setStandingReply(const QString &path, const ScriptedReply &reply)
{
    m_standing.insert(key(path), reply);
}

void ServiceDouble::reset()
{
    m_queued.clear();
    m_standing.clear();
    m_received.clear();
}

QList<ReceivedRequest> ServiceDouble::received(const QString &path) const
{
    QList<ReceivedRequest> out;
    for (const ReceivedRequest &r : m_received) {
        if (key(r.path) == key(path)) {
            out.append(r);
        }
    }
    return out;
}

ScriptedReply ServiceDouble::respond(const ReceivedRequest &request)
{
    m_received.append(request);
    const ScriptedReply reply = decide(request);
    emit requestReceived(request, reply);
    return reply;
}

void ServiceDouble::mount(const QString &path, ServiceDouble *other)
{
    m_mounted.insert(key(path), other);
    other->m_host = this;
}

ScriptedReply ServiceDouble::decide(const ReceivedRequest &request)
{
    if (auto mounted = m_mounted.constFind(key(request.path)); mounted != m_mounted.constEnd() && *mounted) {
        return (*mounted)->respond(request);
    }
    auto queued = m_queued.find(key(request.path));
    if (queued != m_queued.end() && !queued->isEmpty()) {
        return queued->dequeue();
    }
    if (auto standing = m_standing.constFind(key(request.path)); standing != m_standing.constEnd()) {
        return *standing;
    }
    return answer(request);
}

ScriptedReply ServiceDouble::answer(const ReceivedRequest &request)
{
    return ScriptedReply::text(QStringLiteral("<html><body>Not found: %1</body></html>").arg(request.path),
                               404);
}

bool ServiceDouble::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    ReceivedRequest received;
    received.method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    received.method = received.method.toUpper();
    received.url = request.url();
    received.path = request.url().path();
    received.query = request.query();
    for (const auto &pair : request.headers()) {
        received.headers.append(pair);
    }
    received.body = request.body();
    received.at = QDateTime::currentDateTime();

    const ScriptedReply reply = respond(received);
    switch (reply.kind) {
    case ScriptedReply::Kind::NoAnswer:
        m_held.append(socket);
        return true;
    case ScriptedReply::Kind::Close:
        socket->abort();
        return true;
    case ScriptedReply::Kind::Answer:
        break;
    }

    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QPointer<QTcpSocket> alive(socket);
    auto write = [responder, alive, reply] {
        if (!alive) {
            return; // the client went away meanwhile
        }
        responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        responder->writeHeader("Content-Type", reply.contentType);
        responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        for (const auto &[name, value] : reply.headers) {
            responder->writeHeader(name, value);
        }
        responder->writeBody(reply.body);
    };
    if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, this, write);
    } else {
        write();
    }
    return true;
}

void ServiceDouble::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
