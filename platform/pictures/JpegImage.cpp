#include "Graphics.h"
#include "PixelMemory.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports an error by calling error_exit, whose default ends the
// process. Ours formats libjpeg's message and longjmps back to the step that
// called into libjpeg; each step is a small function whose frame holds only
// trivially destructible values, so the jump skips no destructor, and the
// caller turns the failure into an EPictureError after destroying the
// decompressor. libjpeg only warns about corrupt data (it pads a cut-off
// scan with grey and goes on); those warnings are errors here too.

namespace {

// A damaged progressive file can hold thousands of tiny scans, each of which
// costs a pass over the whole picture; real pictures have about ten.
constexpr int MaxScans = 1000;

// What a picture may cost: the 8 x 8 blocks that its scans read, summed over
// the scans. A baseline picture reads each block once; a progressive one reads
// a component's blocks again in every scan that carries the component, and a
// scan that carries almost no data still walks every block. About 10 ns a
// block-scan on a file of empty refinement scans and up to about 30 ns on
// dense ones, so this bound keeps every accepted picture around a second or
// less (MaxJpegFileBytes bounds the cost of the coded data itself), while an
// ordinary progressive picture of the largest size allowed (64 Mpixel) reads
// about 14 million.
constexpr long long MaxBlockScans = 32LL * 1024 * 1024;

struct TJpegDecoder {
    jpeg_decompress_struct Info;
    jpeg_error_mgr Errors;
    jpeg_progress_mgr Progress;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    // The last scan counted into BlockScans.
    int CountedScan;
    long long BlockScans;
};

TJpegDecoder& DecoderOf(j_common_ptr info)
{
    // Info is the first member, so the decompressor's address is the decoder's.
    return *reinterpret_cast<TJpegDecoder*>(info);
}

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    TJpegDecoder& decoder = DecoderOf(info);
    (*info->err->format_message)(info, decoder.Message);
    std::longjmp(decoder.Jump, 1);
}

void EmitMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning; the higher levels are trace messages. Only the
    // warnings about the header's metadata leave the pixels intact.
    if (level >= 0)
        return;
    const int code = info->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM)
        return;
    ErrorExit(info);
}

void OutputMessage(j_common_ptr)
{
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
    if (jpeg.input_scan_number > MaxScans) {
        std::snprintf(decoder.Message, JMSG_LENGTH_MAX, "more than %d scans", MaxScans);
        std::longjmp(decoder.Jump, 1);
    }
    for (int i = 0; i < jpeg.comps_in_scan; ++i) {
        const jpeg_component_info& component = *jpeg.cur_comp_info[i];
        decoder.BlockScans += static_cast<long long>(component.width_in_blocks)
            * static_cast<long long>(component.height_in_blocks);
    }
    if (decoder.BlockScans > MaxBlockScans) {
        std::snprintf(decoder.Message, JMSG_LENGTH_MAX,
            "decoding would cost too much: %d scans of %u x %u pixels read more than %lld blocks",
            jpeg.input_scan_number, jpeg.image_width, jpeg.image_height, MaxBlockScans);
        std::longjmp(decoder.Jump, 1);
    }
}

// The steps. Each returns false when libjpeg failed; the message is then in
// decoder.Message.

bool Create(TJpegDecoder& decoder)
{
    decoder.Info.err = jpeg_std_error(&decoder.Errors);
    decoder.Errors.error_exit = ErrorExit;
    decoder.Errors.emit_message = EmitMessage;
    decoder.Errors.output_message = OutputMessage;
    if (setjmp(decoder.Jump))
        return false;
    jpeg_create_decompress(&decoder.Info);
    decoder.Progress.progress_monitor = CheckProgress;
    decoder.Info.progress = &decoder.Progress;
    return true;
}

bool ReadHeader(TJpegDecoder& decoder, const unsigned char* data, unsigned long size)
{
    if (setjmp(decoder.Jump))
        return false;
    jpeg_mem_src(&decoder.Info, data, size);
    jpeg_read_header(&decoder.Info, TRUE);
    return true;
}

bool Decode(TJpegDecoder& decoder, unsigned char* pixels, qsizetype bytesPerLine)
{
    if (setjmp(decoder.Jump))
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
    [[noreturn]] void FailWithLibraryMessage() const { Fail(QString::fromLocal8Bit(FDecoder.Message)); }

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
