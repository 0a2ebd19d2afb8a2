#include "SupportSending.h"

#include "SupportPoster.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "maintenance/tools/mdMouse.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextCursor>

namespace SupportSending {

const QString NotConnected = QStringLiteral(
    "B\u00b9n ch\u00ada k\u00d5t n\u00e8i INTERNET \u00ae\u00d3 g\u00f6i th\u00abng tin l\u00e7i");
const QString SendFailed = QStringLiteral("\u00a7\u00b7 c\u00e3 l\u00e7i khi g\u00f6i th\u00abng tin");
const QString NeedsInternet = QStringLiteral(
    "B\u00b9n ph\u00b6i k\u00d5t n\u00e8i INTERNET khi th\u00f9c hi\u00d6n ch\u00f8c n\u00a8ng n\u00b5y");
const QString Close = QStringLiteral("\u00a7\u00e3&ng");

namespace {
const QString App = QStringLiteral("PARV_SX");
const QString Section = QStringLiteral("SendError");

void setProgress(QProgressBar *bar, int value)
{
    if (bar) {
        bar->setValue(value);
        bar->repaint();
    }
}
} // namespace

QString contact(const QString &name)
{
    return GetSettingHKLM(App, Section, name);
}

void saveContact(const QString &name, const QString &value)
{
    SaveSettingHKLM(App, Section, name, value);
}

void notice(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::Information, CommonText::notice);
}

QString post(const QString &path, const XmlDocument &document, QProgressBar *bar)
{
    const SupportPoster::Reply reply = SupportPoster::post(path, document);
    if (!reply.answered()) {
        if (bar) {
            bar->hide();
        }
        if (reply.outcome == SupportPoster::Reply::Outcome::NotConnected) {
            notice(NotConnected);
        }
        return {};
    }
    setProgress(bar, 90);
    return reply.text;
}

QString rootText(XmlDocument &document, const QString &reply)
{
    if (!document.loadXml(reply)) {
        throw Error(XmlError::NotWellFormed, QStringLiteral("SupportSending"), document.parseError());
    }
    const XmlNode root = document.selectSingleNode(QStringLiteral("root"));
    if (root.isNull()) {
        // "Câu trả lời của dịch vụ không có phần tử root."
        throw Error(XmlError::InvalidPath, QStringLiteral("SupportSending"),
                    QStringLiteral("C\u00a9u tr\u00b6 l\u00eai c\u00f1a d\u00dech v\u00f4 kh\u00abng c\u00e3 "
                                   "ph\u00c7n t\u00f6 root."));
    }
    return root.text();
}

void pointerBack()
{
    mdMouse::RestoreSystemCursor();
    SetMouseDefault();
}

void sendAndTell(QProgressBar *bar, const std::function<XmlDocument()> &build,
                 const std::function<QString(XmlDocument &)> &send, const QString &done,
                 const QString &failed)
{
    try {
        XmlDocument document = build();
        bar->setValue(60);
        const QString reply = send(document);
        if (reply.isEmpty()) {
            bar->hide();
            pointerBack();
            notice(SendFailed);
            return;
        }
        const QString answer = rootText(document, reply);
        bar->setValue(100);
        bar->hide();
        pointerBack();
        notice(answer);
        notice(done);
    } catch (const Error &e) {
        bar->hide();
        pointerBack();
        notice(failed + QStringLiteral("\r\n") + e.description());
    }
}

QLabel *label(QWidget *parent, const char *name, const QString &tcvn3)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    VnText::setText(l, tcvn3);
    return l;
}

QLineEdit *lineBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(255);
    return box;
}

QPlainTextEdit *multiLineBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    // The limit holds for what is typed or pasted, as a one-line box's does.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() > maxLength) {
            box->setPlainText(text.left(maxLength));
            QTextCursor cursor = box->textCursor();
            cursor.movePosition(QTextCursor::End);
            box->setTextCursor(cursor);
        }
    });
    return box;
}

} // namespace SupportSending
