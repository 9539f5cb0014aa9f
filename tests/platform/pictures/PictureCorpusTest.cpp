// The fuzz targets' seed corpus, read by the normal tests: every kind of
// picture the fuzzers start from stays readable on every change.

#include "Graphics.h"
#include "PictureError.h"
#include "PictureFormat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QFileInfoList FilesIn(const char* folder)
{
    return QDir(QStringLiteral(STREVONA_SOURCE_DIR "/fuzz/") + QLatin1String(folder))
        .entryInfoList(QDir::Files);
}

QByteArray Contents(const QFileInfo& file)
{
    QFile input(file.filePath());
    EXPECT_TRUE(input.open(QIODevice::ReadOnly)) << file.filePath().toStdString();
    return input.readAll();
}

TEST(PictureCorpus, EverySeedIsReadExceptTheKindsWeRefuse)
{
    const struct {
        const char* Folder;
        TPictureFormat Format;
        int AtLeast;
    } corpora[]
        = { { "corpus/bitmap", TPictureFormat::pfBitmap, 5 }, { "corpus/jpeg", TPictureFormat::pfJpeg, 16 } };
    for (const auto& corpus : corpora) {
        const QFileInfoList files = FilesIn(corpus.Folder);
        EXPECT_GE(files.size(), corpus.AtLeast) << corpus.Folder;
        for (const QFileInfo& file : files) {
            SCOPED_TRACE(file.fileName().toStdString());
            const QByteArray bytes = Contents(file);
            // CMYK is a kind of JPEG the console never shows; it is refused.
            if (file.fileName() == QLatin1String("cmyk.jpg")) {
                EXPECT_THROW(ReadPicture(corpus.Format, bytes, file.fileName()), EPictureError);
                continue;
            }
            const auto picture = ReadPicture(corpus.Format, bytes, file.fileName());
            EXPECT_GT(picture->Width(), 0);
            EXPECT_GT(picture->Height(), 0);
        }
    }
}

} // namespace
