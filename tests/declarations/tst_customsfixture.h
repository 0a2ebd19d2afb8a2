#pragma once

#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "common/core/GlobalState.h"
#include "exchange/Transport.h"

#include <QTemporaryDir>

/// The customs doubles listening and the transport pointed at them, its windows left out; for a
/// fixture that is a sandbox too.
class CustomsSetup
{
public:
    CustomsSetup()
    {
        Transport::reset();
        Transport::hooks().showWaitWindow = [](WaitWindow) {};
        Transport::hooks().showAccountWindow = [] {};
        Transport::hooks().officeStopsDeclaring = [] { return false; };
        Transport::settings().descriptionFolder = m_dir.path();
        Transport::settings().applicationKey = QStringLiteral("key");
        Transport::setAccountPassword(QStringLiteral("secret"));
        GlobalState &g = Global::state();
        g.VanUserName = QStringLiteral("dn01");
        customs.start();
        queue.start();
        customs.mount(QString::fromUtf16(CustomsQueueDouble::Path), &queue);
        g.IPServer = customs.hostAndPort();
        customs.description(g.IPServer).toWsdl().save(m_dir.filePath(QStringLiteral("VAN.WSDL")));
        queue.description(g.IPServer).toWsdl().save(m_dir.filePath(QStringLiteral("KDT.WSDL")));
    }
    ~CustomsSetup() { Transport::reset(); }
    void model(const char *mode) { Global::state().gsKDTMode = QString::fromLatin1(mode); }
    int sends() const
    {
        int n = 0;
        for (const QueueMessage &m : queue.messages()) {
            n += m.isReplyRequest() ? 0 : 1;
        }
        return n;
    }

    CustomsDirectDouble customs;
    CustomsQueueDouble queue;

private:
    QTemporaryDir m_dir;
};

