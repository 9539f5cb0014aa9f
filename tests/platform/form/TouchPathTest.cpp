// What a sequence of touches means, as the window and a menu follow it: the
// steps each row's touches take, one after the other, with a drag distance
// of 10 (Manhattan length).

#include "TouchPath.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace {

// The distance must be exceeded: from 10,10 to 15,15 is 5 + 5 = 10 and still a tap, to 21,10 is 11
// and a drag.
constexpr int DragDistance = 10;

// The id ties a finger's points together from one event to the next.
TTouchPoint Down(int id, double x, double y)
{
    return { id, QEventPoint::Pressed, { x, y } };
}
TTouchPoint Move(int id, double x, double y)
{
    return { id, QEventPoint::Updated, { x, y } };
}
// A finger at rest is still listed when another one changes, so the rows with two fingers need
// this state.
TTouchPoint Still(int id, double x, double y)
{
    return { id, QEventPoint::Stationary, { x, y } };
}
// Where the finger lifts does not set the tap's place: down at 10,10 and up at 12,13 is a tap at
// 10,10.
TTouchPoint Up(int id, double x, double y)
{
    return { id, QEventPoint::Released, { x, y } };
}

// The kind belongs to the whole event, the state to each finger: a second finger goes down as a
// pressed point within an Update.
TTouch Begin(std::initializer_list<TTouchPoint> points)
{
    return { tkBegin, points };
}
TTouch Update(std::initializer_list<TTouchPoint> points)
{
    return { tkUpdate, points };
}
// The kind alone does not finish the followed finger; its own released point does. Where an End
// lists finger 0 as still and finger 1 as lifted, the hold of finger 0 is left pending.
TTouch End(std::initializer_list<TTouchPoint> points)
{
    return { tkEnd, points };
}
// It names no finger: whichever is followed is dropped together with its hold, so neither HoldEnds
// nor that finger's lifting makes a step afterwards.
const TTouch Cancel { tkCancel, {} };
// The hold timer running out, given as one more input so that no row has to wait. It makes a step
// only while a hold is pending, not after a lift, a drag or a cancel.
const TTouch HoldEnds { tkHoldElapsed, {} };

// Whole numbers print without a decimal point, so 10.0 reads "10", as the rows write it.
QString Text(QPointF point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

// The steps of a whole sequence: "down 10,10", "tap 10,10", "hold 10,10",
// "drag by -11,0"; and, last, "pending" when a hold still waits.
QStringList StepsOf(std::initializer_list<TTouch> touches, TFirstFinger first)
{
    QStringList steps;
    TFingerPath path;
    for (const TTouch& touch : touches) {
        const TTouchResult result = FollowTouch(path, touch, first, DragDistance);
        // The path carries what is known of the finger from one touch to the next; without this
        // line an End would meet an empty path and no tap could come of it.
        path = result.Path;
        for (const TTouchStep& step : result.Steps) {
            // Indexed by the step's act, so the names must stand in the order of that enumeration,
            // and a new act needs a name here.
            static const char* const names[] = { "down ", "drag by ", "tap ", "hold " };
            // A drag is the old place minus the new, the way the scroll position goes: from 10,10
            // to 21,10 is -11,0. The first drag step covers the whole way since the press, later
            // ones the way since the last place.
            steps << names[step.Act] + Text(step.Act == taDrag ? step.By : step.At);
        }
    }
    // Asked only after the last touch: a wait that a later touch ended leaves no trace in the
    // steps.
    if (path.HoldPending())
        steps << "pending";
    return steps;
}

// One string on each side lets a failing row print both sequences readably; no steps at all become
// an empty string.
std::string Joined(const QStringList& steps)
{
    return steps.join(", ").toStdString();
}

struct TPathCase {
    const char* Name;
    // An initializer_list only refers to its elements, which here live as long as the table they
    // are written in. The rows are therefore walked by reference and must not be copied out of the
    // test.
    std::initializer_list<TTouch> Touches;
    QStringList Window; // the steps on the window
    // Left unset, the window's steps are expected on the menu too; an empty list would instead say
    // that the menu takes no steps.
    std::optional<QStringList> Menu; // on a menu, where they differ
};

TEST(TouchPath, WhatASequenceOfTouchesIs)
{
    const TPathCase cases[] = {
        { "a tap, at where the finger went down", { Begin({ Down(0, 10, 10) }), End({ Up(0, 12, 13) }) },
            { "down 10,10", "tap 10,10" }, std::nullopt },
        { "nothing but the hold's wait while the finger is down", { Begin({ Down(0, 10, 10) }) },
            { "down 10,10", "pending" }, std::nullopt },
        { "moved exactly the drag distance, still a tap",
            { Begin({ Down(0, 10, 10) }), Update({ Move(0, 15, 15) }), Update({ Move(0, 20, 10) }),
                End({ Up(0, 20, 10) }) },
            { "down 10,10", "tap 10,10" }, std::nullopt },
        { "moved one farther, a drag that follows the finger back and forth and is no tap",
            { Begin({ Down(0, 10, 10) }), Update({ Move(0, 21, 10) }), Update({ Move(0, 10, 10) }),
                End({ Up(0, 10, 10) }), HoldEnds },
            { "down 10,10", "drag by -11,0", "drag by 11,0" }, std::nullopt },
        { "a drag up and left in steps",
            { Begin({ Down(0, 100, 100) }), Update({ Move(0, 90, 92) }), Update({ Move(0, 80, 84) }),
                Update({ Move(0, 70, 76) }), Update({ Move(0, 60, 68) }), End({ Up(0, 60, 68) }) },
            { "down 100,100", "drag by 10,8", "drag by 10,8", "drag by 10,8", "drag by 10,8" },
            std::nullopt },
        { "a hold, after which moving and lifting do nothing",
            { Begin({ Down(0, 10, 10) }), HoldEnds, Update({ Move(0, 11, 11) }), Update({ Move(0, 40, 10) }),
                End({ Up(0, 40, 10) }), HoldEnds },
            { "down 10,10", "hold 10,10" }, std::nullopt },
        { "the hold interval ending after the lifting is no hold",
            { Begin({ Down(0, 10, 10) }), End({ Up(0, 10, 10) }), HoldEnds }, { "down 10,10", "tap 10,10" },
            std::nullopt },
        { "a dragging finger is no hold",
            { Begin({ Down(0, 10, 10) }), Update({ Move(0, 30, 10) }), HoldEnds },
            { "down 10,10", "drag by -20,0" }, std::nullopt },
        { "a second finger's tap is ignored, the first finger's counts",
            { Begin({ Down(0, 10, 10) }), Update({ Still(0, 10, 10), Down(1, 50, 50) }),
                Update({ Still(0, 10, 10), Up(1, 50, 50) }), End({ Up(0, 10, 10) }) },
            { "down 10,10", "tap 10,10" }, std::nullopt },
        { "a second finger's move drags nothing",
            { Begin({ Down(0, 10, 10) }), Update({ Still(0, 10, 10), Down(1, 50, 50) }),
                Update({ Still(0, 10, 10), Move(1, 90, 50) }), End({ Still(0, 10, 10), Up(1, 90, 50) }) },
            { "down 10,10", "pending" }, std::nullopt },
        { "a second finger during a hold",
            { Begin({ Down(0, 10, 10) }), HoldEnds, Update({ Still(0, 10, 10), Down(1, 50, 50) }),
                Update({ Still(0, 10, 10), Up(1, 50, 50) }), End({ Up(0, 10, 10) }) },
            { "down 10,10", "hold 10,10" }, std::nullopt },
        { "a second finger moving on a dragging first",
            { Begin({ Down(0, 10, 10) }), Update({ Move(0, 30, 10), Down(1, 50, 50) }),
                Update({ Still(0, 30, 10), Move(1, 90, 50) }), End({ Up(0, 30, 10), Up(1, 90, 50) }) },
            { "down 10,10", "drag by -20,0" }, std::nullopt },
        { "a cancelled touch, then a new tap",
            { Begin({ Down(0, 10, 10) }), Cancel, HoldEnds, Begin({ Down(1, 30, 30) }),
                End({ Up(1, 30, 30) }) },
            { "down 10,10", "down 30,30", "tap 30,30" }, std::nullopt },
        { "a cancelled touch, then the same finger's lifting",
            { Begin({ Down(0, 10, 10) }), Cancel, End({ Up(0, 10, 10) }) }, { "down 10,10" }, std::nullopt },
        { "a touch that begins while one is followed forgets it",
            { Begin({ Down(0, 10, 10) }), Begin({ Down(1, 30, 30) }), End({ Up(1, 30, 30) }) },
            { "down 10,10", "down 30,30", "tap 30,30" }, std::nullopt },
        { "the lifting of a finger never followed",
            { Update({ Up(0, 10, 10) }), Update({ Move(0, 40, 40) }), HoldEnds }, {}, std::nullopt },
        { "taps one after the other",
            { Begin({ Down(0, 10, 10) }), End({ Up(0, 10, 10) }), Begin({ Down(0, 20, 20) }),
                End({ Up(0, 20, 20) }) },
            { "down 10,10", "tap 10,10", "down 20,20", "tap 20,20" }, std::nullopt },
        { "a finger put down beside one still held: the window follows it, a menu does not",
            { Update({ Still(0, 10, 10), Down(1, 30, 30) }), Update({ Still(0, 10, 10), Up(1, 30, 30) }),
                Begin({ Down(2, 40, 40) }), End({ Up(2, 40, 40) }) },
            { "down 30,30", "tap 30,30", "down 40,40", "tap 40,40" },
            QStringList { "down 40,40", "tap 40,40" } },
        { "two fingers down at once: the first counts",
            { Begin({ Down(0, 10, 10), Down(1, 30, 30) }), End({ Up(0, 10, 10), Up(1, 30, 30) }) },
            { "down 10,10", "tap 10,10" }, std::nullopt },
    };
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // With ffAnyPress a press inside an Update starts a path, provided no finger is being
        // followed; a second finger beside a followed one, even after its hold, is ignored.
        EXPECT_EQ(Joined(StepsOf(c.Touches, ffAnyPress)), Joined(c.Window)) << "on the window";
        // With ffFreshTouch only a Begin starts a path. In the row with a finger already held, the
        // press at 30,30 comes in an Update and is passed over, so the menu's first step is the
        // Begin at 40,40.
        EXPECT_EQ(Joined(StepsOf(c.Touches, ffFreshTouch)), Joined(c.Menu.value_or(c.Window))) << "on a menu";
    }
}

} // namespace
