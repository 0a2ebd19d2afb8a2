#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ServiceDoublesSetup.h"
#include "TestRegistry.h"
#include "common/ErrorReport.h"
#include "common/Key.h"
#include "common/clsMD5.h"
#include "common/core/GlobalState.h"
#include "exchange/AccountServiceCalls.h"
#include "exchange/CustomsAccount.h"
#include "exchange/Transport.h"
#include "exchange/clsRas.h"
#include "exchange/frmChangeRasPW.h"
#include "exchange/frmChangeVanPW.h"
#include "exchange/frmChangeVanPW_Qe.h"
#include "exchange/frmVanAcount.h"
#include "exchange/modRasDial.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"
#include "shell/MainMenu.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

/// The sandbox with an account without a password.
class AccountSandbox : public Sandbox
{
public:
    AccountSandbox()
    {
        CustomsAccount::clearPassword();
        AccountServiceCalls::setCall({});
        modRasDial::setService({});
    }
    ~AccountSandbox()
    {
        CustomsAccount::clearPassword();
        modRasDial::setService({});
    }

    static QString stored(const char *name)
    {
        return GetSettingHKLM(CustomsAccount::app(), CustomsAccount::section(), QString::fromLatin1(name));
    }
    /// Everything the settings store wrote, as text.
    QString settingsText() const
    {
        QString all;
        QDirIterator it(path(QStringLiteral("settings")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) {
                all += QString::fromUtf8(file.readAll());
            }
        }
        return all;
    }
};

void type(QLineEdit *box, const QString &text)
{
    VnText::setText(box, text);
}

/// Opens a window modally through the dialog seam and lets the handler drive it.
void openModal(ScriptedDialogs &dialogs, FormBase *window, const std::function<void(QWidget *)> &drive)
{
    dialogs.expectModal(
        [drive](QWidget *w) {
            drive(w);
            return 0;
        },
        window->objectName());
    window->showModal();
}

/// The captioned controls narrower than their text, and the title when the window is narrower.
QStringList clipped(QWidget *window)
{
    QStringList cut;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        const bool captioned
            = qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QLabel *>(control);
        if (captioned && control->isVisible() && !VnText::text(control).isEmpty()
            && control->width() < control->sizeHint().width()) {
            cut << control->objectName() + QLatin1Char(':') + VnText::text(control);
        }
    }
    if (window->width() < window->fontMetrics().horizontalAdvance(window->windowTitle())) {
        cut << QStringLiteral("title");
    }
    return cut;
}

const QString RetypeWrong = QStringLiteral("Gâ l¹i Password ch\u00ada ®óng");

} // namespace

/// The customs-connection account: what it keeps in the registry and its window.
class CustomsAccountTest : public QObject
{
    Q_OBJECT

private slots:
    void rememberedPasswordIsEncipheredUnderItsOwnKey()
    {
        AccountSandbox sandbox;
        const QString secret = QStringLiteral("M\u00a8t'Kh\u00a8u 9");
        CustomsAccount::rememberPassword(true, secret);
        const QString stored = AccountSandbox::stored(CustomsAccount::PasswordValue);
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(secret));
        QVERIFY(!sandbox.settingsText().contains(secret));
        QCOMPARE(AccountSandbox::stored(CustomsAccount::RememberValue), QStringLiteral("1"));
        QCOMPARE(CustomsAccount::rememberedPassword(), secret);
        // The account key is neither the program's cipher key nor the key sent to customs.
        QCOMPARE(CustomsAccount::accountKey().size(), 36);
        QVERIFY(CustomsAccount::accountKey() != cipherKeyFromSettings());
        QVERIFY(CustomsAccount::accountKey() != AccountServiceCalls::applicationKey());
        QVERIFY(stored != EncryptByKey(cipherKeyFromSettings(), secret));

        // Another installation key cannot read it back.
        Registry::write(Registry::Hive::LocalMachine, CustomsAccount::app(), {},
                        CustomsAccount::accountKeyValueName(), QStringLiteral("W:") + defaultCipherKey());
        QVERIFY(CustomsAccount::rememberedPassword() != secret);

        CustomsAccount::rememberPassword(false, secret);
        QCOMPARE(AccountSandbox::stored(CustomsAccount::PasswordValue), QString());
        QCOMPARE(AccountSandbox::stored(CustomsAccount::RememberValue), QStringLiteral("0"));
        QCOMPARE(CustomsAccount::rememberedPassword(), QString());
    }

    void digestIsWhatCustomsExpects()
    {
        AccountSandbox sandbox;
        CustomsAccount::setUserName(QStringLiteral("dn01"));
        CustomsAccount::setPassword(QStringLiteral("pw"));
        QCOMPARE(CustomsAccount::credentialDigest(),
                 QString::fromLatin1(QCryptographicHash::hash("dn01+pw", QCryptographicHash::Md5).toHex()));
    }

    void loadOffersRememberedOnlyWithoutPassword_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("offered");
        QTest::newRow("first call of a run") << true << QString() << QStringLiteral("secret1");
        QTest::newRow("password already taken") << true << QStringLiteral("typed") << QString();
        QTest::newRow("not remembered") << false << QString() << QString();
    }
    void loadOffersRememberedOnlyWithoutPassword()
    {
        QFETCH(bool, remembered);
        QFETCH(QString, current);
        QFETCH(QString, offered);
        AccountSandbox sandbox;
        CustomsAccount::rememberPassword(remembered, QStringLiteral("secret1"));
        CustomsAccount::setUserName(QStringLiteral("dn01"));
        CustomsAccount::setPassword(current);
        ScriptedDialogs dialogs;
        frmVanAcount *window = Forms::instance<frmVanAcount>();
        openModal(dialogs, window, [&](QWidget *) {
            QCOMPARE(VnText::text(window->txtUserName()), QStringLiteral("dn01"));
            QCOMPARE(window->chkSave()->isChecked(), remembered);
            QCOMPARE(VnText::text(window->txtPassWord()), offered);
            QCOMPARE(VnText::text(window->txtPassWord2()), offered);
        });
    }

    void acceptTakesThePasswordOnlyAfterTheRetypeCheck()
    {
        AccountSandbox sandbox;
        CustomsAccount::setUserName(QStringLiteral("dn01"));
        CustomsAccount::setPassword(QStringLiteral("before"));
        CustomsAccount::rememberPassword(true, QStringLiteral("before"));
        ScriptedDialogs dialogs;
        frmVanAcount *window = Forms::instance<frmVanAcount>();
        openModal(dialogs, window, [&](QWidget *) {
            type(window->txtPassWord(), QStringLiteral("after1"));
            type(window->txtPassWord2(), QStringLiteral("after2"));
            dialogs.expectMessage(RetypeWrong, MsgResult::Ok);
            window->cmdChapNhan()->click();
            QVERIFY(window->isVisible());
            QCOMPARE(CustomsAccount::password(), QStringLiteral("before"));
            QCOMPARE(CustomsAccount::rememberedPassword(), QStringLiteral("before"));

            type(window->txtPassWord2(), QStringLiteral("after1"));
            window->cmdChapNhan()->click();
            QVERIFY(!window->isVisible());
        });
        QCOMPARE(CustomsAccount::password(), QStringLiteral("after1"));
        QCOMPARE(CustomsAccount::rememberedPassword(), QStringLiteral("after1"));
    }

    void acceptRefusesEmptyBoxes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no user name")
            << QString() << QStringLiteral("p") << QStringLiteral("UserName kh«ng ®\u00adîc trèng ");
        QTest::newRow("no password") << QStringLiteral("u") << QString()
                                     << QStringLiteral("Password kh«ng ®\u00adîc trèng ");
    }
    void acceptRefusesEmptyBoxes()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, notice);
        AccountSandbox sandbox;
        ScriptedDialogs dialogs;
        frmVanAcount *window = Forms::instance<frmVanAcount>();
        openModal(dialogs, window, [&](QWidget *) {
            type(window->txtUserName(), user);
            type(window->txtPassWord(), password);
            type(window->txtPassWord2(), password);
            dialogs.expectMessage(notice, MsgResult::Ok);
            window->cmdChapNhan()->click();
            QVERIFY(window->isVisible());
        });
        QCOMPARE(CustomsAccount::password(), QString());
        QCOMPARE(AccountSandbox::stored(CustomsAccount::UserNameValue), QString());
    }

    void changedUserNameKeptForTheRunOnNo()
    {
        AccountSandbox sandbox;
        CustomsAccount::setUserName(QStringLiteral("old"));
        CustomsAccount::saveUserName(QStringLiteral("old"));
        ScriptedDialogs dialogs;
        frmVanAcount *window = Forms::instance<frmVanAcount>();
        openModal(dialogs, window, [&](QWidget *) {
            window->chkSave()->setChecked(false);
            type(window->txtUserName(), QStringLiteral("new"));
            type(window->txtPassWord(), QStringLiteral("pw"));
            type(window->txtPassWord2(), QStringLiteral("pw"));
            dialogs.expectMessage(QStringLiteral("Tªn Account ®· thay ®æi"), MsgResult::No);
            window->cmdChapNhan()->click();
        });
        QCOMPARE(CustomsAccount::userName(), QStringLiteral("new"));
        QCOMPARE(AccountSandbox::stored(CustomsAccount::UserNameValue), QStringLiteral("old"));
        QCOMPARE(AccountSandbox::stored(CustomsAccount::PasswordValue), QString());
        QCOMPARE(AccountSandbox::stored(CustomsAccount::RememberValue), QStringLiteral("0"));
    }

    void saveStoresTheUserNameOnly()
    {
        AccountSandbox sandbox;
        CustomsAccount::rememberPassword(true, QStringLiteral("kept"));
        ScriptedDialogs dialogs;
        frmVanAcount *window = Forms::instance<frmVanAcount>();
        openModal(dialogs, window, [&](QWidget *) {
            type(window->txtUserName(), QStringLiteral("dn02"));
            type(window->txtPassWord(), QStringLiteral("a"));
            type(window->txtPassWord2(), QStringLiteral("b"));
            dialogs.expectMessage(RetypeWrong, MsgResult::Ok);
            window->cmdGhi()->click();
            QCOMPARE(CustomsAccount::password(), QString());
            type(window->txtPassWord2(), QStringLiteral("a"));
            dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
            window->cmdGhi()->click();
            QVERIFY(window->isVisible());
        });
        QCOMPARE(CustomsAccount::password(), QStringLiteral("a"));
        QCOMPARE(AccountSandbox::stored(CustomsAccount::UserNameValue), QStringLiteral("dn02"));
        QCOMPARE(CustomsAccount::rememberedPassword(), QStringLiteral("kept"));
    }

    void windowsAreWiredAndNotClipped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("account") << QStringLiteral("frmVanAcount")
                                 << QStringLiteral("Tµi kho¶n dÞch vô web (Tµi kho¶n ®Ó kÕt nèi HQ)");
        QTest::newRow("change, direct")
            << QStringLiteral("frmChangeVanPW") << QStringLiteral("§æi mËt khÈu kÕt nèi tíi HQ");
        QTest::newRow("change, queue")
            << QStringLiteral("frmChangeVanPW_Qe") << QStringLiteral("§æi mËt khÈu kÕt nèi tíi HQ ");
        QTest::newRow("dial-up password")
            << QStringLiteral("frmChangeRasPW") << QStringLiteral("§æi mËt khÈu kÕt nèi");
        QTest::newRow("dial-up progress") << QStringLiteral("frmRasStatus") << QString();
    }
    void windowsAreWiredAndNotClipped()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        AccountSandbox sandbox;
        QVERIFY(WindowCatalog::contains(name));
        auto *window = qobject_cast<FormBase *>(WindowCatalog::create(name));
        QVERIFY(window);
        ScriptedDialogs dialogs;
        openModal(dialogs, window, [&](QWidget *w) {
            QCOMPARE(VnText::windowTitle(w), title);
            QCOMPARE(clipped(w), QStringList());
        });
        // The main menu opens the account window by its name.
        QCOMPARE(MainMenu::entry(QStringLiteral("mnuAcountHQ"))->target, QStringLiteral("frmVanAcount"));
    }
};

namespace {

/// The customs doubles on free ports, their descriptions beside the program, the account of dn01
/// holding "prev-pw".
class ChangeFixture : public AccountSandbox
{
public:
    ChangeFixture()
    {
        setup.ports() = {0, 0, 0};
        setup.start();
        setup.writeDescriptions(AppPaths::dataFolder());
        GlobalState &g = Global::state();
        g.IPServer = QStringLiteral("127.0.0.1:") + QString::number(setup.ports().customs);
        g.Key_MADNCurr = QStringLiteral("0100000001");
        g.Key_TenDNCurr = QStringLiteral("C«ng ty A&B");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi côc");
        CustomsAccount::setUserName(QStringLiteral("dn01"));
        CustomsAccount::setPassword(QStringLiteral("prev-pw"));
    }

    /// Types the boxes and performs one attempt in the window of the model.
    bool attempt(ScriptedDialogs &dialogs, bool queue, const QString &oldPassword, const QString &newPassword,
                 const QString &retyped, const std::function<void()> &expect)
    {
        frmChangeVanPW *window
            = queue ? Forms::instance<frmChangeVanPW_Qe>() : Forms::instance<frmChangeVanPW>();
        bool changed = false;
        openModal(dialogs, window, [&](QWidget *) {
            type(window->txtPassWordOld(), oldPassword);
            type(window->txtPassWord(), newPassword);
            type(window->txtPassWord2(), retyped);
            expect();
            changed = window->objForm->CHPW();
        });
        return changed;
    }

    static QString digest(const QString &text) { return GetMD5(text); }

    ServiceDoublesSetup setup;
};

QString directReply(const QString &outcome, const QString &state)
{
    return QStringLiteral(
               "<Root><SXXK TRANG_THAI='%1'><DU_LIEU TRANG_THAI='%2'>"
               "<TT_LOI><MA_LOI MUC_LOI='3'/><MO_TA>Sai m\u1eadt kh\u1ea9u c\u0169</MO_TA></TT_LOI>"
               "</DU_LIEU></SXXK></Root>")
        .arg(outcome, state);
}

QString queueReply(const QString &err, const QString &state,
                   const QString &text = QStringLiteral("Old password wrong"))
{
    return CustomsQueueDouble::queueAnswer(
        QStringLiteral("<Root Err='%1' TrangThai='%2'>%3</Root>").arg(err, state, text), 11, 7,
        QStringLiteral("R"));
}

} // namespace

/// The password change at customs, in both models, against the customs doubles.
class AccountPasswordChangeTest : public QObject
{
    Q_OBJECT

private slots:
    void successTakesTheNewPassword_data()
    {
        QTest::addColumn<bool>("queue");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("direct, remembered") << false << true;
        QTest::newRow("direct, not remembered") << false << false;
        QTest::newRow("queue, remembered") << true << true;
        QTest::newRow("queue, not remembered") << true << false;
    }
    void successTakesTheNewPassword()
    {
        QFETCH(bool, queue);
        QFETCH(bool, remembered);
        ChangeFixture f;
        CustomsAccount::rememberPassword(remembered, QStringLiteral("prev-pw"));
        if (queue) {
            f.setup.queue().enqueueResult(QStringLiteral("Request"),
                                          queueReply(QStringLiteral("no"), QStringLiteral("yes")));
        } else {
            f.setup.direct().enqueueBusinessReply(
                directReply(QStringLiteral("THANH CONG"), QStringLiteral("DA_XU_LY")));
        }
        ScriptedDialogs dialogs;
        const QString typed = QStringLiteral(" new-pw1 ");
        QVERIFY(f.attempt(dialogs, queue, QStringLiteral("old-pw"), typed, typed, [&] {
            dialogs.expectMessage(QStringLiteral("§æi mËt khÈu thµnh céng"), MsgResult::Ok);
        }));
        QCOMPARE(CustomsAccount::password(), typed);
        QCOMPARE(CustomsAccount::rememberedPassword(), remembered ? typed : QString());
        QCOMPARE(AccountSandbox::stored(CustomsAccount::RememberValue),
                 remembered ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(!f.settingsText().contains(QStringLiteral("new-pw1")));

        // Customs got the digests, authenticated by the old password, and no password in clear.
        const QString oldDigest = ChangeFixture::digest(QStringLiteral("dn01+old-pw"));
        const QString newDigest = ChangeFixture::digest(QStringLiteral("dn01+new-pw1"));
        QString sent;
        QString auth;
        if (queue) {
            const QList<QueueMessage> messages = f.setup.queue().messages();
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().operation, QStringLiteral("Request"));
            QCOMPARE(messages.first().type, 11);
            QCOMPARE(messages.first().function, 7);
            QCOMPARE(messages.first().fromName, QStringLiteral("C\u00f4ng ty A&B"));
            sent = messages.first().content;
            auth = messages.first().digest;
            QVERIFY(sent.startsWith(QStringLiteral("<Root YEU_CAU=\"DOI_MAT_KHAU\"><THONG_TIN>")));
        } else {
            QCOMPARE(f.setup.direct().messages().size(), 1);
            sent = f.setup.direct().messages().first();
            auth = f.setup.direct().digests().first();
            QCOMPARE(f.setup.direct().applicationKeys().first(), AccountServiceCalls::applicationKey());
            QVERIFY(sent.contains(QStringLiteral("YEU_CAU=\"DOI_MAT_KHAU\"")));
            QVERIFY(sent.contains(QStringLiteral("SXXK_CHPW.xsd")));
        }
        QCOMPARE(auth, oldDigest);
        QVERIFY(sent.contains(QStringLiteral("TEN_DV=\"C\u00f4ng ty A&amp;B\"")));
        QVERIFY(sent.contains(QStringLiteral("<DU_LIEU TEN_TRUY_NHAP=\"dn01\" MAT_KHAU_CU=\"") + oldDigest
                              + QStringLiteral("\" MAT_KHAU_MOI=\"") + newDigest + QStringLiteral("\"/>")));
        QVERIFY(!sent.contains(QStringLiteral("old-pw")) && !sent.contains(QStringLiteral("new-pw1")));
    }

    void failedAttemptRestoresThePreviousPassword_data()
    {
        QTest::addColumn<bool>("queue");
        QTest::addColumn<QString>("reply");  // empty: the service fails
        QTest::addColumn<QString>("notice"); // empty: the error window
        const QString refusal = QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng do lçi sau:\rSai mËt khÈu cò\r"
                                               "---------------------\rMøc lçi: 3");
        QTest::newRow("direct refused") << false << directReply(QStringLiteral("LOI"), QString()) << refusal;
        QTest::newRow("direct pending")
            << false << directReply(QStringLiteral("THANH CONG"), QStringLiteral("CHUA_XU_LY"))
            << QStringLiteral("Ch\u00ada xö lý!");
        QTest::newRow("direct unknown outcome") << false << directReply(QStringLiteral("?"), QString())
                                                << QStringLiteral("Th«ng tin tr¶ vª kh«ng x¸c ®Þnh");
        QTest::newRow("direct unknown state")
            << false << directReply(QStringLiteral("THANH CONG"), QStringLiteral("X")) << QString();
        QTest::newRow("direct without SXXK") << false << QStringLiteral("<Root/>") << QStringLiteral("error");
        QTest::newRow("direct not XML")
            << false << QStringLiteral("<html>") << QStringLiteral("M©u tr¶ vÒ kh«ng ®óng");
        QTest::newRow("direct service fault") << false << QString() << QStringLiteral("error");
        QTest::newRow("queue refused")
            << true << queueReply(QStringLiteral("yes"), QStringLiteral("no"))
            << QStringLiteral("Old password wrong\r---------------------\rMøc lçi: HÖ thèng");
        QTest::newRow("queue pending") << true << queueReply(QStringLiteral("no"), QStringLiteral("no"))
                                       << QStringLiteral("Ch\u00ada xö lý!");
        QTest::newRow("queue unknown outcome")
            << true << queueReply(QStringLiteral("yes:system"), QStringLiteral("no"))
            << QStringLiteral("Th«ng tin tr¶ vª kh«ng x¸c ®Þnh");
        QTest::newRow("queue without Root")
            << true << CustomsQueueDouble::queueAnswer(QStringLiteral("x"), 11, 7, {})
            << QStringLiteral("error");
    }
    void failedAttemptRestoresThePreviousPassword()
    {
        QFETCH(bool, queue);
        QFETCH(QString, reply);
        QFETCH(QString, notice);
        ChangeFixture f;
        CustomsAccount::rememberPassword(true, QStringLiteral("prev-pw"));
        if (reply.isEmpty()) {
            f.setup.direct().enqueueFault(QStringLiteral("DataProcess"), QStringLiteral("Server busy"));
        } else if (queue) {
            f.setup.queue().enqueueResult(QStringLiteral("Request"), reply);
        } else {
            f.setup.direct().enqueueBusinessReply(reply);
        }
        ScriptedDialogs dialogs;
        const bool changed = f.attempt(dialogs, queue, QStringLiteral("old-pw"), QStringLiteral("new-pw1"),
                                       QStringLiteral("new-pw1"), [&] {
                                           if (notice == QLatin1String("error")) {
                                               dialogs.expectModal([](QWidget *) { return 0; },
                                                                   QStringLiteral("frmShowError"));
                                           } else {
                                               dialogs.expectMessage(notice, MsgResult::Ok);
                                           }
                                       });
        QVERIFY(!changed);
        QCOMPARE(CustomsAccount::password(), QStringLiteral("prev-pw"));
        QCOMPARE(CustomsAccount::rememberedPassword(), QStringLiteral("prev-pw"));
        for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
            QVERIFY2(!shown.text.contains(QStringLiteral("pw")), qPrintable(shown.text));
        }
    }

    // An answer larger than the transport reads (MaxReplyMB) is not read: a success hidden in it
    // changes nothing, and the clerk is told as of an answer that cannot be read.
    void oversizedAnswerChangesNothing_data()
    {
        QTest::addColumn<bool>("queue");
        QTest::newRow("direct") << false;
        QTest::newRow("queue") << true;
    }
    void oversizedAnswerChangesNothing()
    {
        QFETCH(bool, queue);
        ChangeFixture f;
        CustomsAccount::rememberPassword(true, QStringLiteral("prev-pw"));
        const qint64 largest = Transport::settings().maxReplyBytes;
        const auto restore = qScopeGuard([largest] { Transport::settings().maxReplyBytes = largest; });
        Transport::settings().maxReplyBytes = 4096;
        const QString padding(8000, QLatin1Char(' '));
        if (queue) {
            f.setup.queue().enqueueResult(QStringLiteral("Request"),
                                          queueReply(QStringLiteral("no"), QStringLiteral("yes")) + padding);
        } else {
            f.setup.direct().enqueueBusinessReply(
                directReply(QStringLiteral("THANH CONG"), QStringLiteral("DA_XU_LY")) + padding);
        }
        ScriptedDialogs dialogs;
        const bool changed = f.attempt(
            dialogs, queue, QStringLiteral("old-pw"), QStringLiteral("new-pw1"), QStringLiteral("new-pw1"),
            [&] { dialogs.expectMessage(QStringLiteral("M©u tr¶ vÒ kh«ng ®óng"), MsgResult::Ok); });
        QVERIFY(!changed);
        QCOMPARE(CustomsAccount::password(), QStringLiteral("prev-pw"));
    }

    void boxesAreCheckedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("notice");
        const QString tooShort = QStringLiteral("MËt khÈu ph¶i cã ®é dµi lín h¬n 6 ký tù");
        QTest::newRow("5 characters") << QStringLiteral("12345") << QStringLiteral("12345") << tooShort;
        QTest::newRow("5 after trimming")
            << QStringLiteral("  12345  ") << QStringLiteral("  12345  ") << tooShort;
        QTest::newRow("retyped differs") << QStringLiteral("123456") << QStringLiteral("123456 ")
                                         << QStringLiteral("NhËp l¹i mËt khÈu kh«ng ®óng");
    }
    void boxesAreCheckedBeforeAnythingIsSent()
    {
        QFETCH(QString, password);
        QFETCH(QString, retyped);
        QFETCH(QString, notice);
        ChangeFixture f;
        ScriptedDialogs dialogs;
        QVERIFY(!f.attempt(dialogs, false, QStringLiteral("old"), password, retyped,
                           [&] { dialogs.expectMessage(notice, MsgResult::Ok); }));
        QVERIFY(f.setup.direct().calls().isEmpty());
        QCOMPARE(CustomsAccount::password(), QStringLiteral("prev-pw"));
    }

    void withoutAPasswordNothingIsSent()
    {
        ChangeFixture f;
        ScriptedDialogs dialogs;
        // The old password left empty empties the account: the account window opens, is closed
        // without a password, and the attempt ends quietly.
        QVERIFY(
            !f.attempt(dialogs, false, QString(), QStringLiteral("123456"), QStringLiteral("123456"), [&] {
                dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmVanAcount"));
            }));
        QVERIFY(f.setup.direct().calls().isEmpty());
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(CustomsAccount::password(), QStringLiteral("prev-pw"));
    }

    void queueChangeFollowsTheRightsRule()
    {
        ChangeFixture f;
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                        QStringLiteral("Key_MADNHanCheKetNoi"), QStringLiteral("0100000009"));
        Global::state().Key_MADN = QStringLiteral("0100000009");
        Global::state().gsUserLevel = QStringLiteral("c2");
        ScriptedDialogs dialogs;
        QVERIFY(!f.attempt(dialogs, true, QStringLiteral("old-pw"), QStringLiteral("1234"),
                           QStringLiteral("1234"), [&] {
                               dialogs.expectMessage(QStringLiteral("B\u00b9n kh\u00abng c\u00e3 quy\u00d2n"),
                                                     MsgResult::Ok);
                           }));
        QVERIFY(f.setup.queue().calls().isEmpty());
        QCOMPARE(CustomsAccount::password(), QStringLiteral("prev-pw"));
    }

    void malformedRequestIsNotSent()
    {
        ChangeFixture f;
        CustomsAccount::setUserName(QStringLiteral("dn'01"));
        ScriptedDialogs dialogs;
        QVERIFY(!f.attempt(
            dialogs, false, QStringLiteral("old-pw"), QStringLiteral("123456"), QStringLiteral("123456"),
            [&] { dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError")); }));
        QVERIFY(f.setup.direct().calls().isEmpty());
        QCOMPARE(CustomsAccount::password(), QStringLiteral("prev-pw"));
    }
};

namespace {

/// A scripted dial-up service: the dial answers `code`; hanging up succeeds.
modRasDial::Service scripted(long code, QStringList *dialledPasswords = nullptr)
{
    modRasDial::Service s = modRasDial::standIn();
    s.dial = [code, dialledPasswords](const modRasDial::DialParams &p, quint32 &handle) {
        if (dialledPasswords) {
            dialledPasswords->append(QString::fromLatin1(p.password));
        }
        handle = 7;
        return code;
    };
    s.hangUp = [](quint32) { return 0L; };
    s.errorString = [](long c) {
        return c == 650 ? std::optional<QString>(QStringLiteral("The remote server is not responding"))
                        : std::optional<QString>();
    };
    s.projection = [](quint32, QByteArray &client, QByteArray &server) {
        client = "10.0.0.2";
        server = "10.0.0.1";
        return 0L;
    };
    return s;
}

} // namespace

/// Dial-up: the password window's checks, the texts of refused calls and the stand-in service.
class AccountDialUpTest : public QObject
{
    Q_OBJECT

private slots:
    void passwordWindowChecks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no password") << QStringLiteral("u") << QString() << QString()
                                     << QStringLiteral("Kh«ng ®\u00adîc ®Ó m· truy nhËp trèng")
                                     << QStringLiteral("txtPWNew1");
        QTest::newRow("retyped differs")
            << QStringLiteral("u") << QStringLiteral("a") << QStringLiteral("b")
            << QStringLiteral("NhËp l¹i m· truy nhËp kh«ng ®óng") << QStringLiteral("txtPWNew2");
        QTest::newRow("accepted") << QStringLiteral("u") << QStringLiteral("a") << QStringLiteral("a")
                                  << QString() << QString();
    }
    void passwordWindowChecks()
    {
        QFETCH(QString, user);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, notice);
        QFETCH(QString, focus);
        AccountSandbox sandbox;
        clsChangeRasPWForm::actionCode().clear();
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("DialUp"), QStringLiteral("TenTruyNhap"),
                        user);
        ScriptedDialogs dialogs;
        frmChangeRasPW *window = Forms::instance<frmChangeRasPW>();
        openModal(dialogs, window, [&](QWidget *w) {
            QCOMPARE(VnText::text(window->txtUserName()), user);
            type(window->txtPWNew1(), first);
            type(window->txtPWNew2(), second);
            if (!notice.isEmpty()) {
                dialogs.expectMessage(notice, MsgResult::Ok);
            }
            window->cmDDoi()->click();
            QVERIFY(window->isVisible());
            if (!focus.isEmpty()) {
                w->activateWindow();
                QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : focus,
                         focus);
            }
        });
        QCOMPARE(window->objForm->acceptedPassword(), notice.isEmpty() ? first : QString());
        QCOMPARE(clsChangeRasPWForm::actionCode(), notice.isEmpty() ? QStringLiteral("CPW") : QString());
        // Nothing of the dial-up password reaches the settings.
        QCOMPARE(
            GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("DialUp"), QStringLiteral("MaTruyNhap")),
            QString());
    }

    void withoutUserNameTheSettingsWindowOpens()
    {
        AccountSandbox sandbox;
        ScriptedDialogs dialogs;
        frmChangeRasPW *window = Forms::instance<frmChangeRasPW>();
        openModal(dialogs, window, [&](QWidget *) {
            type(window->txtPWNew1(), QStringLiteral("a"));
            dialogs.expectMessage(QStringLiteral("B¹n ch\u00ada nhËp tªn truy nhËp"), MsgResult::Ok);
            dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmThietLapThongSoKB"));
            window->cmDDoi()->click();
            QVERIFY(!window->isVisible());
        });
        QCOMPARE(dialogs.shown().at(1).style, int(MsgStyle::Critical));
    }

    void refusedDialIsExplained_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("notice"); // empty: none
        QTest::newRow("602 modem")
            << 602
            << QStringLiteral(
                   "Modem bÞ lçi hoÆc ch\u00ada cµi ®Æt\rH·y kiÓm tra l¹i modem hoÆc khëi ®éng l¹i m¸y");
        QTest::newRow("676 one line")
            << 676 << QStringLiteral("§\u00adêng ®iÖn tho¹i cã thÓ bÞ ng¾t.H·y kiÓm tra l¹i ®\u00adêng d©y");
        QTest::newRow("691 account") << 691
                                     << QStringLiteral("Tªn truy nhËp hoÆc mËt khÈu kh«ng ®óng\rH·y ®Æt l¹i "
                                                       "trong môc :HÖ thèng\\ThiÕt lËp th«ng sè khai b¸o");
        QTest::newRow("756 one line") << 756 << QStringLiteral("Modem bÞ treo h·y khëi ®éng l¹i m¸y");
        QTest::newRow("777 line cut")
            << 777
            << QStringLiteral("§\u00adêng d©y bÞ g¾t khi ®ang kÕt nèi\rH·y kiÓm tra l¹i ®\u00adêng d©y");
        QTest::newRow("650 not in the table") << 650 << QString();
    }
    void refusedDialIsExplained()
    {
        QFETCH(int, code);
        QFETCH(QString, notice);
        AccountSandbox sandbox;
        QStringList dialled;
        modRasDial::setService(scripted(code, &dialled));
        ScriptedDialogs dialogs;
        if (!notice.isEmpty()) {
            dialogs.expectMessage(notice, MsgResult::Ok);
        }
        clsRas ras;
        ras.RasConn(QStringLiteral("1260"), {}, QStringLiteral("u"), QStringLiteral("dial-secret"), {});
        QVERIFY(!ras.IsConn);
        QCOMPARE(dialled, QStringList{QStringLiteral("dial-secret")});
        if (!notice.isEmpty()) {
            QCOMPARE(dialogs.messages(), QStringList{notice});
        }
        QFile log(ErrorLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(log.readAll());
        QVERIFY(text.contains(QStringLiteral("Err:%1:%2").arg(code).arg(modRasDial::RasErrorText(code))));
        QVERIFY(!text.contains(QStringLiteral("dial-secret")));
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("Ras Connected");
        QTest::newRow("120") << 120 << QStringLiteral("Function is not supported on this version of Windows");
        QTest::newRow("599") << 599 << QStringLiteral("Unexpected Error");
        QTest::newRow("650 the service's") << 650 << QStringLiteral("The remote server is not responding");
        QTest::newRow("651 none") << 651 << QStringLiteral("Call to RasGetErrorString Failed");
    }
    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        AccountSandbox sandbox;
        modRasDial::setService(scripted(0));
        QCOMPARE(modRasDial::RasErrorText(code), text);
    }

    void connectedLinkHasItsAddresses()
    {
        AccountSandbox sandbox;
        modRasDial::setService(scripted(0));
        ScriptedDialogs dialogs;
        clsRas ras;
        ras.RasConn(QStringLiteral("1260"), {}, QStringLiteral("u"), QStringLiteral("p"), {});
        QVERIFY(ras.IsConn);
        QCOMPARE(ras.Key_ClientIp, QStringLiteral("10.0.0.2") + QString(8, QChar(0)));
        QCOMPARE(ras.Key_ServerIp.size(), 16);
    }

    void theStandInNeverConnects()
    {
        AccountSandbox sandbox;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Function is not supported"), MsgResult::Ok);
        clsRas ras;
        ras.RasConn(QStringLiteral("1260"), {}, QStringLiteral("u"), QStringLiteral("p"), {});
        QVERIFY(!ras.IsConn);
        QCOMPARE(dialogs.shown().first().title, QStringLiteral("Hang up Error:120"));
    }
};

PARV_TEST(CustomsAccountTest)
PARV_TEST(AccountPasswordChangeTest)
PARV_TEST(AccountDialUpTest)
#include "tst_account.moc"
