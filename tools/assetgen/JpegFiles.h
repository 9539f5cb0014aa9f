#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG through libjpeg directly, so that the header fields the console's
// pictures must carry (JFIF version, density, baseline or progressive coding)
// are set by us and not by an image library's defaults. Every libjpeg error
// becomes a std::runtime_error.

struct TJpegOptions {
    int JfifMinorVersion; // JFIF 1.<minor>
    bool Progressive;
    int DotsPerInch;
    int Quality;
};

// Encodes an opaque picture as an 8-bit, three-component (YCbCr) JFIF file.
QByteArray EncodeJpeg(const QImage& image, const TJpegOptions& options);

// Decodes a JPEG file to RGB. Any EXIF orientation is ignored.
QImage DecodeJpegFile(const QString& path);
