#include "Unit1.h"

#include "Exception.h"
#include "Graphics.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"
#include "TTimer.h"

#include "CameraCatalogue.h"
#include "ConsolePlaces.h"
#include "ConsoleState.h"
#include "LayoutInQt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "ConsoleWindowFixture.h"
#include "WindowHelpers.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The window as an operator meets it, driven by real mouse and key events
// sent to the top-level window at window coordinates.
class ConsoleWindow : public ConsoleWindowFixture {
protected:
    QWindow* Window() const { return Form->windowHandle(); }

    // A point of a control, in window coordinates; the centre by default.
    QPoint At(const char* name, std::optional<QPoint> local = std::nullopt) const
    {
        const TControl* control = Control(name);
        EXPECT_NE(control, nullptr) << name;
        return control ? control->mapTo(Form.get(), local.value_or(control->rect().center())) : QPoint();
    }

    // A point of the client area, in window coordinates.
    QPoint AtClient(int x, int y) const { return Form->ClientArea()->mapTo(Form.get(), QPoint(x, y)); }

    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Window(), button, {}, at);
    }

    void Type(const char* text)
    {
        for (const char* ch = text; *ch; ++ch)
            QTest::keyClick(Window(), *ch);
    }

    // Picks an item from the open menu, as the operator would.
    void Choose(const QString& caption)
    {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu is open";
        for (QAction* action : menu->actions())
            if (action->text() == caption) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                EXPECT_EQ(OpenMenu(), nullptr);
                return;
            }
        FAIL() << "no item " << caption.toStdString();
    }

    void CloseMenu()
    {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu is open";
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(OpenMenu(), nullptr);
    }
};

TEST_F(ConsoleWindow, RightClickAMarkerAndChooseAnOutput)
{
    Click(At("Image12"), Qt::RightButton);
    Choose("VideoWall");
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "12", "0" }));
    EXPECT_EQ(TheConsole.FCurrentCamera, 12);
    EXPECT_EQ(TheConsole.FVideoWallCamera, 12);
    Type("45"); // the keyboard is the window's again once the menu has closed
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "12", "45" }));
}

TEST_F(ConsoleWindow, ClosingTheMenuWithoutAChoiceStillMakesTheCameraCurrent)
{
    Click(At("Image12"), Qt::RightButton);
    CloseMenu();
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "0", "0" }));
    EXPECT_EQ(TheConsole.FCurrentCamera, 12);
}

TEST_F(ConsoleWindow, LeftClicksByKind)
{
    struct Case {
        const char* Marker;
        TCameraNumber Current;
        QString Ptz;
    };
    // Pan/tilt 30 selects and makes current; fixed 3 only makes current;
    // grey 41 does nothing; camera 21 sits in Image27.
    const Case cases[] = {
        { "Image30", 30, "30" }, { "Image3", 3, "30" }, { "Image38", 3, "30" }, { "Image27", 21, "21" },
        { "Image48", 21, "21" }, // the legend's pan/tilt icon is no camera
    };
    for (const auto& c : cases) {
        Click(At(c.Marker));
        EXPECT_EQ(TheConsole.FCurrentCamera, c.Current) << c.Marker;
        EXPECT_EQ(Form->Memo4->Text(), c.Ptz) << c.Marker;
        EXPECT_EQ(OpenMenu(), nullptr) << c.Marker;
    }
    EXPECT_EQ(TheConsole.FPtzCamera, 21);
}

TEST_F(ConsoleWindow, ResetButton)
{
    Click(At("Image30"));
    Click(At("Image12"), Qt::RightButton);
    Choose("Monitor plasma");
    ASSERT_EQ(Displays(), QStringList({ "12", "0", "0", "30" }));

    Click(At("SpeedButton0"), Qt::RightButton);
    Choose("Monitor plasma");
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "0", "30" }));
    Click(At("SpeedButton0"));
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "0", "0" }));
    EXPECT_EQ(TheConsole.FCurrentCamera, 0);
}

TEST_F(ConsoleWindow, GreyMarkersAndLegendIconsOpenTheMenuForTheCameraCurrentBefore)
{
    Click(At("Image12"), Qt::RightButton);
    Choose("VideoWall");
    for (const char* control : { "Image38", "Image47", "Image48" }) {
        Click(At(control), Qt::RightButton);
        Choose("Acquisizione");
        EXPECT_EQ(Form->Memo2->Text(), "12") << control;
        EXPECT_EQ(TheConsole.FCurrentCamera, 12) << control;
    }
}

TEST_F(ConsoleWindow, MiddleReleaseMakesACameraCurrentAndAuxShowsNothing)
{
    Click(At("Image5"), Qt::MiddleButton);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(TheConsole.FCurrentCamera, 5);

    Click(At("Image5"), Qt::RightButton);
    Choose("Aux");
    EXPECT_EQ(TheConsole.FAuxCamera, 5);
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "0", "0" }));
}

TEST_F(ConsoleWindow, MenuItemsInOrder)
{
    Click(At("Image15"), Qt::RightButton);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << action->text();
    EXPECT_EQ(captions, QStringList({ "Monitor plasma", "Acquisizione", "VideoWall", "Aux" }));
    EXPECT_LT((menu->pos() - Form->mapToGlobal(At("Image15"))).manhattanLength(), 3)
        << "opens at the pointer";
    CloseMenu();
}

TEST_F(ConsoleWindow, PressOnAMarkerReleasedOutsideIsAReleaseButNoClick)
{
    const QPoint inside = At("Image30");
    QTest::mousePress(Window(), Qt::LeftButton, {}, inside);
    QTest::mouseMove(Window(), AtClient(600, 20));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, AtClient(600, 20));
    EXPECT_EQ(TheConsole.FCurrentCamera, 30);
    EXPECT_EQ(Form->Memo4->Text(), "0");
}

// Only a left press keeps the mouse. A right or middle release goes to the
// control under the pointer at the release, as if no press had been taken.
TEST_F(ConsoleWindow, WhereAReleaseGoes)
{
    struct Case {
        const char* Press; // nullptr: the window's own white ground
        const char* Release; // nullptr: outside the window
        Qt::MouseButton Button;
        TCameraNumber Current; // 9 before each case
        bool Menu;
    };
    const Case cases[] = {
        { "Image12", "Image12", Qt::RightButton, 12, true },
        { "Image12", "Image30", Qt::RightButton, 30, true },
        { "Image12", "Image100", Qt::RightButton, 9, false }, // the bare plan
        { "Image12", "Label22", Qt::RightButton, 9, false },
        { "Image12", "Memo1", Qt::RightButton, 9, false },
        { "Image12", "Image38", Qt::RightButton, 9, true }, // grey: a menu, no handler
        { "Image12", "SpeedButton0", Qt::RightButton, 0, true },
        { "Image12", nullptr, Qt::RightButton, 9, false },
        { "Image100", "Image12", Qt::RightButton, 12, true },
        { nullptr, "Image12", Qt::RightButton, 12, true },
        { "Image12", "Image5", Qt::MiddleButton, 5, false },
        { "Image12", "Image100", Qt::MiddleButton, 9, false },
        { "Image12", nullptr, Qt::MiddleButton, 9, false },
        { "Image30", "Image12", Qt::LeftButton, 30, false }, // the pressed marker keeps the mouse
        { "Image30", nullptr, Qt::LeftButton, 30, false },
        { "Image100", "Image12", Qt::LeftButton, 9, false },
    };
    int atTheRelease = 0;
    for (const Case& c : cases) {
        const std::string name = std::string(c.Press ? c.Press : "ground") + " to "
            + (c.Release ? c.Release : "outside") + " button " + std::to_string(c.Button);
        TheConsole.FCurrentCamera = 9;
        const QPoint from = c.Press ? At(c.Press) : AtClient(1000, 20);
        const QPoint to = c.Release ? At(c.Release) : QPoint(Form->width() + 40, 30);
        QTest::mousePress(Window(), c.Button, {}, from);
        QTest::mouseMove(Window(), to);
        QTest::mouseRelease(Window(), c.Button, {}, to);
        EXPECT_EQ(TheConsole.FCurrentCamera, c.Current) << name;
        EXPECT_EQ(OpenMenu() != nullptr, c.Menu) << name;
        if (QMenu* menu = OpenMenu()) {
            // At the release, unless the screen's edge pushed it aside.
            atTheRelease += ExpectMenuAt(*menu, Form->mapToGlobal(to), name.c_str());
            CloseMenu();
        }
    }
    EXPECT_GT(atTheRelease, 0) << "no menu fitted at its release: the position went unchecked";
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "0", "0" }));
}

// Selecting and touching a camera twice leaves the state of once, so the
// marker's own handlers are counted, each still doing its work.
TEST_F(ConsoleWindow, DoubleClickIsOneClickAndTwoReleases)
{
    TControl* marker = Control("Image31");
    int clicks = 0, releases = 0;
    marker->OnClick = [&clicks, real = marker->OnClick] {
        ++clicks;
        real();
    };
    marker->OnMouseUp = [&releases, real = marker->OnMouseUp](TMouseButton button, int x, int y) {
        ++releases;
        real(button, x, y);
    };
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, At("Image31"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(TheConsole.FPtzCamera, 31);
    EXPECT_EQ(TheConsole.FCurrentCamera, 31);
    EXPECT_EQ(Form->Memo4->Text(), "31");
}

TEST_F(ConsoleWindow, TypedNumbers)
{
    Type("42");
    EXPECT_EQ(Form->Memo4->Text(), "42");
    Type("0");
    Type("7");
    EXPECT_EQ(Form->Memo4->Text(), "7");
    Type("1x3");
    EXPECT_EQ(Form->Memo4->Text(), "13");
    EXPECT_EQ(TheConsole.FCurrentCamera, 0);
}

TEST_F(ConsoleWindow, ALoneDigitShowsAboutOneSecondLater)
{
    QElapsedTimer clock;
    clock.start();
    Type("3");
    EXPECT_EQ(Form->Memo4->Text(), "0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->Memo4->Text() == "3"; }, 10000));
    // The tenth tick comes nine coarse intervals of at least 95 ms after the
    // first. A busy machine may deliver the first tick late while the rest
    // keep their times, so the bound leaves room for that; the exact tick
    // count is checked where the test drives the ticks itself.
    EXPECT_GE(clock.elapsed(), 700);
}

TEST_F(ConsoleWindow, PressingADisplayOrTabKeepsTypingOnTheWindow)
{
    for (const char* display : { "Memo1", "Memo4" }) {
        QTest::mousePress(Window(), Qt::LeftButton, {}, At(display));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, At(display));
    }
    QTest::keyClick(Window(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form.get());
    Type("25");
    EXPECT_EQ(Form->Memo4->Text(), "25");
}

TEST_F(ConsoleWindow, ControlsWithoutAMenuOpenNoneAndChangeNothing)
{
    TheConsole.FCurrentCamera = 9;
    const char* controls[] = { "Image100", "Label22", "Label7", "Panel1", "Panel2", "Label2", "Label6",
        "Memo1", "Memo3", "Image101", "Label10" };
    for (const char* control : controls) {
        Click(At(control), Qt::RightButton);
        EXPECT_EQ(OpenMenu(), nullptr) << control;
        Click(At(control));
    }
    Click(AtClient(1000, 20), Qt::RightButton); // the window's own white ground
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(TheConsole.FCurrentCamera, 9);
    EXPECT_EQ(Displays(), QStringList({ "0", "0", "0", "0" }));
}

TEST_F(ConsoleWindow, ALabelOverAMarkersCornerTakesTheMouse)
{
    // Label12 ("3") lies over the right edge of Image3; marker 25 over its own label.
    const TControl* label = Control("Label12");
    const TControl* marker = Control("Image3");
    const QRect overlap = label->geometry().intersected(marker->geometry());
    ASSERT_FALSE(overlap.isEmpty());
    Click(Form->ClientArea()->mapTo(Form.get(), overlap.center()));
    EXPECT_EQ(TheConsole.FCurrentCamera, 0);
    Click(At("Image3", QPoint(2, 2)));
    EXPECT_EQ(TheConsole.FCurrentCamera, 3);

    const QRect under = Control("Image44")->geometry().intersected(Control("Label35")->geometry());
    ASSERT_FALSE(under.isEmpty());
    Click(Form->ClientArea()->mapTo(Form.get(), under.center()));
    EXPECT_EQ(TheConsole.FCurrentCamera, 25);
}

// The built window against the catalogue: places, sizes, captions and which
// control is on top where two overlap.
TEST_F(ConsoleWindow, SiteMatchesTheCatalogue)
{
    for (const TCameraMarker& row : CameraCatalogue()) {
        const TControl* marker = Control(row.Marker.data());
        const auto* label = dynamic_cast<const TLabel*>(Control(row.Label.data()));
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(marker->geometry(),
            QRect(row.MarkerPlace.Left, row.MarkerPlace.Top, row.MarkerSize.Width, row.MarkerSize.Height))
            << row.Marker;
        EXPECT_EQ(
            label->geometry(), QRect(row.LabelPlace.Left, row.LabelPlace.Top, row.Number < 10 ? 6 : 12, 14))
            << row.Label;
        EXPECT_EQ(label->Caption(), QString::number(row.Number));
        EXPECT_EQ(label->ControlFont().Color,
            WindowLayout::ToColor(row.Kind == ckInactive ? WindowLayout::ClGray : WindowLayout::ClRed));
        EXPECT_TRUE(Form->MarkerHandlers(row.Marker)) << row.Marker;
    }
    // The handlers carry the camera's number, not the marker's: camera 21
    // sits in Image27. Pan/tilt 30 has both, fixed 3 only the release, grey
    // 41 none.
    const std::tuple<const char*, std::string, std::string> handlers[] = {
        { "Image30", "SpeedButton30Click", "SpeedButton30MouseUp" },
        { "Image27", "SpeedButton21Click", "SpeedButton21MouseUp" },
        { "Image3", "", "SpeedButton3MouseUp" },
        { "Image38", "", "" },
    };
    for (const auto& [marker, click, mouseUp] : handlers) {
        const auto bound = Form->MarkerHandlers(marker);
        ASSERT_TRUE(bound) << marker;
        EXPECT_EQ(bound->Click, click) << marker;
        EXPECT_EQ(bound->MouseUp, mouseUp) << marker;
    }
    for (const TLegendEntry& entry : LegendEntries()) {
        EXPECT_EQ(Control(entry.IconControl.data())->geometry(),
            QRect(entry.IconPlace.Left, entry.IconPlace.Top, entry.IconSize.Width, entry.IconSize.Height));
        const auto* caption = dynamic_cast<const TLabel*>(Control(entry.CaptionLabel.data()));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->pos(), QPoint(entry.CaptionPlace.Left, entry.CaptionPlace.Top));
        EXPECT_EQ(caption->Caption().toStdString(), entry.Caption);
    }
    EXPECT_EQ(Control("Image100")->geometry(),
        QRect(PlanPlace.Left, PlanPlace.Top, PlanSize.Width, PlanSize.Height));

    // The children of the client area, bottom to top, are the site in its
    // stacking order and then the two panels.
    QStringList stack;
    for (QObject* child : Form->ClientArea()->children())
        if (auto* control = dynamic_cast<TControl*>(child))
            stack << control->Name();
    QStringList expected;
    for (auto name : SiteStackingOrder())
        expected << Latin1(name);
    expected << "Panel1"
             << "Panel2";
    EXPECT_EQ(stack, expected);

    // Where controls overlap, the one stacked higher is found under the pointer.
    const std::pair<const char*, const char*> overlaps[]
        = { { "Label12", "Image3" }, { "Image44", "Label35" }, { "Image45", "Image41" },
              { "Image46", "Image45" }, { "Label52", "Image39" }, { "Panel2", "Image100" } };
    for (const auto& [top, beneath] : overlaps) {
        const QRect both = Control(top)->geometry().intersected(Control(beneath)->geometry());
        ASSERT_FALSE(both.isEmpty()) << top;
        QWidget* hit = Form->ClientArea()->childAt(both.center());
        EXPECT_TRUE(hit == Control(top) || Control(top)->isAncestorOf(hit)) << top << " over " << beneath;
    }
}

TEST_F(ConsoleWindow, PanelsAndWindow)
{
    EXPECT_EQ(Form->windowTitle(), "Strevona");
    EXPECT_EQ(Form->RestoredBounds(), QRect(215, 167, 783, 588));
    // The control panel's right edge (608 + 393) and the plan's bottom (62 + 675).
    EXPECT_EQ(Form->ScrollRange(), QSize(1001, 737));

    // Each field holds the control of its name, on its panel. Where each
    // stands and what it shows, the window's picture checks (WindowPictureTest).
    const std::tuple<const TControl*, const char*, const QWidget*> fields[] = {
        { Form->Panel1, "Panel1", Form->ClientArea() },
        { Form->Panel2, "Panel2", Form->ClientArea() },
        { Form->Label2, "Label2", Form->Panel1 },
        { Form->Label3, "Label3", Form->Panel1 },
        { Form->Label4, "Label4", Form->Panel1 },
        { Form->Label5, "Label5", Form->Panel1 },
        { Form->Memo1, "Memo1", Form->Panel1 },
        { Form->Memo2, "Memo2", Form->Panel1 },
        { Form->Memo3, "Memo3", Form->Panel1 },
        { Form->Memo4, "Memo4", Form->Panel1 },
        { Form->SpeedButton0, "SpeedButton0", Form->Panel1 },
        { Form->Label6, "Label6", Form->Panel1 },
        { Form->Label10, "Label10", Form->Panel2 },
        { Form->Image101, "Image101", Form->Panel2 },
    };
    for (const auto& [field, name, parent] : fields) {
        EXPECT_EQ(field->Name(), name);
        EXPECT_EQ(field->parentWidget(), parent) << name;
    }
    EXPECT_EQ(Form->Label2->ControlFont().Height, 13);
    EXPECT_FALSE(Form->Label2->ControlFont().Bold);
    EXPECT_EQ(Form->Label2->size(), QSize(89, 16));
    EXPECT_EQ(Form->SpeedButton0->Caption(), "0");
    EXPECT_EQ(Form->SpeedButton0->ControlFont().Height, 11);
    EXPECT_TRUE(Form->SpeedButton0->ControlFont().Bold);
    EXPECT_EQ(Form->SpeedButton0->ControlFont().Color, QColor(255, 0, 0));
    for (const TMemo* display : { Form->Memo1, Form->Memo2, Form->Memo3, Form->Memo4 }) {
        EXPECT_EQ(display->ControlFont().Height, 43);
        EXPECT_TRUE(display->ControlFont().Bold);
        EXPECT_EQ(display->ControlFont().Color, QColor(255, 0, 0));
        EXPECT_EQ(display->focusPolicy(), Qt::NoFocus);
    }

    // The menu is carried by every marker, both legend icons and the Reset button, and by nothing else.
    std::set<QString> carriers;
    for (const TControl* control : Form->findChildren<TControl*>())
        if (control->PopupMenu()) {
            EXPECT_EQ(control->PopupMenu(), Form->PopupMenu1);
            carriers.insert(control->Name());
        }
    std::set<QString> expected { "Image47", "Image48", "SpeedButton0" };
    for (const TCameraMarker& row : CameraCatalogue())
        expected.insert(Latin1(row.Marker));
    EXPECT_EQ(carriers, expected);
}

// The timer runs from the start and ticks every 100 ms, as the clock has it:
// the middle of ten intervals between ticks, so that a tick a busy machine
// delivers late does not count.
TEST_F(ConsoleWindow, TheTimerTicksEveryTenthOfASecond)
{
    std::vector<qint64> ticks;
    QElapsedTimer since;
    since.start();
    const std::function<void()> handler = Form->Timer1->OnTimer;
    Form->Timer1->OnTimer = [&] {
        ticks.push_back(since.elapsed());
        handler();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 11; }, 10000))
        << ticks.size() << " ticks in 10 s";
    std::vector<qint64> intervals;
    for (std::size_t i = 1; i < 11; ++i)
        intervals.push_back(ticks[i] - ticks[i - 1]);
    std::ranges::nth_element(intervals, intervals.begin() + 5);
    EXPECT_GE(intervals[5], 90);
    EXPECT_LE(intervals[5], 115);
}

// Scripts click the running console where console_places says its controls
// stand: there they are, on the client area, where the layout puts them.
TEST_F(ConsoleWindow, ConsolePlacesAreWhereTheControlsStand)
{
    // Places on the client area a script relies on: a marker, the Reset button and a display (on the control
    // panel at 608, 600), the preview (on its panel at 416, 240).
    const std::pair<const char*, QRect> expected[] = {
        { "Image14", { 136, 232, 28, 27 } },
        { "SpeedButton0", { 608 + 191, 600 + 71, 18, 18 } },
        { "Memo4", { 608 + 304, 600 + 32, 65, 57 } },
        { "Image101", { 416 + 5, 240 + 21, 250, 188 } },
    };
    const std::vector<TNamedPlace> places = ConsolePlaces();
    for (const auto& [name, bounds] : expected) {
        const auto place = std::ranges::find(places, std::string_view(name), &TNamedPlace::Name);
        ASSERT_NE(place, places.end()) << name;
        EXPECT_EQ(WindowLayout::ToRect(place->Bounds), bounds) << name;
    }
    for (const TNamedPlace& place : places) {
        const TControl* control = Control(std::string(place.Name).c_str());
        ASSERT_NE(control, nullptr) << place.Name;
        EXPECT_EQ(QRect(control->mapTo(Form->ClientArea(), QPoint(0, 0)), control->size()),
            WindowLayout::ToRect(place.Bounds))
            << place.Name;
    }
}

TEST_F(ConsoleWindow, ScrollBarsWhenTheWindowIsSmall)
{
    Form->resize(600, 400);
    QTest::qWait(0);
    EXPECT_TRUE(Form->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Form->verticalScrollBar()->isVisible());
    EXPECT_EQ(Form->horizontalScrollBar()->maximum(), WindowLayout::LayoutRight - Form->viewport()->width());
    // Scrolled, the markers are still hit where they are drawn.
    Form->verticalScrollBar()->setValue(Form->verticalScrollBar()->maximum());
    Form->horizontalScrollBar()->setValue(Form->horizontalScrollBar()->maximum());
    Click(At("Image2"));
    EXPECT_EQ(Form->Memo4->Text(), "2");
}

// Every display draws its number centred: the middle of its red pixels lies
// within a pixel or so of the middle of the display, across.
TEST_F(ConsoleWindow, EachDisplaysTextIsCentred)
{
    for (TMemo* memo : { Form->Memo1, Form->Memo2, Form->Memo3, Form->Memo4 }) {
        for (const QString& text : { QStringLiteral("0"), QStringLiteral("47"), QStringLiteral("1") }) {
            memo->SetText(text);
            const QImage shot = memo->grab().toImage();
            int left = shot.width(), right = -1;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (qRed(shot.pixel(x, y)) > 128 && qGreen(shot.pixel(x, y)) < 64) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_LE(left, right) << memo->Name().toStdString() << " shows no red";
            EXPECT_LE(std::abs((left + right) - (shot.width() - 1)), 4)
                << memo->Name().toStdString() << " \"" << text.toStdString() << "\" spans " << left << ".."
                << right << " of " << shot.width();
        }
    }
}

// An exception thrown while a handler of the window runs is shown, the
// handler's own work stands, and the next event is handled as usual; for
// each kind of event the window binds.
TEST_F(ConsoleWindow, AnExceptionInAHandlerIsShownAndTheNextEventWorks)
{
    // Makes the handler held in `slot` throw after it has done its work.
    const auto throwAfter = [](auto& slot, const char* message) {
        slot = [real = slot, message](auto&&... args) {
            real(std::forward<decltype(args)>(args)...);
            throw Exception(message);
        };
    };
    // What was shown since the last look.
    const auto shown = [] { return std::exchange(ShownExceptions, {}); };

    throwAfter(Control("Image30")->OnClick, "click");
    Click(At("Image30"));
    EXPECT_EQ(shown(), QStringList({ "click" }));
    EXPECT_EQ(Form->Memo4->Text(), "30");
    EXPECT_EQ(TheConsole.FCurrentCamera, 30) << "the release handler still runs after a failed click";

    throwAfter(Control("Image12")->OnMouseUp, "release");
    Click(At("Image12"), Qt::RightButton);
    EXPECT_EQ(shown(), QStringList({ "release" }));
    EXPECT_EQ(TheConsole.FCurrentCamera, 12);
    Choose("VideoWall"); // the menu opens all the same
    EXPECT_EQ(Form->Memo3->Text(), "12");

    throwAfter(Form->Out1_1->OnClick, "menu item");
    Click(At("Image5"), Qt::RightButton);
    Choose("Monitor plasma");
    EXPECT_EQ(shown(), QStringList({ "menu item" }));
    EXPECT_EQ(Form->Memo1->Text(), "5");

    throwAfter(Form->OnKeyPress, "key");
    Type("45");
    EXPECT_EQ(shown(), QStringList({ "key", "key" }));
    EXPECT_EQ(Form->Memo4->Text(), "45");

    throwAfter(Form->Timer1->OnTimer, "tick");
    Type("7"); // a lone digit commits on the tenth tick, each tick failing after its work
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->Memo4->Text() == "7"; }, 10000));
    const QStringList ticks = shown();
    EXPECT_EQ(ticks.count("key"), 1);
    EXPECT_GE(ticks.count("tick"), 10);
}

TEST_F(ConsoleWindow, PixelsOfTheWindow)
{
    const QImage shot = Form->grab().toImage();
    const QImage plan = dynamic_cast<TImage*>(Control("Image100"))->Picture()->Image();
    // The bottom-left pixel of a marker is its background: the plan shows there.
    for (const char* marker : { "Image2", "Image12", "Image41" }) {
        const QRect place = Control(marker)->geometry();
        const QPoint corner = place.bottomLeft();
        EXPECT_EQ(shot.pixel(AtClient(corner.x(), corner.y())),
            plan.pixel(corner - QPoint(PlanPlace.Left, PlanPlace.Top)))
            << marker;
    }
    // A display: red number on black.
    const QRect memo = Form->Memo4->geometry().translated(Form->Panel1->pos());
    std::set<QRgb> colours;
    for (int y = memo.top() + 3; y < memo.bottom() - 2; ++y)
        for (int x = memo.left() + 3; x < memo.right() - 2; ++x)
            colours.insert(shot.pixel(AtClient(x, y)) & 0xFFFFFFu);
    EXPECT_TRUE(colours.count(0x000000u)) << "no black";
    EXPECT_TRUE(colours.count(0xFF0000u)) << "no red";
    for (QRgb colour : colours)
        EXPECT_EQ(qGreen(colour), qBlue(colour)) << std::hex << colour; // only shades between black and red
}

} // namespace
