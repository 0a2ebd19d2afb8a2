#include "ScriptedDialogs.h"
#include "StartupSandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/Global.h"
#include "common/frmShowError.h"
#include "database/DatabaseSetup.h"
#include "platform/forms/Forms.h"
#include "platform/settings/AppPaths.h"
#include "platform/widgets/VnText.h"
#include "shell/UpdateDBPro.h"
#include "shell/frmUpdateDBPro.h"
#include "shell/mdMain.h"

#include "shell/constants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The program's schema in small: a second version adds a column.
// clang-format off
Schema schemaAt(int version)
{
    Schema s(version);
    s.add(TableDefinition("SYSPARA")
              .column("Code", SqlType::Text, 50).notNull()
              .column("ORIMNumber", SqlType::Double));
    s.add(TableDefinition("Item")
              .column("Code", SqlType::Text, 20)
              .column("Price", SqlType::Double).since(2));
    return s;
}
// clang-format on

// A second version whose step cannot complete on a database holding duplicate codes: it adds a
// table and a unique index.
// clang-format off
Schema stoppingSchemaAt(int version)
{
    Schema s(version);
    s.add(TableDefinition("SYSPARA")
              .column("Code", SqlType::Text, 50).notNull()
              .column("ORIMNumber", SqlType::Double));
    s.add(TableDefinition("Item")
              .column("Code", SqlType::Text, 20)
              .index("UX_Item_Code", {"Code"}, true, 2));
    s.add(TableDefinition("Note", 2)
              .column("Text", SqlType::Text));
    return s;
}
// clang-format on

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the upgrade window shows, read inside its modal run.
struct Shown
{
    QString current;
    QString required;
    QString message;
};

// A text box keeps line breaks as single line feeds.
QString inBox(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Shown read(frmUpdateDBPro *window)
{
    return {VnText::text(window->txtCurrDBVersion()), VnText::text(window->txtDBversionRep()),
            VnText::text(window->txtMsg())};
}

} // namespace

class UpgradeWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void olderDatabaseIsUpgradedFromTheWindow_data() { TestDatabase::addKindRows(); }
    void olderDatabaseIsUpgradedFromTheWindow()
    {
        QFETCH(DatabaseKind, kind);
        StartupSandbox sandbox;
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Empty);
        const Schema v1 = schemaAt(1);
        const Schema v2 = schemaAt(2);
        QVERIFY(DatabaseSetup::prepare(db.connection(), v1).status == DatabaseSetup::Status::Created);
        UseConnections(&db.connection(), &db.connection());
        UpdateDBPro::setSchema(&v2);
        QCOMPARE(UpdateDBPro::GetCurrDBVersion(), 1);

        QList<Shown> shown;
        bool stayedOpen = false;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *form = static_cast<frmUpdateDBPro *>(window);
                shown << read(form);
                form->cmDDong()->click(); // warned, and the window stays
                stayedOpen = form->isVisible();
                form->cmdCapNhat()->click();
                shown << read(form);
                form->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmUpdateDBPro"));
        dialogs.expectMessage(Shell::Text::upgradeCloseWarning, MsgResult::Ok);
        UpdateDBPro::CheckDBVersion();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(stayedOpen);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].current, QStringLiteral("1.0"));
        QCOMPARE(shown[0].required, QStringLiteral("2.0"));
        QCOMPARE(shown[0].message, Shell::Text::upgradeOlder);
        QCOMPARE(shown[1].current, QStringLiteral("2.0"));
        QCOMPARE(shown[1].message, Shell::Text::upgradeValid);
        QCOMPARE(UpdateDBPro::GetCurrDBVersion(), 2);
        QVERIFY(db.connection().execute(QStringLiteral("UPDATE Item SET Price = 1")));
    }

    // A step that cannot complete leaves the database at the step before; the window lists what
    // the database lacks, warns on closing, and log-on goes on.
    void stoppedUpgradeListsWhatIsMissing_data() { TestDatabase::addKindRows(); }
    void stoppedUpgradeListsWhatIsMissing()
    {
        QFETCH(DatabaseKind, kind);
        StartupSandbox sandbox;
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Empty);
        const Schema v1 = stoppingSchemaAt(1);
        const Schema v2 = stoppingSchemaAt(2);
        QVERIFY(DatabaseSetup::prepare(db.connection(), v1).status == DatabaseSetup::Status::Created);
        QVERIFY(db.connection().execute(QStringLiteral("INSERT INTO Item (Code) VALUES ('A'), ('A')")));
        UseConnections(&db.connection(), &db.connection());
        UpdateDBPro::setSchema(&v2);

        QList<Shown> shown;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *form = static_cast<frmUpdateDBPro *>(window);
                form->cmdCapNhat()->click();
                shown << read(form);
                form->close(); // by the title bar: warned, and closed
                return 0;
            },
            QStringLiteral("frmUpdateDBPro"));
        QString reported;
        dialogs.expectModal(
            [&reported](QWidget *window) {
                auto *form = static_cast<frmShowError *>(window);
                reported = form->ErrorDescription;
                form->cmdDong()->click();
                return 0;
            },
            QStringLiteral("frmShowError"));
        dialogs.expectMessage(Shell::Text::upgradeCloseWarning, MsgResult::Ok);
        UpdateDBPro::CheckDBVersion();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!reported.isEmpty());
        // The error log names the statement that failed.
        QVERIFY2(
            bytesOf(AppPaths::dataFolder() + QStringLiteral("/PARV_SX_Err.log")).contains("UX_Item_Code"),
            qPrintable(reported));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].current, QStringLiteral("1.0"));
        QCOMPARE(shown[0].message,
                 inBox(Shell::Text::upgradeFailed + QStringLiteral("\r\n") + Shell::Text::upgradeMissing
                       + QStringLiteral("\r\n") + Shell::Text::upgradeMissingTable.arg(QStringLiteral("Note"))
                       + QStringLiteral("\r\n")
                       + Shell::Text::upgradeMissingIndex.arg(QStringLiteral("UX_Item_Code"),
                                                              QStringLiteral("Item"))));
        QCOMPARE(UpdateDBPro::GetCurrDBVersion(), 1);
        QVERIFY(!db.connection().dialect().tableExists(db.connection().database(), QStringLiteral("Note")));
    }

    // Log-on refuses another product's file without writing to it, journal mode included.
    void refusedFileIsNotWritten()
    {
        StartupSandbox sandbox;
        GlobalState &g = Global::state();
        g.DBKind = QStringLiteral("SQLite");
        g.DataBaseName = QStringLiteral("Other");
        ConnectionSettings settings;
        settings.file = AppPaths::databaseFile(g.DataBaseName);
        QVERIFY(QDir().mkpath(QFileInfo(settings.file).path()));
        {
            Connection other;
            QVERIFY(other.open(settings));
            QVERIFY(other.execute(QStringLiteral("PRAGMA journal_mode = DELETE")));
            QVERIFY(
                other.execute(QStringLiteral("CREATE TABLE SYSPARA (Code VARCHAR(50), ORIMNumber DOUBLE)")));
            QVERIFY(other.execute(
                QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber) VALUES ('VERSION_TYPE', 1102007)")));
            // An empty user table: the start must not ask for an administrator of it.
            QVERIFY(other.execute(
                QStringLiteral("CREATE TABLE SYSAPPUSER (UserName VARCHAR(50), Leve VARCHAR(2), "
                               "PassWord VARCHAR(200), FullName VARCHAR(100), Isactive INT)")));
        }
        const QByteArray before = bytesOf(settings.file);
        QVERIFY(!before.isEmpty());

        ScriptedDialogs dialogs;
        QVERIFY(mdMain::PrepareEmbeddedDatabase());
        QCOMPARE(bytesOf(settings.file), before);
        dialogs.expectMessage(Shell::Text::dbForeign, MsgResult::Ok);
        QVERIFY(OpenConnection());
        QVERIFY(OpenConnectionRoot());
        QVERIFY(!UpdateDBPro::CheckDBType());
        DropConnections();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(bytesOf(settings.file), before);
    }

    void closingByTheWindowWarnsAndCloses()
    {
        StartupSandbox sandbox;
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        const Schema v1 = schemaAt(1);
        const Schema v2 = schemaAt(2);
        QVERIFY(DatabaseSetup::prepare(db.connection(), v1).status == DatabaseSetup::Status::Created);
        UseConnections(&db.connection(), &db.connection());
        UpdateDBPro::setSchema(&v2);
        bool closed = false;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&closed](QWidget *window) {
                window->close();
                closed = !window->isVisible();
                return 0;
            },
            QStringLiteral("frmUpdateDBPro"));
        dialogs.expectMessage(Shell::Text::upgradeCloseWarning, MsgResult::Ok);
        UpdateDBPro::CheckDBVersion();
        QVERIFY(closed);
        QCOMPARE(UpdateDBPro::GetCurrDBVersion(), 1); // left as it was
    }

    void newerDatabaseIsToldAndLeftAlone()
    {
        StartupSandbox sandbox;
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        const Schema v1 = schemaAt(1);
        const Schema v2 = schemaAt(2);
        QVERIFY(DatabaseSetup::prepare(db.connection(), v2).status == DatabaseSetup::Status::Created);
        UseConnections(&db.connection(), &db.connection());
        UpdateDBPro::setSchema(&v1);
        QList<Shown> shown;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&shown](QWidget *window) {
                auto *form = static_cast<frmUpdateDBPro *>(window);
                shown << read(form);
                form->cmdCapNhat()->click();
                shown << read(form);
                form->cmDDong()->click(); // no warning: the database is not older
                return 0;
            },
            QStringLiteral("frmUpdateDBPro"));
        UpdateDBPro::CheckDBVersion();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].message, inBox(Shell::Text::upgradeNewer));
        QCOMPARE(shown[1].message, inBox(Shell::Text::upgradeNewer));
        QCOMPARE(UpdateDBPro::GetCurrDBVersion(), 2);
    }

    void currentDatabaseNeedsNoWindow()
    {
        StartupSandbox sandbox;
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        UseConnections(&db.connection(), &db.connection());
        ScriptedDialogs dialogs; // any window would fail the test
        UpdateDBPro::CheckDBVersion();
        QVERIFY(UpdateDBPro::CheckDBType());

        // Opened from the menu, the upgrade of a current database is refused.
        dialogs.expectModal(
            [](QWidget *window) {
                auto *form = static_cast<frmUpdateDBPro *>(window);
                form->cmdCapNhat()->click();
                form->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmUpdateDBPro"));
        dialogs.expectMessage(Shell::Text::upgradeNothing, MsgResult::Ok);
        Forms::instance<frmUpdateDBPro>()->showModal();
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(UpgradeWindowTest)

#include "tst_upgrade.moc"
