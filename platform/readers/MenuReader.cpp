/*
 * Presents a pop-up menu and its actions to screen readers as a two-level tree. MenuInterface
 * makes the readers when asked by class name; the menu's reader finds its children through Qt's
 * accessibility lookup, which leads back to MenuInterface for each action. An item finds its
 * parent the same way, so neither reader holds a pointer to the other. Answers are taken from the
 * live QMenu and QAction at each call.
 */
#include "MenuReader.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// Goes through Qt's lookup rather than building a reader here, so null is the one case to handle:
// a menu already destroyed, or a point with no item under it.
QAccessibleInterface* InterfaceOf(QObject* object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

class TMenuReader final : public QAccessibleWidget {
public:
    explicit TMenuReader(QMenu* menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {
    }

    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }

    // Separators and hidden actions count too, which keeps the indices here, in child and in
    // indexOfChild the same.
    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = Menu()->actions();
        return index >= 0 && index < actions.size() ? InterfaceOf(actions.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // An interface of something other than an action casts to null, which is not in the list,
        // so the answer is -1.
        return static_cast<int>(Menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Readers give screen coordinates, while actionAt expects the menu's own.
        const QPoint at = Menu()->mapFromGlobal(QPoint(x, y));
        return InterfaceOf(Menu()->actionAt(at));
    }
};

class TMenuItemReader final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TMenuItemReader(QMenu* menu, QAction* action)
        : FMenu(menu)
        , FAction(action)
    {
    }

    // Both pointers turn null when their objects are destroyed, so a reader that outlives its menu
    // reports itself invalid instead of touching freed memory.
    bool isValid() const override { return FMenu && FAction; }
    QObject* object() const override { return FAction; }
    QWindow* window() const override { return FMenu ? FMenu->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return InterfaceOf(FMenu); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !FAction)
            return {};
        // The caption as shown: a single '&' marks a mnemonic and is not shown.
        QString caption = FAction->text();
        // Doubled ampersands are set aside first, or the next step would remove them as well:
        // "&Save && Exit" ends as "Save & Exit".
        caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
        caption.remove(QLatin1Char('&'));
        caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return caption;
    }

    QRect rect() const override
    {
        if (!isValid() || !FMenu->isVisible())
            return {};
        const QRect place = FMenu->actionGeometry(FAction);
        return { FMenu->mapToGlobal(place.topLeft()), place.size() };
    }

    QAccessible::Role role() const override
    {
        return FAction && FAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.disabled = !FAction->isEnabled();
        state.invisible = !FMenu->isVisible() || !FAction->isVisible();
        state.focusable = true;
        state.focused = FMenu->activeAction() == FAction;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, at another address than the
        // object's start, and a void pointer cannot adjust itself later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && FAction->isEnabled() ? QStringList { pressAction() } : QStringList {};
    }

    void doAction(const QString& action) override
    {
        // Triggering runs the action's handlers, which may destroy the menu, so nothing here is
        // used afterwards.
        if (action == pressAction() && isValid() && FAction->isEnabled())
            FAction->trigger();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> FMenu;
    QPointer<QAction> FAction;
};

} // namespace

QAccessibleInterface* MenuInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMenu"))
        if (auto* menu = qobject_cast<QMenu*>(object))
            return new TMenuReader(menu);
    // The menu is taken from the action's parent; an action owned by anything else gets no reader
    // here.
    if (className == QLatin1String("QAction"))
        if (auto* action = qobject_cast<QAction*>(object))
            if (auto* menu = qobject_cast<QMenu*>(action->parent()))
                return new TMenuItemReader(menu, action);
    return nullptr;
}
