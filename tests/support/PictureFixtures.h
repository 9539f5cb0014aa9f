#pragma once

// Pictures made on the spot for the picture tests and benchmarks: a busy test
// pattern, written as a JPEG by the tools' writer (EncodeJpeg, JpegWriter.h)
// or as a 24-bit Windows bitmap by theirs (EncodeBmp, BmpWriter.h, which
// writes field after field and knows nothing of the decoder under test;
// BitmapTest's hand-written files check the decoder's offsets themselves).

#include <cstdint>

#include <QByteArray>
#include <QImage>

#include "BitmapFields.h"
#include "BmpWriter.h"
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

// Field by field, for damaging a file at the offsets of BitmapFields.h.
void PatchU16(QByteArray& bytes, int at, std::uint16_t value);
void PatchU32(QByteArray& bytes, int at, std::uint32_t value);
