#include "Bitmap.h"

#include <gtest/gtest.h>

#include "PictureFixtures.h"

namespace {

// A 3 x 2 bitmap written out byte by byte. Each row holds 9 bytes of pixels
// and 3 of padding, filled with 0xee so that a decoder that takes padding for
// pixels is caught.
//   top row:    red        green         blue
//   bottom row: (1, 2, 3)  (250, 128, 7) (223, 223, 222)
// clang-format off
const unsigned char SmallBitmapBottomUp[] = {
    'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, // file header: size 78, pixels at 54
    40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, // header size, width 3, height 2 (bottom-up)
    1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, // 1 plane, 24 bits, BI_RGB, 24 bytes of pixels
    0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 72 dpi, no palette
    3, 2, 1, 7, 128, 250, 222, 223, 223, 0xee, 0xee, 0xee, // bottom row, blue-green-red
    0, 0, 255, 0, 255, 0, 255, 0, 0, 0xee, 0xee, 0xee, // top row
};

// The same picture with a negative height: rows stored top row first.
const unsigned char SmallBitmapTopDown[] = {
    'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
    40, 0, 0, 0, 3, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, // height -2
    1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0,
    0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 255, 0, 255, 0, 255, 0, 0, 0xee, 0xee, 0xee, // top row
    3, 2, 1, 7, 128, 250, 222, 223, 223, 0xee, 0xee, 0xee, // bottom row
};
// clang-format on

QByteArrayView View(const unsigned char* bytes, std::size_t size)
{
    return QByteArrayView(bytes, static_cast<qsizetype>(size));
}

TEST(Bitmap, ReadsPixelsInPlaceWithRowPadding)
{
    const struct {
        const char* Name;
        QByteArrayView Bytes;
    } cases[] = {
        { "bottom-up", View(SmallBitmapBottomUp, sizeof SmallBitmapBottomUp) },
        { "top-down", View(SmallBitmapTopDown, sizeof SmallBitmapTopDown) },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        const auto bitmap = TBitmap::FromBytes(each.Bytes, QStringLiteral("small.bmp"));
        ASSERT_EQ(bitmap->Width(), 3);
        ASSERT_EQ(bitmap->Height(), 2);
        const QImage& image = bitmap->Image();
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(0, 1), qRgb(1, 2, 3));
        EXPECT_EQ(image.pixel(1, 1), qRgb(250, 128, 7));
        EXPECT_EQ(image.pixel(2, 1), qRgb(223, 223, 222));
        // The bottom-left pixel as shown, whichever way the rows are stored.
        EXPECT_EQ(bitmap->TransparentColor(), qRgb(1, 2, 3));
    }
}

TEST(Bitmap, ReadsEveryRowPaddingAndHeaderVersion)
{
    // Widths 1 to 4 give all four amounts of row padding; 108 and 124 are
    // the V4 and V5 headers, which move the pixels further back.
    const struct {
        int Width;
        int Height;
        TBmpOptions Options;
    } cases[] = {
        { 1, 5, {} },
        { 2, 3, {} },
        { 3, 4, { true } },
        { 4, 2, {} },
        { 17, 9, { false, 108 } },
        { 21, 13, { true, 124 } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.Width << " x " << each.Height << ", top-down "
                                        << each.Options.TopDown << ", header " << each.Options.InfoSize);
        const QImage pattern = TestPattern(each.Width, each.Height);
        const auto bitmap
            = TBitmap::FromBytes(EncodeBmp(pattern, each.Options), QStringLiteral("pattern.bmp"));
        EXPECT_EQ(bitmap->Image(), pattern);
        EXPECT_EQ(bitmap->TransparentColor(), pattern.pixel(0, each.Height - 1));
    }
}

} // namespace
