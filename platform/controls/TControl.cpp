#include "TControl.h"

#include "ControlEvents.h"
#include "HandlerCall.h"
#include "TClientArea.h"
#include "TPopupMenu.h"

#include <QMouseEvent>

namespace {

// A new control takes the font of the control or window it is placed on.
TFont InheritedFont(const QWidget* parent)
{
    for (const QWidget* widget = parent; widget; widget = widget->parentWidget()) {
        if (const auto* control = qobject_cast<const TControl*>(widget))
            return control->ControlFont();
        if (const auto* area = qobject_cast<const TClientArea*>(widget))
            return area->Font();
    }
    return {};
}

} // namespace

std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

TControl::TControl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    SetControlFont(InheritedFont(parent));
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
}

void TControl::SetControlFont(const TFont& font)
{
    FFont = font;
    setFont(font.ToQFont()); // the colour is the painter's, taken from FFont
    update();
}

void TControl::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // nothing beneath the control gets the press
    if (event->button() == Qt::LeftButton)
        LeftPressed(true);
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: its release fires OnMouseUp but
    // is no second click.
    event->accept();
    if (event->button() == Qt::LeftButton)
        LeftPressed(false);
}

void TControl::LeftPressed(bool mayClick)
{
    FLeftDown = true;
    FClickArmed = mayClick;
    update();
}

void TControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const auto button = MouseButtonOf(event->button());
    if (!button)
        return;
    if (*button != mbLeft) {
        // Qt delivers the release to the control that took the press; only
        // a left press keeps the mouse, so hand this one to the control under
        // the pointer now.
        ReleaseOver(window(), *button, event->globalPosition().toPoint());
        return;
    }
    const QPoint at = event->position().toPoint();
    const bool click = FClickArmed && rect().contains(at);
    PointerUsed();
    FLeftDown = false;
    FClickArmed = false;
    update();
    Released(mbLeft, at, click);
}

void TControl::ReleaseOver(QWidget* window, TMouseButton button, QPoint globalPosition)
{
    const QPoint at = window->mapFromGlobal(globalPosition);
    if (!window->rect().contains(at))
        return;
    for (QWidget* widget = window->childAt(at); widget; widget = widget->parentWidget()) {
        if (auto* control = qobject_cast<TControl*>(widget)) {
            control->ReleasedWithoutPress(button, globalPosition);
            return;
        }
    }
}

void TControl::ReleasedWithoutPress(TMouseButton button, QPoint globalPosition)
{
    PointerUsed();
    Released(button, mapFromGlobal(globalPosition), false);
}

void TControl::PointerUsed()
{
    TControlEvents::Tell({ .Kind = cePointerUsed, .Control = this });
}

void TControl::ClickAt(TMouseButton button, QPoint at)
{
    Released(button, at, button == mbLeft);
}

void TControl::Released(TMouseButton button, QPoint at, bool click)
{
    if (click)
        CallHandler(OnClick);
    CallHandler(OnMouseUp, button, at.x(), at.y());
    if (button == mbRight && FPopupMenu) {
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(mapToGlobal(at));
    }
}
