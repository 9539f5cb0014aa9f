#pragma once

// Writing Windows bitmaps, for the picture generator, the tests and the fuzz
// corpus: BITMAPFILEHEADER, then BITMAPINFOHEADER or a later header of the
// given size with its added fields left zero, 24 bits per pixel,
// uncompressed, rows padded to four bytes. No palette and no colour space
// are written, so the same picture and options give the same bytes.

#include <cstdint>

#include <QByteArray>
#include <QImage>

struct TBmpOptions {
    // Rows stored top row first (a negative height); bottom-up otherwise.
    bool TopDown = false;
    // 40 (at least) is BITMAPINFOHEADER; writers that use the V4 or V5 header
    // give 108 or 124.
    std::uint32_t InfoSize = 40;
    // 3780 is 96 dpi, as a screen bitmap carries it.
    std::uint32_t PixelsPerMetre = 3780;
};

// The picture's colours, without alpha, as a bitmap file.
QByteArray EncodeBmp(const QImage& image, const TBmpOptions& options = {});
