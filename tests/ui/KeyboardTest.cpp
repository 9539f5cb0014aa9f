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
#include "HighlightRing.h"
#include "WindowHelpers.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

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

// A left click (Space) and a right click (the Menu key) on each kind of
// control, with the highlight drawn there by Tab, from a console where
// camera 9 is current and the pan/tilt display shows 77. Which keys click,
// and that none does while the highlight is hidden, is the form's to test.
TEST_F(KeyboardWindow, TheKeysClickEachKindOfControlAsTheMouseDoes)
{
    // What a left click on the control leaves current and on the pan/tilt
    // display, and what a right click leaves current.
    struct Kind {
        const char* Control;
        int LeftCurrent;
        const char* LeftPtz;
        int RightCurrent;
    };
    const Kind kinds[] = {
        { "Image30", 30, "30", 30 }, // pan/tilt
        { "Image12", 12, "77", 12 }, // fixed
        { "Image38", 9, "77", 9 }, // grey
        { "Image48", 9, "77", 9 }, // legend, pan/tilt
        { "Image47", 9, "77", 9 }, // legend, fixed
        { "SpeedButton0", 0, "0", 0 }, // Reset
    };
    int atTheControl = 0;
    for (const Kind& kind : kinds)
        for (const bool right : { false, true }) {
            SCOPED_TRACE(std::string(kind.Control) + (right ? " Menu" : " Space"));
            OpenWindow();
            TabTo(QLatin1String(kind.Control));
            Type("77");
            TheConsole.FCurrentCamera = 9;
            Key(right ? Qt::Key_Menu : Qt::Key_Space);
            EXPECT_EQ(TheConsole.FCurrentCamera, right ? kind.RightCurrent : kind.LeftCurrent);
            EXPECT_EQ(Form->Memo4->Text(), right ? "77" : kind.LeftPtz);
            ASSERT_EQ(OpenMenu() != nullptr, right);
            if (right) {
                const QRect control(
                    Control(kind.Control)->mapToGlobal(QPoint(0, 0)), Control(kind.Control)->size());
                atTheControl += ExpectMenuAt(*OpenMenu(), control.center(), kind.Control);
                ChooseWithKeys(2); // VideoWall
                EXPECT_EQ(Form->Memo3->Text(), QString::number(kind.RightCurrent));
            }
            EXPECT_EQ(Highlighted(), kind.Control) << "the highlight stays";
            EXPECT_TRUE(Form->KeyboardHighlightShown());
        }
    EXPECT_GT(atTheControl, 0) << "no menu fitted at its control: the position went unchecked";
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

// The pixels `distance` px outside `control` (0: its own edge pixels).
std::vector<QPoint> Band(const QRect& control, int distance)
{
    const QRect band = distance == 0 ? control : control.adjusted(-distance, -distance, distance, distance);
    std::vector<QPoint> points;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (x == band.left() || x == band.right() || y == band.top() || y == band.bottom())
                points.emplace_back(x, y);
    return points;
}

// The highlight around each control: a dark ring 2 px wide with a white one
// outside it, and nothing else changed. Whatever colour the ring meets (the
// control's edge inside, the plan under it and outside it, the window's
// white) is at 3:1 or more against one of its two bands.
TEST_F(KeyboardWindow, TheHighlightStandsOutAroundEveryControl)
{
    const QImage before = Form->grab().toImage();
    double lowest = 100;
    QString lowestAt;
    for (const QString& name : TabOrder) {
        TabTo(name);
        const QImage after = Form->grab().toImage();
        const TControl* widget = Control(name.toLatin1().constData());
        const QRect control(widget->mapTo(Form.get(), QPoint(0, 0)), widget->size());
        TRingBands bands;
        ASSERT_TRUE(RingAroundControl(before, after, control, &bands)) << name.toStdString();
        const QColor dark = bands.Inner;
        const QColor light = bands.Outer;
        ASSERT_GE(Contrast(dark, light), 3.0) << name.toStdString();
        ASSERT_GE(Contrast(dark, Qt::white), 3.0) << name.toStdString();

        for (int distance : { 0, 1, 2, 3, 4 })
            for (const QPoint& point : Band(control, distance)) {
                if (!before.rect().contains(point))
                    continue;
                const QColor met = before.pixelColor(point);
                const double best = std::max(Contrast(dark, met), Contrast(light, met));
                ASSERT_GE(best, 3.0) << name.toStdString() << " meets " << met.name().toStdString() << " at "
                                     << point.x() << "," << point.y();
                if (best < lowest) {
                    lowest = best;
                    lowestAt = name + " on " + met.name();
                }
            }
    }
    const QRect reset(
        Control("SpeedButton0")->mapTo(Form.get(), QPoint(0, 0)), Control("SpeedButton0")->size());
    const QImage last = Form->grab().toImage();
    // Dark blue edged with white, as the documents describe it.
    EXPECT_EQ(last.pixelColor(reset.topLeft() - QPoint(1, 1)), QColor(0, 60, 140)) << "the dark band";
    EXPECT_EQ(last.pixelColor(reset.topLeft() - QPoint(3, 3)), QColor(255, 255, 255)) << "the white edge";
    std::cout << "lowest contrast of the better band against what it meets: " << lowest << ":1 ("
              << lowestAt.toStdString() << ")" << std::endl;
}

} // namespace
