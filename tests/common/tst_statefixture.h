#pragma once

#include "ScriptedDialogs.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "common/frmShowError.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

/// A clean program-wide state for one test: data folder and settings in a temporary folder,
/// every global value at its start, and (when given) the test database as both connections.
class StateFixture
{
public:
    explicit StateFixture(Connection *connection = nullptr)
    {
        AppPaths::setDataFolder(m_dir.path());
        Registry::setStorageFolder(m_dir.path() + QStringLiteral("/settings"));
        Global::reset();
        if (connection) {
            UseConnections(connection, connection);
        }
    }
    ~StateFixture()
    {
        Global::reset();
        Registry::setStorageFolder({});
        AppPaths::setDataFolder({});
    }
    StateFixture(const StateFixture &) = delete;
    StateFixture &operator=(const StateFixture &) = delete;

    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

/// Expects the error details window next; answers it with the button of `answer` (6 agrees,
/// 7 declines) and keeps the text it showed in `shownText` when given.
inline void expectErrorWindow(ScriptedDialogs &dialogs, int answer = 7, QString *shownText = nullptr)
{
    dialogs.expectModal(
        [answer, shownText](QWidget *window) {
            auto *form = qobject_cast<frmShowError *>(window);
            if (!form) {
                return 0;
            }
            if (shownText) {
                *shownText = form->ErrorDescription;
            }
            (answer == 6 ? form->cmdOK() : form->cmdDong())->click();
            return int(form->result);
        },
        QStringLiteral("frmShowError"));
}
