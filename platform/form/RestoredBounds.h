#pragma once

// Where a top-level window stands, frame included, when it first leaves the
// maximised state: the layout's outer bounds.
//
// The frame is the window manager's, and so is the moment it says how large
// the frame of the restored window is. openbox announces the restored frame's
// extents (_NET_FRAME_EXTENTS) only after the state change, so the margins
// read at the change are the maximised frame's (0, 0, 19, 0 instead of 1, 1,
// 20, 5), and a window placed with them stands a pixel off with its frame
// six pixels too tall. So after the restore the margins are looked at again
// for a short while, and the window is placed anew whenever they change,
// whatever the order of the manager's messages (RestoredPlacement.h).

#include "RestoredPlacement.h"

#include <QTimer>

class QWidget;

class TRestoredBounds final {
public:
    // For `window`, a top-level widget that outlives this.
    explicit TRestoredBounds(QWidget& window);
    TRestoredBounds(const TRestoredBounds&) = delete;
    TRestoredBounds& operator=(const TRestoredBounds&) = delete;

    // Outer bounds to take at the first restore.
    void Set(const QRect& bounds);
    QRect Bounds() const { return FState.Bounds; }

    // The window's state has changed from `before`: on the first restore
    // from maximised, the window goes to its bounds.
    void StateChanged(Qt::WindowStates before);

private:
    TRestoreWindow Now() const;
    // Does what RestoredPlacement.h decided.
    void Apply(const TRestoreStep& step);

    QWidget& FWindow;
    TRestoreState FState;
    QTimer FTimer; // runs while the window is looked at again
};
