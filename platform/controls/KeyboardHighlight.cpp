/*
 * Steps a position through an ordered list of controls, frames the control there and clicks it
 * from the keyboard. SetOrder supplies the list and clears the position; Move changes the
 * position, shows the frame and announces the control; Activate turns a key into a click on it.
 * PointerUsed takes the position to a control used with the mouse and hides the frame, so the next
 * Move goes on from there.
 */
#include "KeyboardHighlight.h"

#include "ReaderAnnouncements.h"
#include "TControl.h"

#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Wide enough to be seen at a glance. A mid blue, of a luminance halfway
// between black and white in contrast terms, stands out at 3:1 or more
// against the white ground, the pale plan and its black lines alike.
constexpr int FrameWidth = 2;
const QColor FrameColor { 0, 120, 215 };

// The rectangle: a frame that lets the mouse through, around a control.
// Screen readers skip focus frames, so it adds nothing to what they read.
class THighlightFrame final : public QFocusFrame {
public:
    explicit THighlightFrame(QWidget* parent)
        : QFocusFrame(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect outer = rect();
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), FrameWidth)), FrameColor);
        // QRect's bottom() is the last row inside, hence the + 1: at height 30 it is 29, and the
        // strip covers rows 28 and 29.
        painter.fillRect(
            QRect(outer.left(), outer.bottom() - FrameWidth + 1, outer.width(), FrameWidth), FrameColor);
        painter.fillRect(QRect(outer.topLeft(), QSize(FrameWidth, outer.height())), FrameColor);
        painter.fillRect(
            QRect(outer.right() - FrameWidth + 1, outer.top(), FrameWidth, outer.height()), FrameColor);
    }
};

} // namespace

TKeyboardHighlight::TKeyboardHighlight(QWidget* area)
    : FArea(area)
    , FFrame(new THighlightFrame(area))
{
}

TKeyboardHighlight::~TKeyboardHighlight() = default;

void TKeyboardHighlight::SetOrder(std::vector<TControl*> controls)
{
    FOrder.assign(controls.begin(), controls.end());
    // -1 means no position yet: the next Move starts at the first control, or at the last when
    // going back.
    FIndex = -1;
    FShown = false;
    FFrame->hide();
}

bool TKeyboardHighlight::InOrder(const TControl& control) const
{
    return std::ranges::find(FOrder, &control) != FOrder.end();
}

TControl* TKeyboardHighlight::Current() const
{
    return FIndex >= 0 ? FOrder[static_cast<std::size_t>(FIndex)].data() : nullptr;
}

bool TKeyboardHighlight::Move(bool forward)
{
    const int count = static_cast<int>(FOrder.size());
    if (count == 0)
        return false;
    // Adding count - 1 steps back without going negative: with 5 controls, back from 0 gives (0 +
    // 4) % 5 = 4.
    if (FIndex < 0)
        FIndex = forward ? 0 : count - 1;
    else
        FIndex = (FIndex + (forward ? 1 : count - 1)) % count;
    FShown = true;
    Place();
    if (TControl* control = Current())
        AnnounceFocus(*control);
    return true;
}

void TKeyboardHighlight::PointerUsed(const TControl& control)
{
    const auto found = std::ranges::find(FOrder, &control);
    if (found == FOrder.end())
        return;
    FIndex = static_cast<int>(found - FOrder.begin());
    FShown = false;
    Place();
}

// The position counts even while the frame is hidden, so a key can click the control the mouse
// used last.
bool TKeyboardHighlight::Activate(const QKeyEvent& key)
{
    TControl* control = Current();
    if (!control)
        return false;
    // The keypad's Enter carries KeypadModifier; dropping it lets that key count as unmodified.
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool left = modifiers == Qt::NoModifier
        && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
    const bool right = (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (!left && !right)
        return false;
    control->ClickAt(left ? mbLeft : mbRight, control->rect().center());
    return true;
}

void TKeyboardHighlight::Place()
{
    TControl* control = Current();
    if (!FShown || !control) {
        FFrame->hide();
        return;
    }
    // The frame is a child of FArea, so the control's place is mapped into FArea's coordinates,
    // which needs FArea to be its ancestor.
    const QRect area(control->mapTo(FArea, QPoint(0, 0)), control->size());
    FFrame->setGeometry(area.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
    FFrame->raise();
    FFrame->show();
}
