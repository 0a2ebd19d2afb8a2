#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/UserPassword.h"
#include "shell/frmChonKHUser.h"
#include "shell/frmUserDetail.h"
#include "shell/frmUserList.h"
#include "tst_usersfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QPushButton *buttonOf(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Opens the detail of one user (the empty name: a new user) as the list would, without the list.
frmUserDetail *openDetail(const QString &userName)
{
    frmUserDetail *detail = Forms::instance<frmUserDetail>();
    detail->objForm->Key_UserName = userName;
    detail->showForm();
    return detail;
}

QStringList codesOf(const RecordsetPtr &rows)
{
    QStringList codes;
    if (!rows) {
        return codes;
    }
    const RecordsetPtr copy = rows->clone();
    for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
        codes << copy->value(QStringLiteral("MA_DN")).toString();
    }
    return codes;
}

// The served-enterprise picker opened modally next, driven by `drive`.
void expectPicker(ScriptedDialogs &dialogs, const std::function<void(frmChonKHUser *)> &drive)
{
    dialogs.expectModal(
        [drive](QWidget *window) {
            drive(qobject_cast<frmChonKHUser *>(window));
            return 0;
        },
        QStringLiteral("frmChonKHUser"));
}

const QString kSaved = QStringLiteral("§· ghi xong");

} // namespace

class UsersWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void newUserOfLevelC2IsCreatedFromTheList_data() { TestDatabase::addKindRows(); }
    void newUserOfLevelC2IsCreatedFromTheList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addUser(QStringLiteral("root"), QStringLiteral("C0"));
        fx.addUser(QStringLiteral("an"), QStringLiteral("C1"));
        ScriptedDialogs dialogs;

        frmUserList *list = Forms::instance<frmUserList>();
        list->showForm();
        QCOMPARE(list->objForm->users()->recordCount(), 1); // root is never listed
        QCOMPARE(list->grdUser()->cellText(0, 0), QStringLiteral("1"));
        QCOMPARE(list->grdUser()->cellText(0, 3), QStringLiteral("C1"));

        bool newMode = false;
        bool levelC2 = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *detail = qobject_cast<frmUserDetail *>(window);
                newMode = !detail->cmdXoa()->isEnabled() && detail->cmdSetPassWord()->isHidden()
                          && detail->chkActive()->isChecked();
                levelC2 = detail->optC2()->isChecked() && detail->objForm->Leve == QStringLiteral("C2");
                QTest::keyClicks(detail->txtFullName(), QStringLiteral("Binh Tran"));
                QTest::keyClicks(detail->txtUserName(), QStringLiteral("binh"));
                dialogs.expectMessage(kSaved, MsgResult::Ok);
                detail->cmdGhi()->click();
                return 0;
            },
            QStringLiteral("frmUserDetail"));
        buttonOf(list, "cmdAddNew")->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(newMode);
        QVERIFY(levelC2);

        QCOMPARE(fx.scalar(QStringLiteral("SELECT Leve FROM SYSAPPUSER WHERE UserName = 'binh'")).toString(),
                 QStringLiteral("C2"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Isactive FROM SYSAPPUSER WHERE UserName = 'binh'")).toInt(),
                 1);
        QCOMPARE(
            fx.scalar(QStringLiteral("SELECT FullName FROM SYSAPPUSER WHERE UserName = 'binh'")).toString(),
            QStringLiteral("Binh Tran"));
        // A new user's password is the empty text until one is set, kept as a salted digest.
        const QString digest
            = fx.scalar(QStringLiteral("SELECT PassWord FROM SYSAPPUSER WHERE UserName = 'binh'")).toString();
        QVERIFY(digest.startsWith(QLatin1String("pbkdf2-")));
        QVERIFY(UserPassword::verifyPassword(QString(), digest));
        // The saved message is titled "Kh¸ch hµng", and the list was read again.
        QCOMPARE(dialogs.shown().last().title, QStringLiteral("Kh¸ch hµng"));
        QCOMPARE(list->objForm->users()->recordCount(), 2);
    }

    // A modal window with a controller, the choices of the log-on, the settings windows and the
    // error window open in the middle of the main window's client area.
    void modalDetailsOpenCentredOverTheMainWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("user detail") << QStringLiteral("frmUserDetail");
        QTest::newRow("served enterprise detail") << QStringLiteral("frmKhachHangDetail");
        QTest::newRow("customs office choice") << QStringLiteral("frmChonDVHQ");
        QTest::newRow("enterprise choice") << QStringLiteral("frmChonDNKB");
        QTest::newRow("connection settings") << QStringLiteral("frmThietLapThongSoKB");
        QTest::newRow("print settings") << QStringLiteral("frmThongSoInTK");
        QTest::newRow("error window") << QStringLiteral("frmShowError");
    }
    void modalDetailsOpenCentredOverTheMainWindow()
    {
        QFETCH(QString, window);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        // Something to choose, so the choices stay open.
        fx.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C1', 'Alpha', -1)"));
        fx.addEnterprise(QStringLiteral("R00"), QStringLiteral("Doanh nghiep R"), false);
        Global::state().Key_MADN = QStringLiteral("R00");
        Global::state().gsUserName = QStringLiteral("root");
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->setGeometry(40, 30, 1000, 700);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        ScriptedDialogs dialogs;
        QRect placed;
        dialogs.expectModal(
            [&placed](QWidget *shown) {
                placed = shown->frameGeometry();
                return 0;
            },
            window);
        auto *form = qobject_cast<FormBase *>(WindowCatalog::create(window));
        QVERIFY(form);
        form->showModal();
        QCOMPARE(dialogs.pending(), 0);
        const QWidget *client = main->mdiArea()->viewport();
        const QPoint middle = client->mapToGlobal(client->rect().center());
        // A few pixels of window frame aside.
        const QPoint offset = placed.center() - middle;
        QVERIFY2(qAbs(offset.x()) <= 4 && qAbs(offset.y()) <= 4,
                 qPrintable(QStringLiteral("window at %1,%2 %3x%4, client middle %5,%6")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(middle.x())
                                .arg(middle.y())));
    }

    void accessNamesAreUnique_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // Names are the same user when log-on would take one for the other.
        const std::tuple<const char *, QString, bool> names[] = {
            {"root", QStringLiteral("root"), false},
            {"Root in another case", QStringLiteral("Root"), false},
            {"root with a blank after it", QStringLiteral("root "), false},
            {"existing user", QStringLiteral("an"), false},
            {"existing user upper case", QStringLiteral("AN"), false},
            {"existing user between blanks", QStringLiteral(" An "), false},
            {"new name", QStringLiteral("chi"), true},
            {"new name between blanks", QStringLiteral("  chi "), true},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[rowName, name, accepted] : names) {
                QTest::addRow("%s %s", qPrintable(kindName), rowName) << kind << name << accepted;
            }
        }
    }
    void accessNamesAreUnique()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addUser(QStringLiteral("root"), QStringLiteral("C0"));
        fx.addUser(QStringLiteral("an"), QStringLiteral("C1"));
        ScriptedDialogs dialogs;
        frmUserDetail *detail = openDetail(QString());
        QTest::keyClicks(detail->txtFullName(), QStringLiteral("Someone"));
        QTest::keyClicks(detail->txtUserName(), name);
        dialogs.expectMessage(accepted ? kSaved : QStringLiteral("Tªn truy cËp nµy ®· cã"), MsgResult::Ok);
        QCOMPARE(detail->objForm->SaveData(), accepted);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSAPPUSER")), accepted ? 3 : 2);
        QCOMPARE(detail->cmdXoa()->isEnabled(), accepted);
        if (accepted) {
            // Stored as log-on looks it up: without the blanks around it.
            QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSAPPUSER WHERE UserName = 'chi'")), 1);
            QCOMPARE(detail->objForm->Key_UserName, QStringLiteral("chi"));
        }
    }

    void requiredNamesAreCheckedFirst_data()
    {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("message");
        QTest::newRow("no full name")
            << QString() << QStringLiteral("x") << QStringLiteral("Kh«ng ®­îc ®Ó trèng hä tªn");
        QTest::newRow("no access name")
            << QStringLiteral("X") << QString() << QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn truy cËp");
        QTest::newRow("blanks are a full name") << QStringLiteral(" ") << QStringLiteral("x") << QString();
        QTest::newRow("blanks are no access name") << QStringLiteral("X") << QStringLiteral("  ")
                                                   << QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn truy cËp");
    }
    void requiredNamesAreCheckedFirst()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, userName);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmUserDetail *detail = openDetail(QString());
        detail->txtFullName()->setText(fullName);
        detail->txtUserName()->setText(userName);
        dialogs.expectMessage(message.isEmpty() ? kSaved : message, MsgResult::Ok);
        QCOMPARE(detail->objForm->SaveData(), message.isEmpty());
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSAPPUSER")), message.isEmpty() ? 1 : 0);
        QCOMPARE(dialogs.shown().last().style, MsgStyle::OkOnly + MsgStyle::Information);
    }

    void savedUnchangedAndRenamedKeepsItsEnterprises_data() { TestDatabase::addKindRows(); }
    void savedUnchangedAndRenamedKeepsItsEnterprises()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("Cong ty A"), true);
        fx.addUser(QStringLiteral("an"), QStringLiteral("C1"),
                   UserPassword::hashPassword(QStringLiteral("pw")), {QStringLiteral("A01")});
        ScriptedDialogs dialogs;
        frmUserDetail *detail = openDetail(QStringLiteral("an"));
        QCOMPARE(detail->txtUserName()->text(), QStringLiteral("an"));
        QVERIFY(detail->optC1()->isChecked());
        QCOMPARE(codesOf(detail->objForm->links()), QStringList{QStringLiteral("A01")});
        QCOMPARE(detail->grdDN()->cellText(0, 2), QStringLiteral("Cong ty A"));

        // Its own row does not count against the name.
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        QVERIFY(detail->objForm->SaveData());

        detail->txtUserName()->setText(QStringLiteral("an2"));
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        QVERIFY(detail->objForm->SaveData());
        QCOMPARE(fx.linksOf(QStringLiteral("an2")), QStringList{QStringLiteral("A01")});
        QCOMPARE(fx.linksOf(QStringLiteral("an")), QStringList());
        // The password is never rewritten by the detail.
        QVERIFY(UserPassword::verifyPassword(
            QStringLiteral("pw"),
            fx.scalar(QStringLiteral("SELECT PassWord FROM SYSAPPUSER WHERE UserName = 'an2'")).toString()));
        QCOMPARE(detail->objForm->Key_UserName, QStringLiteral("an2"));
    }

    void servedEnterprisesAreChosenWithThePicker_data() { TestDatabase::addKindRows(); }
    void servedEnterprisesAreChosenWithThePicker()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("Cong ty A"), true);
        fx.addEnterprise(QStringLiteral("B02"), QStringLiteral("Cong ty B"), true);
        fx.addEnterprise(QStringLiteral("C03"), QStringLiteral("Cong ty C"), true);
        fx.exec(QStringLiteral("INSERT INTO SYSDNUSER (Ma_DN) VALUES ('N99')")); // no catalogue row
        // Z00 is linked but no longer served: it shows in neither list.
        fx.addUser(QStringLiteral("an"), QStringLiteral("C2"), {},
                   {QStringLiteral("A01"), QStringLiteral("Z00")});
        ScriptedDialogs dialogs;
        frmUserDetail *detail = openDetail(QStringLiteral("an"));

        QStringList left;
        QStringList right;
        bool okDisabledAtFirst = false;
        QString shownName;
        QString missingName = QStringLiteral("?");
        expectPicker(dialogs, [&](frmChonKHUser *picker) {
            left = codesOf(picker->objForm->notChosen());
            right = codesOf(picker->objForm->oRsKHChon);
            // No key moves a row in this picker.
            QTest::keyClick(picker->grdKHChuaChon(), Qt::Key_C);
            QTest::keyClick(picker->grdKHDaChon(), Qt::Key_X);
            okDisabledAtFirst
                = !picker->okButton()->isEnabled() && picker->objForm->oRsKHChon->recordCount() == 1;
            shownName = picker->grdKHDaChon()->cellText(0, 1);
            const RecordsetPtr notChosen = picker->objForm->notChosen();
            for (int row = 0; row < notChosen->recordCount(); ++row) {
                if (picker->grdKHChuaChon()->cellText(row, 0) == QStringLiteral("N99")) {
                    missingName = picker->grdKHChuaChon()->cellText(row, 1);
                }
            }
            // Choose C03: the grid stands on the list's current row.
            ShellForms::findCode(*notChosen, QStringLiteral("MA_DN"), QStringLiteral("C03"));
            picker->addOneButton()->click();
            picker->okButton()->click();
        });
        detail->findChild<QPushButton *>(QStringLiteral("cmdThemXoaKH"))->click();
        QCOMPARE(dialogs.pending(), 0);

        QCOMPARE(left, (QStringList{QStringLiteral("B02"), QStringLiteral("C03"), QStringLiteral("N99")}));
        QCOMPARE(right, QStringList{QStringLiteral("A01")});
        QVERIFY(okDisabledAtFirst);
        QCOMPARE(shownName, QStringLiteral("Cong ty A"));
        QCOMPARE(missingName, QString()); // a served enterprise without a catalogue row shows no name
        // A saved user whose links and choice both existed gets the new links at once.
        QCOMPARE(codesOf(detail->objForm->links()),
                 (QStringList{QStringLiteral("A01"), QStringLiteral("C03")}));
        QCOMPARE(fx.linksOf(QStringLiteral("an")),
                 (QStringList{QStringLiteral("A01"), QStringLiteral("C03")}));
        QVERIFY(detail->objForm->isChanged());
    }

    void cancelledPickerLeavesTheLinksAndNoneChosenClearsThemAtTheSave_data() { TestDatabase::addKindRows(); }
    void cancelledPickerLeavesTheLinksAndNoneChosenClearsThemAtTheSave()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("Cong ty A"), true);
        fx.addEnterprise(QStringLiteral("B02"), QStringLiteral("Cong ty B"), true);
        fx.addUser(QStringLiteral("an"), QStringLiteral("C2"), {},
                   {QStringLiteral("A01"), QStringLiteral("B02")});
        ScriptedDialogs dialogs;
        frmUserDetail *detail = openDetail(QStringLiteral("an"));
        QPushButton *chooser = detail->findChild<QPushButton *>(QStringLiteral("cmdThemXoaKH"));

        expectPicker(dialogs, [&](frmChonKHUser *picker) {
            picker->removeAllButton()->click();
            picker->cancelButton()->click();
        });
        chooser->click();
        QCOMPARE(codesOf(detail->objForm->links()),
                 (QStringList{QStringLiteral("A01"), QStringLiteral("B02")}));
        QVERIFY(!detail->objForm->isChanged());

        expectPicker(dialogs, [&](frmChonKHUser *picker) {
            picker->removeAllButton()->click();
            picker->okButton()->click();
        });
        chooser->click();
        QCOMPARE(codesOf(detail->objForm->links()), QStringList());
        QVERIFY(detail->objForm->isChanged());
        QCOMPARE(fx.linksOf(QStringLiteral("an")).size(), 2); // written by the save, not before

        dialogs.expectMessage(kSaved, MsgResult::Ok);
        QVERIFY(detail->objForm->SaveData());
        QCOMPARE(fx.linksOf(QStringLiteral("an")), QStringList());
        QVERIFY(!detail->objForm->isChanged());
    }

    void newUserGetsTheChosenEnterprisesUnderItsName_data() { TestDatabase::addKindRows(); }
    void newUserGetsTheChosenEnterprisesUnderItsName()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("Cong ty A"), true);
        fx.addEnterprise(QStringLiteral("B02"), QStringLiteral("Cong ty B"), true);
        ScriptedDialogs dialogs;
        frmUserDetail *detail = openDetail(QString());
        expectPicker(dialogs, [&](frmChonKHUser *picker) {
            picker->addAllButton()->click();
            picker->okButton()->click();
        });
        detail->findChild<QPushButton *>(QStringLiteral("cmdThemXoaKH"))->click();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSAPPU_KH")), 0);
        detail->txtFullName()->setText(QStringLiteral("Chi"));
        detail->txtUserName()->setText(QStringLiteral("chi"));
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        QVERIFY(detail->objForm->SaveData());
        QCOMPARE(fx.linksOf(QStringLiteral("chi")),
                 (QStringList{QStringLiteral("A01"), QStringLiteral("B02")}));
    }

    void deletingAUserAsksAndRemovesItsEnterprises_data() { TestDatabase::addKindRows(); }
    void deletingAUserAsksAndRemovesItsEnterprises()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addEnterprise(QStringLiteral("A01"), QStringLiteral("Cong ty A"), true);
        fx.addUser(QStringLiteral("an"), QStringLiteral("C2"), {}, {QStringLiteral("A01")});
        ScriptedDialogs dialogs;
        frmUserList *list = Forms::instance<frmUserList>();
        list->showForm();
        frmUserDetail *detail = openDetail(QStringLiteral("an"));

        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ ng­êi sö dông nµy kh«ng?"),
                              MsgResult::No);
        detail->cmdXoa()->click();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSAPPUSER")), 1);

        dialogs.expectMessage(QStringLiteral("Chän [Yes] §Ó xo¸"), MsgResult::Yes);
        detail->cmdXoa()->click();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSAPPUSER")), 0);
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SYSAPPU_KH")), 0);
        QCOMPARE(detail->objForm->Key_UserName, QString());
        QVERIFY(!detail->cmdXoa()->isEnabled());
        QVERIFY(detail->txtUserName()->text().isEmpty());
        QCOMPARE(list->objForm->users()->recordCount(), 0);
    }

    void closingWithUnsavedChangesAsks()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addUser(QStringLiteral("an"), QStringLiteral("C2"));
        ScriptedDialogs dialogs;
        frmUserDetail *detail = openDetail(QStringLiteral("an"));
        QTest::keyClicks(detail->txtFullName(), QStringLiteral(" Jr"));
        detail->optC1()->click();
        QCOMPARE(detail->objForm->Leve, QStringLiteral("C1"));

        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
        detail->findChild<QPushButton *>(QStringLiteral("cmdDong"))->click();
        QVERIFY(detail->isVisible());

        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Yes);
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        detail->close();
        QVERIFY(!detail->isVisible());
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Leve FROM SYSAPPUSER WHERE UserName = 'an'")).toString(),
                 QStringLiteral("C1"));

        // Opened again, nothing is changed: it closes without a question.
        detail->showForm();
        QCOMPARE(detail->txtFullName()->text(), QStringLiteral("an full Jr"));
        detail->close();
        QVERIFY(!detail->isVisible());
    }

    void detailOnAnEmptyListOpensNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_USERS_FIXTURE(fx, db);
        fx.addUser(QStringLiteral("root"), QStringLiteral("C0"));
        ScriptedDialogs dialogs; // any window shown would fail the test
        frmUserList *list = Forms::instance<frmUserList>();
        list->showForm();
        buttonOf(list, "cmDDetail")->click();
        QCOMPARE(dialogs.shown().size(), 0);
    }
};

PARV_TEST(UsersWindowsTest)
#include "tst_users.moc"
