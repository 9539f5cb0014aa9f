/*
 * Feeds damaged bitmaps and JPEGs to ReadPicture and expects an EPictureError. Valid pictures are
 * encoded from a test pattern, then helpers working on a copy patch a field, overwrite a byte or
 * cut off the end, so that a case differs from a good file in a known way. One test goes through a
 * table of such cases and checks the reported name and cause; the other tries every shorter length
 * of three whole files. The damaged bytes are held in blocks of their exact size while they are
 * read.
 */
#include "PictureError.h"
#include "PictureFormat.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "PictureFixtures.h"

namespace {

// These two are format values, not functions: they fill the Format column of the tables and are
// passed on to ReadPicture.
constexpr auto ReadBmp = TPictureFormat::pfBitmap;
constexpr auto ReadJpeg = TPictureFormat::pfJpeg;

// Bytes in a block of exactly their size, so that a decoder that reads past
// their end reads outside the block, where AddressSanitizer sees it. A
// QByteArray keeps a zero after its bytes, and one cut shorter keeps its
// whole block, the bytes after the cut included.
class TExactBytes {
public:
    // Left implicit so that a table row can give a QByteArray, or {} for an empty file. The copy
    // runs from begin() to end(), which leaves out the QByteArray's closing zero.
    TExactBytes(const QByteArray& bytes = {})
        : FSize(bytes.size())
        , FData(std::make_unique<char[]>(static_cast<std::size_t>(FSize)))
    {
        std::copy(bytes.begin(), bytes.end(), FData.get());
    }

    // The view does not own the bytes, so the object must outlive it. A temporary from Cut passed
    // straight to ReadPicture lives until that call is over.
    operator QByteArrayView() const { return QByteArrayView(FData.get(), FSize); }

private:
    // Must stay declared before FData: members are initialised in this order, and the size of the
    // array is read from FSize.
    qsizetype FSize;
    std::unique_ptr<char[]> FData;
};

// The first `size` bytes, and nothing after them.
TExactBytes Cut(const QByteArray& bytes, qsizetype size)
{
    // `size` must lie between 0 and the size of `bytes`, as first() requires.
    return TExactBytes(bytes.first(size));
}

// Takes the bytes by value, as the other With helpers do, so one encoded picture can serve many
// table rows without carrying damage from one to the next.
QByteArray WithByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

QByteArray WithU16(QByteArray bytes, int at, std::uint16_t value)
{
    PatchU16(bytes, at, value);
    return bytes;
}

// Calls can be nested to change two fields, as the 16384 x 16384 row does for width and height.
QByteArray WithU32(QByteArray bytes, int at, std::uint32_t value)
{
    PatchU32(bytes, at, value);
    return bytes;
}

// Where the entropy-coded data of the first scan begins: after the SOS
// marker segment.
qsizetype ScanStart(const QByteArray& jpeg)
{
    const qsizetype sos = jpeg.indexOf("\xff\xda");
    // The segment's length is big-endian and counts its own two bytes but not the marker's two,
    // hence the 2 added below. With three components the length is 12, so the data begin 14 bytes
    // after the start of the marker.
    const auto length
        = static_cast<unsigned char>(jpeg[sos + 2]) << 8 | static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

// The frame header (SOF0 or SOF2) claiming another size.
QByteArray WithJpegSize(QByteArray jpeg, int width, int height)
{
    qsizetype sof = jpeg.indexOf("\xff\xc0");
    // A progressive file has no SOF0, so its SOF2 is looked for instead; one of the two must be
    // present, as the writes below rely on the position.
    if (sof < 0)
        sof = jpeg.indexOf("\xff\xc2");
    // After the marker come two bytes of length and one of precision, so the height is at 5 and
    // the width at 7, both high byte first. A width of 20000 is 0x4e20 and is stored as 0x4e,
    // 0x20.
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width);
    return jpeg;
}

// The cause needs to match only in part, so the table can hold short fragments. An exception of
// another type is not caught here and fails the test through gtest.
void ExpectRefused(TPictureFormat format, QByteArrayView bytes, const QString& name, const char* cause)
{
    try {
        ReadPicture(format, bytes, name);
        ADD_FAILURE() << "the damaged picture was accepted";
    } catch (const EPictureError& error) {
        EXPECT_EQ(error.Picture(), name);
        // The message itself must also give the picture's name, in double quotes.
        EXPECT_NE(std::string(error.what()).find("\"" + name.toStdString() + "\""), std::string::npos)
            << error.what();
        EXPECT_TRUE(error.Cause().contains(QLatin1String(cause))) << error.what();
    }
}

// Bytes holds a unique_ptr, so a case cannot be copied: rows are built in place and the loop must
// take them by reference.
struct DamageCase {
    const char* Name;
    TPictureFormat Format;
    TExactBytes Bytes;
    const char* Cause;
};

TEST(PictureDamage, DamagedPicturesAreRefusedWithTheirCause)
{
    // 7 pixels wide: rows of 21 bytes padded to 24.
    const QByteArray bmp = EncodeBmp(TestPattern(7, 5));
    // The pixels of a file with a 124-byte header begin at 14 + 124 = 138, against 14 + 40 = 54
    // for `bmp`; the two rows cut where the headers end use these numbers.
    const QByteArray bmpV5 = EncodeBmp(TestPattern(7, 5), { false, 124 });
    // libjpeg by itself only warns about a premature end or corrupt data and carries on with
    // made-up pixels. The rows expecting those texts therefore hold only while the reader turns
    // warnings into refusals.
    const QByteArray jpeg = EncodeJpeg(TestPattern(40, 30));
    const QByteArray progressive = EncodeJpeg(TestPattern(40, 30), { TJpegCoding::jcProgressive });

    // The last scan whole, then a second start-of-image marker where the
    // end-of-image marker belongs.
    const QByteArray damagedAfterTheScan = jpeg.first(jpeg.size() - 2) + "\xff\xd8";

    // Inside a scan a data byte 0xff is followed by 0, so 0xff 0xd3 is taken for a restart marker
    // where none belongs. The scan must be longer than 41 bytes for both writes to land in it.
    QByteArray markerInScan = jpeg;
    markerInScan[ScanStart(jpeg) + 40] = '\xff';
    markerInScan[ScanStart(jpeg) + 41] = '\xd3';

    // `bmp` is 54 + 5 * 24 = 174 bytes. Cutting off 5 removes the last row's 3 padding bytes and 2
    // of its pixel bytes, while a cut of 3 would take padding alone. Claiming 6 rows asks for 54 +
    // 6 * 24 = 198 bytes. The most negative height, 0x80000000, has no positive counterpart in 32
    // bits, so it cannot simply be negated like other top-down heights.
    const DamageCase cases[] = {
        { "bitmap: empty", ReadBmp, {}, "empty" },
        { "bitmap: only the magic", ReadBmp, Cut(bmp, 2), "ends inside the header" },
        { "bitmap: cut in the header", ReadBmp, Cut(bmp, 30), "ends inside the header" },
        { "bitmap: header size beyond the file", ReadBmp, WithU32(bmp, BmpField::InfoSize, 0xfffffff0u),
            "ends inside the header" },
        { "bitmap: header size too small", ReadBmp, WithU32(bmp, BmpField::InfoSize, 20),
            "header is damaged" },
        { "bitmap: wrong magic", ReadBmp, QByteArray("PK\x03\x04 not a picture at all, just text"),
            "does not begin with \"BM\"" },
        { "bitmap: a JPEG", ReadBmp, jpeg, "does not begin with \"BM\"" },
        { "bitmap: a wrong first byte before the 'M'", ReadBmp, WithByte(bmp, 0, 'X'),
            "does not begin with \"BM\"" },
        { "bitmap: a wrong byte after the 'B'", ReadBmp, WithByte(bmp, 1, 'X'),
            "does not begin with \"BM\"" },
        { "bitmap: ends where its headers end", ReadBmp, Cut(bmp, 54),
            "the pixel rows begin beyond the end of the file (at byte 54 of 54)" },
        { "bitmap: ends where its V5 headers end", ReadBmp, Cut(bmpV5, 138),
            "the pixel rows begin beyond the end of the file (at byte 138 of 138)" },
        { "bitmap: cut in the pixel rows", ReadBmp, Cut(bmp, bmp.size() - 5), "ends inside the pixel rows" },
        { "bitmap: height claims more rows than the file holds", ReadBmp, WithU32(bmp, BmpField::Height, 6),
            "ends inside the pixel rows" },
        { "bitmap: pixel offset beyond the file", ReadBmp, WithU32(bmp, BmpField::PixelOffset, 4000),
            "beyond the end of the file" },
        { "bitmap: pixel offset at the file's end", ReadBmp,
            WithU32(bmp, BmpField::PixelOffset, static_cast<std::uint32_t>(bmp.size())),
            "beyond the end of the file" },
        { "bitmap: pixel offset inside the header", ReadBmp, WithU32(bmp, BmpField::PixelOffset, 20),
            "begin inside the header" },
        { "bitmap: huge width", ReadBmp, WithU32(bmp, BmpField::Width, 100000), "too large" },
        { "bitmap: more pixels than allowed, sides allowed", ReadBmp,
            WithU32(WithU32(bmp, BmpField::Width, 16384), BmpField::Height, 16384), "too large" },
        { "bitmap: most negative height", ReadBmp, WithU32(bmp, BmpField::Height, 0x80000000u), "too large" },
        { "bitmap: zero width", ReadBmp, WithU32(bmp, BmpField::Width, 0), "no pixels" },
        { "bitmap: zero height", ReadBmp, WithU32(bmp, BmpField::Height, 0), "no pixels" },
        { "bitmap: negative width", ReadBmp, WithU32(bmp, BmpField::Width, static_cast<std::uint32_t>(-7)),
            "no pixels" },
        { "bitmap: 8 bits per pixel", ReadBmp, WithU16(bmp, BmpField::BitCount, 8),
            "unsupported: 8 bits per pixel" },
        { "bitmap: 32 bits per pixel", ReadBmp, WithU16(bmp, BmpField::BitCount, 32),
            "unsupported: 32 bits per pixel" },
        { "bitmap: RLE8", ReadBmp, WithU32(bmp, BmpField::Compression, 1), "unsupported: RLE8 compression" },
        { "bitmap: RLE4", ReadBmp, WithU32(bmp, BmpField::Compression, 2), "unsupported: RLE4 compression" },
        { "bitmap: bit fields", ReadBmp, WithU32(bmp, BmpField::Compression, 3),
            "unsupported: bit-field pixels" },
        { "bitmap: embedded JPEG", ReadBmp, WithU32(bmp, BmpField::Compression, 4),
            "unsupported: embedded JPEG" },
        { "bitmap: embedded PNG", ReadBmp, WithU32(bmp, BmpField::Compression, 5),
            "unsupported: embedded PNG" },
        { "bitmap: unknown compression", ReadBmp, WithU32(bmp, BmpField::Compression, 6),
            "unsupported: compression 6" },
        { "bitmap: OS/2 header", ReadBmp, WithU32(bmp, BmpField::InfoSize, 12), "unsupported: OS/2" },
        { "bitmap: no colour planes", ReadBmp, WithU16(bmp, BmpField::Planes, 0), "header is damaged" },

        { "jpeg: empty", ReadJpeg, {}, "empty" },
        { "jpeg: wrong magic", ReadJpeg, bmp, "Not a JPEG file" },
        { "jpeg: only the start marker", ReadJpeg, Cut(jpeg, 2), "Premature end" },
        { "jpeg: cut in the header", ReadJpeg, Cut(jpeg, 100), "Premature end" },
        { "jpeg: cut in the scan", ReadJpeg, Cut(jpeg, (ScanStart(jpeg) + jpeg.size()) / 2),
            "Premature end" },
        { "jpeg: cut just before the end marker", ReadJpeg, Cut(jpeg, jpeg.size() - 2), "Premature end" },
        { "jpeg: progressive, cut in the scans", ReadJpeg, Cut(progressive, progressive.size() * 2 / 3),
            "Premature end" },
        { "jpeg: damaged after its last scan", ReadJpeg, damagedAfterTheScan, "two SOI markers" },
        { "jpeg: marker inside the scan", ReadJpeg, markerInScan, "Corrupt JPEG data" },
        { "jpeg: huge width", ReadJpeg, WithJpegSize(jpeg, 20000, 30), "too large" },
        { "jpeg: more pixels than allowed, sides allowed", ReadJpeg, WithJpegSize(jpeg, 10000, 10000),
            "too large" },
        { "jpeg: zero width", ReadJpeg, WithJpegSize(jpeg, 0, 30), "Empty JPEG image" },
        { "jpeg: zero height", ReadJpeg, WithJpegSize(progressive, 40, 0), "Empty JPEG image" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        // All rows share one name, so the trace above is what tells them apart when a check fails.
        ExpectRefused(each.Format, each.Bytes, QStringLiteral("camera04.pic"), each.Cause);
    }
}

TEST(PictureDamage, EveryCutOffFileIsRefused)
{
    // 4 pixels wide: the rows need no padding, so every byte is needed.
    const struct {
        const char* Name;
        TPictureFormat Format;
        QByteArray Bytes;
    } pictures[] = {
        { "bitmap", ReadBmp, EncodeBmp(TestPattern(4, 6)) },
        { "baseline jpeg", ReadJpeg, EncodeJpeg(TestPattern(24, 16)) },
        { "progressive jpeg", ReadJpeg, EncodeJpeg(TestPattern(24, 16), { TJpegCoding::jcProgressive }) },
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.Name);
        // Shows first that the whole file is readable; otherwise the refusals below would prove
        // nothing about the cut.
        EXPECT_NO_THROW(ReadPicture(picture.Format, picture.Bytes, QStringLiteral("whole")));
        // Runs from the empty file to one byte short: the bitmap has 54 + 6 * 12 = 126 bytes,
        // giving cuts of 0 to 125. The longest JPEG cut still holds the 0xff of the end marker but
        // not its 0xd9.
        for (qsizetype size = 0; size < picture.Bytes.size(); ++size) {
            SCOPED_TRACE(testing::Message() << "cut to " << size << " bytes");
            // Only the exception's type is checked, because the cause changes with the place of
            // the cut: an empty file, a broken header or missing pixels.
            EXPECT_THROW(
                ReadPicture(picture.Format, Cut(picture.Bytes, size), QStringLiteral("cut")), EPictureError);
        }
    }
}

} // namespace
