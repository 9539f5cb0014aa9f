#include "RandomInput.h"

#include "TControl.h"
#include "TTimer.h"
#include "Unit1.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "RandomRun.h"

#include <array>

TRandomInput::TRandomInput(TForm1& form, std::uint64_t seed)
    : FForm(form)
    , FRandom(std::make_unique<TRandom>(seed))
{
    FForm.Timer1->SetEnabled(false);
    // Every control of the window (markers, number labels, legend, plan,
    // panels and what they hold), and the window itself.
    for (const TControl* control : FForm.findChildren<TControl*>())
        FTargets.emplace_back(control->mapTo(&FForm, QPoint(0, 0)), control->size());
    FTargets.emplace_back(QPoint(0, 0), FForm.size());
}

TRandomInput::~TRandomInput() = default;

QWindow* TRandomInput::Window() const
{
    return FForm.windowHandle();
}

QPoint TRandomInput::RandomPoint()
{
    const QRect& area = FTargets[static_cast<std::size_t>(FRandom->Below(static_cast<int>(FTargets.size())))];
    return { area.left() + FRandom->Below(area.width()), area.top() + FRandom->Below(area.height()) };
}

void TRandomInput::Step()
{
    // The same mixture as the window's model test.
    const int kind = FRandom->Below(100);
    if (kind < 22)
        Click(Qt::LeftButton);
    else if (kind < 40)
        Click(Qt::RightButton);
    else if (kind < 46)
        Click(Qt::MiddleButton);
    else if (kind < 56)
        PressAndReleaseElsewhere(std::array {
            Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }[static_cast<std::size_t>(FRandom->Below(3))]);
    else if (kind < 61)
        DoubleClick();
    else if (kind < 82)
        Type();
    else {
        FForm.Timer1->Tick();
        ++FCounts.Ticks;
    }
}

void TRandomInput::Click(Qt::MouseButton button)
{
    QTest::mouseClick(Window(), button, {}, RandomPoint());
    ++FCounts.Clicks;
    AfterRelease(button);
}

void TRandomInput::PressAndReleaseElsewhere(Qt::MouseButton button)
{
    const QPoint from = RandomPoint();
    const QPoint to = RandomPoint();
    QTest::mousePress(Window(), button, {}, from);
    QTest::mouseMove(Window(), to);
    QTest::mouseRelease(Window(), button, {}, to);
    ++FCounts.Clicks;
    AfterRelease(button);
}

void TRandomInput::DoubleClick()
{
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, RandomPoint());
    ++FCounts.Clicks;
}

// A right release over a control that carries the context menu opens it:
// choose an item with the mouse, or close it with Escape.
void TRandomInput::AfterRelease(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return;
    if (FRandom->Chance(65)) {
        const QList<QAction*> actions = menu->actions();
        QAction* action = actions[FRandom->Below(static_cast<int>(actions.size()))];
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        ++FCounts.MenusChosen;
    } else {
        QTest::keyClick(menu, Qt::Key_Escape);
        ++FCounts.MenusClosed;
    }
}

void TRandomInput::Type()
{
    // Digits most of the time; otherwise any other printable character.
    const char ch = FRandom->Chance(65) ? static_cast<char>('0' + FRandom->Below(10))
                                        : static_cast<char>(' ' + FRandom->Below('~' - ' ' + 1));
    QTest::keyClick(Window(), ch);
    ++FCounts.Keys;
}
