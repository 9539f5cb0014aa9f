#include "MenuTouch.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTouchEvent>
#include <QWindow>

#include <algorithm>

TMenuTouch::TMenuTouch(QMenu& menu)
    : TTouchFollower(&menu)
    , FMenu(menu)
{
}

void TMenuTouch::Follow(QMenu& menu)
{
    auto* touch = menu.findChild<TMenuTouch*>(QString(), Qt::FindDirectChildrenOnly);
    if (!touch)
        touch = new TMenuTouch(menu);
    touch->FollowWindow(menu.windowHandle());
}

void TMenuTouch::Forget()
{
    FFinger.reset(); // whatever went before ended elsewhere
}

void TMenuTouch::Touched(const QTouchEvent& event)
{
    // A finger counts only when it is the first one down: Qt 6.8 sends the
    // menu every touch while it is open, the finger still held since it
    // opened the menu among them.
    const auto& points = event.points();
    const bool firstDown = std::all_of(points.begin(), points.end(),
        [](const QEventPoint& point) { return point.state() == QEventPoint::Pressed; });
    for (const QEventPoint& point : points) {
        if (!FFinger) {
            if (point.state() != QEventPoint::Pressed || !firstDown)
                continue;
            FFinger = point.id();
            FMoved = false;
            FStart = point.position();
            // The item under the finger lights up, as under a pressed mouse.
            if (QAction* item = ItemAt(FStart))
                FMenu.setActiveAction(item);
            continue;
        }
        if (point.id() != *FFinger)
            continue; // a second finger
        if (point.state() == QEventPoint::Updated
            && (point.position() - FStart).manhattanLength() > QApplication::startDragDistance())
            FMoved = true;
        if (point.state() != QEventPoint::Released)
            continue;
        FFinger.reset();
        // Choosing closes the menu first, as TPopupMenu's items do for
        // every way of choosing.
        if (QAction* item = FMoved ? nullptr : ItemAt(FStart))
            item->trigger();
    }
}

QAction* TMenuTouch::ItemAt(QPointF at) const
{
    QAction* item = FMenu.actionAt(at.toPoint());
    return item && item->isEnabled() && !item->isSeparator() && !item->menu() ? item : nullptr;
}
