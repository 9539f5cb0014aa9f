#pragma once

// The layout's plain data as Qt takes it: a place as a QRect, a colour as a
// QColor, a text as a QString, a font as a QFont. For the window, and for
// the tools, tests and benchmarks that draw or check the layout with Qt.

#include "WindowLayout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

namespace WindowLayout {

inline QRect ToRect(const TBounds& bounds)
{
    return { bounds.Left, bounds.Top, bounds.Width, bounds.Height };
}

inline QColor ToColor(TRgb rgb)
{
    return { rgb.Red, rgb.Green, rgb.Blue };
}

inline QString ToText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The font without its colour, which Qt's fonts do not hold.
inline QFont ToFont(const TFontStyle& style)
{
    QFont font(ToText(style.Family));
    font.setPixelSize(style.PixelSize);
    font.setBold(style.Bold);
    return font;
}

} // namespace WindowLayout
