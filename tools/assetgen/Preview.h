#pragma once

#include <QImage>

// The preview still: the photograph scaled and cropped to the size of the
// window's preview picture (WindowLayout.h), keeping the road, the railway
// under its bridge and the buildings beside them.
QImage MakePreview(const QImage& photograph);
