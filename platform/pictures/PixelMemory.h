#pragma once

// Memory for the pixels of a large decoded picture.
//
// Fresh memory reaches a process one 4 KiB page at a time, each on a fault of
// its own the first time it is written; the site plan alone is 560 pages, and
// taking them one by one was most of what decoding it costs at start-up.
// Here the kernel is asked for the whole block at once: as 2 MiB pages where
// it has them to give (transparent huge pages, where the system allows them
// on request), and the rest filled in one step. The block is exactly as large
// as the pixels, so the memory the process holds does not grow. Pictures
// below 128 KiB come from the heap.

#include <QImage>

// An image of width x height pixels in `format`, every pixel uninitialised,
// or a null image when there is not enough memory. It owns its memory and
// behaves as any other QImage does.
QImage NewPictureImage(int width, int height, QImage::Format format);
