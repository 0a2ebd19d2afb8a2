#pragma once

#include "TestDatabase.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "shell/ShellForms.h"
#include "shell/UserPassword.h"

#include <QTemporaryDir>
#include <QTest>

/// One clean run of the users' and settings windows: a database with the schema as both
/// program connections (the second one its own connection, as the program has), settings and
/// data folder in a temporary folder, quick password digests, and every window instance and
/// program-wide value dropped afterwards.
class UsersFixture
{
public:
    explicit UsersFixture(TestDatabase &db)
        : m_db(db)
    {
        AppPaths::setDataFolder(m_dir.path());
        Registry::setStorageFolder(m_dir.path() + QStringLiteral("/settings"));
        Global::reset();
        m_rootOpen = m_root.open(db.settings());
        UseConnections(&db.connection(), &m_root);
        UserPassword::setIterationsForTesting(1000);
        ShellForms::endProgramHandler() = [this] { ++programEnds; };
    }
    ~UsersFixture()
    {
        Forms::reset();
        Global::reset();
        ShellForms::endProgramHandler() = {};
        UserPassword::setIterationsForTesting(0);
        Registry::setStorageFolder({});
        AppPaths::setDataFolder({});
    }
    UsersFixture(const UsersFixture &) = delete;
    UsersFixture &operator=(const UsersFixture &) = delete;

    bool isReady() const { return m_rootOpen; }

    /// Runs a statement on the test database; a failure names the statement and the error.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        if (!m_db.connection().execute(sql, params)) {
            QFAIL(qPrintable(sql + QStringLiteral(": ") + TestDatabase::errorsOf(m_db.connection())));
        }
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        return m_db.connection().scalar(sql, params);
    }
    int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }

    /// An enterprise of the catalogue, served or not.
    void addEnterprise(const QString &code, const QString &name, bool served, const QString &address = {},
                       const QString &phone = {})
    {
        exec(QStringLiteral("INSERT INTO SDONVI (MA_DV, TEN_DV, DiaChi, DienThoai) VALUES (?, ?, ?, ?)"),
             {code, name, address, phone});
        if (served) {
            exec(QStringLiteral("INSERT INTO SYSDNUSER (Ma_DN) VALUES (?)"), {code});
        }
    }
    void addUser(const QString &name, const QString &level, const QString &passwordDigest = {},
                 const QStringList &enterprises = {})
    {
        exec(QStringLiteral("INSERT INTO SYSAPPUSER (UserName, FullName, Leve, Isactive, PassWord) "
                            "VALUES (?, ?, ?, 1, ?)"),
             {name, QString(name + QStringLiteral(" full")), level, passwordDigest});
        for (const QString &code : enterprises) {
            exec(QStringLiteral("INSERT INTO SYSAPPU_KH (UserName, MA_DN) VALUES (?, ?)"), {name, code});
        }
    }
    QStringList linksOf(const QString &user)
    {
        QStringList codes;
        auto query = m_db.connection().select(
            QStringLiteral("SELECT MA_DN FROM SYSAPPU_KH WHERE UserName = ? ORDER BY MA_DN"), {user});
        while (query && query->next()) {
            codes << query->value(0).toString();
        }
        return codes;
    }

    QString folder() const { return m_dir.path(); }
    int programEnds = 0;

private:
    TestDatabase &m_db;
    QTemporaryDir m_dir;
    Connection m_root;
    bool m_rootOpen = false;
};

#define PARV_USERS_FIXTURE(var, db)                                                                          \
    UsersFixture var(db);                                                                                    \
    QVERIFY2(var.isReady(), "the second connection did not open")
