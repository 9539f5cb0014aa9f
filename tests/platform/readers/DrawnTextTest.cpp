#include "DrawnText.h"
#include "TextReader.h"
#include "TForm.h"
#include "TMemo.h"
#include "TSpeedButton.h"

#include <QAccessible>
#include <QFontInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

#include <cstdlib>
#include <memory>

namespace {

bool IsInk(QRgb pixel)
{
    return qRed(pixel) > 96 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

// A display as the console has one: 43-pixel bold red Arial on black, 65 × 57.
class DrawnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>();
        Memo = new TMemo(Form->ClientArea());
        Memo->SetBounds(10, 10, 65, 57);
        Memo->SetControlFont({ QStringLiteral("Arial"), 43, true, Qt::red });
        Memo->SetColor(Qt::black);
        Memo->SetText("15");
        Form->resize(100, 100);
        ASSERT_TRUE(ShowActive(*Form));
    }

    std::unique_ptr<TForm> Form;
    TMemo* Memo = nullptr;
};

// The characters' places are where the digits are painted: inside the black
// face, side by side, centred, and every red pixel lies within one of them.
TEST_F(DrawnDisplay, CharactersLieWhereTheyArePainted)
{
    const TDrawnText drawn = Memo->DrawnText();
    const QRect face = Memo->rect().adjusted(2, 2, -2, -2); // inside the sunken border
    const QRect one = drawn.CharacterRect(0);
    const QRect five = drawn.CharacterRect(1);
    EXPECT_TRUE(face.contains(one)) << one.x() << "," << one.y() << " " << one.width() << "x" << one.height();
    EXPECT_TRUE(face.contains(five));
    EXPECT_EQ(one.right() + 1, five.left());
    EXPECT_EQ(one.top(), five.top());
    EXPECT_LE(std::abs((one.left() - face.left()) - (face.right() - five.right())), 3) << "centred";

    const QImage image = Memo->grab().toImage();
    int inkIn[2] = { 0, 0 };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) {
                const bool inOne = one.contains(x, y);
                const bool inFive = five.contains(x, y);
                EXPECT_TRUE(inOne || inFive) << "red at " << x << "," << y;
                inkIn[0] += inOne;
                inkIn[1] += inFive;
            }
    EXPECT_GT(inkIn[0], 20);
    EXPECT_GT(inkIn[1], 20);

    // The same places answer which character lies at a point.
    EXPECT_EQ(drawn.OffsetAt(one.center()), 0);
    EXPECT_EQ(drawn.OffsetAt(five.center()), 1);
    EXPECT_EQ(drawn.OffsetAt(face.topLeft()), -1);
    EXPECT_EQ(drawn.OffsetAt(QPoint(-5, -5)), -1);
    // The end of the text, and any offset past it or -1, is the place after "5".
    const QRect end = drawn.CharacterRect(2);
    EXPECT_EQ(end.width(), 0);
    EXPECT_EQ(end.left(), five.right() + 1);
    EXPECT_EQ(drawn.CharacterRect(-1), end);
    EXPECT_EQ(drawn.CharacterRect(9), end);
    EXPECT_EQ(drawn.CharacterRect(-2), one);
}

TEST_F(DrawnDisplay, ReadersGetTheFontAndColoursOfTheWholeTextOnTheScreen)
{
    EXPECT_EQ(TextAttributes(Memo->DrawnText()),
        QStringLiteral("font-family:\"%1\";font-size:32.25pt;font-weight:700;color:rgb(255,0,0);"
                       "background-color:rgb(0,0,0);")
            .arg(QFontInfo(Memo->font()).family()));

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(Memo)->textInterface();
    ASSERT_NE(text, nullptr);
    for (int offset : { -1, 0, 1, 2, 5 }) {
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->attributes(offset, &start, &end), TextAttributes(Memo->DrawnText()));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 2);
    }
    // On the screen, where the window stands.
    const QPoint origin = Memo->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(text->characterRect(1), Memo->DrawnText().CharacterRect(1).translated(origin));
    EXPECT_EQ(text->offsetAtPoint(text->characterRect(0).center()), 0);
}

// A multi-line text: each line at its own height, a line feed at the end of
// its line.
TEST_F(DrawnDisplay, EachLineHasItsOwnPlace)
{
    Memo->SetText("1\n2");
    const TDrawnText drawn = Memo->DrawnText();
    const QRect first = drawn.CharacterRect(0);
    const QRect feed = drawn.CharacterRect(1);
    const QRect second = drawn.CharacterRect(2);
    EXPECT_EQ(feed.width(), 0);
    EXPECT_EQ(feed.left(), first.right() + 1);
    EXPECT_EQ(second.top(), first.top() + Memo->fontMetrics().height());
    EXPECT_EQ(drawn.OffsetAt(second.center()), 2);
}

// A button's caption is centred on it. Pressed, the button draws its caption
// one pixel down and right, and the caption's place moves with it.
TEST(DrawnButton, TheCaptionIsCentredAndMovesWithThePress)
{
    TForm form;
    auto* button = new TSpeedButton(form.ClientArea());
    button->SetBounds(0, 0, 18, 18);
    button->SetControlFont({ QStringLiteral("Arial"), 11, true, Qt::red });
    button->SetCaption("0");
    form.resize(60, 60);
    ASSERT_TRUE(ShowActive(form));
    const QRect zero = button->DrawnText().CharacterRect(0);
    EXPECT_TRUE(button->rect().contains(zero));
    EXPECT_LE(std::abs(zero.left() - (button->width() - 1 - zero.right())), 1);
    EXPECT_LE(std::abs(zero.top() - (button->height() - 1 - zero.bottom())), 1);

    // The caption's ink: the red pixels of the button as drawn now.
    const auto ink = [button] {
        const QImage image = button->grab().toImage();
        QRect inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsInk(image.pixel(x, y)))
                    inked |= QRect(x, y, 1, 1);
        return inked;
    };
    const QRect upInk = ink();
    ASSERT_FALSE(upInk.isEmpty());
    const QPoint centre = button->mapTo(&form, button->rect().center());
    QTest::mouseMove(form.windowHandle(), centre);
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(button->DrawnText().CharacterRect(0), zero.translated(1, 1));
    EXPECT_EQ(ink(), upInk.translated(1, 1));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(button->DrawnText().CharacterRect(0), zero);
    EXPECT_EQ(ink(), upInk);
}

} // namespace
