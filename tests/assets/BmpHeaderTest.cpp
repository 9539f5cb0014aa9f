/*
 * Reads each distinct icon file once and checks its header fields at fixed byte offsets, then its
 * length against the pixel rows those fields imply.
 */
#include "AssetFiles.h"

#include <gtest/gtest.h>

namespace {

// Every icon is a plain Windows bitmap: a 14-byte file header, a 40-byte
// BITMAPINFOHEADER, 24-bit BI_RGB rows stored bottom-up and padded to four
// bytes, and nothing after them.
TEST(BmpHeader, EveryIconIsAnUncompressedBottomUp24BitBitmap)
{
    const std::set<std::string> icons = CatalogueIconFiles();
    // With no icons the loop below would pass without checking anything.
    ASSERT_FALSE(icons.empty());
    for (const std::string& name : icons) {
        SCOPED_TRACE(name);
        const QByteArray bytes = ReadAsset(name);
        // A file that can't be opened reads as empty and ends the test here, before the reads at
        // fixed offsets run past its end.
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(LittleEndian(bytes, 2, 4), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(LittleEndian(bytes, 6, 4), 0u) << "reserved";
        EXPECT_EQ(LittleEndian(bytes, 10, 4), 54u) << "pixels follow the two headers";
        EXPECT_EQ(LittleEndian(bytes, 14, 4), 40u) << "BITMAPINFOHEADER";

        const auto width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
        const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0) << "a positive height stores the rows bottom-up";
        EXPECT_EQ(LittleEndian(bytes, 26, 2), 1u) << "planes";
        EXPECT_EQ(LittleEndian(bytes, 28, 2), 24u) << "bits per pixel";
        EXPECT_EQ(LittleEndian(bytes, 30, 4), 0u) << "BI_RGB";
        EXPECT_EQ(LittleEndian(bytes, 46, 4), 0u) << "no palette";

        // Rounds three bytes per pixel up to a multiple of four: width 29 gives 87, stored as 88,
        // so 18 rows make a file of 54 + 1584 = 1638 bytes.
        const std::int64_t rowBytes = (static_cast<std::int64_t>(width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(bytes.size(), 54 + rowBytes * height);
        const std::uint32_t imageSize = LittleEndian(bytes, 34, 4);
        EXPECT_TRUE(imageSize == 0 || imageSize == rowBytes * height) << imageSize;
    }
}

} // namespace
