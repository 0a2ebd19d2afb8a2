#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;

/// A window saying what a piece of work a clerk waits for is doing, with a stop; it appears once
/// the work takes more than a moment, and keeps the windows painted meanwhile. The work asks
/// going() between its steps.
class WorkProgress
{
public:
    /// `label`: the TCVN3 text shown; `name`: the window's object name.
    WorkProgress(QString label, QString name);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    /// False once the clerk has stopped.
    bool going();
    bool stopped() const { return m_stopped; }

    /// How long the work runs before the window appears, in milliseconds; tests set 0.
    static int &delay();
    /// Called with the window as it appears; tests read it and press its stop.
    static std::function<void(QProgressDialog *)> &shownHook();

private:
    QString m_label;
    QString m_name;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_window;
    bool m_stopped = false;
};
