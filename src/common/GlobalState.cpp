#include "GlobalState.h"

#include "CodeLists.h"
#include "CommonHooks.h"
#include "ConnectionPro.h"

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
