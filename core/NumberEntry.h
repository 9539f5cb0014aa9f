#pragma once

// Typing the pan/tilt camera's number instead of clicking its marker.
//
// Characters typed to the window and the ticks of the window's 100 ms timer
// drive the entry registers of the console block: two digits in a row commit
// at once; a lone digit commits by itself on the tenth tick after it was
// typed. The timer is never restarted by a key, and it is coarse: each tick
// may come up to 5 ms (5% of its interval) early or late, so that the system
// can wake the process together with its other timers. A lone digit thus
// commits between 0.85 s (nine short intervals) and 1.05 s (ten long ones)
// after it was typed, later only when the machine is too busy to deliver a
// tick on time. Anything that is not an ASCII digit is ignored and leaves a
// running count-down alone.

#include "ConsoleState.h"

#include <optional>

// Ticks of the 100 ms timer before a lone digit commits.
inline constexpr std::uint8_t EntryTimeoutTicks = 10;

// One typed character (a single byte). Returns the new text of dsPtz when
// the character completes a two-digit number, otherwise nothing.
std::optional<TDisplayUpdate> KeyDigit(char ch, TConsoleState& state = TheConsole);

// One timer tick. Returns the new text of dsPtz when a lone digit commits.
std::optional<TDisplayUpdate> TickEntry(TConsoleState& state = TheConsole);
