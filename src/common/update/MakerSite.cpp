#include "MakerSite.h"

#include "platform/core/Error.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"

namespace MakerSite {

namespace {

QString value(const QString &name)
{
    return Registry::read(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                          name)
        .trimmed();
}

// A size setting in megabytes, within its bounds; the default when unset or out of them.
qint64 megabytes(const QString &name, qint64 fallback, qint64 largest)
{
    bool ok = false;
    const qint64 size = value(name).toLongLong(&ok);
    return (ok && size > 0 && size <= largest ? size : fallback) * 1024 * 1024;
}

} // namespace

QUrl address(const QString &path)
{
    const QString host = value(QStringLiteral("MakerHost"));
    if (host.isEmpty()) {
        return {};
    }
    QUrl url = QUrl::fromUserInput(host);
    url.setPath(path);
    return url;
}

int timeoutMs()
{
    bool ok = false;
    const int timeout = value(QStringLiteral("MakerTimeoutMs")).toInt(&ok);
    return ok && timeout > 0 ? timeout : 60000;
}

qint64 maxReplyBytes()
{
    return megabytes(QStringLiteral("MakerMaxReplyMB"), 16, 4096);
}

qint64 maxDownloadBytes()
{
    return megabytes(QStringLiteral("MakerMaxDownloadMB"), 4096, 65536);
}

QString replyTooLargeText()
{
    return Tcvn3::fromUnicode(
        QStringLiteral(u"Dữ liệu trả về từ máy chủ của nhà cung cấp lớn hơn %1 MB (thiết lập "
                       u"MakerMaxReplyMB) nên không được đọc và không có gì được lưu.")
            .arg(maxReplyBytes() / (1024 * 1024)));
}

HttpResponse send(const HttpRequest &request, int timeoutMs)
{
    HttpClient client;
    client.setTimeout(timeoutMs > 0 ? timeoutMs : MakerSite::timeoutMs());
    client.setMaxReplyBytes(maxReplyBytes());
    try {
        return client.send(request);
    } catch (const Error &e) {
        if (e.number() != HttpError::TooLarge) {
            throw;
        }
        throw Error(HttpError::TooLarge, e.source(), replyTooLargeText());
    }
}

} // namespace MakerSite
