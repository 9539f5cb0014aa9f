#pragma once

// The pop-up menu: its window kept from the menu's creation to its deletion,
// and a left click that chooses the item it lands on.
//
// Qt closes a menu by closing its window, and closing a window destroys
// its platform window. When that window was the focus window, Qt then forgets
// it as such without undoing the connection it made, at the activation, to
// follow the window's focus object; the next activation of the menu makes one
// more, and each menu opened so keeps a little memory until the menu is
// deleted (memory_soak --guard and the heap guard of .ci/run measure it).
// A close request only hides this menu: its one platform window is activated
// and deactivated in pairs, and it is shown again faster too. The Qt versions
// measured are STREVONA_QT_MENU_CLOSE_LEAKS's (QtVersionRanges.h); a later Qt
// gets the plain menu, and the heap guard says whether it still needs this.
//
// A left click on an item chooses it. Qt 6.8's menu instead closes on a press
// within the drag distance of where it last saw the mouse when the menu
// opened; a menu opened by the keyboard or a held finger opens elsewhere than
// the pointer, and an item that came to lie under the resting pointer could
// not be clicked.

#include "ChoosableItemAt.h"
#include "QtVersionRanges.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

class TKeptMenu final : public QMenu {
    // No Q_OBJECT: it adds no signals, slots or properties, and readers and
    // tests see it as the QMenu it is.
public:
    using QMenu::QMenu;
    Q_DISABLE_COPY_MOVE(TKeptMenu)

protected:
#if STREVONA_QT_MENU_CLOSE_LEAKS
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        hide();
    }
#endif

    void mousePressEvent(QMouseEvent* event) override
    {
        FPressed = event->button() == Qt::LeftButton ? ChoosableItemAt(*this, event->position().toPoint())
                                                     : nullptr;
        if (!FPressed) {
            QMenu::mousePressEvent(event);
            return;
        }
        setActiveAction(FPressed);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QAction* pressed = std::exchange(FPressed, nullptr);
        if (!pressed || event->button() != Qt::LeftButton) {
            QMenu::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        // Released off the item it went down on: nothing is chosen.
        if (ChoosableItemAt(*this, event->position().toPoint()) == pressed)
            pressed->trigger();
    }

private:
    QAction* FPressed = nullptr; // the item a left press went down on
};
