#include "SupportFixture.h"

#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "common/ErrorReport.h"
#include "common/XMLMsgPro.h"
#include "common/core/CommonHooks.h"
#include "common/core/ErrorText.h"
#include "maintenance/support/frmSendError.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace SupportTexts;

namespace {

const QString Thanks = QStringLiteral("\u00a7\u00b7 g\u00f6i xong, c\u00b6m \u00acn b\u00b9n \u00ae\u00b7 "
                                      "g\u00f6i th\u00abng tin l\u00e7i t\u00edi nh\u00b5 cung c\u00cap");
const QString ReplyError = QStringLiteral("C\u00e3 l\u00e7i khi g\u00f6i th\u00abng tin l\u00e7i");
const QString FileUnread
    = QStringLiteral("Kh\u00abng th\u00d3 g\u00f6i \u00ae\u00ad\u00eec m\u00b5n h\u00d7nh l\u00e7i!");

struct Filled
{
    QString nguoiLienHe = QStringLiteral("Tr\u00b8n B\u00d7nh");
    QString dienThoai = QStringLiteral("0987654321");
    QString email;
    QString errComment = QStringLiteral("Ghi t\u00ea khai th\u00d7 b\u00b8o l\u00e7i");
};

void fill(frmSendError *w, const Filled &f)
{
    VnText::setText(w->txtNguoiLienHe(), f.nguoiLienHe);
    VnText::setText(w->txtDienThoai(), f.dienThoai);
    VnText::setText(w->txtEmail(), f.email);
    VnText::setText(w->txtErrComment(), f.errComment);
}

// Opens the report window modally as the menu does, runs `drive` inside it.
void openFromMenu(ScriptedDialogs &dialogs, const std::function<void(frmSendError *)> &drive)
{
    driveModal(dialogs, drive);
    auto *form = qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmSendError")));
    QVERIFY(form);
    form->showModal();
}

} // namespace

class SendErrorTest : public QObject
{
    Q_OBJECT

private slots:
    // The error window's Yes opens the report with the error's text; what it posts carries the
    // log, the compressed screenshot and the service's last page, each decoding at the double.
    void reportFromTheErrorWindow()
    {
        SupportSandbox sandbox;
        WriteErrorHTML(QStringLiteral("<html><body>Service Unavailable</body></html>"));
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs, nullptr, MsgResult::Yes);
        QString technical;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmSendError *>(window);
                technical = w->txtErrTechnical()->toPlainText();
                Filled f;
                f.email = QStringLiteral("binh@maydn.vn");
                fill(w, f);
                w->cmdSendError()->click();
                return 0;
            },
            QStringLiteral("frmSendError"));
        dialogs.expectMessage(QStringLiteral("The report has been received."), MsgResult::Ok);
        dialogs.expectMessage(Thanks, MsgResult::Ok);
        ReportError(QStringLiteral("3021"), QString(), QStringLiteral("Sub:LoadData\\Either BOF or EOF"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(technical,
                 QStringLiteral("ErrorNumber: 3021; \nErrorDescription: Sub:LoadData\\Either BOF or EOF"));

        const auto posts = sandbox.maker.supportPosts(sandbox.errorPath());
        QCOMPARE(posts.size(), 1);
        const auto &post = posts[0];
        QCOMPARE(post.text(QStringLiteral("errorDescription")),
                 QStringLiteral("ErrorNumber: 3021; \r\nErrorDescription: Sub:LoadData\\Either BOF or EOF"));
        QFile log(ErrorLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logBytes = log.readAll();
        QVERIFY(logBytes.contains("Either BOF or EOF"));
        QCOMPARE(post.data(QStringLiteral("logFileData")), logBytes);
        QFile html(errorHtmlPath());
        QVERIFY(html.open(QIODevice::ReadOnly));
        QCOMPARE(post.data(QStringLiteral("logFileServerData")), html.readAll());
        QCOMPARE(post.text(QStringLiteral("logFileServer")), QStringLiteral("Error.HTML"));

        // The screenshot: a bitmap of the whole screen, in a real gzip stream.
        const QByteArray bitmap = post.unzipped(QStringLiteral("errorFileData"));
        QVERIFY(bitmap.startsWith("BM"));
        QImage image;
        QVERIFY(image.loadFromData(bitmap, "BMP"));
        QCOMPARE(image.size(), QGuiApplication::primaryScreen()->size());
        QTemporaryDir dir;
        QFile zipped(dir.filePath(QStringLiteral("error.gz")));
        QVERIFY(zipped.open(QIODevice::WriteOnly));
        zipped.write(post.data(QStringLiteral("errorFileData")));
        zipped.close();
        QProcess gzip;
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), zipped.fileName()});
        QVERIFY(gzip.waitForFinished(TestWait::ms));
        QCOMPARE(gzip.exitCode(), 0);
        QCOMPARE(gzip.readAllStandardOutput(), bitmap);

        QCOMPARE(post.text(QStringLiteral("moTaLoi")),
                 QStringLiteral(
                     "Nguoi lien he: <B>Tr\u00b8n B\u00d7nh</B><BR>Dien thoai: <B>0987654321</B><BR>Email: "
                     "<B>binh@maydn.vn</B><BR>====================KHACH HANG MO TA LOI "
                     "====================<BR>Ghi t\u00ea khai th\u00d7 b\u00b8o l\u00e7i"));
        QCOMPARE(post.ownText(QStringLiteral("thongTinDoanhNghiep")),
                 SupportDocument::informationText(SupportSandbox::sender()));
        // The contacts stay for the next report.
        QCOMPARE(SupportSandbox::contact(QStringLiteral("NguoiLienHe")),
                 QStringLiteral("Tr\u00b8n B\u00d7nh"));
        QCOMPARE(SupportSandbox::contact(QStringLiteral("Email")), QStringLiteral("binh@maydn.vn"));
    }

    // From the menu before any error: no technical text, the stored contacts, and a report
    // without the service's page; the log that is not there is said and sent empty.
    void menuWithoutAnError()
    {
        SupportSandbox sandbox;
        SupportSandbox::setMachine(QStringLiteral("SendError"), QStringLiteral("NguoiLienHe"),
                                   QStringLiteral("L\u00aa V\u00a8n C"));
        SupportSandbox::setMachine(QStringLiteral("SendError"), QStringLiteral("DienThoai"),
                                   QStringLiteral("0912"));
        QFile::remove(ErrorLogFilePath());
        ScriptedDialogs dialogs;
        openFromMenu(dialogs, [&](frmSendError *w) {
            QCOMPARE(VnText::text(w->txtNguoiLienHe()), QStringLiteral("L\u00aa V\u00a8n C"));
            QCOMPARE(VnText::text(w->txtDienThoai()), QStringLiteral("0912"));
            QCOMPARE(w->txtEmail()->text(), QString());
            QCOMPARE(w->txtErrTechnical()->toPlainText(), QString());
            QVERIFY(!w->ProgressBar1()->isVisible());
            VnText::setText(w->txtErrComment(), QStringLiteral("In l\u00e7i"));
            dialogs.expectMessage(FileUnread, MsgResult::Ok);
            dialogs.expectMessage(QString(), MsgResult::Ok);
            dialogs.expectMessage(Thanks, MsgResult::Ok);
            w->cmdSendError()->click();
        });
        QCOMPARE(dialogs.pending(), 0);
        const auto posts = sandbox.maker.supportPosts(sandbox.errorPath());
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].text(QStringLiteral("errorDescription")), QString());
        QCOMPARE(posts[0].text(QStringLiteral("logFileData")), QString());
        QCOMPARE(posts[0].dataType(QStringLiteral("logFileData")), QStringLiteral("bin.base64"));
        QCOMPARE(posts[0].elements().last(), QStringLiteral("errorFileData"));
        QVERIFY(posts[0].unzipped(QStringLiteral("errorFileData")).startsWith("BM"));
    }

    // The text the error reporter set stays for a later opening from the menu.
    void technicalTextKept()
    {
        SupportSandbox sandbox;
        Forms::instance<frmSendError>()->key_ErrorDescription = QStringLiteral("ErrorNumber: 5; ");
        ScriptedDialogs dialogs;
        openFromMenu(dialogs, [](frmSendError *) {});
        openFromMenu(dialogs, [](frmSendError *w) {
            QCOMPARE(w->txtErrTechnical()->toPlainText(), QStringLiteral("ErrorNumber: 5; "));
        });
    }

    // A required field left empty says so, keeps the focus there and writes and sends nothing;
    // blanks count as filled and the mail address is optional.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("nguoiLienHe");
        QTest::addColumn<QString>("dienThoai");
        QTest::addColumn<QString>("errComment");
        QTest::addColumn<QString>("message"); // empty: it is sent
        QTest::addColumn<QString>("focus");
        QTest::newRow("no contact person")
            << QString() << QStringLiteral("09") << QStringLiteral("x")
            << QStringLiteral("B\u00b9n ph\u00b6i nh\u00cbp ng\u00ad\u00eai li\u00aan h\u00d6")
            << QStringLiteral("txtNguoiLienHe");
        QTest::newRow("no telephone")
            << QStringLiteral("An") << QString() << QStringLiteral("x")
            << QStringLiteral(
                   "B\u00b9n ph\u00b6i nh\u00cbp \u00aei\u00d6n tho\u00b9i ng\u00ad\u00eai li\u00aan h\u00d6")
            << QStringLiteral("txtDienThoai");
        QTest::newRow("no description")
            << QStringLiteral("An") << QStringLiteral("09") << QString()
            << QStringLiteral(
                   "B\u00b9n ph\u00b6i nh\u00cbp n\u00e9i dung m\u00ab t\u00b6 thao t\u00b8c l\u00e7i")
            << QStringLiteral("txtErrComment");
        QTest::newRow("blanks are filled")
            << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QString() << QString();
    }
    void requiredFields()
    {
        QFETCH(QString, nguoiLienHe);
        QFETCH(QString, dienThoai);
        QFETCH(QString, errComment);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        SupportSandbox sandbox;
        ScriptedDialogs dialogs;
        openFromMenu(dialogs, [&](frmSendError *w) {
            fill(w, {nguoiLienHe, dienThoai, QStringLiteral("e@x.vn"), errComment});
            if (message.isEmpty()) {
                dialogs.expectMessage(QString(), MsgResult::Ok); // the missing log
                dialogs.expectMessage(QString(), MsgResult::Ok);
                dialogs.expectMessage(Thanks, MsgResult::Ok);
            } else {
                dialogs.expectMessage(message, MsgResult::Ok);
            }
            w->cmdSendError()->click();
            if (!message.isEmpty()) {
                QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
            }
        });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(sandbox.maker.received(sandbox.errorPath()).size(), message.isEmpty() ? 1 : 0);
        QCOMPARE(SupportSandbox::contact(QStringLiteral("Email")),
                 message.isEmpty() ? QStringLiteral("e@x.vn") : QString());
    }

    // A failed post tells the user and never thanks; the contacts stay stored and the window
    // can send again.
    void failures_data()
    {
        QTest::addColumn<MakerServicesDouble::SupportFailure>("failure");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QStringList>("messages");
        using F = MakerServicesDouble::SupportFailure;
        QTest::newRow("status 500") << F::ErrorStatus << true << QStringList{SendFailed};
        QTest::newRow("no answer") << F::NoAnswer << true << QStringList{SendFailed};
        QTest::newRow("not XML") << F::NotXml << true << QStringList{SendFailed};
        QTest::newRow("no root in the reply") << F::OtherRoot << true << QStringList{ReplyError};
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
        openFromMenu(dialogs, [&](frmSendError *w) {
            fill(w, Filled());
            dialogs.expectMessage(FileUnread, MsgResult::Ok);
            for (const QString &m : messages) {
                dialogs.expectMessage(m, MsgResult::Ok);
            }
            w->cmdSendError()->click();
            QVERIFY(!w->ProgressBar1()->isVisible());
            QVERIFY(w->cmdSendError()->isEnabled());
            QVERIFY(!w->isSending());
        });
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!SupportSandbox::thanked(dialogs));
        QCOMPARE(SupportSandbox::contact(QStringLiteral("NguoiLienHe")), Filled().nguoiLienHe);
    }

    // While a report waits for its reply the window stays live, but a second send and the
    // closing are refused.
    void secondSendRefusedMeanwhile()
    {
        SupportSandbox sandbox;
        ScriptedDialogs dialogs;
        bool tried = false;
        bool buttonDisabled = false;
        bool stayedOpen = false;
        QString status;
        openFromMenu(dialogs, [&](frmSendError *w) {
            fill(w, Filled());
            dialogs.expectMessage(FileUnread, MsgResult::Ok);
            // Tried as the report arrives, before the double answers it.
            QObject::connect(&sandbox.maker, &ServiceDouble::requestReceived, w, [&, w] {
                if (std::exchange(tried, true)) {
                    return;
                }
                buttonDisabled = !w->cmdSendError()->isEnabled() && w->isSending();
                w->cmdSendError()->click();
                w->sendError();
                w->close();
                stayedOpen = w->isLoaded() && w->isVisible();
                status = w->StatusBar1()->currentMessage();
            });
            dialogs.expectMessage(QString(), MsgResult::Ok);
            dialogs.expectMessage(Thanks, MsgResult::Ok);
            w->cmdSendError()->click();
            QVERIFY(w->cmdSendError()->isEnabled());
        });
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(buttonDisabled);
        QVERIFY(stayedOpen);
        QVERIFY(!status.isEmpty());
        QCOMPARE(sandbox.maker.received(sandbox.errorPath()).size(), 1);
    }

    // The mouse drags the screenshot inside its frame, by the distance the pointer moved.
    void dragScreenshot()
    {
        SupportSandbox sandbox;
        ScriptedDialogs dialogs;
        QPoint moved;
        QPoint afterRelease;
        openFromMenu(dialogs, [&](frmSendError *w) {
            QLabel *picture = w->picScreen();
            QCOMPARE(picture->pos(), QPoint(0, 0));
            QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(50, 40));
            QMouseEvent move(QEvent::MouseMove, QPointF(20, 25), picture->mapToGlobal(QPointF(20, 25)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(picture, &move);
            moved = picture->pos();
            QTest::mouseRelease(picture, Qt::LeftButton, {}, moved + QPoint(20, 25));
            QMouseEvent free(QEvent::MouseMove, QPointF(90, 90), picture->mapToGlobal(QPointF(90, 90)),
                             Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(picture, &free);
            afterRelease = picture->pos();
        });
        QCOMPARE(moved, QPoint(-30, -15));
        QCOMPARE(afterRelease, moved);
    }

    // The boxes hold what the service's fields hold: 255 characters a line, 2000 described.
    void fieldLimits()
    {
        SupportSandbox sandbox;
        frmSendError *w = Forms::instance<frmSendError>();
        QCOMPARE(w->txtNguoiLienHe()->maxLength(), 255);
        QCOMPARE(w->txtDienThoai()->maxLength(), 255);
        QCOMPARE(w->txtEmail()->maxLength(), 255);
        w->txtErrComment()->setPlainText(QString(2100, QLatin1Char('a')));
        QCOMPARE(w->txtErrComment()->toPlainText().size(), 2000);
        QVERIFY(w->txtErrTechnical()->isReadOnly());
    }

    // Each send takes the screenshot saved for it, also when an older "error.zip" is there.
    void screenshotOfThisSend()
    {
        SupportSandbox sandbox;
        QFile old(sandbox.folder() + QStringLiteral("/error.zip"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stale");
        old.close();
        ScriptedDialogs dialogs;
        openFromMenu(dialogs, [&](frmSendError *w) {
            QVERIFY(!w->picScreen()->pixmap().isNull());
            fill(w, Filled());
            dialogs.expectMessage(FileUnread, MsgResult::Ok);
            dialogs.expectMessage(QString(), MsgResult::Ok);
            dialogs.expectMessage(Thanks, MsgResult::Ok);
            w->cmdSendError()->click();
        });
        const auto posts = sandbox.maker.supportPosts(sandbox.errorPath());
        QCOMPARE(posts.size(), 1);
        QVERIFY(posts[0].unzipped(QStringLiteral("errorFileData")).startsWith("BM"));
    }
};

PARV_TEST(SendErrorTest)
#include "tst_senderror.moc"
