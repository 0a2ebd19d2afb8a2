#include "Sandbox.h"
#include "TestRegistry.h"

#include "common/Key.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"
#include "transfer/othersystem/mdERP.h"

#include <QFile>
#include <QTest>

/// The other system's settings and where they lead: the server with its port, nothing attempted
/// without a server, and the password kept enciphered.
class ERPConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { mdERP::reset(); }
    void cleanup() { mdERP::reset(); }

    void serverText_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host alone") << QStringLiteral("dbhost") << QStringLiteral("dbhost") << 5432;
        QTest::newRow("port after a comma")
            << QStringLiteral("dbhost,5433") << QStringLiteral("dbhost") << 5433;
        QTest::newRow("port after a colon")
            << QStringLiteral("10.0.0.2:6000") << QStringLiteral("10.0.0.2") << 6000;
        QTest::newRow("blanks around")
            << QStringLiteral(" dbhost , 5433 ") << QStringLiteral("dbhost") << 5433;
        QTest::newRow("no number after the comma")
            << QStringLiteral("db,host") << QStringLiteral("db,host") << 5432;
    }
    void serverText()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(int, port);
        mdERP::ERPSettings e;
        e.serverName = server;
        e.databaseName = QStringLiteral("erp");
        e.userId = QStringLiteral("clerk");
        e.password = QStringLiteral("pw");
        const ConnectionSettings s = mdERP::connectionSettings(e);
        QCOMPARE(s.kind, DatabaseKind::PostgreSQL);
        QCOMPARE(s.server, host);
        QCOMPARE(s.port, port);
        QCOMPARE(s.database, QStringLiteral("erp"));
        QCOMPARE(s.user, QStringLiteral("clerk"));
        QCOMPARE(s.password, QStringLiteral("pw"));
    }

    void noSettingsNoConnection()
    {
        Sandbox sandbox;
        mdERP::LoadERPSettings();
        const mdERP::ERPSettings &s = mdERP::settings();
        QVERIFY(s.userId.isEmpty() && s.password.isEmpty() && s.databaseName.isEmpty()
                && s.serverName.isEmpty());
        bool asked = false;
        mdERP::connectionSettingsHook() = [&asked](const mdERP::ERPSettings &) {
            asked = true;
            return ConnectionSettings{};
        };
        mdERP::ConnectERP();
        QVERIFY(!asked);
        QVERIFY(!mdERP::connected());
        QVERIFY(!mdERP::connection().isOpen());
        mdERP::CloseERP(); // only lets the object go
        QVERIFY(!mdERP::connected());
    }

    void passwordStoredEnciphered()
    {
        Sandbox sandbox;
        const QString secret = QStringLiteral("S3cret-\u00e9-pw");
        mdERP::ERPSettings e{QStringLiteral("clerk"), secret, QStringLiteral("erp"),
                             QStringLiteral("dbhost")};
        QVERIFY(mdERP::SaveERPSettings(e));
        const QString stored = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("LoginERP"),
                                              QStringLiteral("ERPPassWord"));
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(secret));
        QCOMPARE(DecryptByKey(cipherKeyFromSettings(), stored), secret);
        QFile file(Registry::storageFile(Registry::Hive::LocalMachine));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("S3cret"));
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("LoginERP"),
                                QStringLiteral("ERPUserID")),
                 QStringLiteral("clerk"));

        mdERP::reset();
        mdERP::LoadERPSettings();
        QCOMPARE(mdERP::settings().password, secret);
        QCOMPARE(mdERP::settings().serverName, QStringLiteral("dbhost"));
        QCOMPARE(mdERP::settings().databaseName, QStringLiteral("erp"));
    }
};

PARV_TEST(ERPConnectionTest)
#include "tst_erpconnection.moc"
