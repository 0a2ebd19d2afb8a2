#include "TestRegistry.h"
#include "UpdaterSandbox.h"
#include "platform/core/Error.h"
#include "platform/settings/ErrorLog.h"
#include "platform/settings/RegPrg.h"
#include "updater/core/ErrorProg.h"

#include <QFile>
#include <QSettings>
#include <QTest>

/// The updater's log: every report two entries in "OrimErr.log", no database part; and the
/// registry routines it deletes and trims with.
class UpdaterErrorLogTest : public QObject
{
    Q_OBJECT

private slots:
    void twoErrorsGiveFourEntriesInOrder()
    {
        UpdaterSandbox sandbox;
        QVERIFY(!QFile::exists(Updater::logFilePath())); // the first report creates it
        Updater::ReportError(QStringLiteral("5"), QStringLiteral("src"),
                             QStringLiteral("Module:AutoUpdatePro\\Function:SendRequest()\\first"));
        Updater::guarded(QStringLiteral("Class:frmMain\\Function:checkUpdateProduct()\\"),
                         [] { throw Error(13, QStringLiteral("UpdateCheck"), QStringLiteral("second")); });
        QCOMPARE(QFileInfo(Updater::logFilePath()).fileName(), QStringLiteral("OrimErr.log"));
        const QStringList entries = UpdaterSandbox::logEntries();
        QCOMPARE(entries.size(), 4);
        const QString head = QStringLiteral("\tV1.0\tAnonymous\t");
        QVERIFY2(entries.at(0).endsWith(head + QStringLiteral("Init\t...Logging Initialized...\t\r\n")),
                 qPrintable(entries.at(0)));
        QVERIFY(entries.at(1).endsWith(
            head
            + QStringLiteral("Class Module Name: ORIMX\r\nSub/Function: Err\r\n"
                             "Module:AutoUpdatePro\\Function:SendRequest()\\first\t\r\n")));
        QVERIFY(entries.at(2).contains(QStringLiteral("Init\t...Logging Initialized...")));
        QVERIFY(entries.at(3).endsWith(QStringLiteral(
            "Sub/Function: Err\r\nClass:frmMain\\Function:checkUpdateProduct()\\second\t\r\n")));
        // The program's name of the executable; no SQL text, no database errors.
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        for (const QString &entry : entries) {
            QCOMPARE(entry.section(QLatin1Char('\t'), 1, 1), program);
            QVERIFY(!entry.contains(QStringLiteral("SQL:")));
            QVERIFY(!entry.contains(QStringLiteral("ADO")));
        }
    }

    void logAppendsAndNeverTruncates()
    {
        UpdaterSandbox sandbox;
        {
            QFile old(Updater::logFilePath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier\r\n");
        }
        Updater::ReportError(QStringLiteral("1"), {}, QStringLiteral("later"));
        QVERIFY(UpdaterSandbox::logText().startsWith(QStringLiteral("earlier\r\n")));
        QCOMPARE(UpdaterSandbox::logText().count(QStringLiteral("later\t\r\n")), 1);
    }

    void buildErrorLogAnswersTextAndFile()
    {
        UpdaterSandbox sandbox;
        const QString answer = Updater::BuildErrorLog({}, QStringLiteral("Err"), 4, QStringLiteral("plain"));
        QCOMPARE(answer, QStringLiteral("plain\r\nLogfile:") + Updater::logFilePath());
        QVERIFY(UpdaterSandbox::logText().contains(QStringLiteral("Anonymous\tplain\t\r\n")));
    }

    void deleteRoutines()
    {
        UpdaterSandbox sandbox;
        const QString app = QStringLiteral("PARV_SX");
        SaveSettingHKLM(app, QStringLiteral("ORIMVAR"), QStringLiteral("Gone"), QStringLiteral("x"));
        SaveSettingHKCU(app, QStringLiteral("Login"), QStringLiteral("Gone"), QStringLiteral("y"));
        SaveSettingHKCU(app, QStringLiteral("Login"), QStringLiteral("Kept"), QStringLiteral("z"));
        QCOMPARE(GetSettingHKCU2(app, QStringLiteral("Login"), QStringLiteral("Gone")), QStringLiteral("y"));

        const auto machineFile = [] {
            QFile file(Registry::storageFile(Registry::Hive::LocalMachine));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // A value that is not there: the store stays as it was.
        const QByteArray before = machineFile();
        QVERIFY(DeleteSettingHKLM(app, QStringLiteral("ORIMVAR"), QStringLiteral("Never")).isNull());
        DeleteSettingHKLM(app, QStringLiteral("NoSuchSection"), QStringLiteral("Never"));
        QCOMPARE(machineFile(), before);

        QVERIFY(DeleteSettingHKLM(app, QStringLiteral("ORIMVAR"), QStringLiteral("Gone")).isNull());
        QVERIFY(DeleteSettingHKCU2(app, QStringLiteral("Login"), QStringLiteral("Gone")).isNull());
        QCOMPARE(GetSettingHKLM(app, QStringLiteral("ORIMVAR"), QStringLiteral("Gone"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(GetSettingHKCU(app, QStringLiteral("Login"), QStringLiteral("Gone")).isEmpty());
        QCOMPARE(GetSettingHKCU(app, QStringLiteral("Login"), QStringLiteral("Kept")), QStringLiteral("z"));
        QSettings store(Registry::storageFile(Registry::Hive::LocalMachine), QSettings::IniFormat);
        QVERIFY(!store.contains(QStringLiteral("Software/NVQ/PARV_SX/ORIMVAR/Gone")));
        QCOMPARE(UpdaterSandbox::logText(), QString()); // nothing reported
    }

    void trimAtNull()
    {
        QCOMPARE(TrimAtNull(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), QStringLiteral("ab"));
        QCOMPARE(TrimAtNull(QStringLiteral("abc")), QStringLiteral("abc"));
    }
};

PARV_TEST(UpdaterErrorLogTest)
#include "tst_updatererrorlog.moc"
