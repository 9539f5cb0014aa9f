#include "MenuTouch.h"

#include "ChoosableItemAt.h"
#include "QtVersionRanges.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>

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

void TMenuTouch::Touched(const TTouch& touch)
{
    // Where Qt sends the menu the finger held since it opened the menu, a
    // press among that finger's touches starts nothing.
    constexpr TFirstFinger first = STREVONA_QT_MENU_GETS_HELD_FINGER ? ffFreshTouch : ffAnyPress;
    const TTouchResult result = FollowTouch(FPath, touch, first, QApplication::startDragDistance());
    FPath = result.Path;
    for (const TTouchStep& step : result.Steps) {
        QAction* item = ChoosableItemAt(FMenu, step.At.toPoint());
        if (!item)
            continue;
        // The item under the finger lights up, as under a pressed mouse;
        // a tap chooses it. Choosing closes the menu first, as TPopupMenu's
        // items do for every way of choosing.
        if (step.Act == taDown)
            FMenu.setActiveAction(item);
        else if (step.Act == taTap)
            item->trigger();
    }
}
