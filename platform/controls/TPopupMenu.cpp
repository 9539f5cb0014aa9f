#include "TPopupMenu.h"

#include "ControlEvents.h"
#include "HandlerCall.h"
#include "KeptMenu.h"
#include "TControl.h"

#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(QString name, QAction* action)
    : FName(std::move(name))
    , FAction(action)
{
    FAction->setObjectName(FName);
}

TPopupMenu::TPopupMenu(QWidget* owner)
    : QObject(owner)
    // The menu belongs to the owner's window, which makes it the menu's
    // transient parent (Wayland shows no pop-up without one) and deletes it.
    // Its platform window lives as long (see KeptMenu.h).
    , FMenu(new TKeptMenu(owner))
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
    // Screen readers name the menu after the control before it shows; touch
    // follows the menu's window once it is there.
    TControlEvents::Tell({ .Kind = ceMenuOpening, .Control = FPopupComponent, .Menu = FMenu });
    FMenu->popup(globalPosition);
    TControlEvents::Tell({ .Kind = ceMenuOpened, .Control = FPopupComponent, .Menu = FMenu });
}
