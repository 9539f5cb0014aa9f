#pragma once

// Makes Qt ask this layer for the reader interface of every control, window
// and pop-up menu: each control kind has a reader class of its own, found by
// the class name Qt asks for. From then on readers also hear what the
// controls and the window tell (ControlEvents.h): text changes, the keyboard
// highlight's moves, the control a menu opens for. The application installs
// it when it starts, as Qt installs the reading of its own widgets.

void InstallControlReaders();
