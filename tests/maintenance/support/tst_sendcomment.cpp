#include "SupportFixture.h"

#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/Global.h"
#include "common/core/CommonHooks.h"
#include "maintenance/support/frmSendComment.h"
#include "maintenance/support/frmSendError.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace SupportTexts;

namespace {

const QString Question = QStringLiteral(
    "B\u00b9n c\u00e3 ch\u00bec ch\u00ben g\u00f6i th\u00abng tin g\u00e3p \u00fd n\u00b5y?");
const QString Thanks
    = QStringLiteral("\u00a7\u00b7 g\u00f6i xong, c\u00b6m \u00acn b\u00b9n \u00ae\u00b7 g\u00f6i th\u00abng "
                     "tin g\u00e3p \u00fd t\u00edi nh\u00b5 cung c\u00cap");

// Opens the comment window as the background's link does, runs `drive` inside it.
void openFromLink(ScriptedDialogs &dialogs, const std::function<void(frmSendComment *)> &drive)
{
    driveModal(dialogs, drive);
    ShowSendComment();
}

void fill(frmSendComment *w, const QString &sender, const QString &phone, const QString &mail,
          const QString &comment)
{
    VnText::setText(w->txtNguoiGui(), sender);
    VnText::setText(w->txtDienThoai(), phone);
    VnText::setText(w->txtEmail(), mail);
    VnText::setText(w->txtComment(), comment);
}

} // namespace

class SendCommentTest : public QObject
{
    Q_OBJECT

private slots:
    // A sender and a comment are enough; the post carries them after the shared first part,
    // the mail before the telephone, and no attachment.
    void sendsAComment()
    {
        SupportSandbox sandbox;
        ScriptedDialogs dialogs;
        openFromLink(dialogs, [&](frmSendComment *w) {
            fill(w, QStringLiteral("Ho\u00b5ng Lan"), QString(), QString(),
                 QStringLiteral("Xin th\u00aam m\u00c9u in & <b>"));
            dialogs.expectMessage(Question, MsgResult::Yes);
            dialogs.expectMessage(QStringLiteral("The report has been received."), MsgResult::Ok);
            dialogs.expectMessage(Thanks, MsgResult::Ok);
            w->cmdSendComment()->click();
            QVERIFY(!w->ProgressBar1()->isVisible());
        });
        QCOMPARE(dialogs.pending(), 0);
        const auto posts = sandbox.maker.supportPosts(sandbox.commentPath());
        QCOMPARE(posts.size(), 1);
        const auto &post = posts[0];
        QCOMPARE(post.elements().mid(8),
                 (QStringList{QStringLiteral("NguoiGui"), QStringLiteral("NguoiGui_Email"),
                              QStringLiteral("NguoiGui_DienThoai"), QStringLiteral("Comment")}));
        QCOMPARE(post.text(QStringLiteral("NguoiGui")), QStringLiteral("Ho\u00b5ng Lan"));
        QCOMPARE(post.text(QStringLiteral("NguoiGui_Email")), QString());
        QCOMPARE(post.text(QStringLiteral("Comment")), QStringLiteral("Xin th\u00aam m\u00c9u in & <b>"));
        QCOMPARE(post.text(QStringLiteral("tenHQ")), SupportSandbox::sender().tenHQ);
        QVERIFY(!post.body.contains("dt:dt"));
        QVERIFY(sandbox.maker.received(sandbox.errorPath()).isEmpty());
        QCOMPARE(SupportSandbox::contact(QStringLiteral("NguoiLienHe")), QStringLiteral("Ho\u00b5ng Lan"));
    }

    // The sender is the contact person the error report shows next, and the reverse.
    void contactsShared()
    {
        SupportSandbox sandbox;
        SupportSandbox::setMachine(QStringLiteral("SendError"), QStringLiteral("NguoiLienHe"),
                                   QStringLiteral("Ph\u00b9m H\u00efng"));
        SupportSandbox::setMachine(QStringLiteral("SendError"), QStringLiteral("Email"),
                                   QStringLiteral("h@x.vn"));
        ScriptedDialogs dialogs;
        openFromLink(dialogs, [&](frmSendComment *w) {
            QCOMPARE(VnText::text(w->txtNguoiGui()), QStringLiteral("Ph\u00b9m H\u00efng"));
            QCOMPARE(VnText::text(w->txtEmail()), QStringLiteral("h@x.vn"));
            fill(w, QStringLiteral("Ng\u00ab Minh"), QStringLiteral("0903"), QString(),
                 QStringLiteral("H\u00e1i"));
            dialogs.expectMessage(Question, MsgResult::Yes);
            dialogs.expectMessage(QString(), MsgResult::Ok);
            dialogs.expectMessage(Thanks, MsgResult::Ok);
            w->cmdSendComment()->click();
        });
        QStringList shown;
        dialogs.expectModal(
            [&shown](QWidget *window) {
                auto *w = qobject_cast<frmSendError *>(window);
                shown = {VnText::text(w->txtNguoiLienHe()), VnText::text(w->txtDienThoai()),
                         w->txtEmail()->text()};
                return 0;
            },
            QStringLiteral("frmSendError"));
        Forms::instance<frmSendError>()->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(shown, (QStringList{QStringLiteral("Ng\u00ab Minh"), QStringLiteral("0903"), QString()}));
    }

    // Refusals write nothing and send nothing: a missing sender or comment, and No to the question.
    void refusals_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answer");
        QTest::newRow("no sender") << QString() << QStringLiteral("x")
                                   << QStringLiteral("B\u00b9n ph\u00b6i nh\u00cbp ng\u00ad\u00eai g\u00f6i")
                                   << int(MsgResult::Ok);
        QTest::newRow("no comment") << QStringLiteral("An") << QString()
                                    << QStringLiteral("B\u00b9n ph\u00b6i nh\u00cbp n\u00e9i dung")
                                    << int(MsgResult::Ok);
        QTest::newRow("answered No") << QStringLiteral("An") << QStringLiteral("x") << Question
                                     << int(MsgResult::No);
    }
    void refusals()
    {
        QFETCH(QString, sender);
        QFETCH(QString, comment);
        QFETCH(QString, message);
        QFETCH(int, answer);
        SupportSandbox sandbox;
        SupportSandbox::setMachine(QStringLiteral("SendError"), QStringLiteral("DienThoai"),
                                   QStringLiteral("01"));
        ScriptedDialogs dialogs;
        openFromLink(dialogs, [&](frmSendComment *w) {
            fill(w, sender, QStringLiteral("02"), QString(), comment);
            dialogs.expectMessage(message, answer);
            w->cmdSendComment()->click();
        });
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(sandbox.maker.received().isEmpty());
        QCOMPARE(SupportSandbox::contact(QStringLiteral("DienThoai")), QStringLiteral("01"));
    }

    // A failed post tells the user and never thanks.
    void failures_data()
    {
        QTest::addColumn<MakerServicesDouble::SupportFailure>("failure");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QStringList>("messages");
        using F = MakerServicesDouble::SupportFailure;
        QTest::newRow("status 500") << F::ErrorStatus << true << QStringList{SendFailed};
        QTest::newRow("no answer") << F::NoAnswer << true << QStringList{SendFailed};
        QTest::newRow("no root in the reply")
            << F::OtherRoot << true
            << QStringList{QStringLiteral("C\u00e3 l\u00e7i khi g\u00f6i th\u00abng tin g\u00e3p \u00fd")};
        QTest::newRow("not connected") << F::None << false << QStringList{NotConnected, SendFailed};
    }
    void failures()
    {
        QFETCH(MakerServicesDouble::SupportFailure, failure);
        QFETCH(bool, listening);
        QFETCH(QStringList, messages);
        SupportSandbox sandbox;
        sandbox.failWith(failure, listening);
        ScriptedDialogs dialogs;
        openFromLink(dialogs, [&](frmSendComment *w) {
            fill(w, QStringLiteral("An"), QString(), QString(), QStringLiteral("x"));
            dialogs.expectMessage(Question, MsgResult::Yes);
            for (const QString &m : messages) {
                dialogs.expectMessage(m, MsgResult::Ok);
            }
            w->cmdSendComment()->click();
            QVERIFY(!w->ProgressBar1()->isVisible());
            QVERIFY(w->cmdSendComment()->isEnabled());
        });
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!SupportSandbox::thanked(dialogs));
        QCOMPARE(SupportSandbox::contact(QStringLiteral("NguoiLienHe")), QStringLiteral("An"));
    }

    // While the comment waits for its reply, a second send and the closing are refused.
    void secondSendRefusedMeanwhile()
    {
        SupportSandbox sandbox;
        ScriptedDialogs dialogs;
        bool tried = false;
        bool refused = false;
        openFromLink(dialogs, [&](frmSendComment *w) {
            fill(w, QStringLiteral("An"), QString(), QString(), QStringLiteral("x"));
            dialogs.expectMessage(Question, MsgResult::Yes);
            // Tried as the post arrives, before the double answers it: the window is waiting then,
            // however slowly the machine runs.
            QObject::connect(&sandbox.maker, &ServiceDouble::requestReceived, w, [&, w] {
                if (std::exchange(tried, true)) {
                    return;
                }
                const bool disabled = !w->cmdSendComment()->isEnabled();
                w->cmdSendComment()->click();
                w->sendComment();
                w->close();
                refused = disabled && w->isSending() && w->isVisible();
            });
            dialogs.expectMessage(QString(), MsgResult::Ok);
            dialogs.expectMessage(Thanks, MsgResult::Ok);
            w->cmdSendComment()->click();
        });
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(refused);
        QCOMPARE(sandbox.maker.received(sandbox.commentPath()).size(), 1);
    }
};

PARV_TEST(SendCommentTest)
#include "tst_sendcomment.moc"
