#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

void RunAssetgen(const QString& outDir)
{
    QProcess assetgen;
    assetgen.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    assetgen.start(QStringLiteral(ASSETGEN_PATH), { outDir });
    ASSERT_TRUE(assetgen.waitForFinished(60000)) << assetgen.errorString().toStdString();
    ASSERT_EQ(assetgen.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(assetgen.exitCode(), 0);
}

// The committed pictures are what the generator draws today, and it draws
// the same bytes every time. The preview is cut from a photograph that only
// the regenerate script installs, so it is left out here.
TEST(Regenerate, AssetgenRedrawsTheCommittedPicturesExactly)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    RunAssetgen(first.path());
    RunAssetgen(second.path());

    std::set<std::string> expected = CatalogueIconFiles();
    expected.merge(ApplicationIconFiles());
    expected.insert("plan.jpg");
    ASSERT_EQ(PictureFiles(first.path()), expected);
    ASSERT_EQ(PictureFiles(second.path()), expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const QString file = QLatin1Char('/') + QString::fromStdString(name);
        const QByteArray drawn = ReadFile(first.path() + file);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(drawn == ReadFile(second.path() + file)) << "differs between two runs";
        EXPECT_TRUE(drawn == ReadAsset(name)) << "differs from the committed file";
    }
}

} // namespace
