#include "TMemo.h"

#include "ControlAccessibility.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int BorderWidth = 2; // a sunken edit-box border
constexpr int TextMargin = 1;

} // namespace

TMemo::TMemo(QWidget* parent)
    : TControl(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMemo::SetText(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines == FLines)
        return;
    const QString oldText = Text();
    FLines = lines;
    update();
    AnnounceTextChange(*this, oldText, Text());
}

void TMemo::SetColor(const QColor& color)
{
    FColor = color;
    update();
}

void TMemo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    qDrawWinPanel(&painter, rect(), palette(), true);

    const QRect inner
        = rect().adjusted(BorderWidth + TextMargin, BorderWidth, -BorderWidth - TextMargin, -BorderWidth);
    painter.setClipRect(inner);
    painter.setFont(font());
    painter.setPen(ControlFont().Color);
    const int lineHeight = fontMetrics().height();
    int top = inner.top();
    for (const QString& line : FLines) {
        painter.drawText(
            QRect(inner.left(), top, inner.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        top += lineHeight;
    }
}
