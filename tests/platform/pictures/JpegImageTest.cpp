/*
 * Checks that TJPEGImage decodes JPEG files to the same pixels as the djpeg program, and that it
 * refuses input too costly to decode. Generated pictures are written to a temporary directory and
 * the committed ones are read from the source tree; both then go through ExpectDecodesLikeDjpeg,
 * which decodes the file each way and compares the results pixel by pixel. The refusals are
 * checked on bytes in memory, through the picture name and cause carried by EPictureError.
 */
#include "JpegImage.h"
#include "PictureError.h"
#include "PictureLimits.h"

#include <cctype>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "PictureFixtures.h"

namespace {

// What djpeg, libjpeg-turbo's own command-line decoder with its default
// settings, makes of a file: the reference our decoder must match exactly.
QImage DecodeWithDjpeg(const QString& path)
{
    QProcess djpeg;
    djpeg.start(QStringLiteral(STREVONA_DJPEG), { QStringLiteral("-ppm"), path });
    // waitForFinished also returns false when the program could not be started or ran past 30
    // seconds. The exit code means something only after a normal exit, so it is looked at last.
    if (!djpeg.waitForFinished(30000) || djpeg.exitStatus() != QProcess::NormalExit
        || djpeg.exitCode() != 0) {
        ADD_FAILURE() << "djpeg failed on " << path.toStdString() << ": "
                      << djpeg.readAllStandardError().toStdString();
        // The failure is already recorded; the null image then also fails the size check in
        // ExpectSamePixels.
        return {};
    }
    // A binary PNM: "P6" (colour) or "P5" (grey), width, height, maximum 255,
    // one white-space character, then the samples.
    const QByteArray output = djpeg.readAllStandardOutput();
    qsizetype at = 0;
    auto isSpace = [&](qsizetype i) { return std::isspace(static_cast<unsigned char>(output[i])) != 0; };
    // Skips white space, then takes the bytes up to the next white space and leaves `at` on it. At
    // the end of the output it gives an empty array, which toInt turns into 0.
    auto token = [&]() {
        while (at < output.size() && isSpace(at))
            ++at;
        const qsizetype start = at;
        while (at < output.size() && !isSpace(at))
            ++at;
        return output.mid(start, at - start);
    };
    const QByteArray magic = token();
    const int width = token().toInt();
    const int height = token().toInt();
    const int maximum = token().toInt();
    // Steps over exactly one byte. Skipping white space here as token does could swallow samples,
    // since a sample of 10 or 32 looks like a line feed or a space.
    ++at;
    const int channels = magic == "P6" ? 3 : 1;
    // The loop below reads samples without bounds checks, so the remaining length must match
    // exactly: a 37 x 23 colour picture needs 37 * 23 * 3 = 2553 bytes. Starting the product from
    // qsizetype keeps it from being computed in int.
    if ((magic != "P6" && magic != "P5") || maximum != 255
        || output.size() - at != qsizetype { width } * height * channels) {
        ADD_FAILURE() << "djpeg wrote an unexpected picture for " << path.toStdString();
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    const auto* sample = reinterpret_cast<const uchar*>(output.constData()) + at;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, sample += channels)
            image.setPixel(x, y,
                channels == 3 ? qRgb(sample[0], sample[1], sample[2]) : qRgb(*sample, *sample, *sample));
    }
    return image;
}

void ExpectSamePixels(const QImage& actual, const QImage& expected)
{
    // The loops read both images by the expected size, so unequal sizes must end the function
    // here.
    ASSERT_EQ(actual.size(), expected.size());
    int differences = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // Counts each differing pixel but reports only the first five, so a wholly wrong
            // picture does not flood the log.
            if (actual.pixel(x, y) != expected.pixel(x, y) && ++differences <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << actual.pixel(x, y)
                              << " instead of " << expected.pixel(x, y);
        }
    }
    EXPECT_EQ(differences, 0);
}

// The assertions return from this function only, so a caller carries on with its next picture
// after a failure.
void ExpectDecodesLikeDjpeg(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const auto picture = TJPEGImage::FromBytes(file.readAll(), path);
    EXPECT_EQ(picture->Image().format(), QImage::Format_RGB32);
    EXPECT_FALSE(picture->TransparentColor());
    ExpectSamePixels(picture->Image(), DecodeWithDjpeg(path));
}

struct JpegCase {
    const char* Name;
    int Width;
    int Height;
    TJpegOptions Options;
};

TEST(JpegImage, DecodesExactlyLikeDjpeg)
{
    // Odd sizes leave partial blocks at the right and bottom edges, where
    // upsampling and cropping go wrong first.
    const JpegCase cases[] = {
        { "baseline 4:2:0, the plan's size", 850, 675, {} },
        { "progressive 4:2:0, the preview's size", 250, 188, { TJpegCoding::jcProgressive } },
        { "baseline 4:4:4, odd size", 37, 23, { TJpegCoding::jcBaseline, false, false } },
        { "progressive 4:2:0, odd size", 41, 17, { TJpegCoding::jcProgressive } },
        { "baseline grey", 30, 20, { TJpegCoding::jcBaseline, true } },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        // The case name becomes the file name with spaces replaced, so "baseline grey" is written
        // as baseline_grey.jpg.
        const QString path
            = dir.filePath(QStringLiteral("%1.jpg").arg(QString::fromLatin1(each.Name).replace(' ', '_')));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodeJpeg(TestPattern(each.Width, each.Height), each.Options));
        // Closing flushes what was written, before djpeg opens the same path in another process.
        file.close();
        ExpectDecodesLikeDjpeg(path);
    }
}

TEST(JpegImage, RefusesPicturesThatWouldCostTooMuchToDecode)
{
    // The same valid file at a small size loads: grey, as written.
    const auto small = TJPEGImage::FromBytes(ManyEmptyScansJpeg(256, 200), QStringLiteral("small"));
    ASSERT_EQ(small->Image().size(), QSize(256, 200));
    EXPECT_EQ(small->Image().pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(small->Image().pixel(255, 199), qRgb(128, 128, 128));

    // At 2048 x 2048 its 883 scans would walk 58 million blocks.
    try {
        // In 8 x 8 blocks the picture measures 256 x 256, or 65,536 blocks, and 883 scans over
        // them make 57,868,288 visits.
        TJPEGImage::FromBytes(ManyEmptyScansJpeg(2048, 2048), QStringLiteral("costly.jpg"));
        // Reached only when nothing was thrown; without it an accepted picture would pass the test
        // unnoticed.
        ADD_FAILURE() << "the costly picture was accepted";
    } catch (const EPictureError& error) {
        EXPECT_EQ(error.Picture(), QStringLiteral("costly.jpg"));
        EXPECT_TRUE(error.Cause().startsWith(QStringLiteral("decoding would cost too much")))
            << error.Cause().toStdString();
    }

    // A file too large to decode quickly is refused before a byte is read.
    QByteArray large = EncodeJpeg(TestPattern(16, 16));
    // One byte over the limit, behind the start of a valid JPEG. resize leaves the added bytes
    // uninitialised, so the test may depend on the length alone.
    large.resize(MaxJpegFileBytes + 1);
    try {
        TJPEGImage::FromBytes(large, QStringLiteral("large.jpg"));
        ADD_FAILURE() << "the large file was accepted";
    } catch (const EPictureError& error) {
        EXPECT_EQ(error.Cause(), QStringLiteral("the file is larger than 64 MB"));
    }
}

// The committed pictures: a checkout without them is broken, not untested.
void ExpectCommittedDecodesLikeDjpeg(const char* name)
{
    const QString path = QStringLiteral(STREVONA_SOURCE_DIR "/assets/") + QLatin1String(name);
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString()
                                     << " is missing: it is committed (tools/assetgen/regenerate writes it)";
    ExpectDecodesLikeDjpeg(path);
}

// The two committed pictures have a test each, so one that is missing or decodes differently does
// not hide the result of the other.
TEST(JpegImage, CommittedPlanDecodesExactlyLikeDjpeg)
{
    ExpectCommittedDecodesLikeDjpeg("plan.jpg");
}

TEST(JpegImage, CommittedPreviewDecodesExactlyLikeDjpeg)
{
    ExpectCommittedDecodesLikeDjpeg("preview.jpg");
}

} // namespace
