#pragma once

#include "platform/xml/XmlDocument.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

/// What the error report and the comment windows share around the poster: the texts they
/// both show, the contact values they both keep, the post with its progress and the reading
/// of the service's answer.
namespace SupportSending {

/// "Bạn chưa kết nối INTERNET để gửi thông tin lỗi" (the comment window says it too).
extern const QString NotConnected;
/// "Đã có lỗi khi gửi thông tin"
extern const QString SendFailed;
/// "Bạn phải kết nối INTERNET khi thực hiện chức năng này"
extern const QString NeedsInternet;
/// The button "Đóng".
extern const QString Close;

/// The contact values of section SendError, shared by both windows.
QString contact(const QString &name);
void saveContact(const QString &name, const QString &value);

/// A message box titled "Thông báo" with the information icon.
void notice(const QString &text);

/// Posts the document to the support path and answers the reply's text, or the empty text
/// when the post failed (telling the user first when the service could not be reached, and
/// hiding the bar). The bar goes to 90 when the reply is in.
QString post(const QString &path, const XmlDocument &document, QProgressBar *bar);

/// The text of the reply's root element, loaded into the document. Raises Error for a reply
/// whose document element is not root.
QString rootText(XmlDocument &document, const QString &reply);

/// One post of a window at a time: refused while its post runs (posting); the button stays
/// disabled meanwhile and comes back after unless the button's own work (sending) still runs.
template<typename Post>
void postOnce(bool &posting, const bool &sending, QPushButton *button, Post &&post)
{
    if (posting) {
        return;
    }
    posting = true;
    button->setEnabled(false);
    const auto done = qScopeGuard([&] {
        posting = false;
        button->setEnabled(!sending);
    });
    post();
}

/// The pointer after a send, on every path: the animation's pointer back, then the default.
void pointerBack();

/// Builds the document, posts it (through send) and tells the user the outcome: the
/// service's answer and then done, the failure to send, or failed with the error's
/// description when building or reading raises Error. The bar goes to 60 before the post
/// and 100 after, and is hidden at the end with the default pointer back.
void sendAndTell(QProgressBar *bar, const std::function<XmlDocument()> &build,
                 const std::function<QString(XmlDocument &)> &send, const QString &done,
                 const QString &failed);

/// A label of the form with its TCVN3 text.
QLabel *label(QWidget *parent, const char *name, const QString &tcvn3);

/// The form's text boxes: one line of at most 255 characters, and several lines with a
/// vertical scroll bar of at most maxLength characters.
QLineEdit *lineBox(QWidget *parent, const char *name);
QPlainTextEdit *multiLineBox(QWidget *parent, const char *name, int maxLength);

} // namespace SupportSending
