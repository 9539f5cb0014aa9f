#pragma once

// What a window asks of the program about the monitors: which there are
// now, and a watch that says when they change. Qt's screens answer both
// until the application installs its own: Qt's X11 plugin keeps a stale
// place for a monitor that another's removal moved (seen with Qt 6.4 and
// 6.8: the primary DUMMY0 turned off, DUMMY1 on its right stays at 1920,0
// where the X server has it at 0,0; in the console a later notice corrects
// it, in a bare Qt program it stayed stale for good), which would put the
// window off the screen, so on X the application asks the server itself
// (RandR).

#include "MonitorChoice.h"
#include "PlatformHook.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Calls back, for as long as it lives, whenever the monitors may have
// changed.
class TMonitorWatch {
public:
    virtual ~TMonitorWatch() = default;
};

TPlatformHook<std::vector<TMonitor>()>& CurrentMonitors();
// A watch beside Qt's own screen signals; null for none.
TPlatformHook<std::unique_ptr<TMonitorWatch>(std::function<void()> changed)>& MonitorWatch();
// Asks the window manager to move a maximised window, frame included, to
// `place`, where the manager maximises it again on the monitor there.
// Qt's own move (QWindow::setFramePosition, the fallback) takes the window
// out of the maximised state under openbox; the bare request of the X
// protocol, which the application sends on X, does not.
TPlatformHook<void(QWidget* window, QPoint place)>& MoveMaximisedWindow();

// The monitors as Qt has them, each with its available area.
std::vector<TMonitor> QtMonitors();
