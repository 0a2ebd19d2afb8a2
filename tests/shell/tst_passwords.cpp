#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/clsMD5.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "shell/UserPassword.h"
#include "shell/frmDoiMatKhau.h"
#include "shell/frmSetMatKhau.h"
#include "shell/frmUserDetail.h"
#include "tst_usersfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString digestOf(UsersFixture &fx, const QString &user)
{
    return fx.scalar(QStringLiteral("SELECT PassWord FROM SYSAPPUSER WHERE UserName = ?"), {user}).toString();
}

} // namespace

class PasswordsTest : public QObject
{
    Q_OBJECT

private slots:
    void setPasswordNeedsNoOldOne_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the password that verifies afterwards
        QTest::newRow("typed twice") << QStringLiteral("abc") << QStringLiteral("abc")
                                     << QStringLiteral("§· ®Æt xong mËt khÈu") << QStringLiteral("abc");
        QTest::newRow("blanks around") << QStringLiteral(" abc ") << QStringLiteral("abc")
                                       << QStringLiteral("§· ®Æt xong mËt khÈu") << QStringLiteral("abc");
        QTest::newRow("empty") << QString() << QString() << QStringLiteral("§· ®Æt xong mËt khÈu")
                               << QString();
        QTest::newRow("differs") << QStringLiteral("abc") << QStringLiteral("abd")
                                 << QStringLiteral("NhËp l¹i mËt khÈu ch­a ®óng") << QStringLiteral("old");
    }
    void setPasswordNeedsNoOldOne()
    {
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addUser(QStringLiteral("an"), QStringLiteral("C2"),
                   UserPassword::hashPassword(QStringLiteral("old")));
        ScriptedDialogs dialogs;
        frmUserDetail *detail = Forms::instance<frmUserDetail>();
        detail->objForm->Key_UserName = QStringLiteral("an");
        detail->showForm();

        bool empty = false;
        bool closed = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *form = qobject_cast<frmSetMatKhau *>(window);
                empty = form->txtPassWord()->text().isEmpty();
                form->txtPassWord()->setText(password);
                form->txtRePassWord()->setText(again);
                dialogs.expectMessage(message, MsgResult::Ok);
                form->findChild<QPushButton *>(QStringLiteral("cmdGhi"))->click();
                closed = !form->isVisible();
                return 0;
            },
            QStringLiteral("frmSetMatKhau"));
        detail->cmdSetPassWord()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(empty);
        QCOMPARE(closed, stored != QStringLiteral("old"));
        QVERIFY(UserPassword::verifyPassword(stored, digestOf(fx, QStringLiteral("an"))));
    }

    void changeOwnPassword_data()
    {
        QTest::addColumn<QString>("storedDigest");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("verifies"); // the password that verifies afterwards
        const QString salted = QStringLiteral("salted");
        const QString done = QStringLiteral("§æi mËt khÈu thµnh c«ng");
        QTest::newRow("right old password") << salted << QStringLiteral("old") << QStringLiteral("new")
                                            << QStringLiteral("new") << done << QStringLiteral("new");
        QTest::newRow("earlier digest still accepted")
            << QStringLiteral("md5") << QStringLiteral("old") << QStringLiteral("new")
            << QStringLiteral("new") << done << QStringLiteral("new");
        QTest::newRow("wrong old password")
            << salted << QStringLiteral("bad") << QStringLiteral("new") << QStringLiteral("new")
            << QStringLiteral("MËt khÈu cò kh«ng ®óng") << QStringLiteral("old");
        QTest::newRow("old password with a blank")
            << salted << QStringLiteral(" old") << QStringLiteral("new") << QStringLiteral("new")
            << QStringLiteral("MËt khÈu cò kh«ng ®óng") << QStringLiteral("old");
        QTest::newRow("typed again differs")
            << salted << QStringLiteral("old") << QStringLiteral("new") << QStringLiteral("neu")
            << QStringLiteral("NhËp l¹i mËt khÈu kh«ng ®óng") << QStringLiteral("old");
        QTest::newRow("new password trimmed") << salted << QStringLiteral("old") << QStringLiteral(" new ")
                                              << QStringLiteral("new") << done << QStringLiteral("new");
        QTest::newRow("empty new password")
            << salted << QStringLiteral("old") << QString() << QString() << done << QString();
    }
    void changeOwnPassword()
    {
        QFETCH(QString, storedDigest);
        QFETCH(QString, old);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, message);
        QFETCH(QString, verifies);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addUser(QStringLiteral("an"), QStringLiteral("C2"),
                   storedDigest == QStringLiteral("md5") ? clsMD5().MD5(QStringLiteral("old"))
                                                         : UserPassword::hashPassword(QStringLiteral("old")));
        Global::state().gsUserName = QStringLiteral("an");
        ScriptedDialogs dialogs;
        frmDoiMatKhau *form = Forms::instance<frmDoiMatKhau>();
        form->showForm();
        QCOMPARE(VnText::windowTitle(form), QStringLiteral("§æi mËt khÈu:an"));
        form->txtOldPassWord()->setText(old);
        form->txtPassWord()->setText(password);
        form->txtRePassWord()->setText(again);
        dialogs.expectMessage(message, MsgResult::Ok);
        QCOMPARE(form->save(), message == QStringLiteral("§æi mËt khÈu thµnh c«ng"));
        QVERIFY(UserPassword::verifyPassword(verifies, digestOf(fx, QStringLiteral("an"))));
        QVERIFY(digestOf(fx, QStringLiteral("an")) != password); // never the password itself
    }

    void deletedUserCannotChangeItsPassword()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        Global::state().gsUserName = QStringLiteral("gone");
        ScriptedDialogs dialogs;
        frmDoiMatKhau *form = Forms::instance<frmDoiMatKhau>();
        form->showForm();
        dialogs.expectMessage(QStringLiteral("User nµy ®· bÞ xã, hay liªn hÖ víi qu¶n trÞ"), MsgResult::Ok);
        QVERIFY(!form->save());
        QVERIFY(form->isVisible());
    }
};

PARV_TEST(PasswordsTest)
#include "tst_passwords.moc"
