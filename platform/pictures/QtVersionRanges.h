#pragma once

// The Qt versions each workaround for a fault of Qt was measured on, stated
// once: every workaround is compiled in for exactly its range. When a newer
// Qt no longer has the fault, its line here changes and nothing else.
// Measured on Debian 12 (Qt 6.4) and Debian 13 (Qt 6.8); a version outside a
// range gets Qt's plain path until it is measured.

#include <QtGlobal>

// Closing a pop-up menu destroys its platform window and keeps a little
// memory each time (KeptMenu.h; the heap guard of .ci/run measures it).
#define STREVONA_QT_MENU_CLOSE_LEAKS (QT_VERSION < QT_VERSION_CHECK(6, 9, 0))

// Drawing a large image copies it on Qt's GUI thread pool, which starts
// threads (Graphics.cpp; bench/startup measures it).
#define STREVONA_QT_LARGE_COPY_STARTS_THREADS                                                                \
    (QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0))

// An open pop-up menu gets the touches of a finger put down before it opened
// (on Qt 6.4 the menu gets none while a finger of the window is down), so a
// menu follows only a touch whose fingers all just went down (TouchPath.h,
// MenuTouch.cpp; MenuHeldFingerTest tells whether Qt still does so).
#define STREVONA_QT_MENU_GETS_HELD_FINGER                                                                    \
    (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0))

// Qt 6.4's AT-SPI bridge answers an object's extents in window coordinates
// with the top left corner moved into the window and the bottom right left
// where it is on the screen; the guard on readers' calls answers them
// itself (WindowExtents.h; WindowExtentsFaultTest tells whether Qt still
// does so). Qt 6.8 answers right.
#define STREVONA_QT_WINDOW_EXTENTS_KEEP_BOTTOM_RIGHT (QT_VERSION < QT_VERSION_CHECK(6, 8, 0))

// The AT-SPI bridge joins the accessibility bus once and never the one
// started after it ended (ReaderBusRejoin.h; bus_dies.py tries it).
#define STREVONA_QT_ACCESSIBILITY_BUS_NOT_REJOINED                                                           \
    (QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0))

// Not gated: the menus' own left click and tap on an item (KeptMenu.h,
// MenuTouch.h) mend Qt 6.8's menu, which closes on a press near where it
// last saw the mouse, but they are also how every version chooses an item,
// so they stand on all of them.
