/*
 * Works without state of its own: FollowTouch takes the path so far and returns the next one,
 * which the caller must pass in with the following touch. It starts paths itself and leaves the
 * finger already followed to Follow.
 */
#include "TouchPath.h"

#include <algorithm>

namespace {

void Follow(TFingerPath& path, const TTouchPoint& point, int dragDistance, std::vector<TTouchStep>& steps)
{
    if (point.Id != *path.Finger)
        return; // a second finger
    if (point.State == QEventPoint::Updated) {
        if (path.State == fsStill && (point.At - path.Start).manhattanLength() > dragDistance)
            path.State = fsDragging;
        // Not an else: the update that crosses the limit drags too. With a limit of 10, moving
        // from (0, 0) to (7, 4) measures 11 and gives By (-7, -4), the whole way so far.
        if (path.State == fsDragging) {
            steps.push_back({ .Act = taDrag, .At = path.Start, .By = path.Last - point.At });
            path.Last = point.At;
        }
    } else if (point.State == QEventPoint::Released) {
        if (path.State == fsStill)
            steps.push_back({ .Act = taTap, .At = path.Start, .By = {} });
        // Forgotten after a drag or hold as well, so the next press can start a path.
        path = {};
    }
}

} // namespace

TTouchResult FollowTouch(TFingerPath path, const TTouch& touch, TFirstFinger first, int dragDistance)
{
    std::vector<TTouchStep> steps;
    switch (touch.Kind) {
    case tkCancel:
        return { {}, {} };
    case tkHoldElapsed:
        // A timeout that finds the finger lifted, dragging or already held changes nothing.
        if (!path.HoldPending())
            return { path, {} };
        path.State = fsHeld;
        return { path, { { .Act = taHold, .At = path.Start, .By = {} } } };
    case tkBegin:
        path = {};
        break;
    case tkUpdate:
    case tkEnd:
        break;
    }
    const bool fresh = std::ranges::all_of(
        touch.Points, [](const TTouchPoint& point) { return point.State == QEventPoint::Pressed; });
    for (const TTouchPoint& point : touch.Points) {
        if (path.Finger) {
            Follow(path, point, dragDistance, steps);
            continue;
        }
        if (point.State != QEventPoint::Pressed || (first == ffFreshTouch && !fresh))
            continue;
        path = { .Finger = point.Id, .State = fsStill, .Start = point.At, .Last = point.At };
        steps.push_back({ .Act = taDown, .At = point.At, .By = {} });
    }
    return { path, steps };
}
