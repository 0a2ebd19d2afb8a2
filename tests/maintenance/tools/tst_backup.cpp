#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "maintenance/tools/DatabaseBackup.h"
#include "maintenance/tools/frmBackUp.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/MDIFrmPLOV.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString app = QStringLiteral("PARV_SX");
const QString section = QStringLiteral("Backup");

QString backupSetting(const QString &name)
{
    return GetSettingHKLM(app, section, name);
}

bool makeTable(Sandbox &box)
{
    return box.exec(QStringLiteral("CREATE TABLE T_BACKUP (MA varchar(10) PRIMARY KEY, TEN varchar(40))"))
           && box.exec(QStringLiteral("INSERT INTO T_BACKUP (MA, TEN) VALUES ('A01', 'Th\u00abng b\u00b8o'), "
                                      "('B02', 'O''Brien')"));
}

frmBackUp *openBackup()
{
    auto *window = qobject_cast<frmBackUp *>(WindowCatalog::create(QStringLiteral("frmBackUp")));
    if (window) {
        window->showForm();
    }
    return window;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the backup file holds, read by other means than the program's connection.
QString readBack(DatabaseKind kind, const QString &path)
{
    if (kind == DatabaseKind::SQLite) {
        Connection copy;
        ConnectionSettings settings;
        settings.file = path;
        if (!copy.open(settings)) {
            return QStringLiteral("not a database");
        }
        QStringList rows;
        std::optional<QSqlQuery> q = copy.select(QStringLiteral("SELECT MA, TEN FROM T_BACKUP ORDER BY MA"));
        while (q && q->next()) {
            rows.append(q->value(0).toString() + QLatin1Char('|') + q->value(1).toString());
        }
        return rows.join(QLatin1Char(';'));
    }
    QProcess restore;
    restore.start(QStringLiteral("pg_restore"),
                  {QStringLiteral("--data-only"), QStringLiteral("--table=t_backup"),
                   QStringLiteral("--file=-"), path});
    if (!restore.waitForFinished(60000) || restore.exitCode() != 0) {
        return QStringLiteral("not an archive: ") + QString::fromLocal8Bit(restore.readAllStandardError());
    }
    QStringList rows;
    bool inCopy = false;
    for (const QString &line : QString::fromUtf8(restore.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("COPY "))) {
            inCopy = true;
        } else if (line == QLatin1String("\\.")) {
            inCopy = false;
        } else if (inCopy) {
            rows.append(QString(line).replace(QLatin1Char('\t'), QLatin1Char('|')));
        }
    }
    rows.sort();
    return rows.join(QLatin1Char(';'));
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("no leading zeros")
            << "D:\\SQLDatas\\" << QDate(2024, 3, 5) << "D:\\SQLDatas\\SXXK_5_3_2024.BAK";
        QTest::newRow("two digits") << "/srv/backup/" << QDate(2013, 12, 25)
                                    << "/srv/backup/SXXK_25_12_2013.BAK";
        QTest::newRow("no folder") << "" << QDate(2024, 1, 10) << "SXXK_10_1_2024.BAK";
    }
    void names()
    {
        QFETCH(QString, folder);
        QFETCH(QDate, day);
        QFETCH(QString, name);
        QCOMPARE(DatabaseBackup::defaultFileName(folder, day), name);
    }

    void folders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("folder");
        QTest::newRow("backslashes") << "D:\\SQLDatas\\x.BAK"
                                     << "D:\\SQLDatas\\";
        QTest::newRow("slashes") << "/srv/b/x.BAK"
                                 << "/srv/b/";
        QTest::newRow("mixed, the last counts") << "D:\\a/b\\x.BAK"
                                                << "D:\\a/b\\";
        QTest::newRow("none") << "x.BAK"
                              << "";
        QTest::newRow("apostrophe") << "/srv/O'Neil/x.BAK"
                                    << "/srv/O'Neil/";
    }
    void folders()
    {
        QFETCH(QString, file);
        QFETCH(QString, folder);
        QCOMPARE(DatabaseBackup::folderOf(file), folder);
    }

    void backupIsReadBack_data() { TestDatabase::addKindRows(); }
    void backupIsReadBack()
    {
        QFETCH(DatabaseKind, kind);
        if (kind == DatabaseKind::PostgreSQL
            && QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty()) {
            QSKIP("pg_restore is not installed");
        }
        PARV_TEST_DATABASE(db, kind);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        // An apostrophe in the folder is part of the path, nothing else.
        const QString folder = box.path(QStringLiteral("O'Neil backups"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/SXXK.BAK");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older backup");
        }
        SaveSettingHKLM(app, section, QStringLiteral("Date"), QStringLiteral("01/01/2020"));

        frmBackUp *window = openBackup();
        QVERIFY(window);
        QCOMPARE(VnText::text(window->lblLastBackup()),
                 QStringLiteral("Sao l\u00adu lÇn cuèi ngµy: 01/01/2020"));
        window->txtFileName()->setText(file);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn sao l\u00adu c¬ së d÷ liÖu [")
                                  + DatabaseBackup::databaseName(db.connection()) + QStringLiteral("]"),
                              MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("B¹n ®· sao l\u00adu thµnh c«ng. "), MsgResult::Yes);
        window->cmdBackUp()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(dialogs.messages().last().contains(file + QStringLiteral(" kh«ng?")),
                 qPrintable(dialogs.messages().last()));
        QCOMPARE(dialogs.openedDocuments(), QStringList{folder + QLatin1Char('/')});

        QCOMPARE(readBack(kind, file), QStringLiteral("A01|Th\u00abng b\u00b8o;B02|O'Brien"));
        // The new file took the old one's place; nothing half-written stays beside it.
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("SXXK.BAK")});
        QCOMPARE(backupSetting(QStringLiteral("Directory")), folder + QLatin1Char('/'));
        QCOMPARE(backupSetting(QStringLiteral("Date")),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        window->close();
    }

    void failureKeepsTheEarlierBackup_data() { TestDatabase::addKindRows(); }
    void failureKeepsTheEarlierBackup()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        const QString folder = box.path(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/SXXK.BAK");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older backup");
        }
        QString error;
        if (kind == DatabaseKind::PostgreSQL) {
            // The server refuses the dump: a login the server does not know.
            Connection wrong;
            ConnectionSettings settings = db.settings();
            settings.password = QStringLiteral("not the password");
            settings.user = QStringLiteral("no_such_login");
            QVERIFY(!wrong.open(settings));
            QCOMPARE(DatabaseBackup::backUp(wrong, file, &error), DatabaseBackup::Outcome::Failed);
            QVERIFY(!error.contains(QLatin1String("not the password")));
        } else {
            // A folder by the file's name: the copy cannot take its place.
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/SXXK2.BAK/inside")));
            QCOMPARE(DatabaseBackup::backUp(db.connection(), folder + QStringLiteral("/SXXK2.BAK"), &error),
                     DatabaseBackup::Outcome::Failed);
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(file), QByteArray("an older backup"));
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("SXXK.BAK")});
    }

    // What a killed backup left beside the file (its partial file and journal) goes with the
    // next backup to that file; other files stay.
    void leftoversOfAKilledBackupGo_data() { TestDatabase::addKindRows(); }
    void leftoversOfAKilledBackupGo()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        const QString folder = box.path(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList left{QStringLiteral("SXXK.BAK.a1B2c3"), QStringLiteral("SXXK.BAK.a1B2c3-journal"),
                               QStringLiteral("SXXK.BAK.Zz9yX8")};
        const QStringList kept{QStringLiteral("OTHER.BAK.a1B2c3"), QStringLiteral("SXXK.BAK.notes"),
                               QStringLiteral("SXXK.BAK.a1B2c3.txt")};
        for (const QString &name : left + kept) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("left behind");
        }
        QString error;
        QCOMPARE(DatabaseBackup::backUp(db.connection(), folder + QStringLiteral("/SXXK.BAK"), &error),
                 DatabaseBackup::Outcome::Done);
        QStringList expected = kept;
        expected << QStringLiteral("SXXK.BAK");
        expected.sort();
        QStringList found = filesIn(folder);
        found.sort();
        QCOMPARE(found, expected);
    }

    void missingFolderIsNamed()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        SaveSettingHKLM(app, section, QStringLiteral("Date"), QStringLiteral("01/01/2020"));
        SaveSettingHKLM(app, section, QStringLiteral("Directory"), QStringLiteral("/old/"));
        frmBackUp *window = openBackup();
        QVERIFY(window);
        const QString folder = box.path(QStringLiteral("not there")) + QLatin1Char('/');
        window->txtFileName()->setText(folder + QStringLiteral("SXXK.BAK"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("muèn sao l\u00adu c¬ së d÷ liÖu"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("B¹n ch\u00ada t¹o th\u00ad môc  [") + folder
                                  + QStringLiteral("] trªn m¸y chñ ["),
                              MsgResult::Ok);
        window->cmdBackUp()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(backupSetting(QStringLiteral("Date")), QStringLiteral("01/01/2020"));
        QCOMPARE(backupSetting(QStringLiteral("Directory")), QStringLiteral("/old/"));
        window->close();
    }

    void aBareNameGoesToTheBackupFolder()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        frmBackUp *window = openBackup();
        QVERIFY(window);
        window->txtFileName()->setText(QStringLiteral("SXXK_bare.BAK"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("muèn sao l\u00adu c¬ së d÷ liÖu"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("B¹n ®· sao l\u00adu thµnh c«ng. "), MsgResult::No);
        window->cmdBackUp()->click();
        QCOMPARE(dialogs.pending(), 0);
        const QString file = AppPaths::dataFolder() + QStringLiteral("/Backup/SXXK_bare.BAK");
        QCOMPARE(readBack(DatabaseKind::SQLite, file), QStringLiteral("A01|Th\u00abng b\u00b8o;B02|O'Brien"));
        // The folder of a bare name is none: the next opening proposes the data folder's again.
        QCOMPARE(backupSetting(QStringLiteral("Directory")), QString());
        window->close();
    }

    void noOnNothingIsWritten()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        frmBackUp *window = openBackup();
        QVERIFY(window);
        const QString file = box.path(QStringLiteral("SXXK.BAK"));
        window->txtFileName()->setText(file);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("muèn sao l\u00adu c¬ së d÷ liÖu"), MsgResult::No);
        window->cmdBackUp()->click();
        QVERIFY(!QFile::exists(file));
        QCOMPARE(backupSetting(QStringLiteral("Date")), QString());
        window->close();
    }

    void theDatabaseIsNeverOverwritten()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        QVERIFY(makeTable(box));
        frmBackUp *window = openBackup();
        QVERIFY(window);
        window->txtFileName()->setText(db.settings().file);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("muèn sao l\u00adu c¬ së d÷ liÖu"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("trïng víi file c¬ së d÷ liÖu"), MsgResult::Ok);
        window->cmdBackUp()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(box.rows(QStringLiteral("T_BACKUP"), QStringLiteral("MA")), QStringLiteral("A01\nB02"));
        QCOMPARE(backupSetting(QStringLiteral("Date")), QString());
        window->close();
    }

    void openingProposesAndClosingSaves_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("selected");
        QTest::newRow("remembered folder, 15") << "/srv/bak/"
                                               << "15"
                                               << "1" << 1;
        QTest::newRow("no folder, 60, off") << ""
                                            << "60"
                                            << "0" << 3;
        QTest::newRow("an interval not offered") << ""
                                                 << "20"
                                                 << "1" << -1;
    }
    void openingProposesAndClosingSaves()
    {
        QFETCH(QString, directory);
        QFETCH(QString, interval);
        QFETCH(QString, flag);
        QFETCH(int, selected);
        Sandbox box;
        SaveSettingHKLM(app, section, QStringLiteral("Directory"), directory);
        Global::state().KhoangThoiGianBackup = interval;
        Global::state().NhacNhoBackup = flag;
        frmBackUp *window = openBackup();
        QVERIFY(window);
        const QString folder
            = directory.isEmpty() ? AppPaths::dataFolder() + QStringLiteral("/Backup/") : directory;
        QCOMPARE(window->txtFileName()->text(),
                 DatabaseBackup::defaultFileName(folder, QDate::currentDate()));
        QVERIFY(QDir(folder).exists() || !directory.isEmpty());
        QCOMPARE(VnText::text(window->lblLastBackup()), QString());
        QCOMPARE(window->cmbKhoangThoiGian()->currentIndex(), selected);
        QCOMPARE(window->chkNhacNhoBackup()->isChecked(), flag == QLatin1String("1"));
        QCOMPARE(window->cmbKhoangThoiGian()->isEnabled(), flag == QLatin1String("1"));
        // The user switches the reminder the other way and picks 30.
        window->chkNhacNhoBackup()->click();
        QCOMPARE(window->cmbKhoangThoiGian()->isEnabled(), flag != QLatin1String("1"));
        window->cmbKhoangThoiGian()->setCurrentIndex(2);
        window->cmdExit()->click();
        QVERIFY(!window->isVisible());
        const QString saved = flag == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
        QCOMPARE(backupSetting(QStringLiteral("NhacNhoBackup")), saved);
        QCOMPARE(backupSetting(QStringLiteral("KhoangThoiGianBackup")), QStringLiteral("30"));
        QCOMPARE(Global::state().NhacNhoBackup, saved);
        QCOMPARE(Global::state().KhoangThoiGianBackup, QStringLiteral("30"));
    }

    void reminderOpensTheWindow_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("selected");
        QTest::newRow("due") << "7" << 7 << true << 0;
        QTest::newRow("not yet") << "15" << 14 << false << 1;
        QTest::newRow("an interval out of range counts as 7") << "200" << 8 << true << 0;
    }
    void reminderOpensTheWindow()
    {
        QFETCH(QString, interval);
        QFETCH(int, daysAgo);
        QFETCH(bool, opens);
        QFETCH(int, selected);
        Sandbox box;
        GlobalState &g = Global::state();
        g.NhacNhoBackup = QStringLiteral("1");
        g.KhoangThoiGianBackup = interval;
        SaveSettingHKLM(app, section, QStringLiteral("Date"),
                        QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("dd/MM/yyyy")));
        ScriptedDialogs dialogs;
        int shownSelection = -2;
        if (opens) {
            dialogs.expectModal(
                [&shownSelection](QWidget *shown) {
                    auto *window = qobject_cast<frmBackUp *>(shown);
                    shownSelection = window ? window->cmbKhoangThoiGian()->currentIndex() : -3;
                    if (window) {
                        window->cmdExit()->click();
                    }
                    return 0;
                },
                QStringLiteral("frmBackUp"));
        }
        Forms::instance<MDIFrmPLOV>()->checkBackup();
        QCOMPARE(dialogs.pending(), 0);
        if (opens) {
            QCOMPARE(shownSelection, selected);
        }
    }
};

PARV_TEST(BackupTest)
#include "tst_backup.moc"
