#pragma once

// Random real input to the whole operator window, of the kinds the window's
// model test sends: left, right and middle clicks at random points of its
// controls, presses released elsewhere, double clicks, the context menu
// opened and an item chosen or the menu closed, typed characters (mostly
// digits) and timer ticks. Mouse and key events go to the top-level window at
// window coordinates, so that hit-testing, stacking and focus run as they do
// for the operator. The window's timer is stopped and ticked here, so that a
// run is the same every time for one seed.

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QWindow;
class TForm1;
class TRandom;

class TRandomInput final {
public:
    TRandomInput(TForm1& form, std::uint64_t seed);
    ~TRandomInput();
    TRandomInput(const TRandomInput&) = delete;
    TRandomInput& operator=(const TRandomInput&) = delete;

    // Sends one random event. A mouse or key event has been handled when this
    // returns; a tick's display update is drawn with the next event.
    void Step();

    // What the steps so far did.
    struct TCounts {
        long long Clicks = 0; // single and double clicks, and presses released elsewhere
        long long MenusChosen = 0; // menus opened, then an item chosen
        long long MenusClosed = 0; // menus opened, then closed without a choice
        long long Keys = 0;
        long long Ticks = 0;
    };
    const TCounts& Counts() const { return FCounts; }

private:
    QWindow* Window() const;
    QPoint RandomPoint();
    void Click(Qt::MouseButton button);
    void PressAndReleaseElsewhere(Qt::MouseButton button);
    void DoubleClick();
    void AfterRelease(Qt::MouseButton button);
    void Type();

    TForm1& FForm;
    std::unique_ptr<TRandom> FRandom;
    std::vector<QRect> FTargets;
    TCounts FCounts;
};
