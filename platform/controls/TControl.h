#pragma once

// The base of every control placed on a window: a rectangle that takes the
// mouse wherever it lies on top, whether or not it does anything with it.
//
// Mouse semantics, the same for every control:
// - only a left press keeps the mouse: the control that took it gets its
//   release (OnMouseUp), even when the pointer has left it;
// - a right or middle release goes to the control under the pointer at the
//   release, as if no press had been taken; released outside the window, it
//   goes nowhere;
// - a left press and release inside the control is a click (OnClick), which
//   fires before OnMouseUp; a double click is one click and two releases;
// - a control with a pop-up menu opens it at the pointer on the right-button
//   release, after OnMouseUp;
// - a control never takes the keyboard focus; a release on it is told as
//   the control used (ControlEvents.h), before its handlers run.

#include "TFont.h"

#include <QWidget>

#include <functional>
#include <optional>

class TPopupMenu;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The button of a Qt mouse event, or nothing for one no control handles.
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button);

class TControl : public QWidget {
    // Every control and window class has Q_OBJECT, so that qobject_cast and
    // findChildren tell them apart and each reports its own class name.
    Q_OBJECT

public:
    explicit TControl(QWidget* parent);
    ~TControl() override;
    Q_DISABLE_COPY_MOVE(TControl)

    // Name of the control in the window's layout (e.g. "Image21").
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    void SetBounds(int left, int top, int width, int height);
    void SetControlFont(const TFont& font);
    const TFont& ControlFont() const { return FFont; }

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

    std::function<void()> OnClick;
    std::function<void(TMouseButton button, int x, int y)> OnMouseUp;

    // Hands a right or middle release at a point of the screen to the topmost
    // control of `window` there, which runs OnMouseUp and, for the right
    // button, opens its pop-up menu. Nothing runs where no control lies.
    static void ReleaseOver(QWidget* window, TMouseButton button, QPoint globalPosition);

    // What a whole click of a button at a point of the control runs, exactly
    // as the mouse runs it: left, OnClick then OnMouseUp; right, OnMouseUp
    // then the pop-up menu opens there; middle, OnMouseUp. The accessibility
    // actions come here too.
    void ClickAt(TMouseButton button, QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Whether the left button is down on the control (for a pressed look).
    bool LeftDown() const { return FLeftDown; }

private:
    void LeftPressed(bool mayClick);
    void ReleasedWithoutPress(TMouseButton button, QPoint globalPosition);
    void PointerUsed();
    // What a release runs, once the control it belongs to is known.
    void Released(TMouseButton button, QPoint at, bool click);

    TPopupMenu* FPopupMenu = nullptr;
    TFont FFont;
    bool FLeftDown = false; // the left button went down on this control
    bool FClickArmed = false; // ... and that press may still become a click
};
