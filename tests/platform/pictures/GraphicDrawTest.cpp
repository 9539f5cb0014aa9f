#include "Graphics.h"
#include "Bitmap.h"
#include "JpegImage.h"

#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include "PictureFixtures.h"

namespace {

constexpr QRgb Background = qRgb(223, 223, 222);

// A camera icon in miniature: background, a dark outline round a yellow
// body, and edge shades one step away from the background colour, which
// must be drawn like any other colour.
QImage Icon()
{
    QImage icon(13, 9, QImage::Format_RGB32);
    icon.fill(Background);
    for (int y = 2; y <= 6; ++y) {
        for (int x = 3; x <= 10; ++x) {
            const bool edge = y == 2 || y == 6 || x == 3 || x == 10;
            icon.setPixel(x, y, edge ? qRgb(31, 26, 23) : qRgb(255, 245, 0));
        }
    }
    icon.setPixel(2, 4, qRgb(224, 223, 222));
    icon.setPixel(11, 4, qRgb(223, 223, 223));
    icon.setPixel(6, 1, qRgb(222, 223, 222));
    icon.setPixel(12, 0, qRgb(0, 0, 0));
    return icon;
}

// What the canvas must hold at device pixel (x, y) after the icon was drawn
// at `at`: the icon's pixel, or the background where the icon is left out.
QRgb Expected(const QImage& before, const QImage& icon, QPoint at, int scale, bool transparent, int x, int y)
{
    const QPoint iconPixel(x / scale - at.x(), y / scale - at.y());
    if (!icon.rect().contains(iconPixel))
        return before.pixel(x, y);
    const QRgb pixel = icon.pixel(iconPixel);
    return transparent && pixel == Background ? before.pixel(x, y) : pixel;
}

TEST(GraphicDraw, TransparentBitmapLeavesOutExactlyTheBottomLeftColour)
{
    // A backing store may be either format; at another screen density the
    // painter scales and every icon pixel must stay one solid block.
    const struct {
        const char* Name;
        QImage::Format Format;
        int Scale;
        bool SmoothPainter;
    } canvases[] = {
        { "RGB32 at 96 dpi", QImage::Format_RGB32, 1, false },
        { "premultiplied ARGB32 at 96 dpi", QImage::Format_ARGB32_Premultiplied, 1, false },
        { "RGB32 at 192 dpi, painter asks for smoothing", QImage::Format_RGB32, 2, true },
    };
    const QImage icon = Icon();
    const auto bitmap = TBitmap::FromBytes(EncodeBmp(icon), QStringLiteral("icon.bmp"));
    ASSERT_EQ(bitmap->TransparentColor(), Background);
    const QPoint at(5, 3);

    for (const auto& canvas : canvases) {
        for (const bool transparent : { true, false }) {
            SCOPED_TRACE(testing::Message() << canvas.Name << (transparent ? ", transparent" : ", opaque"));
            const QImage before
                = TestPattern(30 * canvas.Scale, 20 * canvas.Scale).convertToFormat(canvas.Format);
            QImage after = before;
            after.setDevicePixelRatio(canvas.Scale);
            {
                QPainter painter(&after);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, canvas.SmoothPainter);
                bitmap->Draw(painter, at, transparent);
                EXPECT_EQ(painter.testRenderHint(QPainter::SmoothPixmapTransform), canvas.SmoothPainter);
            }
            int wrong = 0;
            for (int y = 0; y < after.height(); ++y) {
                for (int x = 0; x < after.width(); ++x) {
                    const QRgb expected = Expected(before, icon, at, canvas.Scale, transparent, x, y);
                    if (after.pixel(x, y) != expected && ++wrong <= 5)
                        ADD_FAILURE() << "device pixel (" << x << ", " << y << "): " << std::hex
                                      << after.pixel(x, y) << " instead of " << expected;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(GraphicDraw, JpegIsDrawnOpaqueEvenWhenAskedForTransparency)
{
    // A flat JPEG: a decoder that gave it a transparent colour, its
    // bottom-left pixel's, would leave the whole picture out.
    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(Background);
    const auto jpeg = TJPEGImage::FromBytes(EncodeJpeg(flat), QStringLiteral("flat.jpg"));
    EXPECT_FALSE(jpeg->TransparentColor());

    const QImage before = TestPattern(20, 20);
    QImage canvas = before;
    {
        QPainter painter(&canvas);
        jpeg->Draw(painter, QPoint(2, 2), true);
    }
    EXPECT_EQ(canvas.copy(2, 2, 16, 16), jpeg->Image());
    EXPECT_EQ(canvas.copy(0, 0, 20, 2), before.copy(0, 0, 20, 2));
}

std::ptrdiff_t ThreadsOfThisProcess()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(GraphicDraw, DrawingTheSitePlanStartsNoThreadAndDrawsEveryPixel)
{
    // ctest runs each test in a process of its own, and nothing here before
    // the drawing uses Qt's thread pool (the committed plan is decoded by
    // libjpeg alone), so every thread counted after it was started by it.
    QFile file(QStringLiteral(STREVONA_SOURCE_DIR "/assets/plan.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto plan = TJPEGImage::FromBytes(file.readAll(), QStringLiteral("plan.jpg"));
    int argc = 1;
    char name[] = "platform_picture_tests";
    char* argv[] = { name, nullptr };
    const QGuiApplication application(argc, argv);

    // Drawn as the window draws it: moved to the picture's place in the
    // backing store, and clipped round the panel that lies above it. Qt
    // copies a large picture under such a clip on its pool's threads.
    const QPoint at(20, 10);
    const QRect panel(300, 200, 120, 90);
    const struct {
        const char* Name;
        QPoint Offset;
        bool UnderPanel;
    } cases[] = {
        { "painter unmoved", {}, false },
        { "painter moved, under a panel", { 7, 3 }, true },
    };
    const QImage image = plan->Image();
    QImage canvas(1000, 800, QImage::Format_RGB32);
    const std::ptrdiff_t threadsBefore = ThreadsOfThisProcess();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        canvas.fill(Qt::black);
        {
            QPainter painter(&canvas);
            painter.translate(each.Offset);
            if (each.UnderPanel)
                painter.setClipRegion(QRegion(canvas.rect()) - QRegion(panel));
            plan->Draw(painter, at, false);
        }
        EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);

        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint place = at + QPoint(x, y);
                const QRgb expected
                    = each.UnderPanel && panel.contains(place) ? qRgb(0, 0, 0) : image.pixel(x, y);
                const QRgb drawn = canvas.pixel(each.Offset + place);
                if (drawn != expected && ++wrong <= 5)
                    ADD_FAILURE() << "plan pixel (" << x << ", " << y << "): " << std::hex << drawn
                                  << " instead of " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
