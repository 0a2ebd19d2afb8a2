#pragma once

namespace Updater {

/// What the updater's windows share for the program's lifetime.
struct UpdaterState
{
    /// The periodic check runs only while this is set (the slide-in notice's box clears it).
    bool AutoCheckEnabled = false;
    /// The last check had no date from the service or ended in an error.
    bool ConnectFailed = false;
};

UpdaterState &state();
/// Back to the values before the main window's load (tests).
void resetState();

} // namespace Updater
