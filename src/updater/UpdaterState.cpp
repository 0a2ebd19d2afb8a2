#include "UpdaterState.h"

namespace Updater {

UpdaterState &state()
{
    static UpdaterState programState;
    return programState;
}

void resetState()
{
    state() = UpdaterState();
}

} // namespace Updater
