#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    // A writable program folder is the data folder (the test program's folder is writable).
    void besideTheProgramWhenWritable()
    {
        QCOMPARE(AppPaths::dataFolder(), QCoreApplication::applicationDirPath());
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
