#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(AppPaths::Folder)

class AppPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { AppPaths::setDataFolder({}); }

    void subFoldersAreCreatedOnDemand_data()
    {
        QTest::addColumn<AppPaths::Folder>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("Template") << AppPaths::Folder::Template << QStringLiteral("Template");
        QTest::newRow("Tempts") << AppPaths::Folder::Tempts << QStringLiteral("Tempts");
        QTest::newRow("Reports") << AppPaths::Folder::Reports << QStringLiteral("Reports");
        QTest::newRow("Helps") << AppPaths::Folder::Helps << QStringLiteral("Helps");
        QTest::newRow("Update") << AppPaths::Folder::Update << QStringLiteral("Update");
        QTest::newRow("MsgLogs") << AppPaths::Folder::MsgLogs << QStringLiteral("MsgLogs");
    }
    void subFoldersAreCreatedOnDemand()
    {
        QFETCH(AppPaths::Folder, folder);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        AppPaths::setDataFolder(data);
        const QString path = AppPaths::folder(folder);
        QCOMPARE(path, QDir(data).filePath(name));
        QVERIFY(QFileInfo(path).isDir());
    }

    // The data live in the user's data folder, where a clean build or a new installation does not
    // delete them; a program folder holding an earlier run's database stays the data folder. The
    // templates of a user's data folder that has none are the program's own.
    void dataFolderChoice_data()
    {
        QTest::addColumn<bool>("earlierData");
        QTest::newRow("new") << false;
        QTest::newRow("earlier database beside the program") << true;
    }
    void dataFolderChoice()
    {
        QFETCH(bool, earlierData);
        QTemporaryDir home;
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString beside = QCoreApplication::applicationDirPath();
        QFile database(QDir(beside).filePath(QStringLiteral("tst-apppaths-earlier-run.db")));
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_DATA_HOME", before);
            database.remove();
        });
        if (earlierData) {
            QVERIFY(database.open(QIODevice::WriteOnly));
            database.close();
        }
        AppPaths::setDataFolder({});
        const QString user = QDir(home.path()).filePath(QStringLiteral("NVQ/PARV_SX"));
        QCOMPARE(AppPaths::dataFolder(), earlierData ? beside : user);
        if (!earlierData) {
            QVERIFY(QFileInfo(user).isDir());
            QCOMPARE(AppPaths::folder(AppPaths::Folder::Template),
                     QDir(beside).filePath(QStringLiteral("Template")));
            QCOMPARE(AppPaths::folder(AppPaths::Folder::Tempts),
                     QDir(user).filePath(QStringLiteral("Tempts")));
        }
    }

    void databaseFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("default name") << QStringLiteral("SXXK") << true;
        QTest::newRow("parent folder") << QStringLiteral("../SXXK") << false;
        QTest::newRow("sub-folder") << QStringLiteral("a/SXXK") << false;
        QTest::newRow("Windows path") << QStringLiteral("C:\\SXXK") << false;
        QTest::newRow("dots") << QStringLiteral("..") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void databaseFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QTemporaryDir dir;
        AppPaths::setDataFolder(dir.path());
        if (valid) {
            QCOMPARE(QFileInfo(AppPaths::databaseFile(name)).dir().absolutePath(),
                     QDir(dir.path()).absolutePath());
        } else {
            QVERIFY_THROWS_EXCEPTION(Error, AppPaths::databaseFile(name));
        }
    }

    void folderThatCannotBeCreatedIsAnError()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        AppPaths::setDataFolder(blocker.fileName());
        try {
            AppPaths::folder(AppPaths::Folder::Tempts);
            QFAIL("no error for a folder that cannot be created");
        } catch (const Error &error) {
            QVERIFY2(error.description().contains(QStringLiteral("blocker")),
                     qPrintable(error.description()));
        }
    }
};

PARV_TEST(AppPathsTest)
#include "tst_apppaths.moc"
