#include "TForm.h"

#include "ControlEvents.h"
#include "HandlerCall.h"
#include "KeyboardHighlight.h"
#include "MenuTouch.h"
#include "RestoredBounds.h"
#include "ScreenFollower.h"
#include "TClientArea.h"
#include "TControl.h"
#include "TouchInput.h"
#include "WindowHooks.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

TForm::TForm()
    : FClient(new TClientArea)
    , FHighlight(std::make_unique<TKeyboardHighlight>(FClient))
    , FTouch(new TTouchInput(*this))
    , FRestored(std::make_unique<TRestoredBounds>(*this))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setWidget(FClient);
    viewport()->setAutoFillBackground(true);
    // Right-button events go to the controls as plain presses and releases;
    // each control opens its own pop-up menu on the release.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    SetFont(Font());
    connect(&TControlEvents::Channel(), &TControlEvents::Told, this, &TForm::ControlTold);
}

TForm::~TForm() = default;

void TForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TForm::SetClientColor(const QColor& color)
{
    for (QWidget* area : { static_cast<QWidget*>(FClient), viewport() }) {
        QPalette palette = area->palette();
        palette.setColor(QPalette::Window, color);
        area->setPalette(palette);
    }
}

QWidget* TForm::ClientArea() const
{
    return FClient;
}

void TForm::SetFont(const TFont& font)
{
    FClient->SetFont(font);
    setFont(font.ToQFont());
}

const TFont& TForm::Font() const
{
    return FClient->Font();
}

void TForm::SetRestoredBounds(int left, int top, int width, int height)
{
    FRestored->Set(QRect(left, top, width, height));
    move(left, top); // a window's position is its frame's
    resize(width, height); // the frame's size is corrected once it is known
}

QRect TForm::RestoredBounds() const
{
    return FRestored->Bounds();
}

QSize TForm::ScrollRange() const
{
    const QRect controls = FClient->childrenRect();
    return { std::max(0, controls.right() + 1), std::max(0, controls.bottom() + 1) };
}

void TForm::UpdateScrollRange()
{
    FClient->setMinimumSize(ScrollRange());
}

void TForm::SetKeyboardOrder(std::vector<TControl*> controls)
{
    FHighlight->SetOrder(std::move(controls));
}

bool TForm::InKeyboardOrder(const TControl& control) const
{
    return FHighlight->InOrder(control);
}

TControl* TForm::KeyboardHighlight() const
{
    return FHighlight->Current();
}

bool TForm::KeyboardHighlightShown() const
{
    return FHighlight->Shown();
}

void TForm::ControlTold(const TControlEvent& event)
{
    switch (event.Kind) {
    case cePointerUsed:
        // The mouse or a finger used a control: the highlight moves there unseen.
        if (event.Control && event.Control->window() == this)
            FHighlight->PointerUsed(*event.Control);
        break;
    case ceMenuOpened:
        if (event.Menu && event.Menu->parentWidget() && event.Menu->parentWidget()->window() == this)
            TMenuTouch::Follow(*event.Menu);
        break;
    default:
        break;
    }
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (FHighlight->Activate(*event)) {
        event->accept();
        return;
    }
    for (const QChar ch : event->text()) {
        if (ch.unicode() > 0xFF)
            continue;
        char key = static_cast<char>(ch.unicode());
        CallHandler(OnKeyPress, key);
    }
    QScrollArea::keyPressEvent(event); // arrows and page keys still scroll
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    // A right or middle button pressed on the window's own ground and
    // released over a control is that control's release.
    if (const auto button = MouseButtonOf(event->button()); button && *button != mbLeft)
        TControl::ReleaseOver(this, *button, event->globalPosition().toPoint());
    QScrollArea::mouseReleaseEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The scroll area shows or hides its scroll bars for the new size only
    // in a later event. The window opens at its restored size, where the
    // controls need scroll bars, and is maximised at once; the first paint
    // would then show the bars and a second paint the window without them.
    // Lay them out now, so the first paint is the window as it stays.
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
}

void TForm::moveEvent(QMoveEvent* event)
{
    QScrollArea::moveEvent(event);
    if (FScreens)
        FScreens->Moved();
}

void TForm::showEvent(QShowEvent* event)
{
    if (isWindow() && !FScreens)
        FScreens = std::make_unique<TScreenFollower>(*this);
    const std::optional<QRect> monitor = FScreens && isMaximized() ? FScreens->StartArea() : std::nullopt;
    if (isMaximized() && !PlatformMaximises()()) {
        // Without a window manager there is no frame and nobody to maximise
        // the window: cover its monitor. Placing a window drops its
        // maximised state, so it is maximised again.
        setGeometry(monitor.value_or(screen()->availableGeometry()));
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    UpdateScrollRange();
    QScrollArea::showEvent(event);
    setFocus(Qt::ActiveWindowFocusReason);
    if (isWindow()) {
        if (!FWatch)
            FWatch = WindowWatch()(this);
        if (FWatch)
            FWatch->Shown();
    }
    FTouch->Attach(windowHandle());
}

void TForm::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FRestored->StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

bool TForm::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab move the keyboard highlight; Qt's focus stays here.
    // With nothing to move over, Tab is an ordinary key.
    if (!FHighlight->Move(next))
        return false;
    if (TControl* control = FHighlight->Current())
        ensureWidgetVisible(control);
    return true;
}
