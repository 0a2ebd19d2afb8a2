#include "SupportPoster.h"

#include "common/update/MakerSite.h"
#include "platform/core/Error.h"
#include "platform/web/HttpClient.h"

namespace SupportPoster {

Reply post(const QString &path, const XmlDocument &document)
{
    Reply reply;
    const QUrl address = MakerSite::address(path);
    if (address.isEmpty()) {
        reply.failure = QStringLiteral("The support service's host is not set (ORIMVAR MakerHost).");
        return reply;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = address;
    request.headers = {{"Content-Type", "text/xml"}};
    request.body = document.toUtf8();
    request.timeoutMs = MakerSite::timeoutMs();
    request.allowUserInput = true;
    HttpResponse response;
    try {
        response = MakerSite::send(request, request.timeoutMs);
    } catch (const Error &e) {
        reply.outcome
            = e.number() == HttpError::CannotConnect ? Reply::Outcome::NotConnected : Reply::Outcome::Failed;
        reply.failure = e.description();
        return reply;
    }
    if (!response.isSuccess()) {
        reply.failure = QStringLiteral("The support service answered with status %1.").arg(response.status);
        return reply;
    }
    const QString text = response.text();
    XmlDocument check;
    if (!check.loadXml(text)) {
        reply.failure = QStringLiteral("The support service's reply is not XML: ") + check.parseError();
        return reply;
    }
    reply.outcome = Reply::Outcome::Answered;
    reply.text = text;
    return reply;
}

} // namespace SupportPoster
