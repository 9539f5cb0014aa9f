#pragma once

// Writing JPEG files through libjpeg directly, for the picture generator and
// the tests: the header fields a picture must carry (JFIF version, density,
// baseline or progressive coding) are set here, not left to an image
// library's defaults. The same picture and options give the same bytes every
// time.

#include <optional>

#include <QByteArray>
#include <QImage>

enum class TJpegCoding { jcBaseline, jcProgressive };

// What libjpeg does by default, unless a field says otherwise.
struct TJpegOptions {
    TJpegCoding Coding = TJpegCoding::jcBaseline;
    // One component (grey) instead of three (YCbCr).
    bool Grayscale = false;
    // 4:2:0 chroma subsampling, libjpeg's default; false gives 4:4:4.
    bool Subsampled = true;
    int Quality = 85;
    // Huffman tables fitted to the picture: a smaller file, for a second pass
    // over it. Progressive files always have them.
    bool Optimized = false;
    // The JFIF header's version, 1.<minor>.
    int JfifMinorVersion = 1;
    // Without a density the header gives only the pixels' shape (square).
    std::optional<int> DotsPerInch = std::nullopt;
};

// The picture as a JFIF file. Throws std::runtime_error with libjpeg's
// message when libjpeg refuses it, once libjpeg's state is freed.
QByteArray EncodeJpeg(const QImage& image, const TJpegOptions& options = {});
