#include "StartupSandbox.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "common/update/CheckProcess.h"
#include "platform/settings/RegPrg.h"
#include "shell/mdFont.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>

class ProcessControlTest : public QObject
{
    Q_OBJECT

private slots:
    void processesAreFoundCountedAndEnded()
    {
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        if (sleep.isEmpty()) {
            QSKIP("no sleep program here");
        }
        StartupSandbox sandbox;
        // A program of a name nothing else uses.
        const QString name = QStringLiteral("parv_probe_%1").arg(QCoreApplication::applicationPid());
        const QString program = sandbox.path(name);
        QVERIFY(QFile::copy(sleep, program));
        QVERIFY(!CheckProcess::IsProcessRunning(name));
        QVERIFY(!CheckProcess::IsProcessRunningMoreThanOnce(name));
        CheckProcess::KillProcessByName(name); // nothing to end, nothing raised

        std::unique_ptr<QProcess> first = std::make_unique<QProcess>();
        std::unique_ptr<QProcess> second = std::make_unique<QProcess>();
        first->start(program, {QStringLiteral("60")});
        QVERIFY(first->waitForStarted());
        PARV_TRY_VERIFY(CheckProcess::IsProcessRunning(name));
        QVERIFY(!CheckProcess::IsProcessRunningMoreThanOnce(name));
        second->start(program, {QStringLiteral("60")});
        QVERIFY(second->waitForStarted());
        PARV_TRY_VERIFY(CheckProcess::IsProcessRunningMoreThanOnce(name));

        // The last listed one is ended; the other runs on.
        const QList<qint64> ids = CheckProcess::processesNamed(name);
        QCOMPARE(ids.size(), 2);
        CheckProcess::KillProcessByName(name);
        QProcess *ended = ids.constLast() == second->processId() ? second.get() : first.get();
        QProcess *running = ended == second.get() ? first.get() : second.get();
        QVERIFY(ended->waitForFinished(TestWait::ms));
        QCOMPARE(running->state(), QProcess::Running);

        qint64 none = 0;
        qint64 window = 0;
        QVERIFY(!CheckProcess::KillProcessByID(none, window));
        running->kill();
        running->waitForFinished();
    }
};

class BackupFontTest : public QObject
{
    Q_OBJECT

private:
    static void writeEnv(const QString &name, const QString &value)
    {
        SaveSettingApp(QStringLiteral("Env"), name, value);
    }
    static void writeCompleteBackup()
    {
        for (const char *font :
             {"lfCaptionFont", "lfSMCaptionFont", "lfMenuFont", "lfStatusFont", "lfMessageFont"}) {
            const QString name = QString::fromLatin1(font);
            writeEnv(name + QStringLiteral("_lfHeight"), QStringLiteral("-13"));
            writeEnv(name + QStringLiteral("_lfWidth"), QStringLiteral("0"));
            writeEnv(name + QStringLiteral("_lfWeight"), QStringLiteral("400"));
        }
    }

private slots:
    void backupIsReadAsTheRestoreReadsIt()
    {
        StartupSandbox sandbox;
        writeCompleteBackup();
        writeEnv(QStringLiteral("lfMenuFont"), QStringLiteral("84,97,104"));
        QString error;
        const auto fonts = ReadBackupFonts(&error);
        QVERIFY2(fonts, qPrintable(error));
        QCOMPARE((*fonts)[0].height, -11); // the caption font always
        QCOMPARE((*fonts)[1].height, -13);
        QCOMPARE((*fonts)[2].faceName, QByteArray("Tah"));
        QCOMPARE((*fonts)[2].weight, 400);
        QVERIFY((*fonts)[3].faceName.isEmpty());
    }

    void brokenBackupIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("width missing") << QStringLiteral("lfStatusFont_lfWidth") << QString();
        QTest::newRow("height no number") << QStringLiteral("lfMenuFont_lfHeight") << QStringLiteral("big");
        QTest::newRow("face part no byte") << QStringLiteral("lfMenuFont") << QStringLiteral("84,300");
        QTest::newRow("face longer than 32")
            << QStringLiteral("lfMenuFont")
            << QString(QStringLiteral("65,")).repeated(32) + QStringLiteral("65");
    }
    void brokenBackupIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        StartupSandbox sandbox;
        writeCompleteBackup();
        writeEnv(name, value);
        QString error;
        QVERIFY(!ReadBackupFonts(&error));
        QVERIFY(!error.isEmpty());
    }
};

PARV_TEST(ProcessControlTest)
PARV_TEST(BackupFontTest)

#include "tst_maintenance.moc"
