#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "shell/ShellForms.h"
#include "shell/UserPassword.h"

#include <QTest>

/// One clean run of the users' and settings windows in the sandbox, the program's second
/// connection its own: quick password digests and the program's end counted.
class UsersFixture : public Sandbox
{
public:
    explicit UsersFixture(TestDatabase &db)
        : Sandbox(db, {.ownRoot = true})
    {
        UserPassword::setIterationsForTesting(1000);
        ShellForms::endProgramHandler() = [this] { ++programEnds; };
    }
    ~UsersFixture()
    {
        ShellForms::endProgramHandler() = {};
        UserPassword::setIterationsForTesting(0);
    }

    /// Runs a statement on the test database; a failure names the statement and the error.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        if (!connection().execute(sql, params)) {
            QFAIL(qPrintable(sql + QStringLiteral(": ") + TestDatabase::errorsOf(connection())));
        }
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
        auto query = connection().select(
            QStringLiteral("SELECT MA_DN FROM SYSAPPU_KH WHERE UserName = ? ORDER BY MA_DN"), {user});
        while (query && query->next()) {
            codes << query->value(0).toString();
        }
        return codes;
    }

    int programEnds = 0;
};

#define PARV_USERS_FIXTURE(var, db)                                                                          \
    UsersFixture var(db);                                                                                    \
    QVERIFY2(var.isReady(), "the second connection did not open")
