#pragma once

#include <functional>

/// The clock a reply-waiting loop pauses on; tests give one that does not wait.
class WaitClock
{
public:
    virtual ~WaitClock() = default;
    /// Waits that many seconds; returns false as soon as stopRequested() says true.
    virtual bool pause(int seconds, const std::function<bool()> &stopRequested) = 0;
};

/// Pauses on the event loop: windows stay alive and a stop button is heard within a moment.
class EventLoopClock : public WaitClock
{
public:
    bool pause(int seconds, const std::function<bool()> &stopRequested) override;
};

/// Asking customs for a reply again and again: a loop, never a recursion. One run at a time;
/// stop() is heard during a pause; the window is locked for a run and unlocked whatever
/// happens inside it (an error inside an attempt still leaves the run and unlocks).
class ReplyWaitLoop
{
public:
    enum class Step { Done, Again };
    enum class Result { Done, Stopped, Exhausted, Busy };
    /// One attempt (numbered from 1); Done ends the run.
    using Attempt = std::function<Step(int attempt)>;

    explicit ReplyWaitLoop(WaitClock &clock)
        : m_clock(clock)
    {}

    /// Called with true when a run starts and false when it ends.
    std::function<void(bool locked)> setLocked;

    /// Runs attempts with a pause between them, at most maxAttempts (0: no limit). A run asked
    /// for while one is going gives Busy and does nothing. An error of an attempt is raised
    /// again after the run has ended.
    Result run(const Attempt &attempt, int maxAttempts, int pauseSeconds);
    void stop() { m_stop = true; }
    bool isRunning() const { return m_running; }

private:
    WaitClock &m_clock;
    bool m_running = false;
    bool m_stop = false;
};
