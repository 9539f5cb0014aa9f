// Writes a picture (a PPM, or any format Qt Gui reads) as a Windows bitmap
// through the project's BMP writer, for scripts such as fuzz/make-corpus.
//
//   ppm_to_bmp [--top-down] [--info-size BYTES] [--pixels-per-metre N] IN OUT

#include "BmpWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QImage>
#include <QString>

namespace {

int Usage(const char* program)
{
    std::fprintf(
        stderr, "usage: %s [--top-down] [--info-size BYTES] [--pixels-per-metre N] IN OUT\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    TBmpOptions options;
    int index = 1;
    for (; index < argc && std::strncmp(argv[index], "--", 2) == 0; ++index) {
        const char* option = argv[index];
        if (std::strcmp(option, "--top-down") == 0) {
            options.TopDown = true;
            continue;
        }
        if (index + 1 >= argc)
            return Usage(argv[0]);
        const auto value = static_cast<std::uint32_t>(std::strtoul(argv[++index], nullptr, 10));
        if (std::strcmp(option, "--info-size") == 0 && value >= 40)
            options.InfoSize = value;
        else if (std::strcmp(option, "--pixels-per-metre") == 0)
            options.PixelsPerMetre = value;
        else
            return Usage(argv[0]);
    }
    if (argc - index != 2)
        return Usage(argv[0]);

    const QImage image(QString::fromLocal8Bit(argv[index]));
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[index]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[index + 1]));
    const QByteArray bytes = EncodeBmp(image, options);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[index + 1]);
        return 1;
    }
    return 0;
}
