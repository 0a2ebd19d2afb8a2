#pragma once

#include <functional>

namespace Updater {

/// The hourglass for the whole program, and back to the default pointer. The pointer belongs
/// to the windows, which hand the two steps in at start-up; until then both do nothing.
void SetMouseWait();
void SetMouseDefault();
void setPointerSteps(std::function<void()> wait, std::function<void()> restore);

} // namespace Updater
