/*
 * Makes deterministic pictures in memory: a pixel pattern, encodings of an image as JPEG or bitmap
 * bytes, and a hand-assembled progressive JPEG that needs only a size. The pattern's output can
 * feed either encoder. The encoders return self-contained byte arrays and keep no state between
 * calls. The hand-assembled JPEG appends marker segments and bit-packed scans to one array in file
 * order, while the bitmap is allocated at full size first and then patched at fixed offsets.
 */
#include "PictureFixtures.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <vector>

#include <QtEndian>

#include <jpeglib.h>

QImage TestPattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The seed is fixed, so two calls with the same size give equal images and a test can compare
    // a decoded picture with a fresh pattern.
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps modulo 2^32 by definition. The top four bits give a grain
            // of 0 to 15, which keeps red in 235..250 and green in 20..35 inside a block.
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 28);
            const bool block = ((x / 11) + (y / 7)) % 3 == 0;
            const int red = block ? 250 - grain : x * 255 / width;
            const int green = block ? 20 + grain : y * 255 / height;
            const int blue = ((x * 7 + y * 13) ^ (x * y)) & 0xff;
            line[x] = qRgb(red, green, blue);
        }
    }
    return image;
}

namespace {

[[noreturn]] void EncoderError(j_common_ptr info)
{
    // A test picture that cannot be encoded is a broken test: stop loudly.
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "cannot encode the test picture: %s\n", message);
    std::abort();
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, const TJpegOptions& options)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    // jpeg_std_error fills the whole structure, so the handler is replaced after it, and before
    // jpeg_create_compress, which can already report an error. The handler must not return,
    // because libjpeg does not expect to continue after error_exit.
    info.err = jpeg_std_error(&errors);
    errors.error_exit = EncoderError;
    jpeg_create_compress(&info);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and may replace it as the data grows. The pointer
    // and size are final only after jpeg_finish_compress, and the caller frees the memory.
    jpeg_mem_dest(&info, &buffer, &size);

    const QImage source
        = image.convertToFormat(options.Grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    info.image_width = static_cast<JDIMENSION>(source.width());
    info.image_height = static_cast<JDIMENSION>(source.height());
    info.input_components = options.Grayscale ? 1 : 3;
    info.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space and overwrite quality, sampling and scan settings, so
    // the input fields are set before this call and the options after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.Quality, TRUE);
    // By default luma is sampled 2 x 2 against 1 x 1 for chroma, which halves the chroma
    // resolution both ways. Lowering luma to 1 x 1 gives all three components full resolution.
    if (!options.Grayscale && !options.Subsampled) {
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    if (options.Coding == TJpegCoding::jcProgressive)
        jpeg_simple_progression(&info);

    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them.
        auto* row = const_cast<JSAMPLE*>(source.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// Overwrites two bytes in place, low byte first: 0x1234 becomes 34 12. The array must already
// reach at + 2, as nothing here extends it.
void PatchU16(QByteArray& bytes, int at, std::uint16_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void PatchU32(QByteArray& bytes, int at, std::uint32_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

namespace {

// Writes entropy-coded data: bits from the most significant down, a zero
// byte stuffed after every 0xff, the last byte padded with one bits.
class TBitWriter {
public:
    explicit TBitWriter(QByteArray& out)
        : FOut(out)
    {
    }

    // Takes the low count bits of the value, so Put(5, 3) writes 1, 0, 1 and a count of 0 writes
    // nothing.
    void Put(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            FByte = static_cast<std::uint8_t>((std::uint32_t { FByte } << 1u) | ((bits >> i) & 1u));
            if (++FCount == 8)
                Flush();
        }
    }

    // Must end each scan, since bits short of a full byte stay in FByte otherwise. On a byte
    // boundary it adds nothing.
    void Pad()
    {
        while (FCount != 0)
            Put(1, 1);
    }

private:
    void Flush()
    {
        FOut.append(static_cast<char>(FByte));
        if (FByte == 0xff)
            FOut.append('\0');
        FByte = 0;
        FCount = 0;
    }

    QByteArray& FOut;
    std::uint8_t FByte = 0;
    int FCount = 0;
};

void AppendSegment(QByteArray& out, std::uint8_t marker, const QByteArray& payload)
{
    out.append('\xff').append(static_cast<char>(marker));
    // The length counts its own two bytes but not the marker: a 65-byte payload gives 67, stored
    // high byte first as 00 43.
    const auto length = static_cast<std::uint16_t>(payload.size() + 2);
    out.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xff));
    out.append(payload);
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

} // namespace

QByteArray ManyEmptyScansJpeg(int width, int height)
{
    QByteArray out = Bytes({ 0xff, 0xd8 });
    AppendSegment(out, 0xdb, Bytes({ 0x00 }) + QByteArray(64, '\1')); // every quantiser 1
    AppendSegment(out, 0xc2,
        Bytes({ 8, height >> 8, height & 0xff, width >> 8, width & 0xff, 1, /* component */ 1, 0x11, 0 }));
    // DC table: the one symbol 0 (no difference) as the code "0".
    AppendSegment(out, 0xc4, Bytes({ 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00 }));
    // AC table: the end-of-band runs r << 4 (a run of 2^r + r more bits of
    // blocks), r = 0..14, as the four-bit codes 0..14.
    QByteArray acTable = Bytes({ 0x10, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    // Codes are assigned in symbol order, so symbol r << 4 gets code r and the scans can write r
    // itself in four bits. The all-ones code 1111 stays unassigned, as JPEG requires.
    for (int r = 0; r < 15; ++r)
        acTable.append(static_cast<char>(r << 4));
    AppendSegment(out, 0xc4, acTable);

    // Partial blocks count as whole ones: 17 x 8 pixels make 3 x 1 = 3 blocks.
    const long long blocks = static_cast<long long>((width + 7) / 8) * ((height + 7) / 8);
    auto scan = [&](int first, int last, int high, int low) {
        AppendSegment(out, 0xda, Bytes({ 1, 1, 0x00, first, last, high << 4 | low }));
        TBitWriter bits(out);
        if (first == 0) {
            for (long long i = 0; i < blocks; ++i)
                bits.Put(0, 1);
        } else {
            for (long long left = blocks; left > 0;) {
                // 32767 is the longest run r = 14 can express: 2^14 plus 14 extra bits of ones. A
                // run of 10 stops at r = 3 and is written as 0011, then 10 - 8 = 2 in three bits,
                // 010.
                const long long run = std::min(left, 32767LL);
                int r = 0;
                while ((2LL << r) <= run)
                    ++r;
                bits.Put(static_cast<std::uint32_t>(r), 4);
                bits.Put(static_cast<std::uint32_t>(run - (1LL << r)), r);
                left -= run;
            }
        }
        bits.Pad();
    };
    scan(0, 0, 0, 0);
    for (int k = 1; k < 64; ++k) {
        scan(k, k, 0, 13);
        // Each refinement adds one lower bit, so high must be the previous scan's low. Every
        // coefficient is still zero, so no correction bits follow the runs.
        for (int low = 12; low >= 0; --low)
            scan(k, k, low + 1, low);
    }
    out.append(Bytes({ 0xff, 0xd9 }));
    return out;
}

QByteArray EncodeBmp(const QImage& image, const TBmpOptions& options)
{
    const int width = image.width();
    const int height = image.height();
    // Rows are padded to a multiple of four bytes: 9 pixels take 27 bytes and are stored in 28.
    // The zero fill below supplies the padding and any header fields not patched.
    const int stride = (width * 3 + 3) / 4 * 4;
    const int pixelOffset = 14 + static_cast<int>(options.InfoSize);

    QByteArray bytes(pixelOffset + stride * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PatchU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    PatchU32(bytes, BmpField::PixelOffset, static_cast<std::uint32_t>(pixelOffset));
    PatchU32(bytes, BmpField::InfoSize, options.InfoSize);
    PatchU32(bytes, BmpField::Width, static_cast<std::uint32_t>(width));
    PatchU32(bytes, BmpField::Height, static_cast<std::uint32_t>(options.TopDown ? -height : height));
    PatchU16(bytes, BmpField::Planes, 1);
    PatchU16(bytes, BmpField::BitCount, 24);
    PatchU32(bytes, BmpField::Compression, 0);
    PatchU32(bytes, 34, static_cast<std::uint32_t>(stride * height));

    for (int y = 0; y < height; ++y) {
        // Bitmaps are stored bottom row first unless the height is negative: with 7 rows, y = 0
        // goes to stored row 6.
        const int storedRow = options.TopDown ? y : height - 1 - y;
        char* target = bytes.data() + pixelOffset + storedRow * stride;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            *target++ = static_cast<char>(qBlue(pixel));
            *target++ = static_cast<char>(qGreen(pixel));
            *target++ = static_cast<char>(qRed(pixel));
        }
    }
    return bytes;
}
