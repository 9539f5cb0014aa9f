#include "AssetFiles.h"

#include "PictureCache.h"
#include "PictureFormat.h"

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

// Of the program's own icon, only the sizes it reads are carried inside; the
// others are installed for the desktop's menus.
TEST(EmbeddedAssets, ResourcesAreTheCommittedFilesByteForByte)
{
    std::set<std::string> committed = PictureFiles(AssetsDir());
    const std::set<std::string> carried = ApplicationIconFiles(WindowLayout::WindowIconSizes);
    for (const std::string& icon : ApplicationIconFiles())
        if (!carried.contains(icon))
            committed.erase(icon);
    EXPECT_EQ(PictureFiles(QStringLiteral(":/assets")), committed);
    for (const std::string& name : committed) {
        SCOPED_TRACE(name);
        const QByteArray embedded = ReadFile(QStringLiteral(":/assets/") + QString::fromStdString(name));
        ASSERT_FALSE(embedded.isEmpty());
        EXPECT_TRUE(embedded == ReadAsset(name));
    }
}

// The window loads its pictures straight from the resources' bytes; they must
// decode to exactly what the committed files decode to.
TEST(EmbeddedAssets, EmbeddedPicturesLoadAsTheCommittedFilesDecode)
{
    std::set<std::string> pictures = CatalogueIconFiles();
    pictures.insert("plan.jpg");
    pictures.insert("preview.jpg");
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(":/assets/") + QString::fromStdString(name);
        const QByteArray file = ReadAsset(name);
        const auto loaded = LoadPicture(path);
        const auto decoded = ReadPicture(PictureFormatOf(path).value(), file, path);
        EXPECT_EQ(loaded->Image(), decoded->Image());
        EXPECT_EQ(loaded->TransparentColor(), decoded->TransparentColor());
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
