#include "UpdateExchange.h"

#include "MakerSite.h"

#include "platform/core/Error.h"
#include "platform/core/PrivateFile.h"
#include "platform/web/HttpClient.h"

#include <QCoreApplication>

namespace UpdateExchange {

namespace {

const QString Source = QStringLiteral("UpdateExchange");

void saveCopy(const XmlDocument &request, const QString &path)
{
    if (path.isEmpty()) {
        return;
    }
    const PrivateFile::CreationScope privately;
    request.save(path);
}

QString post(const QUrl &address, const XmlDocument &request, int timeoutMs)
{
    if (request.isEmpty()) {
        throw Error(91, Source, QStringLiteral("There is no request document to send."));
    }
    HttpRequest http;
    http.url = address;
    http.headers = {{"SOAPAction", SoapAction}, {"Content-Type", ContentType}};
    http.body = request.toUtf8();
    http.timeoutMs = timeoutMs > 0 ? timeoutMs : MakerSite::timeoutMs();
    // The one chance for the window to repaint before the call holds the thread.
    QCoreApplication::processEvents();
    const HttpResponse response = MakerSite::send(http, http.timeoutMs);
    HttpClient::checkStatus(response, address);
    return response.text();
}

} // namespace

bool isAnswer(long errorNumber)
{
    return (errorNumber >= HttpError::Status && errorNumber < HttpError::Status + 1000)
           || errorNumber == HttpError::TooLarge;
}

QString SendRequest(const QUrl &address, const XmlDocument &request, const QString &sendXmlPath,
                    OnFailure onFailure, int timeoutMs, bool *answered)
{
    if (answered) {
        *answered = false;
    }
    if (onFailure == OnFailure::Raise) {
        const QString reply = post(address, request, timeoutMs);
        if (answered) {
            *answered = true;
        }
        saveCopy(request, sendXmlPath);
        return reply;
    }
    QString reply;
    try {
        reply = post(address, request, timeoutMs);
        if (answered) {
            *answered = true;
        }
    } catch (const Error &error) {
        reply.clear();
        if (answered) {
            *answered = isAnswer(error.number());
        }
    }
    try {
        if (!request.isEmpty()) {
            saveCopy(request, sendXmlPath);
        }
    } catch (const Error &) {
        // the copy is for whoever looks into a failed update; the answer counts more
    }
    return reply;
}

QString KQKeyPro(const QString &reply)
{
    XmlDocument doc;
    if (reply.isEmpty() || !doc.loadXml(reply)) {
        return {};
    }
    const XmlNode root = doc.documentElement();
    if (root.isNull() || root.name() != QLatin1String("Root")) {
        throw Error(91, Source, QStringLiteral("The reply of the update service has no element Root."));
    }
    if (!root.hasAttribute(QStringLiteral("Ok"))) {
        throw Error(91, Source, QStringLiteral("The element Root of the reply has no attribute Ok."));
    }
    return root.attribute(QStringLiteral("Ok")) == QLatin1String("yes") ? doc.text() : QString();
}

} // namespace UpdateExchange
