#include "GlobalState.h"

#include "CodeListCache.h"
#include "CommonHooks.h"
#include "ProgramConnections.h"

namespace Global {

GlobalState &state()
{
    static GlobalState all;
    return all;
}

void reset()
{
    DropConnections();
    state() = GlobalState{};
    CommonHooks::clear();
    CodeLists::clear();
}

} // namespace Global
