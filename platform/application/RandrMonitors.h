#pragma once

// The monitors of the X server, as its RandR extension has them (1.5's
// monitors: one per output in use, or as a client set them up), and a watch
// on their changes. Qt's X11 plugin keeps a stale place for a monitor that
// another's removal moved (MonitorHooks.h), so on X the window follows what
// the server says.
//
// The watch talks to the server over a connection of its own: it selects
// RandR's screen, CRTC and output notices on the root window, and any of
// them means the monitors may have changed. Outside X11 there is no watch.

#include "MonitorHooks.h"

#include <xcb/xcb.h>

class QWidget;

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The active monitors on the screen of `root`, the primary marked; none
// when the server has no RandR 1.5.
std::optional<std::vector<TMonitor>> RandrMonitors(xcb_connection_t* connection, xcb_window_t root);

// The monitors of the screen Qt draws on, from the server where Qt draws on
// X (Qt's own view where that fails), else from Qt.
std::vector<TMonitor> DisplayMonitors();

// Moves a top-level window, frame included, with a plain configure request
// to the window manager (MonitorHooks.h says why); through Qt outside X11.
void MoveMaximisedXWindow(QWidget* window, QPoint place);

// A watch on the RandR notices of the screen Qt draws on; null outside X11
// or without RandR.
std::unique_ptr<TMonitorWatch> WatchRandrMonitors(std::function<void()> changed);
