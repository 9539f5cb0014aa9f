#include "KeyboardHighlight.h"

#include "ControlEvents.h"
#include "TControl.h"

#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace {

// Two bands, so the ring stands out wherever a control lies: a dark blue
// next to the control and a white one outside it. Any colour is at 3:1 or
// more against one of them (dark against the pale plan and the white
// ground, white against the plan's walls and dark patches), and the two are
// at 10:1 against each other. One colour could not do it: the plan has
// both near-black lines and mid-grey patches.
constexpr int DarkWidth = 2;
constexpr int LightWidth = 1;
constexpr int FrameWidth = DarkWidth + LightWidth;
const QColor DarkBand { 0, 60, 140 };
const QColor LightBand { 255, 255, 255 };

// Fills a band `width` px wide just inside the edge of `outer`.
void FillBand(QPainter& painter, const QRect& outer, int width, const QColor& colour)
{
    painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), width)), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.topLeft(), QSize(width, outer.height())), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
}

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
        FillBand(painter, rect(), LightWidth, LightBand);
        FillBand(
            painter, rect().adjusted(LightWidth, LightWidth, -LightWidth, -LightWidth), DarkWidth, DarkBand);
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
    if (FIndex < 0)
        FIndex = forward ? 0 : count - 1;
    else
        FIndex = (FIndex + (forward ? 1 : count - 1)) % count;
    FShown = true;
    Place();
    AnnounceCurrent();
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

bool TKeyboardHighlight::Activate(const QKeyEvent& key)
{
    // A hidden highlight is a place, not a control the operator sees: a
    // stray key after a mouse click must not click a control nobody chose.
    TControl* control = Current();
    if (!control || !FShown)
        return false;
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool left = modifiers == Qt::NoModifier
        && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
    const bool right = (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (!left && !right)
        return false;
    control->ClickAt(left ? mbLeft : mbRight, control->rect().center());
    // The menu gives the keyboard back to the control as it closes, chosen
    // or not. Readers are told so, or their focus would stay on one of its
    // items; the window never lost Qt's focus, so Qt tells them nothing.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && right)
        QObject::connect(
            menu, &QMenu::aboutToHide, FFrame, [this] { AnnounceCurrent(); }, Qt::SingleShotConnection);
    return true;
}

void TKeyboardHighlight::AnnounceCurrent()
{
    if (TControl* control = Current(); control && FShown)
        TControlEvents::Tell({ .Kind = ceHighlightMoved, .Control = control });
}

void TKeyboardHighlight::Place()
{
    TControl* control = Current();
    if (!FShown || !control) {
        FFrame->hide();
        return;
    }
    const QRect area(control->mapTo(FArea, QPoint(0, 0)), control->size());
    FFrame->setGeometry(area.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
    FFrame->raise();
    FFrame->show();
}
