#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

/// Test double of the dialog seam: answers every message box, input box, file chooser and
/// modal window from a script, in order, and records what was shown (texts in TCVN3).
/// A dialog that the script does not expect next, an answer the dialog does not offer, or an
/// expectation left unanswered when the double goes away fails the running test.
/// Installs itself on construction and puts the previous service back on destruction.
///
///     ScriptedDialogs dialogs;
///     dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
///     form->close();
class ScriptedDialogs
{
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Modal, Print };

    /// One dialog as it was shown.
    struct Shown
    {
        Kind kind = Kind::Message;
        QString text;  // message or prompt (TCVN3); for a modal window its object or class name
        QString title; // TCVN3
        int style = 0; // message boxes only
        QString folder;
        QString filter;
        QString answer; // what the script answered, as text ("6", a path, the input)
    };

    ScriptedDialogs();
    ~ScriptedDialogs();
    /// What a test program's dialogs meet while no script is installed (the test main installs
    /// it): each fails the running test at once, naming it and its title, and answers as a
    /// closed dialog does. Offscreen, a real modal dialog would wait for ever.
    static void installUnscripted();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    /// The next dialog is a message box whose text contains textPart (TCVN3; empty matches
    /// any text); it answers one of MsgResult, which the box must offer.
    ScriptedDialogs &expectMessage(const QString &textPart, int answer);
    /// The next dialog is an input box (prompt containing promptPart) answered with the TCVN3
    /// text given; the empty text answers as Cancel does.
    ScriptedDialogs &expectInput(const QString &answer, const QString &promptPart = {});
    /// The next dialog chooses a file to open or save, or a folder; the empty path cancels.
    ScriptedDialogs &expectOpenFile(const QString &path);
    ScriptedDialogs &expectSaveFile(const QString &path);
    ScriptedDialogs &expectFolder(const QString &path);
    /// The next dialog is a modal window (its object name or class name equal to windowName,
    /// when given). The window is shown (without blocking) and handed to the handler, which
    /// drives it as a user would and returns its result; a window still open afterwards is
    /// closed, and one that refuses to close fails the test.
    ScriptedDialogs &expectModal(std::function<int(QWidget *)> handler, const QString &windowName = {});
    /// The next dialog chooses a printer; `accept` false cancels it.
    ScriptedDialogs &expectPrinter(bool accept);

    /// One progress window of long work as it went: no part of the script's order, for it comes
    /// and goes with the work's time.
    struct Progress
    {
        QString name;      // the window's object name
        QStringList texts; // each text it was given (TCVN3)
        qint64 asked = 0;  // steps it was asked about
        bool stopped = false;
    };
    /// The next progress window (named `name`, when given) answers the clerk's stop once it has been
    /// asked `steps` times (the first is 1), as if "Dõng" had been pressed then. The windows are
    /// the screen's otherwise, shown once the work takes a moment.
    ScriptedDialogs &stopProgressAfter(qint64 steps, const QString &name = {});
    /// As stopProgressAfter, at the first ask once `when` holds: for a stop that must come after
    /// something the work shows, however many asks its time takes to get there.
    ScriptedDialogs &stopProgressOnce(std::function<bool()> when, const QString &name = {});
    /// Every progress window asked for so far, in order.
    const QList<Progress> &progresses() const;

    /// Files and addresses handed to the desktop to open, in order; nothing is really opened.
    /// Opening needs no expectation: it is no dialog, and the file is what a test checks.
    const QStringList &openedDocuments() const;

    /// Everything shown so far, in order.
    const QList<Shown> &shown() const;
    /// Texts of the message boxes shown so far (TCVN3).
    QStringList messages() const;
    /// Expectations not answered yet.
    int pending() const;

private:
    class Service;
    friend class Service;
    struct Expectation
    {
        Kind kind = Kind::Message;
        QString match; // text part, prompt part or window name
        int answer = 0;
        QString text;
        std::function<int(QWidget *)> handler;
    };

    void fail(const QString &what);
    std::optional<Expectation> next(Kind kind, const QString &context,
                                    const std::function<bool(const QString &)> &matches);

    struct ProgressStop
    {
        qint64 steps = 0;
        QString name;
        std::function<bool()> when{};
    };
    QList<ProgressStop> m_stops;
    QList<Progress> m_progresses;
    QList<Expectation> m_script;
    QList<Shown> m_shown;
    QStringList m_opened;
    std::unique_ptr<DialogService> m_previous;
};

/// While it lives, the program's own dialog service (Qt's dialogs) is installed, for the tests of
/// that service; a test shows and answers them itself.
class ProgramDialogs
{
public:
    ProgramDialogs();
    ~ProgramDialogs();
    ProgramDialogs(const ProgramDialogs &) = delete;
    ProgramDialogs &operator=(const ProgramDialogs &) = delete;

private:
    std::unique_ptr<DialogService> m_previous;
};
