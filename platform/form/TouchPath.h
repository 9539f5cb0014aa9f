#pragma once

// What a finger's path on a touch screen means, decided on plain data: the
// touch inputs of the window (TouchInput.h) and of its menus (MenuTouch.h)
// hand every touch here and do what the steps say.
//
// Only the first finger down is followed; others put down while it is down
// are ignored. A finger that stays within the drag distance of where it went
// down is a tap when lifted, or a hold once the hold interval has passed,
// after which moving or lifting it does nothing more. One that goes farther
// drags, and is neither. A touch that begins, or one cancelled, forgets the
// finger followed before: its lifting may have gone elsewhere (Qt 6.8 sends
// the rest of a held finger to the pop-up menu the hold opened).

#include <QEventPoint>
#include <QPointF>

#include <optional>
#include <vector>

enum TTouchKind { tkBegin, tkUpdate, tkEnd, tkCancel, tkHoldElapsed };

struct TTouchPoint {
    int Id = 0;
    QEventPoint::State State = QEventPoint::Pressed;
    QPointF At;
};

// A touch event, or the end of the hold interval, which has no points.
struct TTouch {
    TTouchKind Kind = tkUpdate;
    std::vector<TTouchPoint> Points;
};

// Which press may start a path when no finger is followed: any finger put
// down, or only one of a touch whose fingers all just went down, for a menu
// to which Qt sends every touch, the finger still held since it opened the
// menu among them (STREVONA_QT_MENU_GETS_HELD_FINGER, QtVersionRanges.h).
enum TFirstFinger { ffAnyPress, ffFreshTouch };

enum TFingerState { fsStill, fsHeld, fsDragging };

struct TFingerPath {
    std::optional<int> Finger; // the id of the finger followed
    TFingerState State = fsStill;
    QPointF Start; // where it went down
    QPointF Last; // where the content was last moved to follow it

    // A finger is down and still, and waits for the hold interval.
    bool HoldPending() const { return Finger && State == fsStill; }
};

enum TTouchAct {
    taDown, // the followed finger went down at At: a hold interval begins
    taDrag, // it drags: the content follows it By
    taTap, // it was lifted without moving: a left click at At
    taHold, // it stayed down and still: a right click at At
};

struct TTouchStep {
    TTouchAct Act = taDown;
    QPointF At; // where the finger went down
    QPointF By; // for a drag, how far the content follows
};

struct TTouchResult {
    TFingerPath Path;
    std::vector<TTouchStep> Steps;
};

// The path after `touch`, and the steps it took. A finger drags once it is
// farther than `dragDistance` (Manhattan length) from where it went down.
TTouchResult FollowTouch(TFingerPath path, const TTouch& touch, TFirstFinger first, int dragDistance);
