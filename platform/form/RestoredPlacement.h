#pragma once

// When a window leaving the maximised state goes to its restored bounds, and
// for how long it is placed again while the window manager settles its
// frame, decided on plain data (RestoredBounds.h says why it must look again).
//
// The window is placed at the first restore from maximised to a normal state
// (not minimised, not full screen): its client area is the outer bounds less
// the frame's margins of the moment, none while it has no native window. It
// is then looked at again until the margins have stayed as placed for the
// settle time; each change of the margins places it again and the settle
// time starts anew. Maximised, minimised, full screen or gone from the
// screen again, the bounds no longer apply and the looking stops.

#include <QMargins>
#include <QRect>

#include <chrono>
#include <optional>

// How long after the last placement the margins are looked at again.
// Managers announce the restored frame within a few milliseconds of the
// state change.
constexpr std::chrono::seconds SettleTime { 2 };

struct TRestoreState {
    QRect Bounds; // outer bounds, frame included
    bool Pending = false; // they wait for the first restore
    QMargins PlacedWith; // the frame's margins at the last placement
    std::chrono::steady_clock::time_point SettleAt {}; // looking again until then
};

// The window as it is at a state change or a look.
struct TRestoreWindow {
    bool OnScreen = false; // it has a native window
    Qt::WindowStates State;
    QMargins Frame; // its frame's margins now
    std::chrono::steady_clock::time_point Now {};
};

struct TRestoreStep {
    TRestoreState State;
    std::optional<QRect> Geometry; // where the client area goes, when it is placed
    bool StopLooking = false;
};

// The window's state changed from `before` to `window.State`.
TRestoreStep RestoreOnStateChange(
    const TRestoreState& state, Qt::WindowStates before, const TRestoreWindow& window);
// A look at the window while it is looked at again.
TRestoreStep RestoreOnLook(const TRestoreState& state, const TRestoreWindow& window);
