#pragma once

#include <functional>

/// Calls that the start-up makes into subsystems built later (they depend on this folder, so
/// they install the call at start). An empty hook does the least its caller needs: nothing.
namespace ShellHooks {
/// Whether the current customs office has moved to the later customs system; may show its
/// notice and make the main window's entry mnuUpdateOnlineTQDT4 visible. Run last by the main
/// window's load.
std::function<void()> &checkHQV4OnStart();
/// The main window's load after log-on: the start-up notices around the backup reminder it is
/// given, then the version-4 check. Empty: the reminder and checkHQV4OnStart run alone.
std::function<void(const std::function<void()> &backupReminder)> &startupNotices();
/// Opens the customs-office catalogue for a choice, modally: the office chosen there goes to
/// the code box and list of frmChonDVHQ. Empty: the catalogue is not in this build.
std::function<void()> &chooseOfficeInCatalogue();
} // namespace ShellHooks
