#include "ClerkDialogs.h"

#include <QPointer>
#include <QWidget>

int ClerkDialogs::goingOn(int style)
{
    switch (style & 7) {
    case MsgStyle::YesNo:
    case MsgStyle::YesNoCancel:
        return MsgResult::Yes;
    case MsgStyle::RetryCancel:
        return MsgResult::Cancel;
    case MsgStyle::AbortRetryIgnore:
        return MsgResult::Abort;
    default:
        return MsgResult::Ok;
    }
}

int ClerkDialogs::messageBox(const QString &text, int style, const QString &title)
{
    const int answer = goingOn(style);
    m_messages.append({text, title, style, answer});
    return answer;
}

QString ClerkDialogs::inputBox(const QString &, const QString &, const QString &defaultText)
{
    return defaultText;
}

int ClerkDialogs::showModal(QWidget *window)
{
    if (!window) {
        return 0;
    }
    const QString name = window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className())
                             : window->objectName();
    m_modals.append(name);
    ModalHandler handler = m_handlers.value(name);
    if (!handler) {
        handler = m_handlers.value(QString::fromLatin1(window->metaObject()->className()));
    }
    if (!handler) {
        return 0;
    }
    // Shown as the clerk would see it, so its load runs; closed when the handler is done.
    const QPointer<QWidget> guarded(window);
    window->show();
    const int result = handler(window);
    if (guarded && guarded->isVisible()) {
        guarded->close();
    }
    if (guarded && guarded->isVisible()) {
        guarded->hide();
    }
    return result;
}

bool ClerkDialogs::openDocument(const QString &pathOrUrl)
{
    m_documents.append(pathOrUrl);
    return true;
}

void ClerkDialogs::setModalHandler(const QString &windowName, ModalHandler handler)
{
    if (handler) {
        m_handlers.insert(windowName, std::move(handler));
    } else {
        m_handlers.remove(windowName);
    }
}

QStringList ClerkDialogs::messageTexts() const
{
    QStringList texts;
    for (const Message &m : m_messages) {
        texts.append(m.text);
    }
    return texts;
}

ClerkDialogs::Scope::Scope()
{
    auto dialogs = std::make_unique<ClerkDialogs>();
    m_dialogs = dialogs.get();
    m_previous = Dialogs::install(std::move(dialogs));
}

ClerkDialogs::Scope::~Scope()
{
    Dialogs::install(std::move(m_previous));
}
