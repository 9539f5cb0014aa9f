#pragma once

// A pop-up menu of items, opened at the pointer by the control that carries
// it. Choosing an item runs the item's OnClick; closing the menu without a
// choice runs nothing. An item is chosen with the mouse, the keyboard, a
// reader's action or, where the window follows touch on menus, a tap.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TControl;

class TMenuItem final {
public:
    TMenuItem(QString name, QAction* action);
    Q_DISABLE_COPY_MOVE(TMenuItem)

    QString Name() const { return FName; }
    QAction* Action() const { return FAction; }

    std::function<void()> OnClick;

private:
    QString FName;
    QAction* FAction;
};

class TPopupMenu final : public QObject {
    // No Q_OBJECT: it has no signals, slots or properties and is never cast; it is
    // a QObject only so that its window owns it.
public:
    explicit TPopupMenu(QWidget* owner);
    ~TPopupMenu() override;
    Q_DISABLE_COPY_MOVE(TPopupMenu)

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    // Appends an item; the menu owns it.
    TMenuItem* AddItem(const QString& name, const QString& caption);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return FItems; }

    // Opens the menu at a point of the screen and returns at once; the
    // chosen item's OnClick runs when the operator picks it.
    void Popup(const QPoint& globalPosition);

    // The control the menu is opened for; screen readers name the menu after it.
    void SetPopupComponent(TControl* control);

    // The open menu, for whoever needs to look at it.
    QMenu* Menu() const { return FMenu; }

private:
    QMenu* FMenu;
    QPointer<TControl> FPopupComponent;
    std::vector<std::unique_ptr<TMenuItem>> FItems;
};
