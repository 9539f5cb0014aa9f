// Random real input to the whole window (tests/support/RandomInput.h),
// checked after every event against the reference model
// (tests/support/ConsoleModel.h), which knows nothing of the console core.
// Mouse events go to the top-level window at window coordinates, at random
// points of random targets: markers of each kind, places where a label or a
// marker lies over another marker, the plan, both panels, the headings, the
// displays, the preview, the Reset button and the legend icons. The timer is
// stopped and ticked by the input, so a run is the same every time its seed
// is given again. The input says what it sent; what the window must make of
// it is decided here.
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

#include "CameraCatalogue.h"
#include "ConsoleState.h"

#include <gtest/gtest.h>

#include "ConsoleModel.h"
#include "ConsoleWindowFixture.h"
#include "InputStep.h"
#include "KeyboardModel.h"
#include "RandomInput.h"
#include "RandomRun.h"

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

class WindowModel : public ConsoleWindowFixture {
protected:
    void SetUp() override
    {
        ConsoleWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        BuildTabOrder();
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

    QRect AreaOf(const QWidget* control) const
    {
        return QRect(control->mapTo(Form.get(), QPoint(0, 0)), control->size());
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

    // Where the window must open the context menu after this step: over the
    // control that handled a right release, when that control carries it.
    struct TMenuExpected {
        bool Opens = false;
        QString Over;
    };

    // What the model does for a release of `button` handled by `control`.
    void Release(const QString& control, Qt::MouseButton button, TMenuExpected& menu)
    {
        if (const auto index = TabOrder.indexOf(control); index >= 0)
            Keyboard->PointerUsed(static_cast<int>(index));
        ReleaseHandler(control, button, menu);
    }

    // What the control's release handler does; a right release opens the
    // menu where the control carries one.
    void ReleaseHandler(const QString& control, Qt::MouseButton button, TMenuExpected& menu)
    {
        const TRole role = RoleOf(control);
        if (role.Camera >= 0)
            Model.Touch(role.Camera);
        if (button == Qt::RightButton)
            menu = { role.Menu, control };
    }

    void LeftClickModel(const QString& control)
    {
        const TRole role = RoleOf(control);
        if (role.Selects)
            Model.SelectPtz(role.Camera);
        if (role.Camera >= 0)
            Model.Touch(role.Camera);
    }

    // A click, a tap or the click of a double click: the press selects, then
    // the release does its part.
    void Clicked(const QString& control, Qt::MouseButton button, TMenuExpected& menu)
    {
        const TRole role = RoleOf(control);
        if (button == Qt::LeftButton && role.Selects)
            Model.SelectPtz(role.Camera);
        Release(control, button, menu);
    }

    // A key: Tab and Shift+Tab move the highlight; the clicking keys act on
    // it while it is drawn; otherwise the character typed, if any, goes to
    // the number entry. `note` says what the keys acted on.
    void Key(const TInputStep& step, TMenuExpected& menu, std::string& note)
    {
        if (step.TabMove != 0) {
            Keyboard->Tab(step.TabMove > 0);
            return;
        }
        if (step.Click != kcNone && Keyboard->Clicked() >= 0) {
            const QString control = TabOrder[Keyboard->Clicked()];
            note = " on " + control.toStdString();
            if (step.Click == kcLeft)
                LeftClickModel(control);
            else
                ReleaseHandler(control, Qt::RightButton, menu);
            return;
        }
        if (step.Click != kcNone)
            note = Keyboard->At() < 0 ? " with nothing highlighted" : " with the highlight hidden";
        if (step.Typed)
            Model.Key(static_cast<std::uint8_t>(step.Typed));
    }

    // Follows one step in the models and notes where the window did other
    // than they say.
    void Follow(const TInputStep& step, std::string& note)
    {
        TMenuExpected menu;
        switch (step.Kind) {
        case ikClick:
            Clicked(ControlAt(step.At), step.Button, menu);
            break;
        case ikPressReleasedElsewhere: {
            // A left press keeps the mouse, and is a click only when released
            // inside the control that took it; other buttons release where
            // the pointer is.
            const QString pressed = ControlAt(step.At);
            if (step.Button != Qt::LeftButton)
                Release(ControlAt(step.To), step.Button, menu);
            else if (pressed != QLatin1String("window") && AreaOf(ControlNamed(pressed)).contains(step.To))
                Clicked(pressed, Qt::LeftButton, menu);
            else
                Release(pressed, Qt::LeftButton, menu);
            break;
        }
        case ikDoubleClick: {
            const QString control = ControlAt(step.At);
            Clicked(control, Qt::LeftButton, menu);
            Release(control, Qt::LeftButton, menu);
            break;
        }
        case ikKey:
            Key(step, menu, note);
            break;
        case ikTap:
            Clicked(ControlAt(step.At), Qt::LeftButton, menu);
            break;
        case ikHold:
            if (!step.HoldBegan)
                Mismatch = "no hold began";
            Release(ControlAt(step.At), Qt::RightButton, menu);
            break;
        case ikTick:
            Model.Tick();
            break;
        }

        if (step.MenuOpened != menu.Opens) {
            Mismatch = (step.MenuOpened ? "a menu opened" : "no menu opened")
                + (menu.Over.isEmpty() ? std::string() : " over " + menu.Over.toStdString());
        } else if (step.MenuOpened && step.MenuItem >= 0) {
            if (QString::fromStdString(step.MenuCaption) != MenuCaptions.value(step.MenuItem))
                Mismatch = "item " + std::to_string(step.MenuItem) + " of the menu is \"" + step.MenuCaption
                    + "\"";
            Model.Route(step.MenuItem);
        }
        if (step.MenuStayedOpen)
            Mismatch = "the menu stayed open";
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
        const QStringList shown = Displays();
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

    TConsoleModel Model;
    QStringList TabOrder;
    std::unique_ptr<TKeyboardModel> Keyboard;
    std::string Mismatch;
};

TEST_F(WindowModel, RandomInputMatchesTheReferenceModel)
{
    const TRandomRun run = RandomRunFromEnvironment("WindowModel", 10'000);
    TRandomInput input(*Form, run.Seed);
    const auto place = [this](QPoint at) { return ControlAt(at).toStdString(); };
    TRecentSteps steps;
    for (long long index = 0; index < run.Events; ++index) {
        const TInputStep step = input.Step();
        std::string note;
        Follow(step, note);
        steps.Add(index, step.Text(place, note));
        const std::string differences = Mismatch + Differences();
        ASSERT_TRUE(differences.empty())
            << "seed " << run.Seed << ", event #" << index << ": " << differences << "\n"
            << steps.Text() << "replay: STREVONA_SEED=" << run.Seed << " STREVONA_EVENTS=" << index + 1;
    }
}

} // namespace
