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

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool down = LeftDown() && underMouse();
    qDrawWinButton(&painter, rect(), palette(), down, &palette().brush(QPalette::Button));
    painter.setFont(font());
    painter.setPen(ControlFont().Color);
    painter.drawText(rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, FCaption);
}
