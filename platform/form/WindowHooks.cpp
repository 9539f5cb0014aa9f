/*
 * Each hook is a local static built with its default answer on first call, so static
 * initialisation order does not matter.
 */
#include "WindowHooks.h"

TPlatformHook<bool()>& PlatformMaximises()
{
    static TPlatformHook<bool()> maximises([] { return true; });
    return maximises;
}

TPlatformHook<std::unique_ptr<TWindowWatch>(QWidget* window)>& WindowWatch()
{
    static TPlatformHook<std::unique_ptr<TWindowWatch>(QWidget*)> watch(
        [](QWidget*) -> std::unique_ptr<TWindowWatch> { return nullptr; });
    return watch;
}
