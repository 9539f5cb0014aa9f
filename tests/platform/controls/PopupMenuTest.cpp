// A control's pop-up menu: when it opens, the one platform window it keeps,
// and the items a click or a tap can choose.

#include "ChoosableItemAt.h"

#include <QMenu>
#include <QTest>

#include "ControlsOnAWindow.h"

#include <string_view>

namespace {

// The controls on a bare ground of their own, without the form.
using ControlsAlone = ControlsOnAWindow<TClientArea>;

TEST_F(ControlsAlone, TheMenuOpensOnTheRightReleaseAfterTheReleaseHandler)
{
    QTest::mousePress(Handle(), Qt::RightButton, {}, Inside());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu on the press";
    QTest::mouseRelease(Handle(), Qt::RightButton, {}, Inside());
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
TEST_F(ControlsAlone, TheMenuKeepsOnePlatformWindowAcrossItsOpenings)
{
    const QPlatformWindow* first = nullptr;
    for (const char* closing : { "escape", "item", "outside", "escape" }) {
        SCOPED_TRACE(closing);
        Events.clear();
        QTest::mouseClick(Handle(), Qt::RightButton, {}, Inside());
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

// Only an enabled item that is neither a separator nor a submenu is chosen
// where a click or a tap lands; elsewhere nothing is.
TEST(ChoosableItemAt, OnlyAnEnabledPlainItemIsChosen)
{
    QMenu menu;
    QAction* plain = menu.addAction("One");
    QAction* disabled = menu.addAction("Two");
    disabled->setEnabled(false);
    QAction* separator = menu.addSeparator();
    QAction* submenu = menu.addMenu("Three")->menuAction();
    menu.ensurePolished();
    menu.adjustSize();
    const struct {
        const char* Name;
        QPoint At;
        QAction* Chosen;
    } cases[] = {
        { "an item", menu.actionGeometry(plain).center(), plain },
        { "its first pixel", menu.actionGeometry(plain).topLeft(), plain },
        { "a disabled item", menu.actionGeometry(disabled).center(), nullptr },
        { "a separator", menu.actionGeometry(separator).center(), nullptr },
        { "a submenu", menu.actionGeometry(submenu).center(), nullptr },
        // The style draws no frame and no gap between the items: outside
        // them is where no item lies.
        { "below the items", QPoint(menu.width() / 2, menu.height() + 5), nullptr },
        { "beside them", QPoint(menu.width() + 5, menu.actionGeometry(plain).center().y()), nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ChoosableItemAt(menu, c.At), c.Chosen);
    }
}

} // namespace
