#pragma once

// The layout's plain data as Qt takes it: a place as a QRect, a colour as a
// QColor, a text as a QString. For the window, and for the tools, tests and
// benchmarks that draw or check the layout with Qt. Fonts are the platform's
// to make (TFont), as every control of the window takes them.

#include "WindowLayout.h"

#include <QColor>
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

} // namespace WindowLayout
