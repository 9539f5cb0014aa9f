#pragma once

// The cameras of the site as they stand on the plan.
//
// Every camera has a number, a kind, a marker (a picture control showing its
// icon) and a number label. Places are pixels of the window's client area at
// 96 dpi, origin top left; a marker is exactly as large as its icon. This is
// constant data: the window is built by walking it, and the console operations
// a marker triggers follow from its kind alone (see MarkerBindings.h).

#include "ConsoleState.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

enum TCameraKind : std::uint8_t {
    ckPtz, // pan/tilt camera: a click selects it for steering, a release makes it current
    ckFixed, // fixed camera: a release makes it current
    ckInactive, // grey marker: reacts to no button
};

// The way an icon's lens points on screen.
enum TLensDirection : std::uint8_t {
    ldUp,
    ldUpRight,
    ldRight,
    ldDownRight,
    ldDown,
    ldDownLeft,
    ldLeft,
    ldUpLeft
};

enum TLabelColour : std::uint8_t { lcRed, lcGrey };

struct TPlace {
    int Left;
    int Top;
};

struct TSize {
    int Width;
    int Height;
};

// One row of the catalogue.
struct TCameraMarker {
    TCameraNumber Number;
    TCameraKind Kind;
    std::string_view Marker; // picture control, e.g. "Image21"
    TPlace MarkerPlace;
    TSize MarkerSize;
    TLensDirection Lens;
    std::string_view Label; // number label, e.g. "Label31"
    TPlace LabelPlace;
    TLabelColour LabelColour;
    std::string_view Icon; // icon picture; markers that look alike share one
};

// One entry of the legend: an icon of an active kind beside its caption.
struct TLegendEntry {
    TCameraKind Kind;
    std::string_view IconControl; // icon control, e.g. "Image48"
    TPlace IconPlace;
    TSize IconSize;
    TLensDirection Lens;
    std::string_view CaptionLabel; // e.g. "Label7"
    TPlace CaptionPlace;
    std::string_view Caption;
    std::string_view Icon; // icon picture, shared with a marker
};

// The site plan picture control, beneath every marker and label.
inline constexpr std::string_view PlanControl = "Image100";
inline constexpr TPlace PlanPlace { 77, 62 };
inline constexpr TSize PlanSize { 850, 675 };

// The 45 cameras, by camera number. There is no camera 28.
std::span<const TCameraMarker> CameraCatalogue();

// The two legend entries: pan/tilt camera, then fixed camera.
std::span<const TLegendEntry> LegendEntries();

// The row of a camera, or nullptr when no marker carries that number.
const TCameraMarker* FindCamera(TCameraNumber number);

// The row whose marker is the named control, or nullptr.
const TCameraMarker* FindMarker(std::string_view control);

// The controls of the site from the bottom of the stacking order to the top:
// the plan, the legend captions, the markers and number labels, the legend
// icons. A later control lies above an earlier one and takes the mouse where
// they overlap.
std::span<const std::string_view> SiteStackingOrder();
