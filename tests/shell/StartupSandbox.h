#pragma once

#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "shell/UpdateDBPro.h"
#include "shell/UserPassword.h"
#include "shell/frmLock.h"
#include "shell/mdShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

/// A fresh machine for one test: settings, data folder and database in a temporary folder, the
/// program-wide state and windows new, and quick password digests.
class StartupSandbox
{
public:
    StartupSandbox()
    {
        Forms::reset();
        Global::reset();
        Registry::setStorageFolder(m_dir.filePath(QStringLiteral("settings")));
        AppPaths::setDataFolder(m_dir.filePath(QStringLiteral("data")));
        UserPassword::setIterationsForTesting(1000);
        mdShell::setProgramEnding(false);
        frmLock::forgetLogonPassword();
    }
    ~StartupSandbox()
    {
        // A failed test shows what the program wrote to its error log.
        QFile log(AppPaths::dataFolder() + QStringLiteral("/PARV_SX_Err.log"));
        if (QTest::currentTestFailed() && log.open(QIODevice::ReadOnly)) {
            qWarning("error log:\n%s", log.readAll().constData());
        }
        Forms::reset();
        UseConnections(nullptr, nullptr);
        Global::reset();
        UpdateDBPro::setSchema(nullptr);
        UserPassword::setIterationsForTesting(0);
        Registry::setStorageFolder(QString());
        AppPaths::setDataFolder(QString());
    }
    StartupSandbox(const StartupSandbox &) = delete;
    StartupSandbox &operator=(const StartupSandbox &) = delete;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
