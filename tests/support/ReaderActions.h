#pragma once

// The names of the two actions a screen reader asks of the window's
// controls: pressing one, and opening its pop-up menu.

#include <QAccessibleActionInterface>
#include <QString>

inline const QString Press = QAccessibleActionInterface::pressAction();
inline const QString ShowMenu = QAccessibleActionInterface::showMenuAction();
