#pragma once

#include "platform/data/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

/// A fresh database for one test: an SQLite file in a temporary folder, or a PostgreSQL
/// database created on the server named by PARV_TEST_PG ("host=... port=... user=...
/// password=...") and dropped afterwards, so tests can run in parallel.
class TestDatabase
{
public:
    enum class Contents {
        Empty,  // nothing but what the connection sets up
        Schema, // the program's schema at the current version
    };

    explicit TestDatabase(DatabaseKind kind, Contents contents = Contents::Empty);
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
    /// Every provider error of the connection as one text, for failure messages.
    static QString errorsOf(const Connection &connection);

private:
    bool setUpPostgres();
    bool adminExecute(const QString &sql);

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
