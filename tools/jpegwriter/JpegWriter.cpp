/*
 * Encodes a QImage in memory as JPEG by running three steps in order over one shared encoder
 * struct: create the compressor, set its options, feed it the rows. A libjpeg error jumps back to
 * the setjmp of the step that is running, which then returns false. The public function alone
 * cleans up and turns that failure into an exception.
 */
#include "JpegWriter.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

#include "JpegErrors.h"

namespace {

struct TJpegEncoder {
    jpeg_compress_struct Info;
    TJpegErrors Errors;
    unsigned char* Buffer;
    unsigned long Size;
};

// The steps (JpegErrors.h). Each returns false when libjpeg failed.

bool Create(TJpegEncoder& encoder)
{
    // The error handler must be in place before jpeg_create_compress, which can already fail and
    // keeps this pointer when it clears the rest of the struct.
    encoder.Info.err = UseJpegErrors(encoder.Errors);
    if (setjmp(encoder.Errors.Jump))
        return false;
    jpeg_create_compress(&encoder.Info);
    // Buffer is null and Size 0 here, so libjpeg allocates the output itself with malloc; the
    // caller frees it.
    jpeg_mem_dest(&encoder.Info, &encoder.Buffer, &encoder.Size);
    return true;
}

bool SetOptions(TJpegEncoder& encoder, const QImage& source, const TJpegOptions& options)
{
    // Armed anew in each step, because jumping to a setjmp whose function has returned is
    // undefined.
    if (setjmp(encoder.Errors.Jump))
        return false;
    jpeg_compress_struct& info = encoder.Info;
    info.image_width = static_cast<JDIMENSION>(source.width());
    info.image_height = static_cast<JDIMENSION>(source.height());
    info.input_components = options.Grayscale ? 1 : 3;
    info.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space set first, and overwrites the other parameters, so every choice below
    // has to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.Quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    // The defaults sample luma 2x2 against chroma 1x1; lowering luma to 1x1 makes all three
    // components equal, hence 4:4:4.
    if (!options.Grayscale && !options.Subsampled) {
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    info.optimize_coding = options.Optimized ? TRUE : FALSE;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = static_cast<UINT8>(options.JfifMinorVersion);
    if (options.DotsPerInch) {
        info.density_unit = 1; // dots per inch
        info.X_density = static_cast<UINT16>(*options.DotsPerInch);
        info.Y_density = static_cast<UINT16>(*options.DotsPerInch);
    }
    info.write_Adobe_marker = FALSE;
    if (options.Coding == TJpegCoding::jcProgressive)
        jpeg_simple_progression(&info);
    return true;
}

bool Compress(TJpegEncoder& encoder, const QImage& source)
{
    if (setjmp(encoder.Errors.Jump))
        return false;
    jpeg_compress_struct& info = encoder.Info;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Going through
    // constScanLine skips Qt's row padding: 5 RGB pixels take 15 bytes, but their row occupies 16.
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row pointer but only reads it.
        auto* row = const_cast<JSAMPLE*>(source.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, const TJpegOptions& options)
{
    const QImage source
        = image.convertToFormat(options.Grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // Zeroed, so that destroying it is harmless even if creating it failed.
    TJpegEncoder encoder {};
    // A failed step stops the chain, so no later step uses a half-prepared compressor.
    const bool written = Create(encoder) && SetOptions(encoder, source, options) && Compress(encoder, source);
    jpeg_destroy_compress(&encoder.Info);
    QByteArray bytes;
    if (written)
        bytes
            = QByteArray(reinterpret_cast<const char*>(encoder.Buffer), static_cast<qsizetype>(encoder.Size));
    std::free(encoder.Buffer);
    if (!written)
        throw std::runtime_error(std::string("libjpeg: ") + encoder.Errors.Message);
    return bytes;
}
