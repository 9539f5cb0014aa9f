#include "AssetFiles.h"

#include <gtest/gtest.h>

namespace {

// The pictures reach the program as resources of console_assets, registered
// by linking alone (no Q_INIT_RESOURCE anywhere in this test).
TEST(EmbeddedAssets, PlanOpensThroughTheResourceSystem)
{
    QFile plan(QStringLiteral(":/assets/plan.jpg"));
    ASSERT_TRUE(plan.open(QIODevice::ReadOnly)) << plan.errorString().toStdString();
    EXPECT_EQ(plan.read(3), QByteArray("\xFF\xD8\xFF", 3));
}

TEST(EmbeddedAssets, ResourcesAreTheCommittedFilesByteForByte)
{
    const std::set<std::string> committed = PictureFiles(AssetsDir());
    EXPECT_EQ(PictureFiles(QStringLiteral(":/assets")), committed);
    for (const std::string& name : committed) {
        SCOPED_TRACE(name);
        const QByteArray embedded = ReadFile(QStringLiteral(":/assets/") + QString::fromStdString(name));
        ASSERT_FALSE(embedded.isEmpty());
        EXPECT_TRUE(embedded == ReadAsset(name));
    }
}

// assets/ holds exactly the pictures the program shows: the plan, the
// preview, the 39 icons the catalogue names and the program's own icon at
// every size, no stale file beside them.
TEST(EmbeddedAssets, FolderHoldsExactlyThePicturesOfTheCatalogue)
{
    std::set<std::string> expected = CatalogueIconFiles();
    EXPECT_EQ(expected.size(), 39u);
    expected.insert("plan.jpg");
    expected.insert("preview.jpg");
    expected.merge(ApplicationIconFiles());
    EXPECT_EQ(PictureFiles(AssetsDir()), expected);
}

} // namespace
