#pragma once

// Typing the pan/tilt camera's number instead of clicking its marker.
//
// Characters typed to the window and the ticks of the window's 100 ms timer
// drive the entry registers of the console block: two digits in a row commit
// at once; a lone digit commits by itself on the tenth tick after it was
// typed. The timer is never restarted by a key, so a lone digit commits
// between 0.9 s and 1.0 s after it was typed. Anything that is not an ASCII
// digit is ignored and leaves a running count-down alone.

#include "ConsoleState.h"

#include <optional>

// Ticks of the 100 ms timer before a lone digit commits.
inline constexpr std::uint8_t EntryTimeoutTicks = 10;

// One typed character (a single byte). Returns the new text of dsPtz when
// the character completes a two-digit number, otherwise nothing.
std::optional<TDisplayUpdate> KeyDigit(char ch, TConsoleState& state = TheConsole);

// One timer tick. Returns the new text of dsPtz when a lone digit commits.
std::optional<TDisplayUpdate> TickEntry(TConsoleState& state = TheConsole);
