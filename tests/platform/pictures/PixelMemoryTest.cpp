#include "PixelMemory.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

struct PixelMemoryCase {
    const char* Name;
    int Width;
    int Height;
    QImage::Format Format;
};

// A value for every pixel that differs from its neighbours' in each channel.
QRgb PatternAt(int x, int y)
{
    return qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256);
}

void FillWithPattern(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, PatternAt(x, y));
}

int PixelsNotMatchingPattern(const QImage& image)
{
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            wrong += (image.pixel(x, y) & 0xffffff) != (PatternAt(x, y) & 0xffffff);
    return wrong;
}

} // namespace

TEST(PixelMemory, ImagesBehaveAsOrdinaryImagesOnBothSidesOfTheHugePage)
{
    // Below 128 KiB the heap serves the image; from there it is mapped whole,
    // and from 2 MiB (524,288 pixels of 32 bits) on a huge-page boundary.
    const PixelMemoryCase cases[] = {
        { "an icon, from the heap", 31, 25, QImage::Format_RGB32 },
        { "one pixel short of 128 KiB", 32767, 1, QImage::Format_RGB32 },
        { "the preview's size", 250, 188, QImage::Format_RGB32 },
        { "one row short of 2 MiB", 1024, 511, QImage::Format_RGB32 },
        { "exactly 2 MiB", 1024, 512, QImage::Format_RGB32 },
        { "the plan's size", 850, 675, QImage::Format_RGB32 },
        { "premultiplied, past two huge pages", 1100, 1000, QImage::Format_ARGB32_Premultiplied },
        { "three bytes a pixel, rows padded", 1001, 700, QImage::Format_RGB888 },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        QImage image = NewPictureImage(each.Width, each.Height, each.Format);
        ASSERT_FALSE(image.isNull());
        const QImage ordinary(each.Width, each.Height, each.Format);
        EXPECT_EQ(image.size(), ordinary.size());
        EXPECT_EQ(image.format(), each.Format);
        EXPECT_EQ(image.bytesPerLine(), ordinary.bytesPerLine());

        FillWithPattern(image);
        EXPECT_EQ(PixelsNotMatchingPattern(image), 0);

        // A copy shares the pixels until either side is written, and keeps
        // them alive when the original is gone.
        QImage copy = image;
        copy.setPixel(0, 0, qRgb(1, 2, 3));
        EXPECT_EQ(image.pixel(0, 0) & 0xffffff, PatternAt(0, 0) & 0xffffff);
        QImage survivor = image;
        image = QImage();
        EXPECT_EQ(PixelsNotMatchingPattern(survivor), 0);
    }
}

TEST(PixelMemory, AnEmptySizeGivesANullImage)
{
    EXPECT_TRUE(NewPictureImage(0, 100, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewPictureImage(100, -1, QImage::Format_RGB32).isNull());
}
