#include "JpegImage.h"

#include <cstdio>

#include <jpeglib.h>

#include "JpegErrors.h"
#include "PictureError.h"
#include "PictureLimits.h"
#include "PixelMemory.h"

// libjpeg's errors end the step of decoding that met them (JpegErrors.h); the
// decoder turns the failure into an EPictureError after destroying the
// decompressor. The work a file may ask for is bounded (PictureLimits.h):
// the scans and blocks are counted as libjpeg reaches them.

namespace {

struct TJpegDecompressor {
    // The first member, so that libjpeg's object has the address of the whole.
    jpeg_decompress_struct Info;
    TJpegErrors Errors;
    jpeg_progress_mgr Progress;
    // The last scan counted into BlockScans.
    int CountedScan;
    long long BlockScans;
};

TJpegDecompressor& DecompressorOf(j_common_ptr info)
{
    return *reinterpret_cast<TJpegDecompressor*>(info);
}

// libjpeg calls this before each step of its work, and so once at the start
// of every scan, after the scan's header is read and before its data is.
void CheckProgress(j_common_ptr info)
{
    if (!info->is_decompressor)
        return;
    TJpegDecompressor& decompressor = DecompressorOf(info);
    const jpeg_decompress_struct& jpeg = decompressor.Info;
    if (jpeg.input_scan_number == decompressor.CountedScan)
        return;
    decompressor.CountedScan = jpeg.input_scan_number;
    if (jpeg.input_scan_number > MaxJpegScans) {
        std::snprintf(decompressor.Errors.Message, JMSG_LENGTH_MAX, "more than %d scans", MaxJpegScans);
        FailJpegStep(info);
    }
    for (int i = 0; i < jpeg.comps_in_scan; ++i) {
        const jpeg_component_info& component = *jpeg.cur_comp_info[i];
        decompressor.BlockScans += static_cast<long long>(component.width_in_blocks)
            * static_cast<long long>(component.height_in_blocks);
    }
    if (decompressor.BlockScans > MaxJpegBlockScans) {
        std::snprintf(decompressor.Errors.Message, JMSG_LENGTH_MAX,
            "decoding would cost too much: %d scans of %u x %u pixels read more than %lld blocks",
            jpeg.input_scan_number, jpeg.image_width, jpeg.image_height, MaxJpegBlockScans);
        FailJpegStep(info);
    }
}

// The steps. Each returns false when libjpeg failed; the message is then in
// decompressor.Errors.Message.

bool Create(TJpegDecompressor& decompressor)
{
    decompressor.Info.err = UseJpegErrors(decompressor.Errors);
    if (setjmp(decompressor.Errors.Jump))
        return false;
    jpeg_create_decompress(&decompressor.Info);
    decompressor.Progress.progress_monitor = CheckProgress;
    decompressor.Info.progress = &decompressor.Progress;
    return true;
}

bool ReadHeader(TJpegDecompressor& decompressor, const unsigned char* data, unsigned long size)
{
    if (setjmp(decompressor.Errors.Jump))
        return false;
    jpeg_mem_src(&decompressor.Info, data, size);
    jpeg_read_header(&decompressor.Info, TRUE);
    return true;
}

bool DecodeRows(TJpegDecompressor& decompressor, unsigned char* pixels, qsizetype bytesPerLine)
{
    if (setjmp(decompressor.Errors.Jump))
        return false;
    // Straight into the rows of a Format_RGB32 image (0xffRRGGBB in native
    // byte order); libjpeg fills the alpha byte with 0xff.
    decompressor.Info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&decompressor.Info);
    while (decompressor.Info.output_scanline < decompressor.Info.output_height) {
        JSAMPROW row = pixels + bytesPerLine * decompressor.Info.output_scanline;
        jpeg_read_scanlines(&decompressor.Info, &row, 1);
    }
    // Reads on to the end of the picture, so that a file cut off after the
    // last row is refused too.
    jpeg_finish_decompress(&decompressor.Info);
    return true;
}

// Owns the decompressor: jpeg_destroy_decompress runs however decoding ends.
class TJpegDecoder {
public:
    TJpegDecoder(QByteArrayView bytes, const QString& name)
        : FBytes(bytes)
        , FName(name)
    {
    }
    ~TJpegDecoder() { jpeg_destroy_decompress(&FDecompressor.Info); }
    Q_DISABLE_COPY_MOVE(TJpegDecoder)

    QImage Decode();

private:
    [[noreturn]] void Fail(const QString& cause) const { throw EPictureError(FName, cause); }
    [[noreturn]] void FailWithLibraryMessage() const
    {
        Fail(QString::fromLocal8Bit(FDecompressor.Errors.Message));
    }

    QByteArrayView FBytes;
    const QString& FName;
    // Zeroed, so that destroying it is harmless even if creating it failed.
    TJpegDecompressor FDecompressor {};
};

QImage TJpegDecoder::Decode()
{
    if (FBytes.isEmpty())
        Fail(QStringLiteral("the file is empty"));
    if (FBytes.size() > MaxJpegFileBytes)
        Fail(QStringLiteral("the file is larger than %1 MB").arg(MaxJpegFileBytes / (1024 * 1024)));
    if (!Create(FDecompressor))
        FailWithLibraryMessage();
    const auto* data = reinterpret_cast<const unsigned char*>(FBytes.data());
    if (!ReadHeader(FDecompressor, data, static_cast<unsigned long>(FBytes.size())))
        FailWithLibraryMessage();

    const jpeg_decompress_struct& info = FDecompressor.Info;
    if (const auto problem = PictureSizeProblem(info.image_width, info.image_height))
        Fail(*problem);

    QImage image = NewPictureImage(
        static_cast<int>(info.image_width), static_cast<int>(info.image_height), QImage::Format_RGB32);
    if (image.isNull())
        Fail(QStringLiteral("not enough memory for %1 x %2 pixels")
                 .arg(info.image_width)
                 .arg(info.image_height));
    if (!DecodeRows(FDecompressor, image.bits(), image.bytesPerLine()))
        FailWithLibraryMessage();
    return image;
}

} // namespace

TJPEGImage::TJPEGImage(QImage image)
    : TGraphic(std::move(image))
{
}

std::shared_ptr<const TJPEGImage> TJPEGImage::FromBytes(QByteArrayView bytes, const QString& name)
{
    return std::shared_ptr<const TJPEGImage>(new TJPEGImage(TJpegDecoder(bytes, name).Decode()));
}
