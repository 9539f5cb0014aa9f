#include "Graphics.h"

#include <QPainter>

#include <algorithm>

EPictureError::EPictureError(const QString& picture, const QString& cause)
    : Exception(QStringLiteral("Cannot read picture \"%1\": %2").arg(picture, cause).toStdString())
    , FPicture(picture)
    , FCause(cause)
{
}

std::optional<QString> PictureSizeProblem(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("the picture has no pixels (%1 x %2)").arg(width).arg(height);
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        return QStringLiteral("the picture is too large (%1 x %2; at most %3 pixels a side and %4 Mpixel)")
            .arg(width)
            .arg(height)
            .arg(MaxPictureSide)
            .arg(MaxPicturePixels / (1024 * 1024));
    return std::nullopt;
}

TGraphic::TGraphic(QImage image)
    : FImage(std::move(image))
{
}

TGraphic::~TGraphic() = default;

QImage TGraphic::Image() const
{
    return FImage;
}

void TGraphic::Draw(QPainter& painter, QPoint at, bool /*transparent*/) const
{
    DrawPixels(painter, at, FImage);
}

std::optional<QRgb> TGraphic::TransparentColor() const
{
    return std::nullopt;
}

namespace {

// Qt 6.4 hands a copy of more than about 32 K pixels (measured: 850 x 64
// rows are, 850 x 32 are not) to a pool of threads.
constexpr int BandPixels = 16 * 1024;

} // namespace

void TGraphic::DrawPixels(QPainter& painter, QPoint at, const QImage& image)
{
    // At a screen density other than 96 dpi the painter scales; every picture
    // pixel must then stay one solid block, or transparent edges would blend.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
        // Unscaled, a picture is copied as it is, in bands: the window would
        // otherwise start two threads for its first paint only to copy the
        // site plan, and keep them for half a minute.
        const int bandRows = std::max(1, BandPixels / std::max(1, image.width()));
        for (int top = 0; top < image.height(); top += bandRows) {
            const int rows = std::min(bandRows, image.height() - top);
            painter.drawImage(at + QPoint(0, top), image, QRect(0, top, image.width(), rows));
        }
    } else {
        painter.drawImage(at, image);
    }
    if (smooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}
