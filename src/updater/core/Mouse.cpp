#include "Mouse.h"

namespace Updater {

namespace {
struct PointerSteps
{
    std::function<void()> wait;
    std::function<void()> restore;
};

PointerSteps &steps()
{
    static PointerSteps pointer;
    return pointer;
}
} // namespace

void SetMouseWait()
{
    if (steps().wait) {
        steps().wait();
    }
}

void SetMouseDefault()
{
    if (steps().restore) {
        steps().restore();
    }
}

void setPointerSteps(std::function<void()> wait, std::function<void()> restore)
{
    steps() = {std::move(wait), std::move(restore)};
}

} // namespace Updater
