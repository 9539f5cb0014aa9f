#pragma once

// What reading one picture may cost, in one place. Each decoder checks these
// before it allocates or decodes anything, so a damaged or hostile file is
// refused with the reason instead of asking for gigabytes of memory or
// minutes of work. The console's own pictures lie far below every limit.
// What decoding costs per byte and per block, the figures these bounds rest
// on, is measured by bench/PictureBench.cpp (see docs/performance.md).

#include <cstdint>
#include <optional>

#include <QString>
#include <QtGlobal>

// The pixels of any picture: at most this many a side, and in all.
inline constexpr int MaxPictureSide = 16384;
inline constexpr std::int64_t MaxPicturePixels = 64 * 1024 * 1024;

// A picture read by path is read whole. Far beyond the largest file a decoder
// accepts, small enough to hold in memory.
inline constexpr qint64 MaxPictureFileBytes = 256 * 1024 * 1024;

// A JPEG file larger than this is refused unread: decoding costs in
// proportion to the coded bytes, however few pixels the file claims.
inline constexpr qsizetype MaxJpegFileBytes = 64 * 1024 * 1024;

// A damaged progressive JPEG can hold thousands of tiny scans, each of which
// costs a pass over the whole picture; real pictures have about ten.
inline constexpr int MaxJpegScans = 1000;

// The 8 x 8 blocks that a JPEG's scans read, summed over the scans. A
// baseline picture reads each block once; a progressive one reads a
// component's blocks again in every scan that carries it, and a scan that
// carries almost no data still walks every block. This keeps every accepted
// picture at about a second of decoding or less, while an ordinary
// progressive picture of the largest size allowed (64 Mpixel) reads about 14
// million.
inline constexpr long long MaxJpegBlockScans = 32LL * 1024 * 1024;

// Why a picture of this size is refused, or nothing when it is acceptable.
std::optional<QString> PictureSizeProblem(std::int64_t width, std::int64_t height);
