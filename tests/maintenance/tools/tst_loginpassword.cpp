#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "maintenance/tools/ChanePWSQLClient.h"
#include "maintenance/tools/frmChangePWD.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MDIFrmPLOV.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>

namespace {

// Whether the server's stored verifier (SCRAM-SHA-256$iterations:salt$StoredKey:ServerKey)
// was made from that password: the test server trusts every login, so logging on proves nothing.
bool verifies(const QVariant &stored, const QString &password)
{
    const QString text = stored.toString();
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 3 || parts[0] != QLatin1String("SCRAM-SHA-256")) {
        return false;
    }
    const QStringList head = parts[1].split(QLatin1Char(':'));
    const QStringList keys = parts[2].split(QLatin1Char(':'));
    if (head.size() != 2 || keys.size() != 2) {
        return false;
    }
    const QByteArray salt = QByteArray::fromBase64(head[1].toLatin1());
    const QByteArray salted = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, head[0].toInt(), 32);
    const QByteArray clientKey
        = QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    return storedKey.toBase64() == keys[0].toLatin1();
}

struct Login
{
    QString name = QStringLiteral("parv_pw_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    Connection connection;
};

void dropRole(Connection &server, const QString &name)
{
    server.execute(
        server.scalar(QStringLiteral("SELECT format('DROP ROLE IF EXISTS %I', CAST(? AS text))"), {name})
            .toString());
}

template<typename Window>
Window *openWindow(const char *name)
{
    auto *window = qobject_cast<Window *>(WindowCatalog::create(QString::fromLatin1(name)));
    if (window) {
        window->showForm();
    }
    return window;
}

} // namespace

class LoginPasswordTest : public QObject
{
    Q_OBJECT

private slots:
    void changeWindow_data()
    {
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("password"); // what the login has afterwards; "-" none
        QTest::newRow("changed, blanks ignored") << " old pw  "
                                                 << "  new pw"
                                                 << "new pw "
                                                 << "§æi m· truy nhËp thµnh c«ng"
                                                 << "new pw";
        QTest::newRow("wrong old password") << "old"
                                            << "new pw"
                                            << "new pw"
                                            << "M· truy nhËp cò kh«ng ®óng"
                                            << "old pw";
        QTest::newRow("new ones differ") << "old pw"
                                         << "new pw"
                                         << "new pv"
                                         << "M· truy nhËp míi kh«ng gièng nhau, ®Ò nghÞ nhËp l¹i"
                                         << "old pw";
        QTest::newRow("empty new: no password") << "old pw"
                                                << ""
                                                << "  "
                                                << "§æi m· truy nhËp thµnh c«ng"
                                                << "-";
    }
    void changeWindow()
    {
        QFETCH(QString, oldTyped);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, message);
        QFETCH(QString, password);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Login login;
        const QString create = db.connection()
                                   .scalar(QStringLiteral("SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', "
                                                          "CAST(? AS text), CAST(? AS text))"),
                                           {login.name, QStringLiteral("old pw")})
                                   .toString();
        QVERIFY2(db.connection().execute(create),
                 qPrintable(create + TestDatabase::errorsOf(db.connection())));
        const auto drop = qScopeGuard([&] {
            login.connection.close();
            dropRole(db.connection(), login.name);
        });
        ConnectionSettings settings = db.settings();
        settings.user = login.name;
        settings.password = QStringLiteral("old pw");
        QVERIFY2(login.connection.open(settings), qPrintable(TestDatabase::errorsOf(login.connection)));
        Sandbox box(db);
        UseConnections(&login.connection, &login.connection);
        Global::state().gsPassWord = QStringLiteral("old pw");

        auto *window = openWindow<frmChangePWD>("frmChangePWD");
        QVERIFY(window);
        window->txtOldPasword()->setText(oldTyped);
        window->txtNewPassword1()->setText(new1);
        window->txtNewPassword2()->setText(new2);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        window->cmdChapNhan()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages().constFirst(), message);

        const QVariant stored = db.connection().scalar(
            QStringLiteral("SELECT COALESCE(rolpassword, '-') FROM pg_authid WHERE rolname = ?"),
            {login.name});
        if (password == QLatin1String("-")) {
            QCOMPARE(stored.toString(), QStringLiteral("-"));
        } else {
            QVERIFY2(verifies(stored, password), qPrintable(stored.toString()));
        }
        QCOMPARE(Global::state().gsPassWord, password == QLatin1String("-") ? QString() : password);
        // The new password is in no statement text the program keeps.
        QVERIFY(!login.connection.lastSql().contains(QLatin1String("new")));
        QVERIFY(!Global::state().gsLastSQL.contains(QLatin1String("new")));
        window->close();
        UseConnections(nullptr, nullptr);
    }

    void clientWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("password");
        QTest::newRow("changed as typed") << ""
                                          << " old pw "
                                          << " x y "
                                          << " x y "
                                          << "Password ®· ®\u00adîc thay ®æi"
                                          << " x y ";
        QTest::newRow("another login: nothing") << "sa"
                                                << "old pw"
                                                << "x"
                                                << "x"
                                                << ""
                                                << "old pw";
        QTest::newRow("wrong old password") << ""
                                            << "old"
                                            << "x"
                                            << "x"
                                            << "MËt khÈu cò kh«ng ®óng"
                                            << "old pw";
        QTest::newRow("new ones differ, blanks count") << ""
                                                       << "old pw"
                                                       << "x"
                                                       << "x "
                                                       << "Xin h·y nhËp l¹i mËt khÈu"
                                                       << "old pw";
    }
    void clientWindow()
    {
        QFETCH(QString, name);
        QFETCH(QString, oldTyped);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, message);
        QFETCH(QString, password);
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL);
        Login login;
        const QString create = db.connection()
                                   .scalar(QStringLiteral("SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', "
                                                          "CAST(? AS text), CAST(? AS text))"),
                                           {login.name, QStringLiteral("old pw")})
                                   .toString();
        QVERIFY2(db.connection().execute(create),
                 qPrintable(create + TestDatabase::errorsOf(db.connection())));
        const auto drop = qScopeGuard([&] { dropRole(db.connection(), login.name); });
        Sandbox box(db);
        GlobalState &g = Global::state();
        g.DBKind = QStringLiteral("PostgreSQL");
        g.DBServerName = db.settings().server;
        g.DBPort = QString::number(db.settings().port);
        g.DataBaseName = db.settings().database;
        g.UserID = login.name;
        g.gsPassWord = QStringLiteral("old pw");

        auto *window = openWindow<ChanePWSQLClient>("ChanePWSQLClient");
        QVERIFY(window);
        QCOMPARE(window->txtatName()->text(), login.name);
        if (!name.isEmpty()) {
            window->txtatName()->setText(name);
        }
        window->txtatPWOLD()->setText(oldTyped);
        window->txtatPWNEW()->setText(new1);
        window->txtatPWNewCF()->setText(new2);
        ScriptedDialogs dialogs;
        if (!message.isEmpty()) {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        window->cmdOK()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), message.isEmpty() ? 0 : 1);
        const QVariant stored = db.connection().scalar(
            QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?"), {login.name});
        QVERIFY2(verifies(stored, password), qPrintable(stored.toString()));
        QCOMPARE(g.gsPassWord, password);
        window->close();
    }

    void embeddedDatabaseHasNoLoginPassword()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        Sandbox box(db);
        Global::state().gsPassWord = QStringLiteral("kept");
        auto *change = openWindow<frmChangePWD>("frmChangePWD");
        QVERIFY(change);
        change->txtOldPasword()->setText(QStringLiteral("kept"));
        change->txtNewPassword1()->setText(QStringLiteral("other"));
        change->txtNewPassword2()->setText(QStringLiteral("other"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("kh«ng cã mËt khÈu ®¨ng nhËp"), MsgResult::Ok);
        change->cmdChapNhan()->click();
        change->close();
        auto *client = openWindow<ChanePWSQLClient>("ChanePWSQLClient");
        QVERIFY(client);
        client->txtatPWOLD()->setText(QStringLiteral("kept"));
        dialogs.expectMessage(QStringLiteral("kh«ng cã mËt khÈu ®¨ng nhËp"), MsgResult::Ok);
        client->cmdOK()->click();
        client->close();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(Global::state().gsPassWord, QStringLiteral("kept"));
        // The main window's routine shows the first of them modally.
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmChangePWD"));
        Forms::instance<MDIFrmPLOV>()->ShowChangeDatabasePassword();
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(LoginPasswordTest)
#include "tst_loginpassword.moc"
