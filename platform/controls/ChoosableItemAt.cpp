/*
 * Filters Qt's own hit test by the item's state.
 */
#include "ChoosableItemAt.h"

#include <QAction>
#include <QMenu>

QAction* ChoosableItemAt(const QMenu& menu, QPoint at)
{
    QAction* item = menu.actionAt(at);
    // The null test comes first: actionAt may find nothing.
    return item && item->isEnabled() && !item->isSeparator() && !item->menu() ? item : nullptr;
}
