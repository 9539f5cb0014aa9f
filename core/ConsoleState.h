#pragma once

// The console's registers and the rules that change them.
//
// This is the whole memory of the console: which camera is current (the one
// the context menu acts on), which camera is selected for pan/tilt control,
// which camera sits on each of the four outputs, and the registers of a
// camera number being typed. It knows nothing of windows or events: callers
// pass camera numbers and outputs, and an operation that changes a register
// shown on a display returns the display and its new text for the caller to
// write. No operation can fail, allocate a register or look at the camera
// catalogue: any number is stored and shown whether or not a marker carries it.

#include <cstdint>
#include <optional>
#include <string>

// A camera number: 1..46 name the cameras of the site, 0 stands for no camera,
// and a typed number can be anything up to 99.
using TCameraNumber = std::uint8_t;

// The four outputs, in the order of the context menu's items.
enum TOutput : std::uint8_t { otPlasma, otAcquisition, otVideoWall, otAux };

// The four number displays of the control panel. The first three show the
// camera on an output; the fourth shows the pan/tilt camera.
enum TDisplay : std::uint8_t { dsPlasma, dsAcquisition, dsVideoWall, dsPtz };

// A display and the one line it shows from now on.
struct TDisplayUpdate {
    TDisplay Display;
    std::string Text;

    friend bool operator==(const TDisplayUpdate&, const TDisplayUpdate&) = default;
};

// One block of one-byte registers, all zero at start.
struct TConsoleState {
    TCameraNumber FCurrentCamera = 0; // camera of the marker where a button was last released
    TCameraNumber FPtzCamera = 0; // camera selected for pan/tilt control, on dsPtz
    bool FEntryActive = false; // a first typed digit waits for a second one
    std::uint8_t FEntryValue = 0; // number typed so far, 0..99
    std::uint8_t FEntryTicks = 0; // timer ticks left before a lone digit commits, 0 when idle
    TCameraNumber FPlasmaCamera = 0; // camera on otPlasma, on dsPlasma
    TCameraNumber FAcquisitionCamera = 0; // camera on otAcquisition, on dsAcquisition
    TCameraNumber FVideoWallCamera = 0; // camera on otVideoWall, on dsVideoWall
    TCameraNumber FAuxCamera = 0; // camera on otAux, shown nowhere
};
static_assert(sizeof(TConsoleState) == 9, "the console state is nine one-byte registers");

// The process's one console block. It is zero before anything else runs.
extern TConsoleState TheConsole;

// The menu caption of an output ("Monitor plasma", "Acquisizione", "VideoWall", "Aux").
const char* OutputCaption(TOutput output);

// The display that shows an output's camera; otAux has none.
std::optional<TDisplay> OutputDisplay(TOutput output);

// The register that holds an output's camera.
TCameraNumber OutputCamera(TOutput output, const TConsoleState& state = TheConsole);

// The decimal digits of a camera number: no sign, no leading zeros, no spaces.
std::string CameraText(TCameraNumber camera);

// Makes `camera` the current camera. No display changes.
void TouchCamera(TCameraNumber camera, TConsoleState& state = TheConsole);

// Puts the current camera on `output`; returns the output's display and its new
// text, or nothing for otAux.
std::optional<TDisplayUpdate> RouteCurrentCamera(TOutput output, TConsoleState& state = TheConsole);

// Selects `camera` for pan/tilt control; returns the new text of dsPtz.
TDisplayUpdate SelectPtzCamera(TCameraNumber camera, TConsoleState& state = TheConsole);
