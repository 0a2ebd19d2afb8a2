#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

using Buttons = QList<QMessageBox::StandardButton>;
Q_DECLARE_METATYPE(Buttons)

namespace {

const QString notice = QStringLiteral("Th«ng b¸o");
// The standard question about unsaved changes.
const QString question
    = QStringLiteral("D÷ liÖu ®· thay ®æi, b¹n cã muèn ghi l¹i hay kh«ng ?\rChän [Yes] ®Ó ghi.");

// The box's buttons, in the order of their values.
Buttons buttonsOf(const QMessageBox &box)
{
    Buttons buttons;
    for (const auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Abort,
                         QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Cancel}) {
        if (box.button(b)) {
            buttons.append(b);
        }
    }
    return buttons;
}

/// Runs action on the next modal widget once the event loop shows it. It looks again at every
/// pass of the loop until one is there: acting on none would leave the box waiting for ever. The
/// look ends with the test that keeps it.
[[nodiscard]] std::unique_ptr<QTimer> whenModal(std::function<void(QWidget *)> action)
{
    auto look = std::make_unique<QTimer>();
    look->setInterval(0);
    QObject::connect(look.get(), &QTimer::timeout, look.get(), [timer = look.get(), action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            action(modal);
        }
    });
    look->start();
    return look;
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
        QTest::addColumn<QMessageBox::StandardButton>("escapeButton");
        using B = QMessageBox;
        QTest::newRow("OK only") << 0 << Buttons{B::Ok} << B::NoIcon << B::Ok << B::Ok;
        QTest::newRow("OK/Cancel, information")
            << 1 + 64 << Buttons{B::Ok, B::Cancel} << B::Information << B::Ok << B::Cancel;
        QTest::newRow("Abort/Retry/Ignore, exclamation")
            << 2 + 48 << Buttons{B::Abort, B::Retry, B::Ignore} << B::Warning << B::Abort << B::NoButton;
        QTest::newRow("Yes/No/Cancel, question, second default")
            << 3 + 32 + 256 << Buttons{B::Yes, B::No, B::Cancel} << B::Question << B::No << B::Cancel;
        QTest::newRow("Yes/No/Cancel, third default")
            << 3 + 512 << Buttons{B::Yes, B::No, B::Cancel} << B::NoIcon << B::Cancel << B::Cancel;
        QTest::newRow("Yes/No, critical, second default")
            << 4 + 16 + 256 << Buttons{B::Yes, B::No} << B::Critical << B::No << B::NoButton;
        QTest::newRow("Yes/No, third default falls back to the first")
            << 4 + 512 << Buttons{B::Yes, B::No} << B::NoIcon << B::Yes << B::NoButton;
        QTest::newRow("Retry/Cancel")
            << 5 << Buttons{B::Retry, B::Cancel} << B::NoIcon << B::Retry << B::Cancel;
    }
    void messageBoxStyle()
    {
        QFETCH(int, style);
        QFETCH(Buttons, buttons);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QMessageBox::StandardButton, defaultButton);
        QFETCH(QMessageBox::StandardButton, escapeButton);
        const auto box = Dialogs::buildMessageBox(notice, style, notice);
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(buttonsOf(*box), buttons);
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->standardButton(box->defaultButton()), defaultButton);
        QCOMPARE(box->escapeButton() ? box->standardButton(box->escapeButton()) : QMessageBox::NoButton,
                 escapeButton);
    }

    void messageBoxTexts()
    {
        const auto box
            = Dialogs::buildMessageBox(question + QStringLiteral(" <b>"), 3 + 32, QStringLiteral("Chó ý"));
        QCOMPARE(
            box->text(),
            QStringLiteral("Dữ liệu đã thay đổi, bạn có muốn ghi lại hay không ?\nChọn [Yes] để ghi. <b>"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->windowTitle(), QStringLiteral("Chú ý"));
    }

    // A short message under a long title is wide enough for the whole title.
    void shortMessageKeepsItsTitleWhole()
    {
        const QString title = QStringLiteral("Th«ng b¸o vÒ viÖc ghi d÷ liÖu cña tê khai");
        const auto box = Dialogs::buildMessageBox(QStringLiteral("OK"), 64, title);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        QVERIFY2(box->width() >= QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100,
                 qPrintable(QString::number(box->width())));
        box->close();
    }

    // The buttons speak the program's language.
    void buttonWords_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("button");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("words");
        QTest::newRow("OK") << QMessageBox::Ok << 1 << QStringLiteral("Đồng ý");
        QTest::newRow("Cancel") << QMessageBox::Cancel << 1 << QStringLiteral("Huỷ bỏ");
        QTest::newRow("Abort") << QMessageBox::Abort << 2 << QStringLiteral("Dừng");
        QTest::newRow("Retry") << QMessageBox::Retry << 2 << QStringLiteral("Thử lại");
        QTest::newRow("Ignore") << QMessageBox::Ignore << 2 << QStringLiteral("Bỏ qua");
        QTest::newRow("Yes") << QMessageBox::Yes << 3 << QStringLiteral("Có");
        QTest::newRow("No") << QMessageBox::No << 3 << QStringLiteral("Không");
    }
    void buttonWords()
    {
        QFETCH(QMessageBox::StandardButton, button);
        QFETCH(int, style);
        QFETCH(QString, words);
        const auto box = Dialogs::buildMessageBox(notice, style, notice);
        QCOMPARE(box->button(button)->text(), words);
    }

    void answers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QMessageBox::StandardButton>("click");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << 1 << QMessageBox::Ok << 1;
        QTest::newRow("Cancel") << 1 << QMessageBox::Cancel << 2;
        QTest::newRow("Abort") << 2 << QMessageBox::Abort << 3;
        QTest::newRow("Retry") << 2 << QMessageBox::Retry << 4;
        QTest::newRow("Ignore") << 2 << QMessageBox::Ignore << 5;
        QTest::newRow("Yes") << 3 << QMessageBox::Yes << 6;
        QTest::newRow("No") << 3 << QMessageBox::No << 7;
    }
    void answers()
    {
        QFETCH(int, style);
        QFETCH(QMessageBox::StandardButton, click);
        QFETCH(int, answer);
        const auto box = Dialogs::buildMessageBox(notice, style, notice);
        box->button(click)->click();
        QCOMPARE(Dialogs::messageBoxAnswer(*box), answer);
    }

    // Through the default service: the box is shown modally and answered by the keyboard.
    void keysOnTheShownBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter, second default") << 3 + 256 << int(Qt::Key_Return) << MsgResult::No;
        QTest::newRow("Enter, first default") << 4 << int(Qt::Key_Return) << MsgResult::Yes;
        QTest::newRow("Escape, Yes/No/Cancel") << 3 << int(Qt::Key_Escape) << MsgResult::Cancel;
        QTest::newRow("Escape, OK/Cancel") << 1 << int(Qt::Key_Escape) << MsgResult::Cancel;
        QTest::newRow("Escape, Retry/Cancel") << 5 << int(Qt::Key_Escape) << MsgResult::Cancel;
        QTest::newRow("Escape, OK only") << 0 << int(Qt::Key_Escape) << MsgResult::Ok;
    }
    void keysOnTheShownBox()
    {
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(int, answer);
        QString shownText;
        const auto look = whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                return;
            }
            shownText = box->text();
            QTest::keyClick(box, Qt::Key(key));
        });
        QCOMPARE(Dialogs::messageBox(notice, style, notice), answer);
        QCOMPARE(shownText, QStringLiteral("Thông báo"));
    }

    void inputBox_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("accepted") << true << QStringLiteral("Đà Nẵng") << QStringLiteral("§µ N½ng");
        QTest::newRow("accepted, decomposed")
            << true << QStringLiteral("Đà Nẵng").normalized(QString::NormalizationForm_D)
            << QStringLiteral("§µ N½ng");
        QTest::newRow("cancelled") << false << QStringLiteral("Đà Nẵng") << QString();
    }
    void inputBox()
    {
        QFETCH(bool, accept);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QString prompt;
        QString shownDefault;
        const auto look = whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            if (!dialog) {
                return;
            }
            prompt = dialog->labelText();
            shownDefault = dialog->textValue();
            dialog->setTextValue(typed);
            accept ? dialog->accept() : dialog->reject();
        });
        QCOMPARE(Dialogs::inputBox(QStringLiteral("NhËp tªn:"), notice, QStringLiteral("Hµ Néi")), result);
        QCOMPARE(prompt, QStringLiteral("Nhập tên:"));
        QCOMPARE(shownDefault, QStringLiteral("Hà Nội"));
    }

    void showModalDialog()
    {
        QDialog dialog;
        const auto look = whenModal([](QWidget *modal) {
            if (auto *d = qobject_cast<QDialog *>(modal)) {
                d->done(5);
            }
        });
        QCOMPARE(Dialogs::showModal(&dialog), 5);
        QVERIFY(!dialog.isVisible());
    }

    // Any other window blocks the caller until it hides, and is modal meanwhile.
    void showModalWindow_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed") << true;
    }
    void showModalWindow()
    {
        QFETCH(bool, destroy);
        QPointer<QWidget> window = new QLabel(QStringLiteral("x"));
        bool wasModal = false;
        bool wasVisible = false;
        QTimer::singleShot(0, qApp, [&] {
            wasVisible = window->isVisible();
            wasModal = window->isModal();
            destroy ? window->deleteLater() : void(window->close());
        });
        QCOMPARE(Dialogs::showModal(window), 0);
        QVERIFY(wasVisible);
        QVERIFY(wasModal);
        QCOMPARE(window.isNull(), destroy);
        if (window) {
            QVERIFY(!window->isVisible());
            QCOMPARE(window->windowModality(), Qt::NonModal);
            delete window;
        }
    }

    void installReturnsThePreviousService()
    {
        DialogService *original = &Dialogs::service();
        {
            ScriptedDialogs script;
            QVERIFY(&Dialogs::service() != original);
        }
        QCOMPARE(&Dialogs::service(), original);
    }
};

class ScriptedDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void answersInOrder()
    {
        ScriptedDialogs script;
        QWidget *handled = nullptr;
        bool shownWhenHandled = false;
        script.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel)
            .expectInput(QStringLiteral("§µ N½ng"), QStringLiteral("NhËp"))
            .expectOpenFile(QStringLiteral("/tmp/in.xlsx"))
            .expectSaveFile(QStringLiteral("/tmp/out.xlsx"))
            .expectFolder(QStringLiteral("/tmp"))
            .expectModal(
                [&](QWidget *w) {
                    handled = w;
                    shownWhenHandled = w->isVisible();
                    return 3;
                },
                QStringLiteral("frmUserDetail"))
            .expectMessage({}, MsgResult::Ok);

        QCOMPARE(Dialogs::messageBox(question, 3 + 32, notice), MsgResult::Cancel);
        QCOMPARE(Dialogs::inputBox(QStringLiteral("NhËp tªn"), notice), QStringLiteral("§µ N½ng"));
        QCOMPARE(Dialogs::openFileName(QStringLiteral("Chän tÖp"), {}, QStringLiteral("Excel (*.xlsx)")),
                 QStringLiteral("/tmp/in.xlsx"));
        QCOMPARE(Dialogs::saveFileName(QStringLiteral("Ghi tÖp")), QStringLiteral("/tmp/out.xlsx"));
        QCOMPARE(Dialogs::folderName(QStringLiteral("Th m?c")), QStringLiteral("/tmp"));
        QWidget window;
        window.setObjectName(QStringLiteral("frmUserDetail"));
        QCOMPARE(Dialogs::showModal(&window), 3);
        QCOMPARE(handled, &window);
        QVERIFY(shownWhenHandled);
        QVERIFY(!window.isVisible()); // closed when showModal returns
        QCOMPARE(Dialogs::messageBox(QStringLiteral("§· ghi xong")), MsgResult::Ok);

        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.messages(), (QStringList{question, QStringLiteral("§· ghi xong")}));
        const auto &shown = script.shown();
        QCOMPARE(shown.size(), 7);
        QCOMPARE(shown.at(0).style, 3 + 32);
        QCOMPARE(shown.at(0).title, notice);
        QCOMPARE(shown.at(0).answer, QStringLiteral("2"));
        QCOMPARE(shown.at(2).filter, QStringLiteral("Excel (*.xlsx)"));
        QCOMPARE(shown.at(5).kind, ScriptedDialogs::Kind::Modal);
        QCOMPARE(shown.at(5).text, QStringLiteral("frmUserDetail"));
    }

    // A modal window may open further dialogs, answered from the same script.
    void nestedDialogs()
    {
        ScriptedDialogs script;
        script
            .expectModal(
                [](QWidget *) { return Dialogs::messageBox(QStringLiteral("Xo¸ ?"), MsgStyle::YesNo); },
                QStringLiteral("QWidget"))
            .expectMessage(QStringLiteral("Xo¸"), MsgResult::Yes);
        QWidget window;
        QCOMPARE(Dialogs::showModal(&window), MsgResult::Yes);
    }

    void scriptsNest()
    {
        ScriptedDialogs outer;
        outer.expectMessage(QStringLiteral("outer"), MsgResult::Ok);
        {
            ScriptedDialogs inner;
            inner.expectMessage(QStringLiteral("inner"), MsgResult::Ok);
            Dialogs::messageBox(QStringLiteral("inner"));
        }
        Dialogs::messageBox(QStringLiteral("outer"));
        QCOMPARE(outer.messages(), QStringList{QStringLiteral("outer")});
    }

    // Each probe runs in a child process, where it must fail (or, for the control, pass).
    void failsTheTest_data()
    {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("says");
        QTest::newRow("script followed") << QStringLiteral("followed") << false << QString();
        QTest::newRow("unexpected dialog")
            << QStringLiteral("unexpected") << true << QStringLiteral("expects no more dialogs");
        QTest::newRow("other dialog than expected")
            << QStringLiteral("otherKind") << true << QStringLiteral("expects the input box");
        QTest::newRow("other text than expected")
            << QStringLiteral("otherText") << true << QStringLiteral("expects the message box");
        QTest::newRow("answer not offered")
            << QStringLiteral("notOffered") << true << QStringLiteral("does not offer");
        QTest::newRow("left unanswered")
            << QStringLiteral("unanswered") << true << QStringLiteral("never shown");
        QTest::newRow("modal window will not close")
            << QStringLiteral("staysOpen") << true << QStringLiteral("refused to close");
    }
    void failsTheTest()
    {
        QFETCH(QString, probe);
        QFETCH(bool, fails);
        QFETCH(QString, says);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PARV_SCRIPTED_DIALOGS_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ScriptedDialogsProbe"), probe});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2((child.exitCode() != 0) == fails, qPrintable(output));
        QVERIFY2(output.contains(says), qPrintable(output));
    }
};

/// Test functions that misuse the double on purpose; they run only as the child process of
/// ScriptedDialogsTest::failsTheTest (and skip otherwise).
class ScriptedDialogsProbe : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("PARV_SCRIPTED_DIALOGS_PROBE")) {
            QSKIP("runs only as a probe of ScriptedDialogsTest");
        }
    }
    void followed()
    {
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("a"), MsgResult::Ok);
        Dialogs::messageBox(QStringLiteral("a"));
    }
    void unexpected()
    {
        ScriptedDialogs script;
        // Unanswered, a box gives the answer that goes on least.
        QCOMPARE(Dialogs::messageBox(QStringLiteral("?"), MsgStyle::YesNo), MsgResult::No);
    }
    void otherKind()
    {
        ScriptedDialogs script;
        script.expectInput(QStringLiteral("x"));
        Dialogs::messageBox(QStringLiteral("a"));
    }
    void otherText()
    {
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Xo¸"), MsgResult::Yes);
        Dialogs::messageBox(QStringLiteral("Ghi"), MsgStyle::YesNo);
    }
    void notOffered()
    {
        ScriptedDialogs script;
        script.expectMessage({}, MsgResult::Yes);
        Dialogs::messageBox(QStringLiteral("a"), MsgStyle::OkCancel);
    }
    void unanswered()
    {
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("a"), MsgResult::Ok);
    }
    void staysOpen()
    {
        class Stubborn : public QWidget
        {
        protected:
            void closeEvent(QCloseEvent *event) override { event->ignore(); }
        };
        ScriptedDialogs script;
        script.expectModal([](QWidget *) { return 0; });
        Stubborn window;
        Dialogs::showModal(&window);
    }
};

PARV_TEST(DialogsTest)
PARV_TEST(ScriptedDialogsTest)
PARV_TEST(ScriptedDialogsProbe)
#include "tst_dialogs.moc"
