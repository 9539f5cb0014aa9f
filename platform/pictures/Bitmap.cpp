#include "Bitmap.h"

#include "BitmapFields.h"
#include "PictureError.h"
#include "PictureLimits.h"

#include <cstdint>

#include <QPainter>
#include <QtEndian>
#include <QtNumeric>

// The decoder checks every field against the bytes it has before it reads
// through it: a damaged file is refused with the reason, never read past.

namespace {

// The header fields the rows are read by, each checked against the file.
struct TBitmapHeader {
    std::int64_t PixelOffset;
    std::int32_t Width;
    // Rows, whichever way they are stored.
    std::int64_t Height;
    bool BottomUp;
    // The bytes of one row's pixels, and from one stored row to the next:
    // each row is padded to a multiple of four bytes.
    std::int64_t RowBytes;
    std::int64_t Stride;
};

class TBitmapDecoder {
public:
    TBitmapDecoder(QByteArrayView bytes, const QString& name)
        : FBytes(bytes)
        , FName(name)
    {
    }

    // The picture as it is drawn transparently: premultiplied, with exactly
    // the pixels of the bottom-left pixel's colour left out (all zero) and
    // every other pixel opaque and unchanged. That colour goes to `key`.
    QImage Decode(QRgb& key) const { return ReadRows(ReadHeader(), key); }

private:
    [[noreturn]] void Fail(const QString& cause) const { throw EPictureError(FName, cause); }

    // Where the headers end: the file header and a known kind of info header.
    std::int64_t HeadersEnd() const;
    TBitmapHeader ReadHeader() const;
    // The pixel rows lie wholly inside the file, after the headers.
    void CheckRowsInFile(const TBitmapHeader& header, std::int64_t headersEnd) const;
    QImage ReadRows(const TBitmapHeader& header, QRgb& key) const;

    std::uint16_t U16(int field) const { return qFromLittleEndian<std::uint16_t>(FBytes.data() + field); }
    std::uint32_t U32(int field) const { return qFromLittleEndian<std::uint32_t>(FBytes.data() + field); }
    std::int32_t I32(int field) const { return qFromLittleEndian<std::int32_t>(FBytes.data() + field); }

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

std::int64_t TBitmapDecoder::HeadersEnd() const
{
    const std::int64_t size = FBytes.size();
    if (size == 0)
        Fail(QStringLiteral("the file is empty"));
    if (size < 2 || FBytes[BmpField::Magic] != 'B' || FBytes[BmpField::Magic + 1] != 'M')
        Fail(QStringLiteral("not a Windows bitmap (it does not begin with \"BM\")"));
    if (size < BmpField::InfoSize + 4)
        Fail(QStringLiteral("the file ends inside the header"));

    const std::int64_t infoSize = U32(BmpField::InfoSize);
    if (infoSize == BmpOs2HeaderSize)
        Fail(QStringLiteral("unsupported: OS/2 bitmap header"));
    if (infoSize < BmpInfoHeaderSize)
        Fail(QStringLiteral("the header is damaged (it claims %1 bytes)").arg(infoSize));
    // Both are below 2^33: the sum cannot overflow.
    const std::int64_t headersEnd = BmpFileHeaderSize + infoSize;
    if (size < headersEnd)
        Fail(QStringLiteral("the file ends inside the header"));
    return headersEnd;
}

TBitmapHeader TBitmapDecoder::ReadHeader() const
{
    const std::int64_t headersEnd = HeadersEnd();

    const std::uint16_t planes = U16(BmpField::Planes);
    const std::uint16_t bitCount = U16(BmpField::BitCount);
    const std::uint32_t compression = U32(BmpField::Compression);
    if (planes != 1)
        Fail(QStringLiteral("the header is damaged (%1 colour planes)").arg(planes));
    if (bitCount != 24)
        Fail(QStringLiteral("unsupported: %1 bits per pixel").arg(bitCount));
    if (compression != BmpUncompressed)
        Fail(QStringLiteral("unsupported: %1").arg(CompressionName(compression)));

    TBitmapHeader header {};
    header.PixelOffset = U32(BmpField::PixelOffset);
    header.Width = I32(BmpField::Width);
    // A negative height marks rows stored top-down.
    const std::int32_t storedHeight = I32(BmpField::Height);
    header.BottomUp = storedHeight > 0;
    header.Height = header.BottomUp ? std::int64_t { storedHeight } : -std::int64_t { storedHeight };
    if (const auto problem = PictureSizeProblem(header.Width, header.Height))
        Fail(*problem);
    header.RowBytes = std::int64_t { header.Width } * 3;
    header.Stride = (header.RowBytes + 3) / 4 * 4;
    CheckRowsInFile(header, headersEnd);
    return header;
}

void TBitmapDecoder::CheckRowsInFile(const TBitmapHeader& header, std::int64_t headersEnd) const
{
    // The last row needs only its pixels, as some writers leave its padding out.
    const std::int64_t size = FBytes.size();
    std::int64_t pixelBytes = 0;
    std::int64_t pixelEnd = 0;
    if (qMulOverflow(header.Stride, header.Height - 1, &pixelBytes)
        || qAddOverflow(pixelBytes, header.RowBytes, &pixelBytes)
        || qAddOverflow(header.PixelOffset, pixelBytes, &pixelEnd))
        Fail(QStringLiteral("the picture is too large"));
    if (header.PixelOffset < headersEnd)
        Fail(QStringLiteral("the pixel rows begin inside the header (at byte %1)").arg(header.PixelOffset));
    if (header.PixelOffset >= size)
        Fail(QStringLiteral("the pixel rows begin beyond the end of the file (at byte %1 of %2)")
                 .arg(header.PixelOffset)
                 .arg(size));
    if (pixelEnd > size)
        Fail(QStringLiteral("the file ends inside the pixel rows (%1 bytes of pixels needed, %2 present)")
                 .arg(pixelBytes)
                 .arg(size - header.PixelOffset));
}

QImage TBitmapDecoder::ReadRows(const TBitmapHeader& header, QRgb& key) const
{
    QImage image(header.Width, static_cast<int>(header.Height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        Fail(QStringLiteral("not enough memory for %1 x %2 pixels").arg(header.Width).arg(header.Height));

    const auto* pixels = reinterpret_cast<const uchar*>(FBytes.data()) + header.PixelOffset;
    const uchar* bottomLeft = pixels + (header.BottomUp ? 0 : (header.Height - 1) * header.Stride);
    key = qRgb(bottomLeft[2], bottomLeft[1], bottomLeft[0]);
    for (int y = 0; y < image.height(); ++y) {
        const std::int64_t storedRow = header.BottomUp ? header.Height - 1 - y : y;
        const uchar* source = pixels + storedRow * header.Stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < header.Width; ++x, source += 3) {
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
    QImage keyed = TBitmapDecoder(bytes, name).Decode(key);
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
