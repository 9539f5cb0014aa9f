/*
 * Tries the window's own monitor by name, then the primary, then the first listed, keeping nothing
 * between calls.
 */
#include "MonitorChoice.h"

#include <algorithm>

std::optional<TMonitorChoice> MonitorToFill(
    const std::vector<TMonitor>& monitors, const std::optional<std::string>& standsOn)
{
    if (monitors.empty())
        return std::nullopt;
    const auto choose = [](const TMonitor& monitor) { return TMonitorChoice { monitor.Name, monitor.Area }; };
    if (standsOn) {
        if (const auto own = std::ranges::find(monitors, *standsOn, &TMonitor::Name); own != monitors.end())
            return choose(*own);
    }
    const auto primary = std::ranges::find(monitors, true, &TMonitor::Primary);
    // The first monitor can be read here only because an empty list has already returned above.
    return choose(primary != monitors.end() ? *primary : monitors.front());
}
