/*
 * Maps a file name to a format, and a format to its decoder; the content is not consulted when
 * choosing.
 */
#include "PictureFormat.h"

#include <QFileInfo>

#include "Bitmap.h"
#include "JpegImage.h"
#include "PictureError.h"

std::optional<TPictureFormat> PictureFormatOf(const QString& path)
{
    // Only what follows the last dot counts: "plan.v2.BMP" gives "bmp".
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return TPictureFormat::pfBitmap;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return TPictureFormat::pfJpeg;
    return std::nullopt;
}

std::shared_ptr<const TGraphic> ReadPicture(TPictureFormat format, QByteArrayView bytes, const QString& name)
{
    switch (format) {
    case TPictureFormat::pfBitmap:
        return TBitmap::FromBytes(bytes, name);
    case TPictureFormat::pfJpeg:
        return TJPEGImage::FromBytes(bytes, name);
    }
    // Reached only by a value outside the enumerators, since both cases return.
    throw EPictureError(name, QStringLiteral("unknown kind of picture"));
}
