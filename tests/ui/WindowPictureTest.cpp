// The whole window as it first opens, drawn offscreen, against the README's
// screenshot (docs/console.png, which scripts/screenshot takes of the console
// maximised under openbox on Xvfb), pixel for pixel. The client area draws
// the same offscreen as on that X server, so any control, caption, font or
// picture that moves or changes by one pixel makes this fail. When the look
// changes on purpose, scripts/screenshot takes the picture again.

#include "Unit1.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "ConsoleWindowFixture.h"

#include <cstring>

namespace {

// The rows of `drawn` from its top that differ from those of `screen` from
// row `top` down, as far as both reach; both are as wide.
int RowsThatDiffer(const QImage& drawn, const QImage& screen, int top)
{
    int rows = 0;
    const auto bytes = static_cast<std::size_t>(drawn.bytesPerLine());
    for (int y = 0; y < drawn.height() && top + y < screen.height(); ++y)
        rows += std::memcmp(drawn.constScanLine(y), screen.constScanLine(top + y), bytes) != 0 ? 1 : 0;
    return rows;
}

// How far down the screen the client area of the window, drawn as `drawn`,
// begins, below the title bar, whose height is the window manager's: where
// the window's top rows, down into its plan, match the screen best.
int ClientTop(const QImage& drawn, const QImage& screen)
{
    const QImage top = drawn.copy(0, 0, drawn.width(), PlanPlace.Top + 40);
    int best = 0, fewest = top.height() + 1;
    for (int y = 0; y + top.height() <= screen.height() && fewest > 0; ++y)
        if (const int rows = RowsThatDiffer(top, screen, y); rows < fewest) {
            best = y;
            fewest = rows;
        }
    return best;
}

int PixelsThatDiffer(const QImage& drawn, const QImage& screen, int top)
{
    int pixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            pixels += drawn.pixel(x, y) != screen.pixel(x, top + y) ? 1 : 0;
    return pixels;
}

class WindowPicture : public ConsoleWindowFixture { };

TEST_F(WindowPicture, TheWindowAsItOpensIsTheReadmesScreenshot)
{
    const QString path = QStringLiteral(STREVONA_SCREENSHOT);
    const QImage screen = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(screen.isNull()) << "cannot read " << path.toStdString();
    Form->resize(screen.width(), Form->height());
    const int top = ClientTop(Form->grab().toImage().convertToFormat(QImage::Format_RGB32), screen);

    // The client area of the maximised window, to the screen's edges.
    Form->resize(screen.width(), screen.height() - top);
    const QImage drawn = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(screen.width(), screen.height() - top));
    EXPECT_EQ(PixelsThatDiffer(drawn, screen, top), 0)
        << "of " << drawn.width() << "x" << drawn.height() << " pixels below row " << top << " of "
        << path.toStdString()
        << "; if the window's look changed on purpose, scripts/screenshot takes it again";
}

} // namespace
