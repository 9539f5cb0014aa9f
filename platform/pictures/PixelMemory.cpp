#include "PixelMemory.h"

#include <sys/mman.h>

#include <cstdint>

#ifdef STREVONA_MAPPED_PIXELS
namespace {

constexpr std::size_t HugePage = std::size_t { 2 } << 20;

// The heap's own threshold for mapping a block rather than carving it out of
// memory it already holds: smaller pictures are served by the heap, often
// from pages it has touched before.
constexpr std::size_t SmallestMapped = std::size_t { 128 } << 10;

struct TMapping {
    void* Start;
    std::size_t Size;
};

void Unmap(void* info)
{
    auto* mapping = static_cast<TMapping*>(info);
    munmap(mapping->Start, mapping->Size);
    delete mapping;
}

// A block of `size` bytes of fresh memory, or nullptr when none is left. From
// a huge page's size on, it starts on a huge-page boundary and is marked for
// huge pages, so that the kernel can back each whole 2 MiB of it with one.
void* MapPixels(std::size_t size)
{
    if (size < HugePage) {
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return block == MAP_FAILED ? nullptr : block;
    }
    void* reserved
        = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(reserved);
    const std::uintptr_t aligned = (begin + HugePage - 1) & ~(HugePage - 1);
    // Give back what lies before and after the block.
    if (aligned > begin)
        munmap(reserved, aligned - begin);
    const std::uintptr_t end = begin + size + HugePage;
    munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    auto* block = reinterpret_cast<void*>(aligned);
    // A request: where the system refuses it, small pages back the block.
    madvise(block, size, MADV_HUGEPAGE);
    return block;
}

// Why: fresh memory otherwise reaches the process one 4 KiB page at a time,
// each on a fault of its own as it is first written; the site plan alone is
// 560 pages. Measured by bench/startup against a build with
// -DSTREVONA_MAPPED_PIXELS=OFF (docs/performance.md, "What the tricks give").
QImage MapPixelsInOneStep(int width, int height, std::size_t bytesPerLine, QImage::Format format)
{
    const std::size_t size = bytesPerLine * std::size_t(height);
    void* pixels = MapPixels(size);
    if (!pixels)
        return {};
#ifdef MADV_POPULATE_WRITE
    // A request too: where the system refuses it, the pages are taken one by
    // one as they are written, as ordinary memory is.
    madvise(pixels, size, MADV_POPULATE_WRITE);
#endif
    return QImage(static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(bytesPerLine), format,
        Unmap, new TMapping { pixels, size });
}

} // namespace
#endif

QImage NewPictureImage(int width, int height, QImage::Format format)
{
#ifdef STREVONA_MAPPED_PIXELS
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    if (width > 0 && height > 0 && bitsPerPixel % 8 == 0) {
        // Rows of whole 32-bit words, as QImage lays them out.
        const std::size_t bytesPerLine
            = (std::size_t(width) * static_cast<std::size_t>(bitsPerPixel / 8) + 3) / 4 * 4;
        if (bytesPerLine * std::size_t(height) >= SmallestMapped)
            return MapPixelsInOneStep(width, height, bytesPerLine, format);
    }
#endif
    return QImage(width, height, format);
}
