#pragma once

// Random real input to the whole operator window: everything the operator
// can do to it. Left, right and middle clicks at random points of its
// controls (a quarter of them where two controls overlap), presses released
// elsewhere, double clicks; typed characters (mostly digits), Tab and
// Shift+Tab, Space, Return, keypad Enter, the Menu key and Shift+F10, often
// right after a click as a stray hand presses them; taps and
// press-and-holds of a finger; ticks of the timer. A context menu open after
// an event has an item chosen by mouse, keys or a tap, or is closed.
//
// Mouse, key and touch events go to the top-level window at window
// coordinates, so that hit-testing, stacking and focus run as they do for
// the operator. The timer is stopped and ticked here, so that a seed gives
// the same run every time. Each step returns what it sent (InputStep.h) for
// a reference model to follow; the window tests check it, the memory soak
// only counts it.

#include <QPoint>
#include <QRect>

#include "InputStep.h"
#include "RandomRun.h"

#include <cstdint>
#include <memory>
#include <vector>

class QPointingDevice;
class QWidget;
class QWindow;
class TForm1;

class TRandomInput final {
public:
    TRandomInput(TForm1& form, std::uint64_t seed);
    ~TRandomInput();
    TRandomInput(const TRandomInput&) = delete;
    TRandomInput& operator=(const TRandomInput&) = delete;

    // Sends one random event, or two for "Down, Return", and handles the
    // menu it left open. The window has handled the events when this
    // returns; a tick's display update is drawn with the next event.
    TInputStep Step();

private:
    QWindow* Window() const;
    QRect AreaOf(const QWidget* control) const;
    void BuildTargets();
    QPoint PointIn(const QRect& area);
    const QRect& RandomTarget();

    void Click(TInputStep& step);
    void PressAndReleaseElsewhere(TInputStep& step);
    void DoubleClick(TInputStep& step);
    void Type(TInputStep& step);
    void TabKey(TInputStep& step);
    void ClickKey(TInputStep& step);
    void Tap(TInputStep& step);
    void Hold(TInputStep& step);
    void Tick(TInputStep& step);
    void WorkOpenMenu(TInputStep& step);

    TForm1& FForm;
    TRandom FRandom;
    std::unique_ptr<QPointingDevice> FScreen;
    std::vector<QRect> FTargets; // every control, and the window
    std::vector<QRect> FOverlaps; // where a marker lies under another marker or a number label
    bool FAfterPointer = false; // the last step was a click, a tap or a hold
};
