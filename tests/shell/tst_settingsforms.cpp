#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/Key.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/frmConfigYard.h"
#include "shell/frmThietLapThongSoKB.h"
#include "shell/frmThongSoInTK.h"
#include "shell/frmThongtinSanpham.h"
#include "shell/frmUserInfo.h"
#include "tst_usersfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

QString setting(const QString &section, const QString &name)
{
    return GetSettingHKLM(QStringLiteral("PARV_SX"), section, name);
}

void store(const QString &section, const QString &name, const QString &value)
{
    SaveSettingHKLM(QStringLiteral("PARV_SX"), section, name, value);
}

QPushButton *buttonOf(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class SettingsFormsTest : public QObject
{
    Q_OBJECT

private slots:
    // Words of the captions are whole on the screen (no letter lost from their TCVN3 text).
    void captionsShowTheirWordsWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("direct model") << QStringLiteral("frmThietLapThongSoKB")
                                      << QStringLiteral("M\u00f4 h\u00ecnh tr\u1ef1c ti\u1ebfp");
        QTest::newRow("folder of temporary files")
            << QStringLiteral("frmThongSoInTK") << QStringLiteral("Th\u01b0 m\u1ee5c file t\u1ea1m");
    }
    void captionsShowTheirWordsWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        QWidget *form = window == QLatin1String("frmThietLapThongSoKB")
                            ? static_cast<QWidget *>(Forms::instance<frmThietLapThongSoKB>())
                            : Forms::instance<frmThongSoInTK>();
        static_cast<FormBase *>(form)->showForm();
        QStringList shown;
        for (const QLabel *label : form->findChildren<QLabel *>()) {
            shown << label->text();
        }
        for (const QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
            shown << button->text();
        }
        QVERIFY2(shown.contains(caption), qPrintable(shown.join(QStringLiteral(" | "))));
        if (!qEnvironmentVariableIsEmpty("PARV_GRAB")) {
            form->grab().save(qEnvironmentVariable("PARV_GRAB") + QLatin1Char('-') + window
                              + QStringLiteral(".png"));
        }
        // At the window's own size every button reads whole, a caption with a letter's room on either side
        // inside its frame (a caption that meets the frame reads as cut).
        for (const QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName() + QStringLiteral(": ") + button->text()));
            if (const auto *push = qobject_cast<const QPushButton *>(button)) {
                QStyleOptionButton option;
                option.initFrom(push);
                option.text = push->text();
                const QRect inside
                    = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
                const QFontMetrics metrics = push->fontMetrics();
                QVERIFY2(inside.width() - metrics.horizontalAdvance(push->text())
                             >= 2 * metrics.averageCharWidth(),
                         qPrintable(push->objectName() + QStringLiteral(": ") + push->text()));
            }
        }
    }

    void connectionSettingsAreStoredWithPasswordsEnciphered()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        GlobalState &gs = Global::state();
        gs.gsKDTMode = QStringLiteral("Mode7"); // unknown: shown as the queue model
        gs.gsIsProxy = QStringLiteral("Yes");
        gs.SavePasWord = QStringLiteral("Yes");
        ScriptedDialogs dialogs;
        frmThietLapThongSoKB *form = Forms::instance<frmThietLapThongSoKB>();
        form->showForm();
        QVERIFY(form->Option2()->isChecked());
        QVERIFY(form->txtProxy()->isEnabled());
        QCOMPARE(form->txtProxyPassWord()->echoMode(), QLineEdit::Password);
        QCOMPARE(form->txtMaTruyNhap()->echoMode(), QLineEdit::Password);

        form->txtIPServer()->setText(QStringLiteral("hq.example"));
        form->txtProxy()->setText(QStringLiteral("proxy.local"));
        form->txtProxyPassWord()->setText(QStringLiteral("proxy-secret"));
        form->txtMaTruyNhap()->setText(QStringLiteral("dial-secret"));
        form->txtTocDo()->setText(QStringLiteral(" 56 "));
        form->chkProxy()->click(); // off: the boxes are disabled but still stored
        QVERIFY(!form->txtProxy()->isEnabled());
        QVERIFY(form->agree());
        QVERIFY(!form->isVisible());

        QCOMPARE(setting(QStringLiteral("DialUp"), QStringLiteral("IPServer")), QStringLiteral("hq.example"));
        QCOMPARE(setting(QStringLiteral("DialUp"), QStringLiteral("TocDo")), QStringLiteral(" 56 "));
        QCOMPARE(setting(QStringLiteral("DialUp"), QStringLiteral("SavePasWord")), QStringLiteral("Yes"));
        QCOMPARE(setting(QStringLiteral("DialUp"), QStringLiteral("IsAuto")), QStringLiteral("No"));
        QCOMPARE(setting(QStringLiteral("Proxy"), QStringLiteral("gsIsProxy")), QStringLiteral("No"));
        QCOMPARE(setting(QStringLiteral("Proxy"), QStringLiteral("gsProxyAdd")),
                 QStringLiteral("proxy.local"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("gsKDTMode")), QStringLiteral("Mode2"));
        // Passwords never stand in the settings in plain text, and read back with the key.
        const QString proxyStored = setting(QStringLiteral("Proxy"), QStringLiteral("gsProxyPassWord"));
        const QString dialStored = setting(QStringLiteral("DialUp"), QStringLiteral("MaTruyNhap"));
        QVERIFY(!proxyStored.contains(QStringLiteral("secret")));
        QVERIFY(!dialStored.contains(QStringLiteral("secret")));
        QCOMPARE(DecryptByKey(ShellForms::cipherKey(), proxyStored), QStringLiteral("proxy-secret"));
        QCOMPARE(DecryptByKey(ShellForms::cipherKey(), dialStored), QStringLiteral("dial-secret"));
        // The running program uses the new values at once.
        QCOMPARE(gs.IPServer, QStringLiteral("hq.example"));
        QCOMPARE(gs.gsProxyPassWord, QStringLiteral("proxy-secret"));
        QCOMPARE(gs.gsIsProxy, QStringLiteral("No"));
        QCOMPARE(gs.gsKDTMode, QStringLiteral("Mode2"));
    }

    void aSpeedThatIsNoNumberIsRefused()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmThietLapThongSoKB *form = Forms::instance<frmThietLapThongSoKB>();
        form->showForm();
        QVERIFY(form->Option1()->isChecked()); // Mode1 by default
        form->txtIPServer()->setText(QStringLiteral("hq.example"));
        form->txtTocDo()->setText(QStringLiteral("fast"));
        dialogs.expectMessage(QStringLiteral("Xin nhËp l¹i tèc ®é"), MsgResult::Ok);
        QVERIFY(!form->agree());
        QCOMPARE(dialogs.shown().last().title, QStringLiteral("Chó ý"));
        QVERIFY(form->isVisible());
        QVERIFY(setting(QStringLiteral("DialUp"), QStringLiteral("IPServer")).isEmpty());
        QVERIFY(Global::state().IPServer.isEmpty());

        // Skipping stores nothing, also after the service page was opened.
        form->checkService();
        buttonOf(form, "Command2")->click();
        QVERIFY(!form->isVisible());
        QVERIFY(setting(QStringLiteral("DialUp"), QStringLiteral("IPServer")).isEmpty());
        QCOMPARE(dialogs.openedDocuments(),
                 QStringList{QStringLiteral("http://hq.example/SXXKService/SXXKService.asmx")});
    }

    void serviceCheckOpensThePageOfTheModel()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmThietLapThongSoKB *form = Forms::instance<frmThietLapThongSoKB>();
        form->showForm();
        form->checkService(); // no host: nothing
        form->txtIPServer()->setText(QStringLiteral("10.0.0.5"));
        form->Option2()->click();
        buttonOf(form, "cmdKiemTra")->click();
        QCOMPARE(dialogs.openedDocuments(),
                 QStringList{QStringLiteral("http://10.0.0.5/KDTService/KDTService.asmx")});
    }

    void printSettingsStoreWhatTheyMay()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        store(QStringLiteral("UserInfo"), QStringLiteral("TangX"), QStringLiteral("5"));
        GlobalState &gs = Global::state();
        gs.TangX = 5;
        ScriptedDialogs dialogs;
        frmThongSoInTK *form = Forms::instance<frmThongSoInTK>();
        form->showForm();
        QCOMPARE(form->txtTangX()->text(), QStringLiteral("5"));
        form->txtSHTrenPL()->setText(QStringLiteral("zero"));
        form->txtTangX()->setText(QStringLiteral("wide"));
        form->txtTangY()->setText(QStringLiteral("2.5"));
        form->txtatFoldername()->setText(QStringLiteral("C:\\My Data"));
        form->chkDungPhiKhac()->click();

        dialogs.expectMessage(QStringLiteral("Tªn th­ môc kh«ng ®­îc ®Ó dÊu c¸ch"), MsgResult::Ok);
        QVERIFY(!form->save());
        QCOMPARE(dialogs.shown().last().title, QStringLiteral("Chó ý"));
        // Everything but the folder is stored; a margin that is no number keeps the old one.
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("SHTPL")), QStringLiteral("zero"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("TangX")), QStringLiteral("5"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("TangY")), QStringLiteral("2.5"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("glsDungPhiKhac")),
                 QStringLiteral("Yes"));
        QVERIFY(setting(QStringLiteral("UserInfo"), QStringLiteral("FOLDER")).isEmpty());
        QCOMPARE(gs.TangX, 5.0);
        QCOMPARE(gs.TangY, 2.5);
        QCOMPARE(gs.glsDungPhiKhac, QStringLiteral("Yes"));

        // Blanks only around the name do not count.
        form->txtatFoldername()->setText(QStringLiteral(" D:\\Temp "));
        dialogs.expectMessage(QStringLiteral("§· ghi xong   "), MsgResult::Ok);
        QVERIFY(form->save());
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("FOLDER")), QStringLiteral(" D:\\Temp "));
        QVERIFY(form->isVisible());
    }

    void englishNameOrderTakesEffectAtOnce()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        GlobalState &gs = Global::state();
        gs.glbInTen_EN_VN_TruocSau = QStringLiteral("1");
        ScriptedDialogs dialogs;
        frmThongSoInTK *form = Forms::instance<frmThongSoInTK>();
        form->showForm();
        QVERIFY(form->chkInTen_EN_VN_TruocSau()->isChecked());
        form->chkInTen_EN_VN_TruocSau()->click();
        QCOMPARE(gs.glbInTen_EN_VN_TruocSau, QStringLiteral("0"));
        // Closing without saving asks, and No leaves the stored value as it was.
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
        buttonOf(form, "cmDDong")->click();
        QVERIFY(!form->isVisible());
        QVERIFY(setting(QStringLiteral("UserInfo"), QStringLiteral("glbInTen_EN_VN_TruocSau")).isEmpty());
        QCOMPARE(gs.glbInTen_EN_VN_TruocSau, QStringLiteral("0"));
    }

    void yardFactorMustBeANumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("word") << QStringLiteral("abc") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("decimal") << QStringLiteral("0.9144") << true;
    }
    void yardFactorMustBeANumber()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        ScriptedDialogs dialogs;
        frmConfigYard *form = Forms::instance<frmConfigYard>();
        form->showForm();
        QCOMPARE(form->txtHeSoDoiM2()->text(), QStringLiteral("0"));
        form->txtHeSoDoiM2()->setText(typed);
        form->chkYard()->click();
        dialogs.expectMessage(stored ? QStringLiteral("§· ghi xong")
                                     : QStringLiteral("HÖ sè quy ®æi ph¶i lµ sè "),
                              MsgResult::Ok);
        buttonOf(form, "cmdGhi")->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(form->isVisible(), !stored);
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("HeSoDoiM2")),
                 stored ? typed : QString());
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("IsYard")),
                 stored ? QStringLiteral("Yes") : QString());
        QCOMPARE(Global::state().HeSoDoiM2, stored ? typed.toDouble() : 0.0);
        if (stored) {
            form->showForm();
            QCOMPARE(form->txtHeSoDoiM2()->text(), typed);
            QVERIFY(form->chkYard()->isChecked());
        } else {
            // The refused factor is still a change: closing asks about it.
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
            form->close();
            QVERIFY(!form->isVisible());
        }
    }

    void enterpriseInformationIsStoredForTheNextStart()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Empty);
        PARV_USERS_FIXTURE(fx, db);
        store(QStringLiteral("UserInfo"), QStringLiteral("Key_MADN"), QStringLiteral("0101"));
        store(QStringLiteral("UserInfo"), QStringLiteral("Key_TenDN"), QStringLiteral("C«ng ty cò"));
        store(QStringLiteral("UserInfo"), QStringLiteral("Key_TenDNCurr"),
              QStringLiteral("C«ng ty hiÖn t¹i"));
        GlobalState &gs = Global::state();
        gs.Key_TenDN = QStringLiteral("C«ng ty cò");
        ScriptedDialogs dialogs;
        frmUserInfo *form = Forms::instance<frmUserInfo>();
        form->showForm();
        QVERIFY(form->txtMaDN()->isReadOnly());
        QCOMPARE(form->txtTenDN()->text(), QStringLiteral("Công ty cũ"));
        QVERIFY(!form->chkLaDaiLy()->isChecked());
        form->txtTenDN()->setText(QStringLiteral("Công ty mới"));
        form->chkLaDaiLy()->click();
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        QVERIFY(form->save());
        QVERIFY(form->isVisible());
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("Key_MADN")), QStringLiteral("0101"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("Key_TenDN")),
                 QStringLiteral("C«ng ty míi"));
        QCOMPARE(setting(QStringLiteral("UserInfo"), QStringLiteral("LaDaiLy")), QStringLiteral("1"));
        QCOMPARE(gs.LaDaiLy, QStringLiteral("1"));
        QCOMPARE(gs.Key_TenDN, QStringLiteral("C«ng ty cò")); // until the next start
        form->close();

        // The information box names the current declaring enterprise as last stored.
        frmThongtinSanpham *info = Forms::instance<frmThongtinSanpham>();
        info->showForm();
        QCOMPARE(VnText::text(info->lbDN()), QStringLiteral("C«ng ty hiÖn t¹i"));
        QVERIFY(VnText::tcvn3Leftovers(info).isEmpty());
    }
};

PARV_TEST(SettingsFormsTest)
#include "tst_settingsforms.moc"
