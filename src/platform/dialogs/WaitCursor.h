#pragma once

/// The hourglass pointer. As a guard it shows the hourglass for its scope and restores the
/// previous pointer on every way out, exceptions included; guards nest.
/// For the program's pattern "the opener sets the hourglass, the opened window's InitForm
/// restores it", set() and restore() work without a scope: set() shows one hourglass however
/// often it is called, restore() removes it (and does nothing when none was set).
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    static void set();
    static void restore();
    /// True while any hourglass (guard or set()) is shown.
    static bool isWaiting();

private:
    bool m_shown;
};
