#include "TPopupMenu.h"

#include "HandlerCall.h"
#include "KeptMenu.h"
#include "MenuTouch.h"
#include "TControl.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(QString name, QAction* action)
    : FName(std::move(name))
    , FAction(action)
{
    FAction->setObjectName(FName);
}

QString TMenuItem::Caption() const
{
    return FAction->text();
}

TPopupMenu::TPopupMenu(QWidget* owner)
    : QObject(owner)
    // The menu belongs to the owner's window, which makes it the menu's
    // transient parent (Wayland shows no pop-up without one) and deletes it.
    // Its platform window lives as long (see KeptMenu.h).
    , FMenu(new TKeptMenu(owner))
    , FTouch(new TMenuTouch(*FMenu))
{
}

TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::AddItem(const QString& name, const QString& caption)
{
    QAction* action = FMenu->addAction(caption);
    auto item = std::make_unique<TMenuItem>(name, action);
    TMenuItem* raw = item.get();
    // An item chosen by a reader's action closes the menu first, as a choice
    // made with the mouse or the keyboard does.
    QObject::connect(action, &QAction::triggered, this, [this, raw] {
        FMenu->hide();
        CallHandler(raw->OnClick);
    });
    FItems.push_back(std::move(item));
    return raw;
}

void TPopupMenu::SetPopupComponent(TControl* control)
{
    FPopupComponent = control;
}

void TPopupMenu::Popup(const QPoint& globalPosition)
{
    // The menu is named as readers name the control it was opened on.
    QAccessibleInterface* reader
        = FPopupComponent ? QAccessible::queryAccessibleInterface(FPopupComponent) : nullptr;
    FMenu->setAccessibleName(reader ? reader->text(QAccessible::Name) : QString());
    FMenu->popup(globalPosition);
    FTouch->Attach();
}
