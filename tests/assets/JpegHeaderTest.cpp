/*
 * Walks the marker segments of each JPEG up to its first scan, collects the JFIF and frame fields
 * into a TJpegHeader, and compares them with the values expected for that picture. The sizes come
 * from the layout constants, so a picture and its place in the window can't drift apart unnoticed.
 */
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// What the markers of a JPEG file say about it, read from its bytes.
struct TJpegHeader {
    // The fields read are unsigned, so a -1 left standing means the segment was never found and
    // fails the comparison.
    int JfifMajor = -1;
    int JfifMinor = -1;
    int DensityUnits = -1;
    int XDensity = -1;
    int YDensity = -1;
    std::optional<int> FrameMarker; // 0xC0 baseline, 0xC2 progressive, ...
    // Counted because a second frame header would overwrite the fields of the first.
    int FrameCount = 0;
    int Precision = -1;
    int Width = -1;
    int Height = -1;
    int Components = -1;
};

// Uses EXPECT and ADD_FAILURE, since the ASSERT macros can't be used in a function that returns a
// value.
TJpegHeader ReadJpegHeader(const QByteArray& bytes)
{
    TJpegHeader header;
    EXPECT_GE(bytes.size(), 4);
    EXPECT_EQ(BigEndian16(bytes, 0), 0xFFD8u) << "no start of image";
    qsizetype at = 2;
    // Walk the marker segments up to the first scan.
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes.at(at)) != 0xFF) {
            ADD_FAILURE() << "no marker at " << at;
            break;
        }
        const int marker = static_cast<std::uint8_t>(bytes.at(at + 1));
        const qsizetype length = BigEndian16(bytes, at + 2);
        const qsizetype body = at + 4;
        // Compressed data follows the scan header without segment lengths, so the walk can't go
        // on.
        if (marker == 0xDA)
            break;
        // The five bytes include the zero that ends the identifier.
        if (marker == 0xE0 && bytes.mid(body, 5) == QByteArray("JFIF", 5)) {
            header.JfifMajor = static_cast<std::uint8_t>(bytes.at(body + 5));
            header.JfifMinor = static_cast<std::uint8_t>(bytes.at(body + 6));
            header.DensityUnits = static_cast<std::uint8_t>(bytes.at(body + 7));
            header.XDensity = static_cast<int>(BigEndian16(bytes, body + 8));
            header.YDensity = static_cast<int>(BigEndian16(bytes, body + 10));
        }
        // Start-of-frame markers: C0..CF except DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            header.FrameMarker = marker;
            ++header.FrameCount;
            header.Precision = static_cast<std::uint8_t>(bytes.at(body));
            // Height is stored before width.
            header.Height = static_cast<int>(BigEndian16(bytes, body + 1));
            header.Width = static_cast<int>(BigEndian16(bytes, body + 3));
            header.Components = static_cast<std::uint8_t>(bytes.at(body + 5));
        }
        // The stored length counts its own two bytes but not the two of the marker: a segment at 2
        // with length 16 leads to 20.
        at += 2 + length;
    }
    return header;
}

struct TJpegCase {
    const char* File;
    int JfifMinor;
    int FrameMarker;
    int Dpi;
    int Width;
    int Height;
};

// Names the case by its file in the test's listing.
void PrintTo(const TJpegCase& jpeg, std::ostream* out)
{
    *out << jpeg.File;
}

class JpegHeader : public testing::TestWithParam<TJpegCase> { };

TEST_P(JpegHeader, CarriesTheFieldsTheWindowExpects)
{
    const TJpegCase& expected = GetParam();
    const QByteArray bytes = ReadAsset(expected.File);
    // Stops on a missing file before its bytes are indexed.
    ASSERT_FALSE(bytes.isEmpty()) << expected.File;
    const TJpegHeader header = ReadJpegHeader(bytes);

    EXPECT_EQ(header.JfifMajor, 1);
    EXPECT_EQ(header.JfifMinor, expected.JfifMinor);
    EXPECT_EQ(header.DensityUnits, 1) << "density in dots per inch";
    EXPECT_EQ(header.XDensity, expected.Dpi);
    EXPECT_EQ(header.YDensity, expected.Dpi);
    EXPECT_EQ(header.FrameCount, 1);
    EXPECT_EQ(header.FrameMarker, expected.FrameMarker);
    EXPECT_EQ(header.Precision, 8);
    EXPECT_EQ(header.Components, 3);
    EXPECT_EQ(header.Width, expected.Width);
    EXPECT_EQ(header.Height, expected.Height);
    EXPECT_EQ(BigEndian16(bytes, bytes.size() - 2), 0xFFD9u) << "no end of image";
}

// Test names must be unique within the suite, so a third case needs its own name in the lambda,
// which calls everything after index 0 "Preview".
INSTANTIATE_TEST_SUITE_P(Pictures, JpegHeader,
    testing::Values(TJpegCase { "plan.jpg", 1, 0xC0, 300, PlanSize.Width, PlanSize.Height },
        TJpegCase { "preview.jpg", 2, 0xC2, 72, WindowLayout::PreviewPicture.Bounds.Width,
            WindowLayout::PreviewPicture.Bounds.Height }),
    [](const testing::TestParamInfo<TJpegCase>& param) { return param.index == 0 ? "Plan" : "Preview"; });

} // namespace
