#include "Exception.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"
#include "TTimer.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

#include <chrono>
#include <memory>
#include <string_view>

extern QStringList ShownExceptions;

namespace {

using namespace std::chrono_literals;

// A bare window with one button and a label lying over its right half.
class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShownExceptions.clear();
        Form = std::make_unique<TForm>();
        Button = new TSpeedButton(Form->ClientArea());
        Button->SetBounds(20, 20, 40, 20);
        Button->OnClick = [this] { Events << "click"; };
        Button->OnMouseUp = [this](TMouseButton button, int, int) {
            Events << QStringLiteral("up%1%2")
                          .arg(int(button))
                          .arg(QApplication::activePopupWidget() ? "+menu" : "");
        };
        Cover = new TLabel(Form->ClientArea());
        Cover->SetCaption("cover");
        Cover->SetPlace(45, 20);
        Menu = new TPopupMenu(Form.get());
        Menu->AddItem("Item1", "One")->OnClick = [this] { Events << "item"; };
        Button->SetPopupMenu(Menu);
        Form->OnKeyPress = [this](char& key) { Keys.push_back(key); };
        Form->resize(200, 100);
        ASSERT_TRUE(ShowActive(*Form));
    }

    void TearDown() override { CloseOpenPopup(); }

    QPoint Inside() const { return Button->mapTo(Form.get(), QPoint(5, 10)); }
    QWindow* Window() const { return Form->windowHandle(); }

    std::unique_ptr<TForm> Form;
    TSpeedButton* Button = nullptr;
    TLabel* Cover = nullptr;
    TPopupMenu* Menu = nullptr;
    QStringList Events;
    std::string Keys;
};

TEST_F(Controls, ClickFiresBeforeTheReleaseAndOnlyForALeftPressAndReleaseInside)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseClick(Window(), Qt::MiddleButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up2" }));

    Events.clear();
    QTest::mousePress(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseMove(Window(), QPoint(150, 80));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(Events, QStringList({ "up0" })) << "released outside: the button still gets the release";

    Events.clear();
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up0" }));
}

TEST_F(Controls, TheMenuOpensOnTheRightReleaseAfterTheReleaseHandler)
{
    QTest::mousePress(Window(), Qt::RightButton, {}, Inside());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu on the press";
    QTest::mouseRelease(Window(), Qt::RightButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "up1" }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, Menu->Menu());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
    EXPECT_EQ(Events, QStringList({ "up1", "item" }));
}

// However the menu closes (Escape, an item chosen, a press outside it), its
// window only hides: one platform window serves every opening. Qt destroys a
// closed window's platform window and, for a menu that was the focus window,
// keeps a little memory each time.
TEST_F(Controls, TheMenuKeepsOnePlatformWindowAcrossItsOpenings)
{
    const QPlatformWindow* first = nullptr;
    for (const char* closing : { "escape", "item", "outside", "escape" }) {
        SCOPED_TRACE(closing);
        Events.clear();
        QTest::mouseClick(Window(), Qt::RightButton, {}, Inside());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, Menu->Menu());
        if (!first)
            first = menu->windowHandle()->handle();
        if (closing == std::string_view("escape"))
            QTest::keyClick(menu, Qt::Key_Escape);
        else if (closing == std::string_view("item"))
            QTest::mouseClick(
                menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
        else
            QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(Events.contains("item"), closing == std::string_view("item"));
        ASSERT_NE(menu->windowHandle(), nullptr);
        EXPECT_EQ(menu->windowHandle()->handle(), first);
    }
}

TEST_F(Controls, ALabelOnTopTakesTheMouseAndDoesNothing)
{
    const QPoint onLabel = Cover->mapTo(Form.get(), QPoint(3, 5));
    ASSERT_TRUE(Button->geometry().contains(Cover->geometry().topLeft() + QPoint(3, 5)));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, onLabel);
    QTest::mouseClick(Window(), Qt::RightButton, {}, onLabel);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Controls, TypedCharactersReachTheWindowAsBytes)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside()); // a button never takes the focus
    QTest::keyClicks(Form.get(), QStringLiteral("7a"));
    for (const QString& text : { QStringLiteral("\u00e9"), QStringLiteral("\u20ac") })
        QTest::sendKeyEvent(QTest::Click, Form.get(), Qt::Key_unknown, text, Qt::NoModifier);
    QTest::keyClick(Window(), Qt::Key_Tab);
    EXPECT_EQ(Keys, std::string("7a\xe9\t")) << "the euro sign has no byte and is not passed on";
    EXPECT_EQ(QApplication::focusWidget(), Form.get());
}

TEST_F(Controls, AnExceptionInAHandlerIsShownAndTheLoopGoesOn)
{
    Button->OnClick = [] { throw Exception("The camera cannot be selected."); };
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(ShownExceptions, QStringList({ "The camera cannot be selected." }));
    EXPECT_EQ(Events, QStringList({ "up0" })) << "the release handler still runs";

    int ticks = 0;
    TTimer timer(Form.get());
    timer.SetInterval(10ms);
    timer.OnTimer = [&ticks] {
        if (++ticks == 1)
            throw std::runtime_error("tick failed");
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    EXPECT_EQ(ShownExceptions.size(), 2);
    EXPECT_EQ(ShownExceptions.back(), "tick failed");
    ShownExceptions.clear();
}

} // namespace
