#pragma once

// Touch on an open pop-up menu: a tap on an item chooses it, as a click does.
// A finger that moves farther than the drag distance chooses nothing, nor
// does a second finger; the menu stays open until an item is tapped or
// something else closes it.
//
// The tap is taken here rather than left to Qt, which would turn it into
// mouse events for the menu. Qt 6.8's menu closes on a press that comes
// within the drag distance of where the mouse was when it opened, and
// takes that place from the last mouse event Qt saw. A held finger opens
// the menu without one, so the place is stale: none at all, or where the
// previous tap chose an item, and a tap there closed the menu unchosen.

#include "TouchFollower.h"

class QMenu;

class TMenuTouch final : public TTouchFollower {
    Q_OBJECT // found among the menu's children by its class

public:
    explicit TMenuTouch(QMenu& menu);
    Q_DISABLE_COPY_MOVE(TMenuTouch)

    // Follows the touches of the menu's window, with the menu's one
    // follower (made at the first call); called whenever the menu has
    // opened, since its window is made at the first opening.
    static void Follow(QMenu& menu);

private:
    void Touched(const TTouch& touch) override;

    QMenu& FMenu;
    TFingerPath FPath; // in the menu's coordinates
};
