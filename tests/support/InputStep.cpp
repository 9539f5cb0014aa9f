/*
 * Turns a recorded input step into one line of text: the event with its points, then the caller's
 * note, then what became of a menu. The event part reads just the fields that belong to the step's
 * kind, so the others may keep their defaults.
 */
#include "InputStep.h"

#include <array>
#include <sstream>

namespace {

// Whatever is neither left nor right reads as middle, Qt::NoButton included.
const char* ButtonName(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
}

} // namespace

std::string TInputStep::Text(const std::function<std::string(QPoint)>& place, const std::string& note) const
{
    std::ostringstream text;
    const auto point = [&](QPoint at) {
        text << "(" << at.x() << ", " << at.y() << ")";
        if (place)
            text << " " << place(at);
    };
    switch (Kind) {
    case ikClick:
        text << ButtonName(Button) << " click at ";
        point(At);
        break;
    case ikPressReleasedElsewhere:
        text << ButtonName(Button) << " press at ";
        point(At);
        text << ", released at ";
        point(To);
        break;
    case ikDoubleClick:
        text << "double click at ";
        point(At);
        break;
    case ikKey:
        text << KeyName;
        break;
    case ikTap:
        text << "tap at ";
        point(At);
        break;
    case ikHold:
        text << "hold at ";
        point(At);
        break;
    case ikTick:
        text << "tick";
        break;
    }
    text << note;
    // The array is indexed by MenuBy, so its order must stay that of TMenuWay: mwKeys is 1 and
    // gives " by keys".
    if (MenuOpened && MenuItem >= 0)
        text << ", chose " << MenuCaption
             << std::array { " by mouse", " by keys", " by a tap" }[static_cast<std::size_t>(MenuBy)];
    else if (MenuOpened)
        text << ", closed the menu";
    if (MenuStayedOpen)
        text << ", the menu stayed open";
    return text.str();
}
