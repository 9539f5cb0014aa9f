#pragma once

// Pictures made on the spot for the picture tests and benchmarks: a busy test
// pattern, written as a JPEG by the tools' writer (EncodeJpeg, JpegWriter.h)
// or as a 24-bit Windows bitmap by EncodeBmp below (byte by byte at the
// header fields' offsets, not through the reader under test; BitmapTest's
// hand-written files check those offsets themselves).

#include <cstdint>

#include <QByteArray>
#include <QImage>

#include "BitmapFields.h"
#include "JpegWriter.h"

// Gradients, hard edges and noise: every decoding step (colour conversion,
// upsampling, the inverse DCT) leaves its mark on such a picture.
QImage TestPattern(int width, int height);

// A valid progressive greyscale JPEG of a flat grey (128) picture, written
// byte by byte: one DC scan, then for each of the 63 AC coefficients a first
// scan and 13 refinement scans, 883 scans in all. Each scan after the first
// holds only a few end-of-band runs, so the file is small, yet each makes the
// decoder walk every block of the picture.
QByteArray ManyEmptyScansJpeg(int width, int height);

struct TBmpOptions {
    bool TopDown = false;
    // 40 is BITMAPINFOHEADER; writers that use the V4 or V5 header give 108 or 124.
    std::uint32_t InfoSize = 40;
};

QByteArray EncodeBmp(const QImage& image, const TBmpOptions& options = {});

void PatchU16(QByteArray& bytes, int at, std::uint16_t value);
void PatchU32(QByteArray& bytes, int at, std::uint32_t value);
