#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

/// The dialog seam as a clerk going on with the work answers it, for the developer tools and the
/// tests that run the program's own paths without anyone at the screen: a question is answered
/// Yes (OK where it offers no Yes, Cancel where it offers only Retry or Cancel, so nothing loops),
/// every message is kept, every document the program hands to the desktop is taken instead of
/// opened, and a modal window goes to the handler set for its name, or is left unshown.
class ClerkDialogs : public DialogService
{
public:
    /// One message box as it was shown (texts TCVN3).
    struct Message
    {
        QString text;
        QString title;
        int style = 0;
        int answer = 0;
    };
    /// Drives a modal window as a clerk would (shown, not blocking) and gives its result; the
    /// window is closed afterwards if it is still open.
    using ModalHandler = std::function<int(QWidget *)>;

    /// The answer a clerk going on gives to a box of that style.
    static int goingOn(int style);

    int messageBox(const QString &text, int style, const QString &title) override;
    /// The text offered (a clerk takes what the program proposes).
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    int showModal(QWidget *window) override;
    bool openDocument(const QString &pathOrUrl) override;
    bool choosePrinter(QPrinter *) override { return false; }

    /// The handler of the modal windows of that object (or class) name; an empty one removes it.
    void setModalHandler(const QString &windowName, ModalHandler handler);

    const QList<Message> &messages() const { return m_messages; }
    /// The message texts, in order.
    QStringList messageTexts() const;
    /// Files and addresses the program would have opened, in order.
    const QStringList &documents() const { return m_documents; }
    /// The names of the modal windows shown (or left unshown), in order.
    const QStringList &modalWindows() const { return m_modals; }

    /// Installs a stand-in as the program's dialog seam while it lives and puts the service it
    /// replaced back afterwards.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        ClerkDialogs &dialogs() { return *m_dialogs; }
        ClerkDialogs *operator->() { return m_dialogs; }

    private:
        ClerkDialogs *m_dialogs;
        std::unique_ptr<DialogService> m_previous;
    };

private:
    QList<Message> m_messages;
    QStringList m_documents;
    QStringList m_modals;
    QHash<QString, ModalHandler> m_handlers;
};
