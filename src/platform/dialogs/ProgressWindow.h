#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QProgressDialog;

/// The window of one piece of long work, as the dialog seam shows it: the work tells it how far it
/// has come after each step, and it answers whether the clerk has pressed "Dõng". The screen's
/// window appears once the work has taken a moment, then repaints the windows now and then.
class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;

    /// What the work does (TCVN3; "%1" and "%2" stand for the steps done and all steps) and how
    /// many steps it has (0: not counted, a busy bar).
    virtual void setText(const QString &text, qint64 steps) = 0;
    /// `done` steps are through; true once the clerk has asked to stop.
    virtual bool stopAsked(qint64 done) = 0;

    /// The window on the screen, with the object name `name` (none without a QApplication).
    static std::unique_ptr<ProgressWindow> onScreen(const QString &name);
    /// How long work runs before the screen's window appears, in milliseconds; tests set 0.
    static int &delay();
    /// Called with the screen's window as it appears; tests read it and press its stop.
    static std::function<void(QProgressDialog *)> &shownHook();
};
