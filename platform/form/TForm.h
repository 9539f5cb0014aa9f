#pragma once

// A top-level window whose client area holds the controls at fixed places.
//
// The client area scrolls by itself: when the window is smaller than the
// controls laid out on it, scroll bars appear. The window keeps the keyboard
// focus (no control takes it), so every typed character reaches OnKeyPress.
// The keyboard reaches the controls through the keyboard highlight instead
// (KeyboardHighlight.h): Tab and Shift+Tab move it over the controls of the
// keyboard order, and the keys that click it, while it is drawn, never reach
// OnKeyPress; while it is hidden they are typed characters as any other. A
// window without a keyboard order passes Tab to OnKeyPress as any other key.
// Touch works as TouchInput.h says.
//
// Shown maximised, the window covers the screen's available area also where
// no window manager would maximise it; on X11 it reaches the screen, and is
// maximised, also when a window manager starts with it or after it, and
// where no manager runs it is the active window (the window watch the
// application installs, see WindowHooks.h). Maximised, it goes on filling
// its monitor as the monitors change (ScreenFollower.h).
//
// The window follows what its controls tell (ControlEvents.h): a control
// used by the mouse or a finger moves the keyboard highlight there, and a
// menu opened on the window takes taps (MenuTouch.h).

#include "TFont.h"

#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

class TClientArea;
class TControl;
struct TControlEvent;
class TKeyboardHighlight;
class TRestoredBounds;
class TScreenFollower;
class TTouchInput;
class TWindowWatch;

class TForm : public QScrollArea {
    Q_OBJECT

public:
    TForm();
    ~TForm() override;
    Q_DISABLE_COPY_MOVE(TForm)

    // The parent of the controls placed directly on the window.
    QWidget* ClientArea() const;

    void SetCaption(const QString& caption);
    void SetClientColor(const QColor& color);
    // The font of the window, which its controls use unless given another.
    void SetFont(const TFont& font);
    const TFont& Font() const;
    // Where the window stands and how large it is when not maximised, frame
    // included. The frame is known only once the window is shown, so these
    // outer bounds are applied when the window first leaves the maximised
    // state; from then on the window keeps wherever the operator puts it.
    void SetRestoredBounds(int left, int top, int width, int height);
    QRect RestoredBounds() const;

    // The far corner of the laid-out controls; the client area scrolls when
    // it is smaller than this.
    QSize ScrollRange() const;
    // Makes the client area scroll over the controls placed on it so far.
    void UpdateScrollRange();

    // The controls the keyboard highlight visits, in Tab order.
    void SetKeyboardOrder(std::vector<TControl*> controls);
    bool InKeyboardOrder(const TControl& control) const;
    // The control the keyboard highlight stands on, or nullptr; and whether
    // it is drawn, which it is once the keyboard has moved it.
    TControl* KeyboardHighlight() const;
    bool KeyboardHighlightShown() const;
    // The window's touch input, once the window is shown.
    TTouchInput* TouchInput() const { return FTouch; }

    // A character typed while the window has the keyboard focus, one byte
    // (characters outside Latin-1 have no byte and are not passed on).
    std::function<void(char& key)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // What a control of this window, or its menu, told.
    void ControlTold(const TControlEvent& event);

    TClientArea* FClient;
    std::unique_ptr<TWindowWatch> FWatch; // from the first show
    std::unique_ptr<TKeyboardHighlight> FHighlight;
    TTouchInput* FTouch;
    std::unique_ptr<TRestoredBounds> FRestored;
    std::unique_ptr<TScreenFollower> FScreens; // from the first show
};
