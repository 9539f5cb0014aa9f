#pragma once

// Where the fields of a Windows bitmap's headers lie, counted from the start
// of the file, all little-endian. The 14-byte file header comes first, then
// the info header: BITMAPINFOHEADER (40 bytes) or one of its later versions
// (V4, V5), which only append fields to it. The pixel rows follow wherever
// PixelOffset says.

#include <cstdint>

namespace BmpField {
inline constexpr int Magic = 0; // "BM"
inline constexpr int FileSize = 2;
inline constexpr int PixelOffset = 10;
inline constexpr int InfoSize = 14;
inline constexpr int Width = 18;
inline constexpr int Height = 22; // negative for rows stored top-down
inline constexpr int Planes = 26;
inline constexpr int BitCount = 28;
inline constexpr int Compression = 30;
inline constexpr int ImageSize = 34;
} // namespace BmpField

inline constexpr std::int64_t BmpFileHeaderSize = 14;
inline constexpr std::int64_t BmpInfoHeaderSize = 40;
// The header of OS/2 bitmaps, which has 16-bit sizes and is not read.
inline constexpr std::int64_t BmpOs2HeaderSize = 12;
// Uncompressed pixels, BI_RGB.
inline constexpr std::uint32_t BmpUncompressed = 0;
