#pragma once

#include <QImage>
#include <QString>

// Draws the site plan, 850 × 675: the watched area inside its perimeter wall,
// the streets around it, the buildings with their names, the garden, the car
// park and a compass rose. The camera markers stand on its walls, corners,
// gates and paths (their places are in the catalogue); the two panels and the
// legend of the window cover parts of it, and nothing of note is drawn there.
//
// fontFamily must name an installed font: the text is part of the picture.
QImage DrawSitePlan(const QString& fontFamily);
