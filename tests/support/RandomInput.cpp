/*
 * Drives the operator window with random events and records each one. The constructor stops the
 * form's timer and notes the rectangles worth aiming at; from then on each Step draws a kind of
 * event, sends it through QTest, and works the menu it left open. Every choice comes from the one
 * generator FRandom, so adding, removing or reordering a draw changes what a given seed replays.
 * The rectangles are measured once, so they describe the window as it was laid out at
 * construction.
 */
#include "RandomInput.h"

#include "TControl.h"
#include "TTimer.h"
#include "TouchInput.h"
#include "Unit1.h"

#include "CameraCatalogue.h"

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>

#include "WindowHelpers.h"

#include <array>
#include <iterator>

TRandomInput::TRandomInput(TForm1& form, std::uint64_t seed)
    : FForm(form)
    , FRandom(seed)
    , FScreen(MakeTouchScreen())
{
    // With the timer stopped, its ticks come from Tick alone and real time cannot slip one in
    // between two steps.
    FForm.Timer1->SetEnabled(false);
    BuildTargets();
}

// Defined here because the header only declares QPointingDevice, and the unique_ptr needs the
// complete type to delete it.
TRandomInput::~TRandomInput() = default;

QWindow* TRandomInput::Window() const
{
    // Qt gives a null handle until the form has a native window, so one must exist before the
    // first Step.
    return FForm.windowHandle();
}

QRect TRandomInput::AreaOf(const QWidget* control) const
{
    return QRect(control->mapTo(&FForm, QPoint(0, 0)), control->size());
}

void TRandomInput::BuildTargets()
{
    // Every control of the window (markers, number labels, legend, plan,
    // panels and what they hold), and the window itself.
    for (const TControl* control : FForm.findChildren<TControl*>())
        FTargets.push_back(AreaOf(control));
    FTargets.emplace_back(QPoint(0, 0), FForm.size());

    // Where the stacking order decides: a marker under its own number label,
    // under another marker's, or under another marker.
    const auto area = [this](std::string_view name) {
        const TControl* control = FForm.SiteControl(name);
        // A name without a control gives a null QRect, which intersects nothing and so adds no
        // overlap.
        return control ? AreaOf(control) : QRect();
    };
    for (const TCameraMarker& row : CameraCatalogue()) {
        const QRect marker = area(row.Marker);
        for (const TCameraMarker& other : CameraCatalogue()) {
            // A marker is compared with its own label but not with itself, as it would always
            // overlap itself. Two markers that cross are met once from each side, so their common
            // area is listed twice and is drawn more often.
            for (const QRect& above : { area(other.Label), &other == &row ? QRect() : area(other.Marker) }) {
                if (marker.intersects(above))
                    FOverlaps.push_back(marker.intersected(above));
            }
        }
    }
}

QPoint TRandomInput::PointIn(const QRect& area)
{
    // Braces evaluate left to right, so x is drawn before y with every compiler; constructor
    // parentheses would leave that order open. The area must be at least 1 x 1, because Below
    // divides by the count.
    return { area.left() + FRandom.Below(area.width()), area.top() + FRandom.Below(area.height()) };
}

const QRect& TRandomInput::RandomTarget()
{
    // The chance is drawn only when there are overlaps. The reference returned stays valid because
    // neither list changes after construction.
    const std::vector<QRect>& from = !FOverlaps.empty() && FRandom.Chance(25) ? FOverlaps : FTargets;
    return from[static_cast<std::size_t>(FRandom.Below(static_cast<int>(from.size())))];
}

TInputStep TRandomInput::Step()
{
    TInputStep step;
    // An operator's hand often strays onto a key right after a click.
    const int kind = FAfterPointer && FRandom.Chance(40) ? -1 : FRandom.Below(100);
    if (kind < 0)
        ClickKey(step);
    else if (kind < 32)
        Click(step);
    else if (kind < 39)
        PressAndReleaseElsewhere(step);
    else if (kind < 43)
        DoubleClick(step);
    else if (kind < 58)
        Type(step);
    else if (kind < 68)
        Tick(step);
    else if (kind < 78)
        TabKey(step);
    else if (kind < 86)
        ClickKey(step);
    else if (kind < 93)
        Tap(step);
    else
        Hold(step);
    // Set before the menu is worked, so a step still counts as a pointer step when keys then chose
    // the item.
    FAfterPointer = step.IsPointer();
    WorkOpenMenu(step);
    return step;
}

void TRandomInput::Click(TInputStep& step)
{
    // Left half the time, right more often than middle.
    const int button = FRandom.Below(32);
    step.Kind = ikClick;
    // Of the 32 values, 16 give left, 12 right and 4 middle.
    step.Button = button < 16 ? Qt::LeftButton : button < 28 ? Qt::RightButton : Qt::MiddleButton;
    step.At = PointIn(RandomTarget());
    QTest::mouseClick(Window(), step.Button, {}, step.At);
}

void TRandomInput::PressAndReleaseElsewhere(TInputStep& step)
{
    step.Kind = ikPressReleasedElsewhere;
    step.Button = std::array { Qt::LeftButton, Qt::RightButton,
        Qt::MiddleButton }[static_cast<std::size_t>(FRandom.Below(3))];
    // When the whole window was aimed at, no point lies outside it, so the loop below then takes
    // its first point instead of running forever. Otherwise it draws until a point falls outside.
    const QRect& from = RandomTarget();
    step.At = PointIn(from);
    // Outside the place aimed at; whether that is outside the control that
    // took the press is the model's to say.
    do
        step.To = PointIn(RandomTarget());
    while (from.contains(step.To) && from != QRect(QPoint(0, 0), FForm.size()));
    QTest::mousePress(Window(), step.Button, {}, step.At);
    QTest::mouseMove(Window(), step.To);
    QTest::mouseRelease(Window(), step.Button, {}, step.To);
}

void TRandomInput::DoubleClick(TInputStep& step)
{
    step.Kind = ikDoubleClick;
    step.Button = Qt::LeftButton;
    step.At = PointIn(RandomTarget());
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, step.At);
}

void TRandomInput::Type(TInputStep& step)
{
    // Digits most of the time; otherwise any other printable character.
    const char ch = FRandom.Chance(65) ? static_cast<char>('0' + FRandom.Below(10))
                                       : static_cast<char>(' ' + FRandom.Below('~' - ' ' + 1));
    step.Kind = ikKey;
    step.KeyName = std::string("typed '") + ch + "'";
    step.Typed = ch;
    step.Click = ch == ' ' ? kcLeft : kcNone; // Space
    QTest::keyClick(Window(), ch);
}

void TRandomInput::TabKey(TInputStep& step)
{
    const bool forward = FRandom.Chance(60);
    step.Kind = ikKey;
    step.KeyName = forward ? "Tab" : "Shift+Tab";
    step.TabMove = forward ? 1 : -1;
    if (forward)
        QTest::keyClick(Window(), Qt::Key_Tab);
    else
        QTest::keyClick(Window(), Qt::Key_Backtab, Qt::ShiftModifier);
}

// Space, Return, keypad Enter, the Menu key or Shift+F10; or Down and
// Return, as an operator presses them to work a menu that did not open.
void TRandomInput::ClickKey(TInputStep& step)
{
    struct TClickKey {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        char Typed;
        TKeyClick Click;
        bool DownFirst;
    };
    static const TClickKey keys[] = {
        { "Space", Qt::Key_Space, {}, ' ', kcLeft, false },
        { "Return", Qt::Key_Return, {}, '\r', kcLeft, false },
        { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, '\r', kcLeft, false },
        { "Menu", Qt::Key_Menu, {}, 0, kcRight, false },
        { "Shift+F10", Qt::Key_F10, Qt::ShiftModifier, 0, kcRight, false },
        { "Down, Return", Qt::Key_Return, {}, '\r', kcLeft, true },
    };
    const TClickKey& key = keys[FRandom.Below(static_cast<int>(std::size(keys)))];
    step.Kind = ikKey;
    step.KeyName = key.Name;
    step.Typed = key.Typed;
    step.Click = key.Click;
    if (key.DownFirst)
        QTest::keyClick(Window(), Qt::Key_Down);
    QTest::keyClick(Window(), key.Key, key.Modifiers);
}

void TRandomInput::Tap(TInputStep& step)
{
    step.Kind = ikTap;
    step.At = PointIn(RandomTarget());
    // Each touch sequence is sent when its temporary dies at the end of the statement, so press
    // and release need a statement each to arrive as two events.
    QTest::touchEvent(Window(), FScreen.get()).press(0, step.At);
    QTest::touchEvent(Window(), FScreen.get()).release(0, step.At);
}

void TRandomInput::Hold(TInputStep& step)
{
    step.Kind = ikHold;
    step.At = PointIn(RandomTarget());
    QTest::touchEvent(Window(), FScreen.get()).press(0, step.At);
    // The interval passes at once: the hold's timer is not waited for.
    step.HoldBegan = FForm.TouchInput()->HoldPending();
    FForm.TouchInput()->HoldElapsed();
    QTest::touchEvent(Window(), FScreen.get()).release(0, step.At);
}

void TRandomInput::Tick(TInputStep& step)
{
    step.Kind = ikTick;
    FForm.Timer1->Tick();
}

void TRandomInput::WorkOpenMenu(TInputStep& step)
{
    // An open menu is a window of its own, so the events below go to it and not to the form.
    QMenu* menu = OpenMenu();
    if (!menu)
        return;
    step.MenuOpened = true;
    if (FRandom.Chance(65)) {
        const QList<QAction*> actions = menu->actions();
        // The menu must have at least one action, as Below cannot draw from 0.
        step.MenuItem = FRandom.Below(static_cast<int>(actions.size()));
        step.MenuBy = static_cast<TMenuWay>(FRandom.Below(3));
        QAction* action = actions[step.MenuItem];
        step.MenuCaption = action->text().toStdString();
        const QPoint at = menu->actionGeometry(action).center();
        switch (step.MenuBy) {
        case mwMouse:
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            break;
        case mwKeys:
            // Item 0 takes one Down and item 2 takes three: the count starts from a menu with
            // nothing highlighted.
            for (int down = 0; down <= step.MenuItem; ++down)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            break;
        case mwTap:
            QTest::touchEvent(menu, FScreen.get()).press(0, at);
            QTest::touchEvent(menu, FScreen.get()).release(0, at);
            break;
        }
    } else {
        QTest::keyClick(menu, Qt::Key_Escape);
    }
    // A menu left open would still be found by the next step and be taken for one which that step
    // had opened.
    if (OpenMenu()) {
        step.MenuStayedOpen = true;
        CloseOpenPopup();
    }
}
