#pragma once

// Memory for the pixels of a decoded picture.
//
// A picture of 128 KiB or more (the heap's own threshold for mapping a
// block) gets memory taken in one step, as 2 MiB pages where the system has
// them to give: see MapPixelsInOneStep in PixelMemory.cpp. The block is
// exactly as large as the pixels, so the memory the process holds does not
// grow. Smaller pictures come from the heap, as any QImage's pixels do.

#include <QImage>

// An image of width x height pixels in `format`, every pixel uninitialised,
// or a null image when there is not enough memory. It owns its memory and
// behaves as any other QImage does.
QImage NewPictureImage(int width, int height, QImage::Format format);
