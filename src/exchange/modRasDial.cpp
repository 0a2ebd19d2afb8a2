#include "modRasDial.h"

#include "common/Global.h"

#include <QDeadlineTimer>
#include <QThread>

namespace modRasDial {

namespace {

QByteArray field(const QString &text, int size)
{
    return text.toLatin1().left(size);
}

} // namespace

Service standIn()
{
    Service s;
    s.dial = [](const DialParams &, quint32 &handle) {
        handle = 0;
        return NotSupported;
    };
    s.hangUp = [](quint32) { return NotSupported; };
    s.connectStatus = [](quint32) { return InvalidHandle; };
    s.errorString = [](long) { return std::optional<QString>(); };
    s.projection = [](quint32, QByteArray &, QByteArray &) { return NotSupported; };
    return s;
}

Service &service()
{
    static Service current = standIn();
    return current;
}

void setService(Service replacement)
{
    service() = replacement.dial ? std::move(replacement) : standIn();
}

long RasDialNumber(const QString &phoneNumber, const QString &callbackNumber, const QString &userName,
                   const QString &password, const QString &domain, quint32 &handle)
{
    const DialParams params{{},
                            field(phoneNumber, 128),
                            field(callbackNumber, 128),
                            field(userName, 256),
                            field(password, 256),
                            field(domain, 15)};
    SetMouseWait();
    const long result = service().dial(params, handle);
    SetMouseDefault();
    return result;
}

long RasHangUpWait(quint32 handle)
{
    const long result = service().hangUp(handle);
    const QDeadlineTimer deadline(10000);
    service().hangUp(handle);
    while (service().connectStatus(handle) != InvalidHandle && !deadline.hasExpired()) {
        QThread::msleep(50);
    }
    return result;
}

QString RasErrorText(long code)
{
    if (code == 0) {
        return QStringLiteral("Ras Connected");
    }
    if (code == NotSupported) {
        return QStringLiteral("Function is not supported on this version of Windows");
    }
    if (code < 600) {
        return QStringLiteral("Unexpected Error");
    }
    const std::optional<QString> text = service().errorString(code);
    return text ? text->left(256) : QStringLiteral("Call to RasGetErrorString Failed");
}

long RasGetIpAddresses(quint32 handle, QByteArray &client, QByteArray &server)
{
    QByteArray first;
    QByteArray second;
    const long result = service().projection(handle, first, second);
    if (result == 0) {
        client = first.leftJustified(16, '\0', true);
        server = second.leftJustified(16, '\0', true);
    }
    return result;
}

} // namespace modRasDial
