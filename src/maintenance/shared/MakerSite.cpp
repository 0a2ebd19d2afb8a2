#include "MakerSite.h"

#include "platform/settings/Registry.h"

namespace MakerSite {

namespace {

QString value(const QString &name)
{
    return Registry::read(Registry::Hive::LocalMachine, QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                          name)
        .trimmed();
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

} // namespace MakerSite
