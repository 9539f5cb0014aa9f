#include "Graphics.h"

#include <cstdint>

#include <QPainter>
#include <QtEndian>
#include <QtNumeric>

// The reader checks every field against the bytes it has before it reads
// through it: a damaged file is refused with the reason, never read past.

namespace {

constexpr std::int64_t FileHeaderSize = 14;
// BITMAPINFOHEADER; the later versions (V4, V5) only append fields to it.
constexpr std::int64_t InfoHeaderSize = 40;
constexpr std::int64_t OS2HeaderSize = 12;
constexpr std::uint32_t BiRgb = 0;

class TBitmapReader {
public:
    TBitmapReader(QByteArrayView bytes, const QString& name)
        : FBytes(bytes)
        , FName(name)
    {
    }

    // The picture as it is drawn transparently: premultiplied, with exactly
    // the pixels of the bottom-left pixel's colour left out (all zero) and
    // every other pixel opaque and unchanged. That colour goes to `key`.
    QImage Read(QRgb& key) const;

private:
    [[noreturn]] void Fail(const QString& cause) const { throw EPictureError(FName, cause); }

    std::uint16_t U16(std::int64_t at) const { return qFromLittleEndian<std::uint16_t>(FBytes.data() + at); }
    std::uint32_t U32(std::int64_t at) const { return qFromLittleEndian<std::uint32_t>(FBytes.data() + at); }
    std::int32_t I32(std::int64_t at) const { return qFromLittleEndian<std::int32_t>(FBytes.data() + at); }

    QByteArrayView FBytes;
    const QString& FName;
};

QString CompressionName(std::uint32_t compression)
{
    switch (compression) {
    case 1:
        return QStringLiteral("RLE8 compression");
    case 2:
        return QStringLiteral("RLE4 compression");
    case 3:
        return QStringLiteral("bit-field pixels");
    case 4:
        return QStringLiteral("embedded JPEG");
    case 5:
        return QStringLiteral("embedded PNG");
    default:
        return QStringLiteral("compression %1").arg(compression);
    }
}

QImage TBitmapReader::Read(QRgb& key) const
{
    const std::int64_t size = FBytes.size();
    if (size == 0)
        Fail(QStringLiteral("the file is empty"));
    if (size < 2 || FBytes[0] != 'B' || FBytes[1] != 'M')
        Fail(QStringLiteral("not a Windows bitmap (it does not begin with \"BM\")"));
    if (size < FileHeaderSize + 4)
        Fail(QStringLiteral("the file ends inside the header"));

    const std::int64_t infoSize = U32(FileHeaderSize);
    if (infoSize == OS2HeaderSize)
        Fail(QStringLiteral("unsupported: OS/2 bitmap header"));
    if (infoSize < InfoHeaderSize)
        Fail(QStringLiteral("the header is damaged (it claims %1 bytes)").arg(infoSize));
    // Both are below 2^33: the sum cannot overflow.
    const std::int64_t headersEnd = FileHeaderSize + infoSize;
    if (size < headersEnd)
        Fail(QStringLiteral("the file ends inside the header"));

    const std::int64_t pixelOffset = U32(10);
    const std::int32_t width = I32(18);
    const std::int32_t storedHeight = I32(22);
    const std::uint16_t planes = U16(26);
    const std::uint16_t bitCount = U16(28);
    const std::uint32_t compression = U32(30);

    if (planes != 1)
        Fail(QStringLiteral("the header is damaged (%1 colour planes)").arg(planes));
    if (bitCount != 24)
        Fail(QStringLiteral("unsupported: %1 bits per pixel").arg(bitCount));
    if (compression != BiRgb)
        Fail(QStringLiteral("unsupported: %1").arg(CompressionName(compression)));

    // A negative height marks rows stored top-down.
    const bool bottomUp = storedHeight > 0;
    const std::int64_t height = bottomUp ? std::int64_t { storedHeight } : -std::int64_t { storedHeight };
    if (const auto problem = PictureSizeProblem(width, height))
        Fail(*problem);

    // Each row is padded to a multiple of four bytes; the last row needs only
    // its pixels, as some writers leave its padding out.
    const std::int64_t rowBytes = std::int64_t { width } * 3;
    const std::int64_t stride = (rowBytes + 3) / 4 * 4;
    std::int64_t pixelBytes = 0;
    std::int64_t pixelEnd = 0;
    if (qMulOverflow(stride, height - 1, &pixelBytes) || qAddOverflow(pixelBytes, rowBytes, &pixelBytes)
        || qAddOverflow(pixelOffset, pixelBytes, &pixelEnd))
        Fail(QStringLiteral("the picture is too large"));
    if (pixelOffset < headersEnd)
        Fail(QStringLiteral("the pixel rows begin inside the header (at byte %1)").arg(pixelOffset));
    if (pixelOffset >= size)
        Fail(QStringLiteral("the pixel rows begin beyond the end of the file (at byte %1 of %2)")
                 .arg(pixelOffset)
                 .arg(size));
    if (pixelEnd > size)
        Fail(QStringLiteral("the file ends inside the pixel rows (%1 bytes of pixels needed, %2 present)")
                 .arg(pixelBytes)
                 .arg(size - pixelOffset));

    QImage image(width, static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        Fail(QStringLiteral("not enough memory for %1 x %2 pixels").arg(width).arg(height));

    const auto* pixels = reinterpret_cast<const uchar*>(FBytes.data()) + pixelOffset;
    const uchar* bottomLeft = pixels + (bottomUp ? 0 : (height - 1) * stride);
    key = qRgb(bottomLeft[2], bottomLeft[1], bottomLeft[0]);
    for (int y = 0; y < image.height(); ++y) {
        const std::int64_t storedRow = bottomUp ? height - 1 - y : y;
        const uchar* source = pixels + storedRow * stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += 3) {
            const QRgb pixel = qRgb(source[2], source[1], source[0]);
            target[x] = pixel == key ? 0 : pixel;
        }
    }
    return image;
}

} // namespace

TBitmap::TBitmap(QImage keyed, QRgb transparentColor)
    : TGraphic(std::move(keyed))
    , FTransparentColor(transparentColor)
{
}

std::shared_ptr<const TBitmap> TBitmap::FromBytes(QByteArrayView bytes, const QString& name)
{
    QRgb key = 0;
    QImage keyed = TBitmapReader(bytes, name).Read(key);
    return std::shared_ptr<const TBitmap>(new TBitmap(std::move(keyed), key));
}

QImage TBitmap::Image() const
{
    // Every opaque pixel of the kept picture is already 0xffRRGGBB; only the
    // left-out pixels get their colour back.
    const QImage& keyed = Pixels();
    QImage image(keyed.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(keyed.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            target[x] = source[x] == 0 ? FTransparentColor : source[x];
    }
    return image;
}

void TBitmap::Draw(QPainter& painter, QPoint at, bool transparent) const
{
    // Drawn opaque, the left-out pixels show their colour again: the picture's
    // rectangle in that colour, then the kept pixels over it. No copy of the
    // picture is made for a paint.
    if (!transparent)
        painter.fillRect(QRect(at, Pixels().size()), QColor::fromRgb(FTransparentColor));
    DrawPixels(painter, at, Pixels());
}

std::optional<QRgb> TBitmap::TransparentColor() const
{
    return FTransparentColor;
}
