#include "ShellHooks.h"

namespace ShellHooks {

std::function<void()> &checkHQV4OnStart()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void(const std::function<void()> &)> &startupNotices()
{
    static std::function<void(const std::function<void()> &)> hook;
    return hook;
}

std::function<void()> &chooseOfficeInCatalogue()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace ShellHooks
