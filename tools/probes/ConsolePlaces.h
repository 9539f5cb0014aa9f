#pragma once

// Where the controls the mouse acts on stand in the console's window, for
// scripts that drive the running program from outside (console_places) and
// the test that checks these places against the built window. Taken from the
// program's own tables: the camera catalogue and the window's layout.

#include "WindowLayout.h"

#include <string_view>
#include <vector>

struct TNamedPlace {
    std::string_view Name;
    WindowLayout::TBounds Bounds; // on the window's client area
};

// The site plan, every marker and legend icon, the panels, the displays, the
// Reset button and the preview picture.
std::vector<TNamedPlace> ConsolePlaces();
