// The window worked with the keyboard alone: real key events sent to the
// top-level window, as an operator without a mouse sends them.

#include "Unit1.h"

#include "TMemo.h"
#include "TSpeedButton.h"
#include "TTimer.h"

#include "ConsoleState.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "ConsoleWindowFixture.h"
#include "WindowHelpers.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

namespace {

// The Tab order as the operator meets it: the markers by camera number (21
// is Image27, 25 Image44, 38 to 43 the grey ones), the pan/tilt and the
// fixed legend icons, then Reset.
const QStringList TabOrder { "Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8",
    "Image9", "Image10", "Image11", "Image12", "Image13", "Image14", "Image15", "Image16", "Image17",
    "Image18", "Image19", "Image20", "Image27", "Image21", "Image22", "Image23", "Image44", "Image25",
    "Image26", "Image29", "Image30", "Image31", "Image32", "Image33", "Image34", "Image35", "Image36",
    "Image37", "Image41", "Image45", "Image46", "Image38", "Image39", "Image40", "Image43", "Image24",
    "Image42", "Image48", "Image47", "SpeedButton0" };

// The camera each control of the Tab order makes current, -1 where none.
int CameraOf(int index)
{
    static const std::map<int, int> inactive { { 36, 38 }, { 37, 39 }, { 38, 40 }, { 39, 41 }, { 40, 42 },
        { 41, 43 } };
    if (index >= 45)
        return index == 47 ? 0 : -1;
    if (inactive.count(index))
        return -1;
    return index < 27 ? index + 1 : index + 2; // there is no camera 28
}

class KeyboardWindow : public ConsoleWindowFixture {
protected:
    QWindow* Window() const { return Form->windowHandle(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Window(), key, modifiers); }
    void Type(const char* text)
    {
        for (const char* ch = text; *ch; ++ch)
            QTest::keyClick(Window(), *ch);
    }
    QString Highlighted() const
    {
        const TControl* control = Form->KeyboardHighlight();
        return control ? control->Name() : QString();
    }
    // Tabs until the highlight stands on `name`.
    void TabTo(const QString& name)
    {
        for (int tab = 0; tab <= TabOrder.size() && Highlighted() != name; ++tab)
            Key(Qt::Key_Tab);
        ASSERT_EQ(Highlighted(), name);
    }
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // Chooses a menu item with the arrow keys and Return.
    void ChooseWithKeys(int item)
    {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu is open";
        for (int down = 0; down <= item; ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(OpenMenu(), nullptr);
    }
};

TEST_F(KeyboardWindow, TabAndShiftTabVisitEveryControlTheMouseActsOnAndWrapAround)
{
    EXPECT_EQ(Form->KeyboardHighlight(), nullptr) << "nothing is highlighted at start";
    QStringList visited;
    for (int tab = 0; tab <= TabOrder.size(); ++tab) {
        Key(Qt::Key_Tab);
        visited << Highlighted();
    }
    EXPECT_EQ(visited, TabOrder + QStringList { "Image1" });

    OpenWindow();
    visited.clear();
    for (int tab = 0; tab < TabOrder.size(); ++tab) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        visited << Highlighted();
    }
    QStringList backwards = TabOrder;
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(visited, backwards) << "the first Shift+Tab goes to Reset";
    EXPECT_TRUE(ShownExceptions.isEmpty());
}

// Each key on each kind of control, from a console where camera 9 is
// current and the pan/tilt display shows 77.
TEST_F(KeyboardWindow, KeysOnEachKindOfControl)
{
    struct Case {
        const char* Control;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Current;
        const char* Ptz;
        bool Menu;
    };
    const Case cases[] = {
        { "Image30", Qt::Key_Space, {}, 30, "30", false }, // pan/tilt
        { "Image30", Qt::Key_Return, {}, 30, "30", false },
        { "Image30", Qt::Key_Menu, {}, 30, "77", true },
        { "Image12", Qt::Key_Space, {}, 12, "77", false }, // fixed
        { "Image12", Qt::Key_Menu, {}, 12, "77", true },
        { "Image12", Qt::Key_F10, Qt::ShiftModifier, 12, "77", true },
        { "Image38", Qt::Key_Return, {}, 9, "77", false }, // grey
        { "Image38", Qt::Key_Menu, {}, 9, "77", true },
        { "Image48", Qt::Key_Space, {}, 9, "77", false }, // legend
        { "Image47", Qt::Key_F10, Qt::ShiftModifier, 9, "77", true },
        { "SpeedButton0", Qt::Key_Space, {}, 0, "0", false }, // Reset
        { "SpeedButton0", Qt::Key_Menu, {}, 0, "77", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::string(c.Control) + " " + QKeySequence(c.Key | c.Modifiers).toString().toStdString());
        OpenWindow();
        Type("77");
        TheConsole.FCurrentCamera = 9;
        TabTo(QLatin1String(c.Control));
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(TheConsole.FCurrentCamera, c.Current);
        EXPECT_EQ(Form->Memo4->Text(), c.Ptz);
        ASSERT_EQ(OpenMenu() != nullptr, c.Menu);
        if (c.Menu) {
            const QRect control(Control(c.Control)->mapToGlobal(QPoint(0, 0)), Control(c.Control)->size());
            if (OpenMenu()->screen()->availableGeometry().contains(
                    QRect(control.center(), OpenMenu()->size()))) {
                EXPECT_EQ(OpenMenu()->pos(), control.center()) << "the menu opens at the control";
            }
            ChooseWithKeys(2); // VideoWall
            EXPECT_EQ(Form->Memo3->Text(), QString::number(c.Current));
        }
        EXPECT_EQ(Highlighted(), c.Control) << "the highlight stays";
    }
}

TEST_F(KeyboardWindow, EveryCameraIsRoutedWithTabTheMenuKeyAndReturn)
{
    int current = 0;
    for (int index = 0; index < TabOrder.size(); ++index) {
        Key(Qt::Key_Tab);
        Key(Qt::Key_Menu);
        ChooseWithKeys(2);
        if (CameraOf(index) >= 0)
            current = CameraOf(index);
        ASSERT_EQ(Form->Memo3->Text(), QString::number(current)) << TabOrder[index].toStdString();
    }
}

TEST_F(KeyboardWindow, EscapeClosesTheMenuAndLeavesTheHighlight)
{
    TabTo("Image12");
    Key(Qt::Key_Menu);
    ASSERT_NE(OpenMenu(), nullptr);
    QTest::keyClick(OpenMenu(), Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Highlighted(), "Image12");
    EXPECT_TRUE(Form->KeyboardHighlightShown());
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "0", "0" }));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Highlighted(), "Image13") << "the keyboard is the window's again";
}

TEST_F(KeyboardWindow, TypedDigitsKeepPriorityWhereverTheHighlightStands)
{
    TabTo("Image30");
    Type("42");
    EXPECT_EQ(Form->Memo4->Text(), "42");
    EXPECT_EQ(TheConsole.FCurrentCamera, 0) << "no digit clicks the highlighted marker";
    EXPECT_EQ(Highlighted(), "Image30") << "no digit moves the highlight";
    TabTo("SpeedButton0");
    Type("5");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->Memo4->Text() == "5"; }, 5000));
    EXPECT_EQ(QApplication::focusWidget(), Form.get()) << "Reset never takes Qt's focus";
}

TEST_F(KeyboardWindow, AMouseClickMovesTheHighlightUnseen)
{
    const QImage untouched = Form->grab().toImage();
    TabTo("Image30");
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Control("Image3")->mapTo(Form.get(), QPoint(8, 8)));
    EXPECT_EQ(Highlighted(), "Image3");
    EXPECT_FALSE(Form->KeyboardHighlightShown());
    EXPECT_EQ(Form->grab().toImage(), untouched);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Highlighted(), "Image4");
}

double Luminance(QColor colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green())
        + 0.0722 * channel(colour.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highlight around each control: a ring of one colour at least 2 px
// wide, at 3:1 or more against the ground it lies on (the colour most of
// the ring covers: the plan's ground, the window's white or the panel's).
TEST_F(KeyboardWindow, TheHighlightStandsOutAroundEveryControl)
{
    const QImage before = Form->grab().toImage();
    double lowest = 100;
    for (const QString& name : TabOrder) {
        TabTo(name);
        const QImage after = Form->grab().toImage();
        const QRect control(Control(name.toLatin1().constData())->mapTo(Form.get(), QPoint(0, 0)),
            Control(name.toLatin1().constData())->size());
        const QColor ring = after.pixelColor(control.topLeft() - QPoint(2, 2));
        std::map<QRgb, int> covered;
        for (const QRect& band : { control.adjusted(-2, -2, 2, 2), control.adjusted(-1, -1, 1, 1) })
            for (int x = band.left(); x <= band.right(); ++x)
                for (int y = band.top(); y <= band.bottom(); ++y)
                    if (!control.contains(x, y)
                        && (x == band.left() || x == band.right() || y == band.top() || y == band.bottom())) {
                        ASSERT_EQ(after.pixelColor(x, y), ring)
                            << name.toStdString() << " at " << x << "," << y;
                        ++covered[before.pixel(x, y)];
                    }
        const QRgb ground
            = std::ranges::max_element(covered, {}, [](const auto& entry) { return entry.second; })->first;
        const double contrast = Contrast(ring, QColor(ground));
        EXPECT_GE(contrast, 3.0) << name.toStdString() << " on " << QColor(ground).name().toStdString();
        lowest = std::min(lowest, contrast);
        EXPECT_GE(Contrast(ring, Qt::white), 3.0);
    }
    std::cout << "lowest contrast of the highlight against its ground: " << lowest << ":1, against white "
              << Contrast(Form->grab().toImage().pixelColor(
                              Control("SpeedButton0")->mapTo(Form.get(), QPoint(-2, -2))),
                     Qt::white)
              << ":1" << std::endl;
}

} // namespace
