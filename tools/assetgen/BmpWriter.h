#pragma once

#include <QByteArray>
#include <QImage>

// A Windows bitmap as the console's icons are stored: BITMAPFILEHEADER and a
// 40-byte BITMAPINFOHEADER, 24 bits per pixel, uncompressed, rows bottom-up
// and padded to four bytes. Nothing else (no palette, no colour space) is
// written, so the same image always gives the same bytes.
QByteArray EncodeBmp24(const QImage& image);
