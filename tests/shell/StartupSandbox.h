#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "common/core/GlobalState.h"
#include "platform/settings/AppPaths.h"
#include "shell/UpdateDBPro.h"
#include "shell/UserPassword.h"
#include "shell/frmLock.h"
#include "shell/mdShell.h"

/// A fresh machine for one start-up test: the sandbox with no database (the start-up opens its
/// own) and quick password digests.
class StartupSandbox : public Sandbox
{
public:
    StartupSandbox()
    {
        UserPassword::setIterationsForTesting(1000);
        mdShell::setProgramEnding(false);
        frmLock::forgetLogonPassword();
    }
    ~StartupSandbox()
    {
        UpdateDBPro::setSchema(nullptr);
        UserPassword::setIterationsForTesting(0);
    }
};

// The database the program's settings lead to: the embedded file in the sandbox's data folder,
// or a PostgreSQL test database.
class ProgramDatabase
{
public:
    explicit ProgramDatabase(DatabaseKind kind)
    {
        GlobalState &g = Global::state();
        if (kind == DatabaseKind::PostgreSQL) {
            m_database = std::make_unique<TestDatabase>(kind, TestDatabase::Contents::Schema);
            const ConnectionSettings &settings = m_database->settings();
            g.DBKind = QStringLiteral("PostgreSQL");
            g.DBServerName = settings.server;
            g.DBPort = QString::number(settings.port);
            g.DataBaseName = settings.database;
            g.UserID = settings.user;
            g.gsPassWord = settings.password;
            return;
        }
        g.DBKind = QStringLiteral("SQLite");
        g.DataBaseName = QStringLiteral("SXXK");
        m_database = std::make_unique<TestDatabase>(AppPaths::databaseFile(g.DataBaseName),
                                                    TestDatabase::Contents::Schema);
    }
    bool skipped() const { return m_database->skipped(); }
    bool isOpen() const { return m_database->isOpen(); }
    QString errorText() const { return m_database->errorText(); }
    Connection &connection() { return m_database->connection(); }

private:
    std::unique_ptr<TestDatabase> m_database;
};

#define PROGRAM_DATABASE(var, kind)                                                                          \
    ProgramDatabase var(kind);                                                                               \
    if (var.skipped())                                                                                       \
        QSKIP("PostgreSQL tests need PARV_TEST_PG (see scripts/test-postgres)");                             \
    QVERIFY2(var.isOpen(), qPrintable(var.errorText()))
