#pragma once

// An object's extents in window coordinates, answered from its rectangle on
// the screen and its window's: Qt 6.4's AT-SPI bridge moves the top left
// corner into the window but leaves the bottom right where it is on the
// screen, so a marker 18 high under a title bar 19 high reads as 37 high
// (the range of Qt versions that do so is
// STREVONA_QT_WINDOW_EXTENTS_KEEP_BOTTOM_RIGHT's, in QtVersionRanges.h).
// Positions, points and text extents in window coordinates Qt gets right.

#include <QRect>
#include <QString>
#include <QVariantList>

// AT-SPI's coordinate types.
enum TReaderCoordinates : unsigned { rcScreen = 0, rcWindow = 1, rcParent = 2 };

// Whether the call asks for extents in window coordinates, which the caller
// answers by WindowExtents rather than Qt.
bool AsksWindowExtents(const QString& interface, const QString& member, const QVariantList& arguments);

// `object`, on the screen, relative to its window's top left corner.
QRect WindowExtents(const QRect& object, const QRect& window);
