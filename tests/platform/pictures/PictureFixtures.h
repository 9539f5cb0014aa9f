#pragma once

// Pictures made on the spot for the picture tests and benchmarks: a busy test
// pattern, and encoders that write it as a JPEG (through libjpeg) or as a
// 24-bit Windows bitmap (byte by byte, the layout written out in full here so
// that the reader under test is checked against an independent writer).

#include <cstdint>

#include <QByteArray>
#include <QImage>

// Gradients, hard edges and noise: every decoding step (colour conversion,
// upsampling, the inverse DCT) leaves its mark on such a picture.
QImage TestPattern(int width, int height);

enum class TJpegCoding { jcBaseline, jcProgressive };

struct TJpegOptions {
    TJpegCoding Coding = TJpegCoding::jcBaseline;
    bool Grayscale = false;
    // 4:2:0 chroma subsampling, libjpeg's default; false gives 4:4:4.
    bool Subsampled = true;
    int Quality = 85;
};

QByteArray EncodeJpeg(const QImage& image, const TJpegOptions& options = {});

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

// Offsets of the bitmap header fields that the tests damage.
namespace BmpField {
inline constexpr int PixelOffset = 10;
inline constexpr int InfoSize = 14;
inline constexpr int Width = 18;
inline constexpr int Height = 22;
inline constexpr int Planes = 26;
inline constexpr int BitCount = 28;
inline constexpr int Compression = 30;
}

void PatchU16(QByteArray& bytes, int at, std::uint16_t value);
void PatchU32(QByteArray& bytes, int at, std::uint32_t value);
