#include "Sandbox.h"
#include "TestRegistry.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"

#include <QFile>
#include <QTest>

class RegPrgTest : public QObject
{
    Q_OBJECT

private slots:
    void readsGiveDefaults_data()
    {
        QTest::addColumn<QString>("stored"); // "-" for never written
        QTest::addColumn<QVariant>("def");
        QTest::addColumn<QString>("expected");
        QTest::newRow("never written, no default") << QStringLiteral("-") << QVariant() << QString();
        QTest::newRow("never written, default") << QStringLiteral("-") << QVariant(7) << QStringLiteral("7");
        QTest::newRow("empty reads as default")
            << QString() << QVariant(QStringLiteral("sa")) << QStringLiteral("sa");
        QTest::newRow("value") << QStringLiteral("SXXK") << QVariant(QStringLiteral("x"))
                               << QStringLiteral("SXXK");
        QTest::newRow("cut at zero") << QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")
                                     << QVariant() << QStringLiteral("ab");
        QTest::newRow("TCVN3 kept") << QStringLiteral("H\u00b6i quan") << QVariant()
                                    << QStringLiteral("H\u00b6i quan");
    }
    void readsGiveDefaults()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, def);
        QFETCH(QString, expected);
        Sandbox state;
        const QString app = QStringLiteral("PARV_SX");
        if (stored != QLatin1String("-")) {
            SaveSettingHKCU(app, QStringLiteral("Login"), QStringLiteral("V"), stored);
            SaveSettingHKLM(app, QStringLiteral("UserInfo"), QStringLiteral("V"), stored);
            SaveSettingApp(QStringLiteral("Env"), QStringLiteral("V"), stored);
        }
        QCOMPARE(GetSettingHKCU(app, QStringLiteral("Login"), QStringLiteral("V"), def), expected);
        QCOMPARE(GetSettingHKLM(app, QStringLiteral("UserInfo"), QStringLiteral("V"), def), expected);
        QCOMPARE(GetSettingApp(QStringLiteral("Env"), QStringLiteral("V"), def), expected);
    }

    void hivesAndKeysAreSeparate()
    {
        Sandbox state;
        const QString app = QStringLiteral("PARV_SX");
        SaveSettingHKCU2(app, QStringLiteral("Login"), QStringLiteral("UserID"), QStringLiteral("user"));
        SaveSettingHKLM(app, QStringLiteral("Login"), QStringLiteral("UserID"), QStringLiteral("machine"));
        SaveSettingApp(app, QStringLiteral("UserID"), 12);
        QCOMPARE(GetSettingHKCU(app, QStringLiteral("Login"), QStringLiteral("UserID")),
                 QStringLiteral("user"));
        QCOMPARE(GetSettingHKLM(app, QStringLiteral("Login"), QStringLiteral("UserID")),
                 QStringLiteral("machine"));
        QCOMPARE(GetSettingApp(app, QStringLiteral("UserID")), QStringLiteral("12"));
        QCOMPARE(Registry::readKey(Registry::Hive::CurrentUser,
                                   QStringLiteral("Software\\NVQ\\PARV_SX\\Login"), QStringLiteral("UserID")),
                 QStringLiteral("user"));
        QVERIFY(WriteRegValue(Registry::Hive::LocalMachine, QStringLiteral("Software\\NVQ\\Other\\Deep\\Key"),
                              QStringLiteral("X"), QStringLiteral("1")));
        QCOMPARE(ReadRegValue(Registry::Hive::LocalMachine, QStringLiteral("Software\\NVQ\\Other\\Deep\\Key"),
                              QStringLiteral("X")),
                 QStringLiteral("1"));
    }

    void readNeverWrites()
    {
        Sandbox state;
        GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("Nothing"), QStringLiteral("V"), 1);
        GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("Nothing"), QStringLiteral("V"), 1);
        for (const auto hive : {Registry::Hive::CurrentUser, Registry::Hive::LocalMachine}) {
            const QString file = Registry::storageFile(hive);
            QVERIFY(!QFile::exists(file) || QFile(file).size() == 0);
        }
    }
};

PARV_TEST(RegPrgTest)
#include "tst_regprg.moc"
