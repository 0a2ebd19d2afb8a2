#include "TestDatabase.h"

#include "database/DatabaseSetup.h"

#include "platform/text/Tcvn3.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

TestDatabase::TestDatabase(DatabaseKind kind, Contents contents)
{
    m_settings.kind = kind;
    if (kind == DatabaseKind::SQLite) {
        if (!m_dir.isValid()) {
            m_errorText = QStringLiteral("no temporary folder: ") + m_dir.errorString();
            return;
        }
        m_settings.file = m_dir.filePath(QStringLiteral("test.sqlite"));
    } else if (!setUpPostgres()) {
        return;
    }

    // The schema's TCVN2Unicode is built from the character tables: use the source tree's when
    // none lie beside the test program.
    const QString sourceDir = qEnvironmentVariable("PARV_SOURCE_DIR");
    if (!QFileInfo::exists(QDir(Tcvn3::tableFolder()).filePath(QStringLiteral("TCVNVowels.txt")))
        && !sourceDir.isEmpty()) {
        Tcvn3::setTableFolder(QDir(sourceDir).filePath(QStringLiteral("resources")));
    }

    bool ok = false;
    if (contents == Contents::Schema) {
        const DatabaseSetup::Result result = DatabaseSetup::open(m_connection, m_settings);
        ok = result.status == DatabaseSetup::Status::Created;
        if (!ok) {
            m_errorText = QStringLiteral("creating the schema: ") + result.message + QLatin1Char('\n');
        }
    } else {
        ok = m_connection.open(m_settings);
    }
    if (!ok) {
        m_errorText += QStringLiteral("opening the test database failed: ") + errorsOf(m_connection);
        m_connection.close();
    }
}

TestDatabase::~TestDatabase()
{
    m_connection.close();
    if (!m_pgDatabase.isEmpty()) {
        adminExecute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase
                     + QStringLiteral(" WITH (FORCE)"));
    }
}

std::optional<ConnectionSettings> TestDatabase::postgresServer()
{
    const QString text = qEnvironmentVariable("PARV_TEST_PG").trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::optional<ConnectionSettings> s = ConnectionSettings::fromConnectionText(text);
    if (s && s->database.isEmpty()) {
        s->database = QStringLiteral("postgres"); // the maintenance database; tests make their own
    }
    return s;
}

bool TestDatabase::adminExecute(const QString &sql)
{
    const std::optional<ConnectionSettings> server = postgresServer();
    if (!server) {
        return false;
    }
    Connection admin;
    if (!admin.open(*server) || !admin.execute(sql)) {
        m_errorText += QStringLiteral("on the test server: ") + errorsOf(admin) + QLatin1Char('\n');
        return false;
    }
    return true;
}

bool TestDatabase::setUpPostgres()
{
    const std::optional<ConnectionSettings> server = postgresServer();
    if (!server) {
        m_skipped = true;
        return false;
    }
    const QString name = QStringLiteral("parv_test_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    if (!adminExecute(QStringLiteral("CREATE DATABASE ") + name)) {
        return false;
    }
    m_pgDatabase = name;
    m_settings = *server;
    m_settings.database = name;
    return true;
}

void TestDatabase::addKindRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    for (const auto &[name, kind] : kinds()) {
        QTest::newRow(qPrintable(name)) << kind;
    }
}

QList<std::pair<QString, DatabaseKind>> TestDatabase::kinds()
{
    return {{QStringLiteral("sqlite"), DatabaseKind::SQLite},
            {QStringLiteral("postgresql"), DatabaseKind::PostgreSQL}};
}

QString TestDatabase::errorsOf(const Connection &connection)
{
    QStringList lines;
    for (const ProviderError &e : connection.errors()) {
        lines.append(
            QStringLiteral("[%1 %2 %3] %4").arg(e.source).arg(e.number).arg(e.sqlState, e.description));
    }
    lines.append(QStringLiteral("SQL: ") + connection.lastSql());
    return lines.join(QLatin1Char('\n'));
}
