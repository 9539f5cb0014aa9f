/*
 * Loads pictures from files written to a temporary directory, checking that repeated loads share
 * one object and that failures carry the path and a cause. The fixture writes encoded patterns
 * under chosen names, and the tests pass those paths to LoadPicture.
 */
#include "PictureCache.h"
#include "Bitmap.h"
#include "JpegImage.h"
#include "PictureError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PictureFixtures.h"

namespace {

class PictureLoad : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        // A function returning a value cannot use ASSERT_TRUE, so a failed open is recorded and
        // the test goes on. The file is closed on return, before the path is read.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir FDir;
};

TEST_F(PictureLoad, SamePathGivesTheSameDecodedPicture)
{
    const QByteArray icon = EncodeBmp(TestPattern(9, 7));
    const QString first = Write(QStringLiteral("camera38.bmp"), icon);
    const QString second = Write(QStringLiteral("camera41.bmp"), icon);
    const QString plan = Write(QStringLiteral("plan.JPG"), EncodeJpeg(TestPattern(32, 24)));

    const auto picture = LoadPicture(first);
    ASSERT_NE(dynamic_cast<const TBitmap*>(picture.get()), nullptr);
    EXPECT_EQ(picture->Image(), TestPattern(9, 7));
    EXPECT_EQ(LoadPicture(first), picture);
    // Both files hold the same bytes, so sharing must follow the path and not the content.
    EXPECT_NE(LoadPicture(second), picture);

    const auto jpeg = LoadPicture(plan);
    ASSERT_NE(dynamic_cast<const TJPEGImage*>(jpeg.get()), nullptr);
    EXPECT_EQ(jpeg->Width(), 32);
    EXPECT_EQ(LoadPicture(plan), jpeg);
}

TEST_F(PictureLoad, UnreadablePicturesNameTheirPath)
{
    // Content and extension disagree on purpose: a valid JPEG named .png is refused as an unknown
    // kind, while bitmap bytes named .jpg reach the JPEG reader and fail there.
    const struct {
        const char* Name;
        QString Path;
        const char* Cause;
    } cases[] = {
        { "missing file", FDir.filePath(QStringLiteral("camera99.bmp")), "does not exist" },
        { "missing resource", QStringLiteral(":/assets/camera99.bmp"), "does not exist" },
        { "unknown kind", Write(QStringLiteral("plan.png"), EncodeJpeg(TestPattern(8, 8))), "unknown kind" },
        { "damaged content", Write(QStringLiteral("preview.jpg"), EncodeBmp(TestPattern(8, 8))),
            "Not a JPEG" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        try {
            LoadPicture(each.Path);
            // Reached only when nothing was thrown; without it, a load that wrongly succeeded
            // would pass unnoticed.
            ADD_FAILURE() << "loaded " << each.Path.toStdString();
        } catch (const EPictureError& error) {
            EXPECT_EQ(error.Picture(), each.Path);
            EXPECT_NE(std::string(error.what()).find(each.Path.toStdString()), std::string::npos)
                << error.what();
            EXPECT_TRUE(error.Cause().contains(QLatin1String(each.Cause))) << error.what();
        }
    }
}

} // namespace
