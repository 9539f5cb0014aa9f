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
    FPlace = {};
    FFrame->hide();
}

bool TKeyboardHighlight::InOrder(const TControl& control) const
{
    return std::ranges::find(FOrder, &control) != FOrder.end();
}

TControl* TKeyboardHighlight::Current() const
{
    return FPlace.Index >= 0 ? FOrder[static_cast<std::size_t>(FPlace.Index)].data() : nullptr;
}

bool TKeyboardHighlight::Move(bool forward)
{
    return Apply(KeyOnHighlight(
        FPlace, static_cast<int>(FOrder.size()), forward ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier));
}

void TKeyboardHighlight::PointerUsed(const TControl& control)
{
    const auto found = std::ranges::find(FOrder, &control);
    if (found == FOrder.end())
        return;
    FPlace = { static_cast<int>(found - FOrder.begin()), false };
    Place();
}

bool TKeyboardHighlight::Activate(const QKeyEvent& key)
{
    return Apply(KeyOnHighlight(FPlace, static_cast<int>(FOrder.size()), key.key(), key.modifiers()));
}

bool TKeyboardHighlight::Apply(const THighlightKey& key)
{
    switch (key.Act) {
    case hkTyped:
        return false;
    case hkMoved:
        FPlace = key.Place;
        Place();
        AnnounceCurrent();
        return true;
    case hkLeftClick:
    case hkRightClick:
        break;
    }
    TControl* control = Current();
    if (!control)
        return false;
    const bool right = key.Act == hkRightClick;
    control->ClickAt(right ? mbRight : mbLeft, control->rect().center());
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
    if (TControl* control = Current(); control && FPlace.Shown)
        TControlEvents::Tell({ .Kind = ceHighlightMoved, .Control = control });
}

void TKeyboardHighlight::Place()
{
    TControl* control = Current();
    if (!FPlace.Shown || !control) {
        FFrame->hide();
        return;
    }
    const QRect area(control->mapTo(FArea, QPoint(0, 0)), control->size());
    FFrame->setGeometry(area.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
    FFrame->raise();
    FFrame->show();
}
