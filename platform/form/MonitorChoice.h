#pragma once

// Which monitor a maximised window fills, and with which rectangle, as the
// monitors change under it: a mode changed, a monitor unplugged or added,
// the primary moved. Plain data in, a decision out; the window follows it
// (ScreenFollower.h).
//
// A window fills the monitor it stands on for as long as that monitor is
// there, at whatever size and place it has now. At the start, and when its
// monitor goes, it takes the primary monitor, or the first where none is
// primary. A monitor added, or another made primary, does not move it.
// Monitors are told apart by name (the output's, as RandR or the compositor
// has it), which stays the same through a change of mode or place. The
// rectangle is the monitor's area whatever the window's layout needs: a
// monitor smaller than the layout is filled, and the window scrolls.

#include <QRect>

#include <optional>
#include <string>
#include <vector>

struct TMonitor {
    std::string Name;
    QRect Area; // where windows go on it, in the screen's coordinates
    bool Primary = false;
    bool operator==(const TMonitor&) const = default;
};

struct TMonitorChoice {
    std::string Name;
    QRect Area;
    bool operator==(const TMonitorChoice&) const = default;
};

// The monitor to fill among `monitors` (as they are after a change), for a
// window that stands on the monitor named `standsOn`, or on none yet. None
// when there is no monitor at all.
std::optional<TMonitorChoice> MonitorToFill(
    const std::vector<TMonitor>& monitors, const std::optional<std::string>& standsOn);
