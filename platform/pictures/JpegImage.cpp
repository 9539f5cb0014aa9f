#include "Graphics.h"

#include <cstdio>

#include <jpeglib.h>

#include "JpegErrors.h"
#include "PictureLimits.h"
#include "PixelMemory.h"

// libjpeg's errors end the step of decoding that met them (JpegErrors.h); the
// reader turns the failure into an EPictureError after destroying the
// decompressor. The work a file may ask for is bounded (PictureLimits.h):
// the scans and blocks are counted as libjpeg reaches them.

namespace {

struct TJpegDecoder {
    // The first member, so that the decompressor's address is the decoder's.
    jpeg_decompress_struct Info;
    TJpegErrors Errors;
    jpeg_progress_mgr Progress;
    // The last scan counted into BlockScans.
    int CountedScan;
    long long BlockScans;
};

TJpegDecoder& DecoderOf(j_common_ptr info)
{
    return *reinterpret_cast<TJpegDecoder*>(info);
}

// libjpeg calls this before each step of its work, and so once at the start
// of every scan, after the scan's header is read and before its data is.
void CheckProgress(j_common_ptr info)
{
    if (!info->is_decompressor)
        return;
    TJpegDecoder& decoder = DecoderOf(info);
    const jpeg_decompress_struct& jpeg = decoder.Info;
    if (jpeg.input_scan_number == decoder.CountedScan)
        return;
    decoder.CountedScan = jpeg.input_scan_number;
    if (jpeg.input_scan_number > MaxJpegScans) {
        std::snprintf(decoder.Errors.Message, JMSG_LENGTH_MAX, "more than %d scans", MaxJpegScans);
        FailJpegStep(info);
    }
    for (int i = 0; i < jpeg.comps_in_scan; ++i) {
        const jpeg_component_info& component = *jpeg.cur_comp_info[i];
        decoder.BlockScans += static_cast<long long>(component.width_in_blocks)
            * static_cast<long long>(component.height_in_blocks);
    }
    if (decoder.BlockScans > MaxJpegBlockScans) {
        std::snprintf(decoder.Errors.Message, JMSG_LENGTH_MAX,
            "decoding would cost too much: %d scans of %u x %u pixels read more than %lld blocks",
            jpeg.input_scan_number, jpeg.image_width, jpeg.image_height, MaxJpegBlockScans);
        FailJpegStep(info);
    }
}

// The steps. Each returns false when libjpeg failed; the message is then in
// decoder.Errors.Message.

bool Create(TJpegDecoder& decoder)
{
    decoder.Info.err = UseJpegErrors(decoder.Errors);
    if (setjmp(decoder.Errors.Jump))
        return false;
    jpeg_create_decompress(&decoder.Info);
    decoder.Progress.progress_monitor = CheckProgress;
    decoder.Info.progress = &decoder.Progress;
    return true;
}

bool ReadHeader(TJpegDecoder& decoder, const unsigned char* data, unsigned long size)
{
    if (setjmp(decoder.Errors.Jump))
        return false;
    jpeg_mem_src(&decoder.Info, data, size);
    jpeg_read_header(&decoder.Info, TRUE);
    return true;
}

bool Decode(TJpegDecoder& decoder, unsigned char* pixels, qsizetype bytesPerLine)
{
    if (setjmp(decoder.Errors.Jump))
        return false;
    // Straight into the rows of a Format_RGB32 image (0xffRRGGBB in native
    // byte order); libjpeg fills the alpha byte with 0xff.
    decoder.Info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&decoder.Info);
    while (decoder.Info.output_scanline < decoder.Info.output_height) {
        JSAMPROW row = pixels + bytesPerLine * decoder.Info.output_scanline;
        jpeg_read_scanlines(&decoder.Info, &row, 1);
    }
    // Reads on to the end of the picture, so that a file cut off after the
    // last row is refused too.
    jpeg_finish_decompress(&decoder.Info);
    return true;
}

// Owns the decompressor: jpeg_destroy_decompress runs however decoding ends.
class TJpegReader {
public:
    TJpegReader(QByteArrayView bytes, const QString& name)
        : FBytes(bytes)
        , FName(name)
    {
    }
    ~TJpegReader() { jpeg_destroy_decompress(&FDecoder.Info); }
    Q_DISABLE_COPY_MOVE(TJpegReader)

    QImage Read();

private:
    [[noreturn]] void Fail(const QString& cause) const { throw EPictureError(FName, cause); }
    [[noreturn]] void FailWithLibraryMessage() const
    {
        Fail(QString::fromLocal8Bit(FDecoder.Errors.Message));
    }

    QByteArrayView FBytes;
    const QString& FName;
    // Zeroed, so that destroying it is harmless even if creating it failed.
    TJpegDecoder FDecoder {};
};

QImage TJpegReader::Read()
{
    if (FBytes.isEmpty())
        Fail(QStringLiteral("the file is empty"));
    if (FBytes.size() > MaxJpegFileBytes)
        Fail(QStringLiteral("the file is larger than %1 MB").arg(MaxJpegFileBytes / (1024 * 1024)));
    if (!Create(FDecoder))
        FailWithLibraryMessage();
    const auto* data = reinterpret_cast<const unsigned char*>(FBytes.data());
    if (!ReadHeader(FDecoder, data, static_cast<unsigned long>(FBytes.size())))
        FailWithLibraryMessage();

    const jpeg_decompress_struct& info = FDecoder.Info;
    if (const auto problem = PictureSizeProblem(info.image_width, info.image_height))
        Fail(*problem);

    QImage image = NewPictureImage(
        static_cast<int>(info.image_width), static_cast<int>(info.image_height), QImage::Format_RGB32);
    if (image.isNull())
        Fail(QStringLiteral("not enough memory for %1 x %2 pixels")
                 .arg(info.image_width)
                 .arg(info.image_height));
    if (!Decode(FDecoder, image.bits(), image.bytesPerLine()))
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
    return std::shared_ptr<const TJPEGImage>(new TJPEGImage(TJpegReader(bytes, name).Read()));
}
