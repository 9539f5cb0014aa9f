/*
 * Checks a picture's dimensions against the shared limits, giving a message or nothing.
 */
#include "PictureLimits.h"

std::optional<QString> PictureSizeProblem(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("the picture has no pixels (%1 x %2)").arg(width).arg(height);
    // Sides are tested first, so the product stays within 16384 x 16384; 16384 x 4096 just passes.
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        return QStringLiteral("the picture is too large (%1 x %2; at most %3 pixels a side and %4 Mpixel)")
            .arg(width)
            .arg(height)
            .arg(MaxPictureSide)
            .arg(MaxPicturePixels / (1024 * 1024));
    return std::nullopt;
}
