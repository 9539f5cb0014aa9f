#include "Graphics.h"

#include <QPainter>

#include <algorithm>

#include "QtVersionRanges.h"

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

// Why: Qt 6.4 hands a copy of more than about 32 K pixels (measured: 850 x 64
// rows are, 850 x 32 are not) to its GUI thread pool, so the window's first
// paint would start two threads only to copy the site plan, and keep them for
// half a minute. Qt 6.8 still does (offscreen on 1280 x 1024: three threads
// without the bands, one with them). Copied in bands, the pixels are drawn on
// the GUI thread. Measured by bench/startup (docs/performance.md, "What the tricks give").
// The threshold is those versions' inner working: other versions take the
// plain path until measured.
#if STREVONA_QT_LARGE_COPY_STARTS_THREADS
constexpr int BandPixels = 16 * 1024;

void DrawUnscaledWithoutThreads(QPainter& painter, QPoint at, const QImage& image)
{
    const int bandRows = std::max(1, BandPixels / std::max(1, image.width()));
    for (int top = 0; top < image.height(); top += bandRows) {
        const int rows = std::min(bandRows, image.height() - top);
        painter.drawImage(at + QPoint(0, top), image, QRect(0, top, image.width(), rows));
    }
}
#else
void DrawUnscaledWithoutThreads(QPainter& painter, QPoint at, const QImage& image)
{
    painter.drawImage(at, image);
}
#endif

} // namespace

void TGraphic::DrawPixels(QPainter& painter, QPoint at, const QImage& image)
{
    // At a screen density other than 96 dpi the painter scales; every picture
    // pixel must then stay one solid block, or transparent edges would blend.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (painter.deviceTransform().type() <= QTransform::TxTranslate)
        DrawUnscaledWithoutThreads(painter, at, image);
    else
        painter.drawImage(at, image);
    if (smooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}
