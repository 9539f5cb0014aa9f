#pragma once

// The item of a menu that a click or a tap at a point of it chooses: an
// enabled item that is neither a separator nor a submenu, or nullptr where
// there is none (a disabled item, a separator, the menu's frame, outside).

#include <QPoint>

class QAction;
class QMenu;

QAction* ChoosableItemAt(const QMenu& menu, QPoint at);
