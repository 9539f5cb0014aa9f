#include "HighlightKeys.h"

namespace {

THighlightPlace Moved(THighlightPlace place, int count, bool forward)
{
    if (place.Index < 0)
        return { forward ? 0 : count - 1, true };
    return { (place.Index + (forward ? 1 : count - 1)) % count, true };
}

} // namespace

THighlightKey KeyOnHighlight(THighlightPlace place, int count, int key, Qt::KeyboardModifiers modifiers)
{
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return count > 0 ? THighlightKey { hkMoved,
            Moved(place, count, key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier)) }
                         : THighlightKey { hkTyped, place };

    // A hidden highlight is a place, not a control the operator sees: a
    // stray key after a mouse click must not click a control nobody chose.
    if (!place.Shown)
        return { hkTyped, place };
    const auto bare = modifiers & ~Qt::KeypadModifier;
    if (bare == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        return { hkLeftClick, place };
    if ((key == Qt::Key_Menu && bare == Qt::NoModifier) || (key == Qt::Key_F10 && bare == Qt::ShiftModifier))
        return { hkRightClick, place };
    return { hkTyped, place };
}
