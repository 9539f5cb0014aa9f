// The fuzz targets' seed corpus and every input that fuzzing ever found
// failing (fuzz/regressions/), read by the normal tests: a failure found once
// stays checked on every change, without the fuzzer.

#include "Graphics.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using TReader = std::shared_ptr<const TGraphic> (*)(QByteArrayView, const QString&);

std::shared_ptr<const TGraphic> ReadBitmap(QByteArrayView bytes, const QString& name)
{
    return TBitmap::FromBytes(bytes, name);
}

std::shared_ptr<const TGraphic> ReadJpeg(QByteArrayView bytes, const QString& name)
{
    return TJPEGImage::FromBytes(bytes, name);
}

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
        TReader Read;
        int AtLeast;
    } corpora[] = { { "corpus/bitmap", ReadBitmap, 5 }, { "corpus/jpeg", ReadJpeg, 16 } };
    for (const auto& corpus : corpora) {
        const QFileInfoList files = FilesIn(corpus.Folder);
        EXPECT_GE(files.size(), corpus.AtLeast) << corpus.Folder;
        for (const QFileInfo& file : files) {
            SCOPED_TRACE(file.fileName().toStdString());
            const QByteArray bytes = Contents(file);
            // CMYK is a kind of JPEG the console never shows; it is refused.
            if (file.fileName() == QLatin1String("cmyk.jpg")) {
                EXPECT_THROW(corpus.Read(bytes, file.fileName()), EPictureError);
                continue;
            }
            const auto picture = corpus.Read(bytes, file.fileName());
            EXPECT_GT(picture->Width(), 0);
            EXPECT_GT(picture->Height(), 0);
        }
    }
}

TEST(PictureCorpus, EveryInputThatOnceFailedIsReadOrRefused)
{
    const struct {
        const char* Folder;
        TReader Read;
    } regressions[] = { { "regressions/bitmap", ReadBitmap }, { "regressions/jpeg", ReadJpeg } };
    int inputs = 0;
    for (const auto& folder : regressions) {
        for (const QFileInfo& file : FilesIn(folder.Folder)) {
            ++inputs;
            SCOPED_TRACE(file.filePath().toStdString());
            try {
                folder.Read(Contents(file), file.fileName());
            } catch (const EPictureError&) {
                // A refusal is a sound answer; a crash or any other exception is not.
            }
        }
    }
    if (inputs == 0)
        GTEST_SKIP() << "fuzzing has found no failing input yet";
}

} // namespace
