// Decoding the pictures and loading them by path. Each case has a baseline
// in the same run: our JPEG decoding against plain libjpeg decoding the same
// bytes into an RGB buffer (what djpeg does), and a LoadPicture cache hit
// against a load that decodes.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <jpeglib.h>

#include "JpegErrors.h"
#include "JpegImage.h"
#include "PictureCache.h"
#include "PictureFixtures.h"

#include "CameraCatalogue.h"
#include "WindowLayout.h"

namespace {

// The sizes and codings of the site plan and the preview still.
constexpr TSize PreviewSize { WindowLayout::PreviewPicture.Bounds.Width,
    WindowLayout::PreviewPicture.Bounds.Height };

std::string SizeText(TSize size)
{
    return std::to_string(size.Width) + "x" + std::to_string(size.Height);
}

const QByteArray& PlanJpeg()
{
    static const QByteArray bytes = EncodeJpeg(TestPattern(PlanSize.Width, PlanSize.Height));
    return bytes;
}

const QByteArray& PreviewJpeg()
{
    static const QByteArray bytes
        = EncodeJpeg(TestPattern(PreviewSize.Width, PreviewSize.Height), { TJpegCoding::jcProgressive });
    return bytes;
}

const QByteArray& Fixture(std::int64_t which)
{
    return which == 0 ? PlanJpeg() : PreviewJpeg();
}

void Label(benchmark::State& state)
{
    state.SetLabel(
        state.range(0) == 0 ? "baseline " + SizeText(PlanSize) : "progressive " + SizeText(PreviewSize));
}

// The baseline: libjpeg with its default settings, rows into one RGB buffer
// that is large enough. One step (JpegErrors.h): false when libjpeg failed.
bool DecodePlain(
    jpeg_decompress_struct& info, TJpegErrors& errors, const QByteArray& bytes, unsigned char* pixels)
{
    if (setjmp(errors.Jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
        static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t { info.output_width } * 3;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

void BM_JpegPlainLibjpeg(benchmark::State& state)
{
    const QByteArray& bytes = Fixture(state.range(0));
    // Both fixtures are at most the plan's size.
    std::vector<unsigned char> pixels(std::size_t { 850 } * 675 * 3);
    for (auto _ : state) {
        jpeg_decompress_struct info {};
        TJpegErrors errors {};
        info.err = UseJpegErrors(errors);
        const bool decoded = DecodePlain(info, errors, bytes, pixels.data());
        jpeg_destroy_decompress(&info);
        if (!decoded) {
            state.SkipWithError(errors.Message);
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    Label(state);
}
BENCHMARK(BM_JpegPlainLibjpeg)->Arg(0)->Arg(1);

void BM_JpegImageFromBytes(benchmark::State& state)
{
    const QByteArray& bytes = Fixture(state.range(0));
    const QString name = QStringLiteral("bench.jpg");
    for (auto _ : state) {
        auto picture = TJPEGImage::FromBytes(bytes, name);
        benchmark::DoNotOptimize(picture.get());
    }
    Label(state);
}
BENCHMARK(BM_JpegImageFromBytes)->Arg(0)->Arg(1);

// The plan and one marker icon, written where LoadPicture can find them.
QString PicturePath(std::int64_t which)
{
    static QTemporaryDir dir;
    static const QString paths[] = {
        [] {
            const QString path = dir.filePath(QStringLiteral("plan.jpg"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(PlanJpeg());
            return path;
        }(),
        [] {
            const QString path = dir.filePath(QStringLiteral("camera04.bmp"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(EncodeBmp(TestPattern(31, 25)));
            return path;
        }(),
    };
    return paths[which];
}

void LabelPicture(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "plan.jpg " + SizeText(PlanSize) : "camera04.bmp 31x25");
}

// Nobody holds the picture between the loads, so each one reads the file
// and decodes.
void BM_LoadPictureDecodes(benchmark::State& state)
{
    const QString path = PicturePath(state.range(0));
    for (auto _ : state) {
        auto picture = LoadPicture(path);
        benchmark::DoNotOptimize(picture.get());
    }
    LabelPicture(state);
}
BENCHMARK(BM_LoadPictureDecodes)->Arg(0)->Arg(1);

// The window holds the picture, as it does for every marker sharing it.
void BM_LoadPictureCacheHit(benchmark::State& state)
{
    const QString path = PicturePath(state.range(0));
    const auto held = LoadPicture(path);
    for (auto _ : state) {
        auto picture = LoadPicture(path);
        benchmark::DoNotOptimize(picture.get());
    }
    if (LoadPicture(path) != held)
        state.SkipWithError("the cache gave another object");
    LabelPicture(state);
}
BENCHMARK(BM_LoadPictureCacheHit)->Arg(0)->Arg(1);

} // namespace
