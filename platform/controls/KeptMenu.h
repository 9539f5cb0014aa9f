#pragma once

// The pop-up menu: its window kept from the menu's creation to its deletion,
// and a left click that chooses the item it lands on.
//
// Qt 6.4 closes a menu by closing its window, and closing a window destroys
// its platform window. When that window was the focus window, Qt then forgets
// it as such without undoing the connection it made, at the activation, to
// follow the window's focus object; the next activation of the menu makes one
// more. Each menu opened so kept about 90 bytes until the menu was deleted
// (offscreen about 150: that platform's backing store also keeps a little for
// every platform window it has drawn). Qt 6.8 still does: without this menu,
// memory_soak --guard grew by 166 KB from 10,000 to 20,000 events there, with
// it by 0.3 KB (README, "Memory over a long run").
// A close request only hides this menu: its one platform window is activated
// and deactivated in pairs, and it is shown again faster too. The versions
// measured are those kept here; a later Qt gets the plain menu, and the heap
// guard of .ci/run says whether it still needs this one.
//
// A left click on an item chooses it. Qt 6.8's menu instead closes on a press
// within the drag distance of where it last saw the mouse when the menu
// opened; a menu opened by the keyboard or a held finger opens elsewhere than
// the pointer, and an item that came to lie under the resting pointer could
// not be clicked.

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
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        hide();
    }
#endif

    void mousePressEvent(QMouseEvent* event) override
    {
        FPressed = event->button() == Qt::LeftButton ? ItemAt(event->position().toPoint()) : nullptr;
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
        if (ItemAt(event->position().toPoint()) == pressed)
            pressed->trigger();
    }

private:
    QAction* ItemAt(QPoint at) const
    {
        QAction* item = actionAt(at);
        return item && item->isEnabled() && !item->isSeparator() && !item->menu() ? item : nullptr;
    }

    QAction* FPressed = nullptr; // the item a left press went down on
};
