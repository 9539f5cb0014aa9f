/*
 * Builds picture data in memory from arithmetic alone, so the same arguments give the same bytes
 * on every run. ManyEmptyScansJpeg strings marker segments together, and after each scan header a
 * fresh TBitWriter appends that scan's bits to the same array. Header and bits share one growing
 * buffer, so the order of the calls is the order in the file.
 */
#include "PictureFixtures.h"

#include <algorithm>
#include <initializer_list>

#include <QtEndian>

QImage TestPattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The product wraps modulo 2^32. Its top four bits give a grain of 0..15, which keeps
            // a block's red within 235..250 and its green within 20..35.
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

void PatchU16(QByteArray& bytes, int at, std::uint16_t value)
{
    // The caller keeps at + 2 within the array. data() detaches a shared QByteArray first, so
    // other copies keep their bytes.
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

    void Put(std::uint32_t bits, int count)
    {
        // The highest of the count bits goes first: Put(5, 3) sends 1, 0, 1. A count of 0 sends
        // nothing, as a run of a single block needs.
        for (int i = count - 1; i >= 0; --i) {
            FByte = static_cast<std::uint8_t>((std::uint32_t { FByte } << 1u) | ((bits >> i) & 1u));
            if (++FCount == 8)
                Flush();
        }
    }

    void Pad()
    {
        // Flush sets FCount back to 0, which ends the loop; on a byte boundary nothing is added.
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
    // The length counts its own two bytes but not the marker, so a payload can hold at most 65533
    // bytes.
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
    for (int r = 0; r < 15; ++r)
        acTable.append(static_cast<char>(r << 4));
    AppendSegment(out, 0xc4, acTable);

    const long long blocks = static_cast<long long>((width + 7) / 8) * ((height + 7) / 8);
    auto scan = [&](int first, int last, int high, int low) {
        AppendSegment(out, 0xda, Bytes({ 1, 1, 0x00, first, last, high << 4 | low }));
        TBitWriter bits(out);
        if (first == 0) {
            for (long long i = 0; i < blocks; ++i)
                bits.Put(0, 1);
        } else {
            for (long long left = blocks; left > 0;) {
                // 32767 is 2^14 + 16383, the longest run that r = 14 can express. For 5 blocks r
                // stops at 2: the code 0010, then 5 - 4 = 1 in two bits, 01.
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
        // Bit position 13 comes first, then each refinement goes one lower, down to 0. No
        // coefficient ever becomes nonzero, so the refinements carry no correction bits and the
        // same runs serve them.
        scan(k, k, 0, 13);
        for (int low = 12; low >= 0; --low)
            scan(k, k, low + 1, low);
    }
    out.append(Bytes({ 0xff, 0xd9 }));
    return out;
}
