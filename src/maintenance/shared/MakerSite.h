#pragma once

#include <QString>
#include <QUrl>

/// The maker's web site, which serves the support, update and catalogue services and the
/// downloads: its address is the machine-wide value MakerHost (program key PARV_SX, section
/// ORIMVAR; "host:port" or a full http:// or https:// address), its wait MakerTimeoutMs.
namespace MakerSite {

/// The site's address with that path ("/orim/ORIMXUpdate.EXE"); an empty address when no
/// host is set.
QUrl address(const QString &path);
/// The longest wait for one call to the site, in milliseconds (one minute when unset).
int timeoutMs();

} // namespace MakerSite
