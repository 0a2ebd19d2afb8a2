#pragma once

#include "TestDatabase.h"
#include "common/TableWait.h"
#include "platform/data/Connection.h"

#include <QProgressDialog>
#include <QStringList>

// A second workstation on the test's database, whose transaction holds what the work under test
// needs, named as the program names its connections.
namespace OtherWorkstation {

inline QString name()
{
    return QStringLiteral("PARV_SX/WS2/an");
}

inline bool open(const TestDatabase &db, Connection &other)
{
    ConnectionSettings settings = db.settings();
    settings.applicationName = name();
    return other.open(settings);
}

} // namespace OtherWorkstation

// Answers the waiting window that the other workstation's locks bring up: the work is stopped at
// once, or the other workstation commits and the work goes on. Unhooked when it goes.
class WaitingWindowScript
{
public:
    explicit WaitingWindowScript(Connection &other)
        : m_other(other)
    {
        TableWait::shownHook() = [this](QProgressDialog *dialog) {
            shown << dialog->labelText();
            if (stop) {
                dialog->cancel();
            } else {
                m_other.commit();
            }
        };
    }
    ~WaitingWindowScript() { TableWait::shownHook() = nullptr; }
    WaitingWindowScript(const WaitingWindowScript &) = delete;
    WaitingWindowScript &operator=(const WaitingWindowScript &) = delete;

    QStringList shown;
    bool stop = true;

private:
    Connection &m_other;
};
