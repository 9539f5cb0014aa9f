/*
 * Converts between QImage and JPEG bytes through libjpeg, one row at a time and entirely in
 * memory. Both directions follow the same order: the error handler is attached before the libjpeg
 * object is created, and a guard then destroys that object on return or throw. Settings go in
 * between creation and the start call, since libjpeg fixes them there.
 */
#include "JpegFiles.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process; ours throws instead.
// libjpeg is C and the throw crosses its frames, which is acceptable here:
// the tool gives up on the first error and frees nothing of libjpeg's state
// after that but the object itself, through the guards below.
[[noreturn]] void ThrowJpegError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX] {};
    (*info->err->format_message)(info, message);
    throw std::runtime_error(std::string("libjpeg: ") + message);
}

// Drops warnings and trace messages, so damage that libjpeg can recover from still gives a
// picture; only fatal errors reach ThrowJpegError.
void SilenceWarnings(j_common_ptr, int)
{
}

// Starts from libjpeg's standard handlers, which still supply format_message, and replaces two.
// The caller's copy must outlive the libjpeg object that points to it.
jpeg_error_mgr ThrowingErrors()
{
    jpeg_error_mgr errors {};
    jpeg_std_error(&errors);
    errors.error_exit = ThrowJpegError;
    errors.emit_message = SilenceWarnings;
    return errors;
}

struct TCompressGuard {
    jpeg_compress_struct& Info;
    ~TCompressGuard() { jpeg_destroy_compress(&Info); }
};

struct TDecompressGuard {
    jpeg_decompress_struct& Info;
    ~TDecompressGuard() { jpeg_destroy_decompress(&Info); }
};

} // namespace

QByteArray EncodeJpeg(const QImage& image, const TJpegOptions& options)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info {};
    jpeg_error_mgr errors = ThrowingErrors();
    info.err = &errors;
    jpeg_create_compress(&info);
    // Declared after info and errors, so it is destroyed first, while both still exist.
    const TCompressGuard guard { info };

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Relies on the input colour space set above and overwrites the other parameters, so every
    // choice of ours comes after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.Quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    // Computes Huffman tables for this picture: a smaller file, the same pixels.
    info.optimize_coding = TRUE;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = static_cast<UINT8>(options.JfifMinorVersion);
    info.density_unit = 1; // dots per inch
    info.X_density = static_cast<UINT16>(options.DotsPerInch);
    info.Y_density = static_cast<UINT16>(options.DotsPerInch);
    info.write_Adobe_marker = FALSE;
    if (options.Progressive)
        jpeg_simple_progression(&info);

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row pointer but only reads it.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);

    // The buffer and size are final only after jpeg_finish_compress; QByteArray copies them, so
    // the malloc'd buffer can be freed.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

QImage DecodeJpegFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();

    jpeg_decompress_struct info {};
    jpeg_error_mgr errors = ThrowingErrors();
    info.err = &errors;
    jpeg_create_decompress(&info);
    const TDecompressGuard guard { info };

    // libjpeg reads from bytes without copying, so bytes must stay alive until decoding ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
        static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header picks a default here, so the override must follow it; greyscale files then
    // also fill three channels.
    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);

    QImage image(
        static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    // Rows are addressed through scanLine because QImage pads them to four bytes: 5 pixels take 15
    // bytes but occupy 16.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return image;
}
