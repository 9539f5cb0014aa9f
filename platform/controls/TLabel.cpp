/*
 * Draws one line of text and keeps the control's size fitted to it, after a new caption or a font
 * change.
 */
#include "TLabel.h"

#include <QEvent>
#include <QPainter>

TLabel::TLabel(QWidget* parent)
    : TControl(parent)
{
}

void TLabel::SetCaption(const QString& caption)
{
    FCaption = caption;
    AutoSize();
    update();
}

void TLabel::SetPlace(int left, int top)
{
    move(left, top);
}

void TLabel::AutoSize()
{
    resize(fontMetrics().horizontalAdvance(FCaption), TextHeight(ControlFont()));
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ControlFont().Color);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FCaption);
}

void TLabel::changeEvent(QEvent* event)
{
    // SetControlFont stores the font before calling setFont, so AutoSize already reads the new
    // height here.
    if (event->type() == QEvent::FontChange)
        AutoSize();
    TControl::changeEvent(event);
}
