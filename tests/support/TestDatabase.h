#pragma once

#include "platform/data/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

/// A fresh database for one test: an SQLite file in a temporary folder, or a PostgreSQL
/// database created on the server named by PARV_TEST_PG ("host=... port=... user=...
/// password=...") and dropped afterwards, so tests can run in parallel.
///
/// A database with contents is a copy of one the test program makes once (per kind and
/// contents) and keeps until it ends: on SQLite a file in the program's temporary folder, on
/// PostgreSQL a database of its own used as the template of each test's database. A shared one
/// (Template::shared, and the schema) is made once for all the test programs of the build.
class TestDatabase
{
public:
    enum class Contents {
        Empty,  // nothing but what the connection sets up
        Schema, // the program's schema at the current version
    };

    /// What a database made once per program holds beyond the schema: what `fill` writes on a
    /// fresh schema (false with the reason in `error` fails every test that asks for it).
    /// Templates are told apart by name.
    struct Template
    {
        QString name;
        std::function<bool(Connection &, QString *error)> fill;
        /// For a database that every test program fills alike (a synthetic year): what `fill`
        /// makes it from, in words. It is then made once per build for all test programs, in the
        /// build tree's test cache (SQLite) or on the server (PostgreSQL), and copied as the
        /// others are; empty, it is the program's own.
        QString shared;
    };

    explicit TestDatabase(DatabaseKind kind, Contents contents = Contents::Empty);
    TestDatabase(DatabaseKind kind, const Template &contents);
    /// An SQLite database at `file`, where the program looks for its embedded database; the file
    /// stays when the fixture goes.
    TestDatabase(const QString &file, Contents contents);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    /// True when this kind cannot run here (PostgreSQL without PARV_TEST_PG): the test skips.
    bool skipped() const { return m_skipped; }
    bool isOpen() const { return m_connection.isOpen(); }
    /// Why it could not be set up (with the provider errors).
    QString errorText() const { return m_errorText; }

    Connection &connection() { return m_connection; }
    /// Settings of this database, for opening a second connection to it.
    const ConnectionSettings &settings() const { return m_settings; }
    /// A folder that lives as long as the fixture.
    QString folder() const { return m_dir.path(); }

    /// Adds a "kind" column and the rows "sqlite" and "postgresql" to a test's _data.
    static void addKindRows();
    /// The two kinds with their row names, for tables that cross them with their own rows.
    static QList<std::pair<QString, DatabaseKind>> kinds();
    /// The PostgreSQL server of PARV_TEST_PG with no database chosen; nullopt when not set.
    static std::optional<ConnectionSettings> postgresServer();
    /// Drops what the program still holds on the PostgreSQL server (its templates, the next
    /// tests' copies, the databases still being dropped) and waits for it. The test main calls it
    /// while the application object is whole: the database driver is of no use once it goes.
    static void dropServerDatabases();
    /// Copies a file to `target`, where none may be yet, without waiting for the disk: a test's
    /// copies go with its temporary folder. False when it could not be copied.
    static bool copyFile(const QString &source, const QString &target);
    /// Every provider error of the connection as one text, for failure messages.
    static QString errorsOf(const Connection &connection);

private:
    void setUp(DatabaseKind kind, const Template *contents, const QString &file = {});
    bool setUpPostgres(const QString &templateName);

    Connection m_connection;
    ConnectionSettings m_settings;
    QTemporaryDir m_dir;
    QString m_errorText;
    QString m_pgDatabase;
    bool m_skipped = false;
};

/// Declares `var`, a TestDatabase of `kind`; skips the test when that kind cannot run here and
/// fails it when the database cannot be set up.
#define PARV_TEST_DATABASE(var, kind, ...)                                                                   \
    TestDatabase var(kind __VA_OPT__(, ) __VA_ARGS__);                                                       \
    if (var.skipped())                                                                                       \
        QSKIP("PostgreSQL tests need PARV_TEST_PG (see scripts/test-postgres)");                             \
    QVERIFY2(var.isOpen(), qPrintable(var.errorText()))

Q_DECLARE_METATYPE(DatabaseKind)
