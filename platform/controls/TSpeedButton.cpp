/*
 * Draws a push button from the mouse state its base class keeps; LooksDown decides both the bevel
 * and the caption's shift.
 */
#include "TSpeedButton.h"

#include <QPainter>
#include <qdrawutil.h>

TSpeedButton::TSpeedButton(QWidget* parent)
    : TControl(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSpeedButton::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

bool TSpeedButton::LooksDown() const
{
    // LeftDown alone stays true until the release, wherever the pointer goes, so the pointer is
    // tested too.
    return LeftDown() && underMouse();
}

TDrawnText TSpeedButton::DrawnText() const
{
    const int shift = LooksDown() ? 1 : 0;
    return { { FCaption }, font(), ControlFont().Color, palette().color(QPalette::Button),
        rect().translated(shift, shift), height(), Qt::AlignCenter };
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawWinButton(&painter, rect(), palette(), LooksDown(), &palette().brush(QPalette::Button));
    DrawnText().Draw(painter);
}
