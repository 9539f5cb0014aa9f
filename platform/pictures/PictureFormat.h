#pragma once

// Reading a picture by its format: the one entry to the decoders, for the
// picture cache, the tools, the tests and the fuzz targets alike.

#include <memory>
#include <optional>

#include <QByteArrayView>
#include <QString>

class TGraphic;

enum class TPictureFormat { pfBitmap, pfJpeg };

// The format a file's name gives: .bmp, or .jpg or .jpeg, in any case.
std::optional<TPictureFormat> PictureFormatOf(const QString& path);

// Decodes `bytes` as a picture of `format`. Throws EPictureError naming the
// picture `name` when the bytes cannot be read as one.
std::shared_ptr<const TGraphic> ReadPicture(TPictureFormat format, QByteArrayView bytes, const QString& name);
