#pragma once

// The keyboard's place on a window: one of the controls the mouse acts on,
// in an order the window gives. Tab and Shift+Tab move it, wrapping around;
// while it is drawn, Space and Return are a left click on it, the Menu key
// and Shift+F10 a right click. It is not Qt's keyboard focus, which stays
// with the window so that every typed character still reaches the window's
// key handler.
//
// The highlight is a rectangle drawn around the control, and only once the
// keyboard has moved it: until then the window looks exactly as without it.
// A mouse click on a control of the order moves the place there and hides
// the rectangle; the keys that click then do nothing until a Tab shows it
// again, so that no key acts on a control the operator cannot see. Each move
// by the keyboard is told on the controls' event channel (ControlEvents.h),
// where screen readers hear it as a focus change on the control.

#include "HighlightKeys.h"

#include <QPointer>

#include <vector>

class QKeyEvent;
class QWidget;
class TControl;

class TKeyboardHighlight final {
public:
    // `area` is the widget the rectangle is drawn on, above every control.
    explicit TKeyboardHighlight(QWidget* area);
    ~TKeyboardHighlight();
    TKeyboardHighlight(const TKeyboardHighlight&) = delete;
    TKeyboardHighlight& operator=(const TKeyboardHighlight&) = delete;

    void SetOrder(std::vector<TControl*> controls);
    bool InOrder(const TControl& control) const;

    // The control the keyboard stands on, or nullptr before it stands anywhere.
    TControl* Current() const;
    // Whether the rectangle is drawn.
    bool Shown() const { return FPlace.Shown; }

    // Tab (forward) or Shift+Tab: the next control of the order, wrapping;
    // the first move goes to the first or the last control. Returns false,
    // moving nothing, when the order is empty.
    bool Move(bool forward);
    // The mouse used a control: the keyboard stands there now, not drawn.
    void PointerUsed(const TControl& control);
    // Space, Return, the Menu key and Shift+F10 on the current control, while
    // it is drawn. Returns whether the key was one of those and acted.
    bool Activate(const QKeyEvent& key);

private:
    // Does what HighlightKeys.h decided; returns whether the key acted.
    bool Apply(const THighlightKey& key);
    void Place();
    // Tells that the highlight stands on its control, when it is shown.
    void AnnounceCurrent();

    QWidget* FArea;
    QWidget* FFrame; // the rectangle, a child of FArea
    std::vector<QPointer<TControl>> FOrder;
    THighlightPlace FPlace;
};
