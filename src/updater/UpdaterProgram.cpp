#include "UpdaterProgram.h"

namespace UpdaterProgram {

int run()
{
    // The tray updater comes with its own work; until then it starts and ends quietly.
    return 0;
}

} // namespace UpdaterProgram
