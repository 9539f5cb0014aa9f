/*
 * Shows lines of text in a sunken box. SetText splits and stores them and reports the change;
 * painting fills the ground, draws the border, then draws what DrawnText describes, clipped to the
 * inside.
 */
#include "TMemo.h"

#include "ControlEvents.h"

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
    // Empty parts are kept, so Text() joins the lines back into the same string.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines == FLines)
        return;
    // Taken before FLines is replaced, as Text() is built from it.
    const QString oldText = Text();
    FLines = lines;
    update();
    // Screen readers are told every change of the text.
    TControlEvents::Tell({ .Kind = ceTextChanged, .Control = this, .OldText = oldText, .NewText = Text() });
}

void TMemo::SetColor(const QColor& color)
{
    FColor = color;
    update();
}

TDrawnText TMemo::DrawnText() const
{
    // A control of 100 by 40 leaves 94 by 36 for the text.
    const QRect inner
        = rect().adjusted(BorderWidth + TextMargin, BorderWidth, -BorderWidth - TextMargin, -BorderWidth);
    return { FLines, font(), ControlFont().Color, FColor, inner, fontMetrics().height(),
        Qt::AlignHCenter | Qt::AlignTop };
}

void TMemo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    qDrawWinPanel(&painter, rect(), palette(), true);

    const TDrawnText drawn = DrawnText();
    painter.setClipRect(drawn.Area);
    drawn.Draw(painter);
}
