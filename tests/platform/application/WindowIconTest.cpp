#include "TApplication.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two icon pictures of one colour each, 16 (red) and 32 (green), written as
// PNG files; the application's icon is reset after each test.
class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        ASSERT_TRUE(Picture(16, Qt::red).save(Folder.filePath("icon-16.png")));
        ASSERT_TRUE(Picture(32, Qt::green).save(Folder.filePath("icon-32.png")));
        Application->SetDesktopEntry(
            QStringLiteral("strevona-test"), Folder.filePath("icon-%1.png"), { 16, 32 });
    }
    void TearDown() override { QApplication::setWindowIcon(QIcon()); }

    static QImage Picture(int size, Qt::GlobalColor colour)
    {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

    QTemporaryDir Folder;
};

TEST_F(WindowIconTest, NamesTheDesktopEntryAndOffersEachSize)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("strevona-test"));
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize> { QSize(16, 16), QSize(32, 32) }));
}

// A size asked for is made from the smallest picture at least as big, else
// from the biggest; the pictures are shown as read.
TEST_F(WindowIconTest, DrawsEachSizeFromTheNearestPictureAbove)
{
    struct Case {
        int Size;
        QColor Colour;
    };
    const Case cases[]
        = { { 16, Qt::red }, { 8, Qt::red }, { 32, Qt::green }, { 24, Qt::green }, { 64, Qt::green } };
    const QIcon icon = QApplication::windowIcon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Size);
        const QImage image = icon.pixmap(QSize(c.Size, c.Size)).toImage();
        ASSERT_EQ(image.size(), QSize(c.Size, c.Size));
        EXPECT_EQ(image.pixelColor(c.Size / 2, c.Size / 2), c.Colour);
        EXPECT_EQ(image.pixelColor(0, 0), c.Colour);
    }
}

// Each picture is read from its file once; xcb asks for every size twice.
TEST_F(WindowIconTest, ReadsEachPictureOnce)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor(Qt::red));
    ASSERT_TRUE(QFile::remove(Folder.filePath("icon-16.png")));
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor(Qt::red));
}

} // namespace
