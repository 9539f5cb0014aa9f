#include "PixelMemory.h"

#include <sys/mman.h>

#include <cstdint>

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

// `size` bytes starting on a huge-page boundary, so that the kernel can back
// the first whole 2 MiB of them with one page; nullptr when none are left.
void* MapAligned(std::size_t size)
{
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
    return reinterpret_cast<void*>(aligned);
}

} // namespace

QImage NewPictureImage(int width, int height, QImage::Format format)
{
    const QImage probe(1, 1, format);
    const auto bytesPerPixel = static_cast<std::size_t>(probe.depth() / 8);
    if (width <= 0 || height <= 0 || probe.depth() % 8 != 0)
        return QImage(width, height, format);
    // Rows of whole 32-bit words, as QImage lays them out.
    const std::size_t bytesPerLine = (std::size_t(width) * bytesPerPixel + 3) / 4 * 4;
    const std::size_t size = bytesPerLine * std::size_t(height);
    if (size < SmallestMapped)
        return QImage(width, height, format);

    void* pixels = nullptr;
    if (size >= HugePage) {
        pixels = MapAligned(size);
    } else {
        pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels == MAP_FAILED)
            pixels = nullptr;
    }
    if (!pixels)
        return {};
    // Both are requests: where the system refuses them, the pages are taken
    // one by one as they are written, as ordinary memory is.
    if (size >= HugePage)
        madvise(pixels, size, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(pixels, size, MADV_POPULATE_WRITE);
#endif
    QImage image(static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(bytesPerLine), format,
        Unmap, new TMapping { pixels, size });
    return image;
}
