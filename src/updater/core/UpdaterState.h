#pragma once

#include <QString>

/// The updater's program-wide state that its windows share: the main window sets it at load and
/// at every check, the slide-in notice reads it and switches the periodic check.
namespace UpdaterState {

struct Values
{
    /// The periodic check runs only while this is on; set on at every start.
    bool AutoCheckEnabled = true;
    /// The last check got no date from the update service or ended in an error.
    bool ConnectFailed = false;
    /// The last check's update service answered, with a date or not (an error status counts).
    bool ServiceAnswered = false;
    /// The main program's `LastUpdate` as last read ("dd/mm/yyyy").
    QString installedDateText;
    /// The maker's help page with the enterprise's details, composed at load.
    QString helpPageAddress;
};

inline Values &state()
{
    static Values values;
    return values;
}

/// Back to the values of a program that has not loaded yet (tests).
inline void reset()
{
    state() = Values{};
}

} // namespace UpdaterState
