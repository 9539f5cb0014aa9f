// Random real input to the whole window, checked after every event against
// the reference model (tests/support/ConsoleModel.h), which knows nothing of
// the console core. Mouse events go to the top-level window at window
// coordinates, at random points of random targets: markers of each kind,
// places where a label or a marker lies over another marker, the plan, both
// panels, the headings, the displays, the preview, the Reset button and the
// legend icons. The timer is stopped and ticked by the test, so a run is the
// same every time its seed is given again.
//
// Which control takes the mouse at a point is decided here from the layout
// (the site's stacking order, panels above the site, a panel's controls above
// the panel); what that control does is decided from the behaviour tables:
// - a left press keeps the mouse: its release goes to the control that took
//   the press, and it is a click only when released inside that control;
// - a right or middle release goes to the control under the pointer;
// - a release on a marker of a pan/tilt or fixed camera, or on Reset, makes
//   that camera current (Reset: camera 0); a click on a pan/tilt marker or on
//   Reset selects it for steering, before the release does its part;
// - the right release opens the context menu over every marker, the legend
//   icons and Reset, and nowhere else; an item routes the current camera;
// - a double click is one click and two releases;
// - typed characters and ticks drive the number entry;
// - Tab and Shift+Tab move the keyboard highlight over the markers by camera
//   number, the legend icons and Reset, wrapping around, and draw it; while
//   it is drawn, Space, Return and keypad Enter are a left click on the
//   highlighted control, the Menu key and Shift+F10 a right click (its menu
//   worked with the arrow keys, Return and Escape); a release on a control
//   of that order moves the highlight there, undrawn, and then those keys do
//   nothing: stray keys follow mouse clicks often, Down and Return among
//   them;
// - a tap is a left click, a hold a right click whose menu opens while the
//   finger is down; lifting that finger does nothing more.
//
//   STREVONA_SEED=<seed> build/tests/ui/window_model_tests   replays a run
//   STREVONA_EVENTS=1000000 ...                              a longer run

#include "Unit1.h"

#include "TMemo.h"
#include "TPanel.h"
#include "TTimer.h"
#include "TouchInput.h"

#include "CameraCatalogue.h"
#include "ConsoleState.h"

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

#include "ConsoleModel.h"
#include "KeyboardModel.h"
#include "RandomRun.h"
#include "ConsoleWindowFixture.h"
#include "WindowHelpers.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

extern QStringList ShownExceptions;

namespace {

// The cameras by kind, as the event table lists them.
const std::set<int> PanTiltCameras { 2, 4, 6, 8, 10, 14, 15, 16, 19, 20, 21, 24, 25, 27, 29, 30, 31, 32, 33,
    34, 35, 36, 37, 44, 45, 46 };
const std::set<int> FixedCameras { 1, 3, 5, 7, 9, 11, 12, 13, 17, 18, 22, 23, 26 };
const std::set<QString> LegendIcons { QStringLiteral("Image47"), QStringLiteral("Image48") };
const QStringList MenuCaptions { QStringLiteral("Monitor plasma"), QStringLiteral("Acquisizione"),
    QStringLiteral("VideoWall"), QStringLiteral("Aux") };

// What a control does with the mouse.
struct TRole {
    int Camera = -1; // the camera a release makes current; -1: none
    bool Selects = false; // a click selects Camera for steering
    bool Menu = false; // a right release opens the context menu
};

// A place to aim at: a rectangle in window coordinates and what it is.
struct TTarget {
    QString What;
    QRect Area;
};

class WindowModel : public ConsoleWindowFixture {
protected:
    void SetUp() override
    {
        ConsoleWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        Form->Timer1->SetEnabled(false); // the test ticks it
        BuildTargets();
        BuildTabOrder();
        Screen = MakeTouchScreen();
    }

    // The markers by camera number, the pan/tilt and the fixed legend icons, Reset.
    void BuildTabOrder()
    {
        std::vector<const TCameraMarker*> rows;
        for (const TCameraMarker& row : CameraCatalogue())
            rows.push_back(&row);
        std::ranges::sort(rows, {}, [](const TCameraMarker* row) { return row->Number; });
        for (const TCameraMarker* row : rows)
            TabOrder << QString::fromLatin1(row->Marker.data(), static_cast<qsizetype>(row->Marker.size()));
        TabOrder << QStringLiteral("Image48") << QStringLiteral("Image47") << QStringLiteral("SpeedButton0");
        Keyboard = std::make_unique<TKeyboardModel>(static_cast<int>(TabOrder.size()));
    }

    QWindow* Window() const { return Form->windowHandle(); }

    QRect AreaOf(const QWidget* control) const
    {
        return QRect(control->mapTo(Form.get(), QPoint(0, 0)), control->size());
    }

    void BuildTargets()
    {
        std::vector<TTarget> markers;
        for (const TCameraMarker& row : CameraCatalogue()) {
            const QString marker
                = QString::fromLatin1(row.Marker.data(), static_cast<qsizetype>(row.Marker.size()));
            const QString label
                = QString::fromLatin1(row.Label.data(), static_cast<qsizetype>(row.Label.size()));
            const QString kind = PanTiltCameras.count(row.Number) ? QStringLiteral("pan/tilt marker ")
                : FixedCameras.count(row.Number)                  ? QStringLiteral("fixed marker ")
                                                                  : QStringLiteral("inactive marker ");
            Targets.push_back({ kind + marker, AreaOf(Site(marker)) });
            Targets.push_back({ QStringLiteral("number label ") + label, AreaOf(Site(label)) });
            markers.push_back({ marker, AreaOf(Site(marker)) });
        }
        // Where a label or another marker lies over a marker.
        const std::vector<TTarget> overlapping = [&] {
            std::vector<TTarget> all = markers;
            for (const TCameraMarker& row : CameraCatalogue()) {
                const QString label
                    = QString::fromLatin1(row.Label.data(), static_cast<qsizetype>(row.Label.size()));
                all.push_back({ label, AreaOf(Site(label)) });
            }
            return all;
        }();
        for (const TTarget& marker : markers) {
            for (const TTarget& other : overlapping) {
                if (other.What != marker.What && marker.Area.intersects(other.Area))
                    Overlaps.push_back({ other.What + QStringLiteral(" over ") + marker.What,
                        marker.Area.intersected(other.Area) });
            }
        }
        for (const char* name : { "Image100", "Image47", "Image48", "Label7", "Label8" })
            Targets.push_back({ QLatin1String(name), AreaOf(Site(QLatin1String(name))) });
        for (TControl* control : Form->Panel1->findChildren<TControl*>())
            Targets.push_back({ control->Name(), AreaOf(control) });
        for (TControl* control : Form->Panel2->findChildren<TControl*>())
            Targets.push_back({ control->Name(), AreaOf(control) });
        Targets.push_back({ QStringLiteral("Panel1"), AreaOf(Form->Panel1) });
        Targets.push_back({ QStringLiteral("Panel2"), AreaOf(Form->Panel2) });
        Targets.push_back({ QStringLiteral("window"), QRect(QPoint(0, 0), Form->size()) });
        ASSERT_FALSE(Overlaps.empty());
    }

    TControl* Site(const QString& name) const
    {
        TControl* control = Form->SiteControl(name.toStdString());
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // The control that takes the mouse at a window point, by the layout:
    // panels lie above the site, a panel's controls above the panel, and on
    // the site a later control of the stacking order above an earlier one.
    QString ControlAt(QPoint at) const
    {
        for (TPanel* panel : { Form->Panel1, Form->Panel2 }) {
            if (!AreaOf(panel).contains(at))
                continue;
            for (TControl* control : panel->findChildren<TControl*>()) {
                if (AreaOf(control).contains(at))
                    return control->Name();
            }
            return panel->Name();
        }
        const auto order = SiteStackingOrder();
        for (auto name = order.rbegin(); name != order.rend(); ++name) {
            const TControl* control = Form->SiteControl(*name);
            if (control && AreaOf(control).contains(at))
                return control->Name();
        }
        return QStringLiteral("window");
    }

    static TRole RoleOf(const QString& control)
    {
        if (control == QLatin1String("SpeedButton0"))
            return { 0, true, true };
        if (LegendIcons.count(control))
            return { -1, false, true };
        if (const TCameraMarker* row = FindMarker(control.toStdString())) {
            if (PanTiltCameras.count(row->Number))
                return { row->Number, true, true };
            if (FixedCameras.count(row->Number))
                return { row->Number, false, true };
            return { -1, false, true };
        }
        return {};
    }

    QPoint PointIn(const QRect& area)
    {
        return { area.left() + Random->Below(area.width()), area.top() + Random->Below(area.height()) };
    }

    QPoint RandomPoint()
    {
        // One time in four where two controls overlap, else anywhere on a target.
        if (Random->Chance(25))
            return PointIn(
                Overlaps[static_cast<std::size_t>(Random->Below(static_cast<int>(Overlaps.size())))].Area);
        return PointIn(
            Targets[static_cast<std::size_t>(Random->Below(static_cast<int>(Targets.size())))].Area);
    }

    // What the model does for a release of `button` handled by `control`,
    // then the menu that may open there: an item chosen, or the menu closed.
    void Release(const QString& control, Qt::MouseButton button, std::ostringstream& step)
    {
        if (const auto index = TabOrder.indexOf(control); index >= 0)
            Keyboard->PointerUsed(static_cast<int>(index));
        OpenedMenu(control, button, step);
    }

    // What the control's release handler does, then the menu that may open
    // there on a right release: an item chosen, or the menu closed.
    void OpenedMenu(const QString& control, Qt::MouseButton button, std::ostringstream& step)
    {
        const TRole role = RoleOf(control);
        if (role.Camera >= 0)
            Model.Touch(role.Camera);
        if (button != Qt::RightButton)
            return;
        QMenu* menu = OpenMenu();
        if (!role.Menu) {
            if (menu) {
                Mismatch = "a menu opened over " + control.toStdString();
                menu->close();
            }
            return;
        }
        if (!menu) {
            Mismatch = "no menu opened over " + control.toStdString();
            return;
        }
        if (Random->Chance(65)) {
            const int item = Random->Below(4);
            const int how = Random->Below(3);
            step << ", chose " << MenuCaptions[item].toStdString()
                 << std::array { " by mouse", " by keys", " by a tap" }[static_cast<std::size_t>(how)];
            if (how == 1) {
                for (int down = 0; down <= item; ++down)
                    QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
            for (QAction* action : menu->actions()) {
                if (action->text() != MenuCaptions[item] || how == 1)
                    continue;
                const QPoint at = menu->actionGeometry(action).center();
                if (how == 0) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                } else {
                    QTest::touchEvent(menu, Screen.get()).press(0, at);
                    QTest::touchEvent(menu, Screen.get()).release(0, at);
                }
            }
            Model.Route(item);
        } else {
            step << ", closed the menu";
            QTest::keyClick(menu, Qt::Key_Escape);
        }
        if (OpenMenu()) {
            Mismatch = "the menu stayed open";
            CloseOpenPopup();
        }
    }

    static const char* ButtonName(Qt::MouseButton button)
    {
        return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
    }

    std::string Point(QPoint at) const
    {
        std::ostringstream text;
        text << "(" << at.x() << ", " << at.y() << ") " << ControlAt(at).toStdString();
        return text.str();
    }

    void Click(Qt::MouseButton button, std::ostringstream& step)
    {
        const QPoint at = RandomPoint();
        const QString control = ControlAt(at);
        step << ButtonName(button) << " click at " << Point(at);
        QTest::mouseClick(Window(), button, {}, at);
        const TRole role = RoleOf(control);
        if (button == Qt::LeftButton && role.Selects)
            Model.SelectPtz(role.Camera);
        Release(control, button, step);
    }

    void PressAndReleaseElsewhere(Qt::MouseButton button, std::ostringstream& step)
    {
        const QPoint from = RandomPoint();
        const QString pressed = ControlAt(from);
        // Released outside the pressed control's rectangle, so that a left
        // press never makes a click.
        QPoint to = RandomPoint();
        const QRect pressedArea
            = pressed == QLatin1String("window") ? QRect() : AreaOf(ControlNamed(pressed));
        while (pressedArea.contains(to))
            to = RandomPoint();
        step << ButtonName(button) << " press at " << Point(from) << ", released at " << Point(to);
        QTest::mousePress(Window(), button, {}, from);
        QTest::mouseMove(Window(), to);
        QTest::mouseRelease(Window(), button, {}, to);
        Release(button == Qt::LeftButton ? pressed : ControlAt(to), button, step);
    }

    void DoubleClick(std::ostringstream& step)
    {
        const QPoint at = RandomPoint();
        const QString control = ControlAt(at);
        step << "double click at " << Point(at);
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, at);
        const TRole role = RoleOf(control);
        if (role.Selects)
            Model.SelectPtz(role.Camera);
        Release(control, Qt::LeftButton, step);
        Release(control, Qt::LeftButton, step);
    }

    void Type(std::ostringstream& step)
    {
        // Digits most of the time; otherwise any other printable character.
        const char ch = Random->Chance(65) ? static_cast<char>('0' + Random->Below(10))
                                           : static_cast<char>(' ' + Random->Below('~' - ' ' + 1));
        step << "typed '" << ch << "'";
        QTest::keyClick(Window(), ch);
        if (ch == ' ' && Keyboard->Clicked() >= 0)
            LeftClickModel(TabOrder[Keyboard->Clicked()]); // Space clicks the drawn highlight
        else
            Model.Key(static_cast<std::uint8_t>(ch));
    }

    // Tab or Shift+Tab.
    void TabKey(std::ostringstream& step)
    {
        const bool forward = Random->Chance(60);
        step << (forward ? "Tab" : "Shift+Tab");
        if (forward)
            QTest::keyClick(Window(), Qt::Key_Tab);
        else
            QTest::keyClick(Window(), Qt::Key_Backtab, Qt::ShiftModifier);
        Keyboard->Tab(forward);
    }

    // Space, Return, keypad Enter, the Menu key or Shift+F10, on whatever is
    // highlighted; or Down and Return, as an operator presses them to work a
    // menu that did not open.
    void ActivateKey(std::ostringstream& step)
    {
        struct TClickKey {
            const char* Name;
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            char Typed; // the character it types, 0 for none
            bool Right;
        };
        static const TClickKey keys[] = {
            { "Space", Qt::Key_Space, {}, ' ', false },
            { "Return", Qt::Key_Return, {}, '\r', false },
            { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, '\r', false },
            { "Menu", Qt::Key_Menu, {}, 0, true },
            { "Shift+F10", Qt::Key_F10, Qt::ShiftModifier, 0, true },
            { "Down, Return", Qt::Key_Return, {}, '\r', false },
        };
        const TClickKey& key = keys[Random->Below(static_cast<int>(std::size(keys)))];
        step << key.Name;
        if (&key == &std::end(keys)[-1])
            QTest::keyClick(Window(), Qt::Key_Down);
        QTest::keyClick(Window(), key.Key, key.Modifiers);
        if (Keyboard->Clicked() < 0) {
            step << (Keyboard->At() < 0 ? " with nothing highlighted" : " with the highlight hidden");
            if (OpenMenu()) {
                Mismatch = "a key opened a menu with no highlight drawn";
                CloseOpenPopup();
            }
            if (key.Typed)
                Model.Key(static_cast<std::uint8_t>(key.Typed)); // a typed character, as any other
            return;
        }
        const QString control = TabOrder[Keyboard->Clicked()];
        step << " on " << control.toStdString();
        if (!key.Right)
            LeftClickModel(control);
        else
            OpenedMenu(control, Qt::RightButton, step);
    }

    void LeftClickModel(const QString& control)
    {
        const TRole role = RoleOf(control);
        if (role.Selects)
            Model.SelectPtz(role.Camera);
        if (role.Camera >= 0)
            Model.Touch(role.Camera);
    }

    void Tap(std::ostringstream& step)
    {
        const QPoint at = RandomPoint();
        const QString control = ControlAt(at);
        step << "tap at " << Point(at);
        QTest::touchEvent(Window(), Screen.get()).press(0, at);
        QTest::touchEvent(Window(), Screen.get()).release(0, at);
        const TRole role = RoleOf(control);
        if (role.Selects)
            Model.SelectPtz(role.Camera);
        Release(control, Qt::LeftButton, step);
    }

    void Hold(std::ostringstream& step)
    {
        const QPoint at = RandomPoint();
        const QString control = ControlAt(at);
        step << "hold at " << Point(at);
        QTest::touchEvent(Window(), Screen.get()).press(0, at);
        if (!Form->TouchInput()->HoldPending())
            Mismatch = "no hold began";
        Form->TouchInput()->HoldElapsed();
        QTest::touchEvent(Window(), Screen.get()).release(0, at);
        Release(control, Qt::RightButton, step);
    }

    void Tick(std::ostringstream& step)
    {
        step << "tick";
        Form->Timer1->Tick();
        Model.Tick();
    }

    const QWidget* ControlNamed(const QString& name) const
    {
        if (name == QLatin1String("Panel1"))
            return Form->Panel1;
        if (name == QLatin1String("Panel2"))
            return Form->Panel2;
        if (TControl* control = Form->SiteControl(name.toStdString()))
            return control;
        return Form->findChild<TControl*>(name);
    }

    std::string Differences() const
    {
        std::ostringstream text;
        const QStringList shown { Form->Memo1->Text(), Form->Memo2->Text(), Form->Memo3->Text(),
            Form->Memo4->Text() };
        for (int display = 0; display < 4; ++display) {
            if (shown[display].toStdString() != Model.Display(display))
                text << "Memo" << display + 1 << " shows \"" << shown[display].toStdString()
                     << "\", expected \"" << Model.Display(display) << "\"; ";
        }
        if (TheConsole.FCurrentCamera != Model.Current())
            text << "current camera " << int { TheConsole.FCurrentCamera } << ", expected " << Model.Current()
                 << "; ";
        const TControl* highlighted = Form->KeyboardHighlight();
        const QString expected = Keyboard->At() < 0 ? QString() : TabOrder[Keyboard->At()];
        if ((highlighted ? highlighted->Name() : QString()) != expected
            || Form->KeyboardHighlightShown() != Keyboard->Shown())
            text << "highlight on \"" << (highlighted ? highlighted->Name().toStdString() : "") << "\""
                 << (Form->KeyboardHighlightShown() ? " drawn" : "") << ", expected \""
                 << expected.toStdString() << "\"" << (Keyboard->Shown() ? " drawn" : "") << "; ";
        if (!ShownExceptions.isEmpty())
            text << "exception shown: " << ShownExceptions.join('\n').toStdString() << "; ";
        return text.str();
    }

    std::vector<TTarget> Targets;
    std::vector<TTarget> Overlaps;
    std::unique_ptr<TRandom> Random;
    TConsoleModel Model;
    QStringList TabOrder;
    std::unique_ptr<TKeyboardModel> Keyboard;
    std::unique_ptr<QPointingDevice> Screen;
    std::string Mismatch;
};

TEST_F(WindowModel, RandomInputMatchesTheReferenceModel)
{
    const TRandomRun run = RandomRunFromEnvironment("WindowModel", 10'000);
    Random = std::make_unique<TRandom>(run.Seed);
    TRecentSteps steps;
    bool afterPointer = false; // the last event was a mouse click, a tap or a hold
    for (long long index = 0; index < run.Events; ++index) {
        std::ostringstream step;
        // An operator's hand often strays onto a key right after a click.
        const int kind = afterPointer && Random->Chance(40) ? -1 : Random->Below(100);
        afterPointer = (kind >= 0 && kind < 43) || kind >= 86;
        if (kind < 0)
            ActivateKey(step);
        else if (kind < 16)
            Click(Qt::LeftButton, step);
        else if (kind < 28)
            Click(Qt::RightButton, step);
        else if (kind < 32)
            Click(Qt::MiddleButton, step);
        else if (kind < 39)
            PressAndReleaseElsewhere(std::array { Qt::LeftButton, Qt::RightButton,
                                         Qt::MiddleButton }[static_cast<std::size_t>(Random->Below(3))],
                step);
        else if (kind < 43)
            DoubleClick(step);
        else if (kind < 58)
            Type(step);
        else if (kind < 68)
            Tick(step);
        else if (kind < 78)
            TabKey(step);
        else if (kind < 86)
            ActivateKey(step);
        else if (kind < 93)
            Tap(step);
        else
            Hold(step);
        steps.Add(index, step.str());
        const std::string differences = Mismatch + Differences();
        ASSERT_TRUE(differences.empty())
            << "seed " << run.Seed << ", event #" << index << ": " << differences << "\n"
            << steps.Text() << "replay: STREVONA_SEED=" << run.Seed << " STREVONA_EVENTS=" << index + 1;
    }
}

} // namespace
