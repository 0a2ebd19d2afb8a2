#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class ProgressWindow;
class QProgressDialog;

/// What a stopped piece of long work throws from deep in its loops (stepOrStop, goOrStop); the
/// one that runs the work catches it with WorkProgress::unlessStopped. It is an Error, so work
/// that knows no stop rolls back as after any failure and says that it was stopped.
class WorkStopped : public Error
{
public:
    WorkStopped();
    /// The number it carries, as the operation cancelled by the user.
    static constexpr long Number = 3712;
};

/// A window saying what a piece of work a clerk waits for is doing, with a "Dõng"; it appears
/// once the work takes more than a moment (by 0.2 s), keeps the windows painted meanwhile and
/// lets the clerk reach nothing else. The work asks going() or step() between its steps.
class WorkProgress
{
public:
    /// `label`: the TCVN3 text shown, with %1 for the steps done and %2 for all `steps` when they
    /// are counted (more than 0); `name`: the window's object name.
    WorkProgress(QString label, QString name, qint64 steps = 0);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    /// One more step of work not counted; false once the clerk has stopped.
    bool going();
    /// `done` of the counted steps are through; false once the clerk has stopped.
    bool step(qint64 done);
    /// As step() and going(), throwing WorkStopped once the clerk has stopped.
    void stepOrStop(qint64 done);
    void goOrStop();
    /// A new stage of the same work: its text and steps; after finish() its window comes again.
    void stage(const QString &label, qint64 steps = 0);
    bool stopped() const { return m_stopped; }
    /// Takes the window down before the outcome is told.
    void finish();

    /// Runs `work`; false when a progress in it was stopped (WorkStopped), which then ends there.
    static bool unlessStopped(const std::function<void()> &work);
    /// Tells the clerk that the work was stopped and left nothing behind: `what` (TCVN3) says
    /// what was stopped.
    static void tellStopped(const QString &what);
    /// What tellStopped says after a report: nothing was written.
    static const QString &reportStopped();
    /// The texts of a report writer's window: reading its rows, and writing them ("%1/%2").
    static const QString &readingReport();
    static const QString &writingReport();

    /// How long the work runs before the window appears, in milliseconds; tests set 0.
    static int &delay();
    /// Called with the window as it appears; tests read it and press its stop.
    static std::function<void(QProgressDialog *)> &shownHook();

private:
    QString m_name;
    std::unique_ptr<ProgressWindow> m_window;
    qint64 m_done = 0;
    bool m_stopped = false;
};
