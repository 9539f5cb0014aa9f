#pragma once

// What the marker of a camera does to the console, by the camera's kind.
//
// A pan/tilt marker has a click handler (select the camera for steering) and
// a release handler (make it current); a fixed marker only the release
// handler; an inactive marker none. The handlers bound for camera N are named
// SpeedButton<N>Click and SpeedButton<N>MouseUp. The Reset button is no
// marker: the window gives it handlers of its own, SpeedButton0Click and
// SpeedButton0MouseUp, which do for camera 0 what a pan/tilt marker's
// handlers do for its camera.

#include "CameraCatalogue.h"
#include "ConsoleState.h"

#include <optional>
#include <string>

struct TMarkerBindings {
    bool Click; // a left click selects the camera for pan/tilt control
    bool MouseUp; // the release of any button makes the camera current
};

constexpr TMarkerBindings BindingsOf(TCameraKind kind)
{
    switch (kind) {
    case ckPtz:
        return { true, true };
    case ckFixed:
        return { false, true };
    case ckInactive:
        break;
    }
    return { false, false };
}

// "SpeedButton<N>Click" and "SpeedButton<N>MouseUp".
std::string ClickHandlerName(TCameraNumber camera);
std::string MouseUpHandlerName(TCameraNumber camera);

// The click on a marker: selects the camera for pan/tilt control when its
// kind has a click handler and returns the new text of the pan/tilt display.
std::optional<TDisplayUpdate> MarkerClick(
    TCameraKind kind, TCameraNumber camera, TConsoleState& state = TheConsole);

// The release of a button on a marker: makes the camera current when its kind
// has a release handler.
void MarkerMouseUp(TCameraKind kind, TCameraNumber camera, TConsoleState& state = TheConsole);
