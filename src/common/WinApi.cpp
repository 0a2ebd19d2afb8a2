#include "WinApi.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

/// Without a reachability service: some interface other than loopback is up with an address.
bool hasActiveInterface()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsInternetConnected()
{
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
            return false;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return hasActiveInterface();
}
