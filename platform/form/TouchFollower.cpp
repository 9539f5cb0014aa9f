#include "TouchFollower.h"

#include <QTouchEvent>

void TTouchFollower::FollowWindow(QWindow* handle)
{
    if (!handle || handle == FHandle)
        return;
    if (FHandle)
        FHandle->removeEventFilter(this);
    FHandle = handle;
    FHandle->installEventFilter(this);
}

bool TTouchFollower::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
        Forget();
        Q_FALLTHROUGH();
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        Touched(*static_cast<QTouchEvent*>(event));
        event->accept();
        return true;
    case QEvent::TouchCancel:
        Forget();
        event->accept();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
