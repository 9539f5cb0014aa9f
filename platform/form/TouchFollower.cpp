/*
 * Sits as an event filter on one window, turns its touch events into plain TTouch values and hands
 * them to Touched; other events pass through.
 */
#include "TouchFollower.h"

#include <QTouchEvent>

namespace {

TTouch TouchOf(TTouchKind kind, const QTouchEvent& event)
{
    TTouch touch { .Kind = kind, .Points = {} };
    if (kind == tkCancel)
        return touch;
    for (const QEventPoint& point : event.points())
        touch.Points.push_back({ .Id = point.id(), .State = point.state(), .At = point.position() });
    return touch;
}

} // namespace

void TTouchFollower::FollowWindow(QWindow* handle)
{
    // FHandle turns null by itself when its window is destroyed, so a new window is followed even
    // if it has the old one's address.
    if (!handle || handle == FHandle)
        return;
    if (FHandle)
        FHandle->removeEventFilter(this);
    FHandle = handle;
    FHandle->installEventFilter(this);
}

bool TTouchFollower::eventFilter(QObject* watched, QEvent* event)
{
    TTouchKind kind;
    switch (event->type()) {
    case QEvent::TouchBegin:
        kind = tkBegin;
        break;
    case QEvent::TouchUpdate:
        kind = tkUpdate;
        break;
    case QEvent::TouchEnd:
        kind = tkEnd;
        break;
    case QEvent::TouchCancel:
        kind = tkCancel;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    Touched(TouchOf(kind, *static_cast<QTouchEvent*>(event)));
    // Accepted and filtered: the window itself never receives the event.
    event->accept();
    return true;
}
