/*
 * Builds the whole bitmap in memory by appending in file order: file header, info header, then the
 * rows. The sizes and the pixel offset are worked out first, because the headers that state them
 * precede the pixels. Header numbers are written low byte first, whatever the machine's byte
 * order.
 */
#include "BmpWriter.h"

namespace {

void PutU16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void PutU32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

constexpr std::uint32_t FileHeaderSize = 14;
// The fields of BITMAPINFOHEADER; a later header only appends to them.
constexpr std::uint32_t InfoHeaderFields = 40;

} // namespace

QByteArray EncodeBmp(const QImage& image, const TBmpOptions& options)
{
    // Fixes three bytes a pixel, red first, which the row loop relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    // Rounds up to a multiple of four: width 5 gives 15 colour bytes and a row of 16.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;
    const std::uint32_t offset = FileHeaderSize + options.InfoSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + pixelBytes));
    out.append("BM");
    PutU32(out, offset + pixelBytes);
    PutU32(out, 0); // two reserved words
    PutU32(out, offset);

    PutU32(out, options.InfoSize);
    PutU32(out, width);
    // Two's complement: a negative height says the rows are stored top-down.
    PutU32(out, options.TopDown ? 0u - height : height);
    PutU16(out, 1); // planes
    PutU16(out, 24);
    PutU32(out, 0); // BI_RGB
    PutU32(out, pixelBytes);
    PutU32(out, options.PixelsPerMetre);
    PutU32(out, options.PixelsPerMetre);
    PutU32(out, 0); // colours used: none, there is no palette
    PutU32(out, 0); // important colours: all
    // An InfoSize of 124 adds 84 zeros here, so the pixels start at the stated offset, 138.
    for (std::uint32_t field = InfoHeaderFields; field < options.InfoSize; ++field)
        out.append('\0');

    for (int row = 0; row < rgb.height(); ++row) {
        const int y = options.TopDown ? row : rgb.height() - 1 - row;
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar* pixel = line + 3 * x;
            // The file holds blue, green, red, the reverse of RGB888.
            out.append(static_cast<char>(pixel[2]));
            out.append(static_cast<char>(pixel[1]));
            out.append(static_cast<char>(pixel[0]));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.append('\0');
    }
    return out;
}
