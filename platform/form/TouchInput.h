#pragma once

// Touch on a window, as the platform the console was first written for gives
// it: a tap is a left click at the finger; a finger held down and still for
// the press-and-hold interval is a right click at the finger, whose menu
// opens while the finger is still down, and lifting that finger afterwards
// does nothing more. A finger that moves farther than the drag distance is
// neither: it scrolls the window, when the window scrolls. Only the first
// finger counts; others put down while it is down are ignored. What a path
// of touches is, is TouchPath.h's to say.
//
// The clicks are mouse events sent to the window at the finger, so a touch
// runs exactly the handlers a mouse runs there, in the same order. Touches
// on an open pop-up menu are not seen here: the menu takes them itself
// (MenuTouch.h), so a tap chooses an item.

#include "TouchFollower.h"

#include <QPointF>
#include <QTimer>

class QAbstractScrollArea;
class QWindow;

class TTouchInput final : public TTouchFollower {
public:
    // Follows the touches of `window`'s native window once Attach is called.
    explicit TTouchInput(QAbstractScrollArea& window);
    Q_DISABLE_COPY_MOVE(TTouchInput)

    // Starts following the touches of the native window (again, when it was
    // made anew); does nothing when it is already followed.
    void Attach(QWindow* handle);

    // Whether a finger is down, still, and waiting for the hold interval.
    bool HoldPending() const { return FHoldTimer.isActive(); }
    // The hold interval has passed: the right click at the finger. The
    // timer calls it; a test may call it instead of waiting.
    void HoldElapsed();

private:
    void Touched(const TTouch& touch) override;
    void ScrollBy(QPointF by);
    void Click(Qt::MouseButton button, QPointF at);

    QAbstractScrollArea& FWindow;
    QTimer FHoldTimer;
    TFingerPath FPath; // in window coordinates
};
