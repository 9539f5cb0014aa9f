#pragma once

// Keeps a maximised top-level window on its monitor, filling it, as the
// monitors change: the rule is MonitorChoice.h's, the monitors and the word
// that they changed come from MonitorHooks.h and Qt's screen signals.
//
// Where nothing maximises windows (an X server without a window manager:
// the X11 kiosk) the follower places the window itself. Placing it through
// its QWindow leaves the widget's maximised state alone, so no restore
// happens and _NET_WM_STATE keeps saying maximised. Under a window manager
// on X the manager fits a maximised window to its monitor's new size and
// to the monitor left when its own goes (openbox does), but it keeps the
// window where it stood when another monitor, added on its monitor's left
// or above, moves that monitor: the follower then moves the window onto
// its monitor, and the manager maximises it there. Wayland compositors
// place windows themselves; there the follower does nothing.
//
// A burst of changes (xrandr turns one output off and moves another in
// separate requests) is looked at once, shortly after it ends.

#include "MonitorChoice.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QScreen;
class QWidget;
class TMonitorWatch;

class TScreenFollower final : public QObject {
public:
    // Follows `window`, a top-level widget that outlives this.
    explicit TScreenFollower(QWidget& window);
    ~TScreenFollower() override;
    Q_DISABLE_COPY_MOVE(TScreenFollower)

    // The area the window takes as it is shown maximised where nothing
    // maximises it; none when no monitor is known.
    std::optional<QRect> StartArea();
    // The window has moved: under a window manager the operator may have
    // put it on another monitor. Looked at once a burst of moves ends.
    void Moved();

private:
    void Changed();
    void Look();
    void WatchScreen(QScreen* screen);
    // The monitor under the window's centre, where the monitors are as
    // last looked at.
    std::optional<std::string> MonitorUnderWindow() const;

    QWidget& FWindow;
    std::optional<std::string> FStandsOn;
    std::vector<TMonitor> FSeen; // the monitors at the last look
    bool FMoved = false; // since the last look
    QTimer FSoon;
    std::unique_ptr<TMonitorWatch> FWatch;
};
