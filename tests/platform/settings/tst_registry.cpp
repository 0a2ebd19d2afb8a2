#include "TestRegistry.h"
#include "platform/settings/Registry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(Registry::Hive)

namespace {

const QString app = QStringLiteral("PARV_SX");

void addHiveRows(const char *name, const QString &value)
{
    QTest::addRow("%s, user", name) << Registry::Hive::CurrentUser << value;
    QTest::addRow("%s, machine", name) << Registry::Hive::LocalMachine << value;
}

} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        Registry::setStorageFolder(m_dir->path());
    }
    void cleanup()
    {
        Registry::setStorageFolder({});
        m_dir.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<Registry::Hive>("hive");
        QTest::addColumn<QString>("value");
        addHiveRows("plain", QStringLiteral("SXXK"));
        addHiveRows("TCVN3 text", QStringLiteral("C«ng ty TNHH §¹i ViÖt"));
        addHiveRows("spaces kept", QStringLiteral("  a b  "));
        addHiveRows("INI specials", QStringLiteral("@x=1; \"q\", \\n [s] #c"));
        addHiveRows("Windows path", QStringLiteral("C:\\PARV\\Data"));
    }
    void roundTrip()
    {
        QFETCH(Registry::Hive, hive);
        QFETCH(QString, value);
        QVERIFY2(Registry::write(hive, app, QStringLiteral("UserInfo"), QStringLiteral("Key_TenDN"), value),
                 qPrintable(Registry::lastError()));
        QCOMPARE(Registry::lastError(), QString());
        QCOMPARE(Registry::read(hive, app, QStringLiteral("UserInfo"), QStringLiteral("Key_TenDN")), value);
        // Kept under the registry's key path, in that hive's store only.
        QSettings file(Registry::storageFile(hive), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Software/NVQ/PARV_SX/UserInfo/Key_TenDN")).toString(), value);
        const auto other = hive == Registry::Hive::CurrentUser ? Registry::Hive::LocalMachine
                                                               : Registry::Hive::CurrentUser;
        QCOMPARE(Registry::read(other, app, QStringLiteral("UserInfo"), QStringLiteral("Key_TenDN"),
                                QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    // The settings keep the remembered password: no one else may read them, also where the file
    // was made readable before.
    void storeIsOwnersOnly_data()
    {
        QTest::addColumn<Registry::Hive>("hive");
        QTest::addColumn<bool>("sharedBefore");
        QTest::newRow("user, new") << Registry::Hive::CurrentUser << false;
        QTest::newRow("machine, new") << Registry::Hive::LocalMachine << false;
        QTest::newRow("user, shared before") << Registry::Hive::CurrentUser << true;
        QTest::newRow("machine, shared before") << Registry::Hive::LocalMachine << true;
    }
    void storeIsOwnersOnly()
    {
        QFETCH(Registry::Hive, hive);
        QFETCH(bool, sharedBefore);
        const QString path = Registry::storageFile(hive);
        if (sharedBefore) {
            QVERIFY(Registry::write(hive, app, QStringLiteral("Login"), QStringLiteral("UserID"),
                                    QStringLiteral("a")));
            QVERIFY(
                QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther));
        }
        QVERIFY(Registry::write(hive, app, QStringLiteral("Login"), QStringLiteral("Password"),
                                QStringLiteral("enciphered")));
        const QFile::Permissions shared
            = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(path) & shared, QFile::Permissions());
    }

    // Absent, empty and unreadable values all give the default (or the empty text).
    void defaults_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: never written
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("expected");
        QTest::newRow("never written") << QVariant() << QStringLiteral("sa") << QStringLiteral("sa");
        QTest::newRow("never written, no default") << QVariant() << QString() << QString();
        QTest::newRow("written empty") << QVariant(QString()) << QStringLiteral("sa") << QStringLiteral("sa");
        QTest::newRow("cut at a zero character")
            << QVariant(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")) << QStringLiteral("sa")
            << QStringLiteral("ab");
        QTest::newRow("zero character first") << QVariant(QString(QChar(0)) + QStringLiteral("cd"))
                                              << QStringLiteral("sa") << QStringLiteral("sa");
        QTest::newRow("not a text") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})
                                    << QStringLiteral("sa") << QStringLiteral("sa");
    }
    void defaults()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, def);
        QFETCH(QString, expected);
        if (stored.isValid()) {
            if (stored.typeId() == QMetaType::QString) {
                QVERIFY(Registry::write(Registry::Hive::CurrentUser, app, QStringLiteral("Login"),
                                        QStringLiteral("UserID"), stored.toString()));
            } else {
                QSettings file(Registry::storageFile(Registry::Hive::CurrentUser), QSettings::IniFormat);
                file.setValue(QStringLiteral("Software/NVQ/PARV_SX/Login/UserID"), stored);
            }
        }
        QCOMPARE(Registry::read(Registry::Hive::CurrentUser, app, QStringLiteral("Login"),
                                QStringLiteral("UserID"), def),
                 expected);
    }

    void keyPaths()
    {
        QCOMPARE(Registry::keyPath(app, QStringLiteral("Login")),
                 QStringLiteral("Software\\NVQ\\PARV_SX\\Login"));
        QCOMPARE(Registry::keyPath(QStringLiteral("Env")), QStringLiteral("Software\\NVQ\\Env"));

        QVERIFY(Registry::writeKey(Registry::Hive::LocalMachine,
                                   QStringLiteral("Software\\NVQ\\PARV_SX\\ORIMVAR"),
                                   QStringLiteral("LastUpdate"), QStringLiteral("05/04/2013")));
        QCOMPARE(Registry::read(Registry::Hive::LocalMachine, app, QStringLiteral("ORIMVAR"),
                                QStringLiteral("LastUpdate")),
                 QStringLiteral("05/04/2013"));
        QCOMPARE(Registry::readKey(Registry::Hive::LocalMachine,
                                   QStringLiteral("Software/NVQ/PARV_SX/ORIMVAR"),
                                   QStringLiteral("LastUpdate")),
                 QStringLiteral("05/04/2013"));

        // An application key without a section.
        QVERIFY(Registry::write(Registry::Hive::CurrentUser, QStringLiteral("Env"), {},
                                QStringLiteral("sShortDate"), QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(Registry::readKey(Registry::Hive::CurrentUser, QStringLiteral("Software\\NVQ\\Env"),
                                   QStringLiteral("sShortDate")),
                 QStringLiteral("dd/MM/yyyy"));
    }

    void unwritableFolderIsReported()
    {
        // A folder below a plain file can never be created, whoever runs the test.
        const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Registry::setStorageFolder(blocker + QStringLiteral("/settings"));

        QVERIFY(!Registry::write(Registry::Hive::LocalMachine, app, QStringLiteral("HaiQuan"),
                                 QStringLiteral("MaHQ"), QStringLiteral("C34C")));
        QVERIFY2(Registry::lastError().contains(QStringLiteral("MaHQ")), qPrintable(Registry::lastError()));
        // What was not saved is not read back either.
        QCOMPARE(Registry::read(Registry::Hive::LocalMachine, app, QStringLiteral("HaiQuan"),
                                QStringLiteral("MaHQ")),
                 QString());

        Registry::setStorageFolder(m_dir->path());
        QVERIFY(Registry::write(Registry::Hive::LocalMachine, app, QStringLiteral("HaiQuan"),
                                QStringLiteral("MaHQ"), QStringLiteral("C34C")));
        QCOMPARE(Registry::lastError(), QString());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

PARV_TEST(RegistryTest)
#include "tst_registry.moc"
