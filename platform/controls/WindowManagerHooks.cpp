/*
 * Keeps the program's one set of window manager hooks and answers through it.
 */
#include "WindowManagerHooks.h"

namespace {

TWindowManagerHooks& InstalledHooks()
{
    static TWindowManagerHooks hooks;
    return hooks;
}

} // namespace

void SetWindowManagerHooks(const TWindowManagerHooks& hooks)
{
    InstalledHooks() = hooks;
}

bool PlatformMaximises()
{
    const auto maximises = InstalledHooks().Maximises;
    // With no hook installed, the platform counts as one that maximises.
    return !maximises || maximises();
}

std::unique_ptr<TWindowWatch> WatchWindow(QWidget* window)
{
    const auto watch = InstalledHooks().Watch;
    return watch ? watch(window) : nullptr;
}
