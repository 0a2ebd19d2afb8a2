#pragma once

#include "platform/web/HttpClient.h"

#include <QString>
#include <QUrl>

/// The maker's web site, which serves the support, update and catalogue services and the
/// downloads: its address is the machine-wide value MakerHost (program key PARV_SX, section
/// ORIMVAR; "host:port" or a full http:// or https:// address), its wait MakerTimeoutMs, the
/// largest answer of its services read MakerMaxReplyMB and the largest download MakerMaxDownloadMB.
namespace MakerSite {

/// The site's address with that path ("/orim/ORIMXUpdate.EXE"); an empty address when no
/// host is set.
QUrl address(const QString &path);
/// The longest wait for one call to the site, in milliseconds (one minute when unset).
int timeoutMs();
/// The largest answer of a service of the site read, in bytes (16 MB when unset; 1 to 4096 MB).
qint64 maxReplyBytes();
/// The largest file downloaded from the site, in bytes (4096 MB when unset; 1 to 65536 MB).
qint64 maxDownloadBytes();
/// The Vietnamese sentence (TCVN3) that tells the user an answer of the site was larger than
/// maxReplyBytes() and was not read, so nothing of it was kept.
QString replyTooLargeText();

/// Sends a request to one of the site's services and waits at most timeoutMs (timeoutMs() for 0)
/// for an answer of at most maxReplyBytes(); a larger answer is broken off as it comes and raises
/// Error (HttpError::TooLarge) with replyTooLargeText(). Otherwise as HttpClient::send().
HttpResponse send(const HttpRequest &request, int timeoutMs = 0);

} // namespace MakerSite
