#pragma once

#include <QString>
#include <functional>
#include <memory>

class frmMain;

namespace Updater {
class TickClock;
}

/// The updater's run, from its main(): the application object exists.
namespace UpdaterProgram {

/// The image name by which a second copy of the updater is found ("AutoUpdateORIMX.exe" where
/// programs have that extension).
QString imageName();

/// What a start may be given instead of the real thing (tests).
struct StartOptions
{
    std::function<bool()> anotherCopyRuns; // default: another process of imageName() runs
};

/// Sets up the updater's services and loads its main window on the clock; null when the
/// program is to end at once (another copy runs).
std::unique_ptr<frmMain> start(Updater::TickClock &clock, const StartOptions &options = {});

/// Starts on the minute timer and runs until the user exits. Answers the exit code.
int run();

} // namespace UpdaterProgram
