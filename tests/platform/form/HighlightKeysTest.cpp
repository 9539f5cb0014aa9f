// What each key does to the keyboard highlight, on an order of two controls
// (and of one, three and none): where the highlight stands before and after,
// and whether the key moved it, clicked its control or is a typed character.

#include "HighlightKeys.h"

#include <QKeySequence>

#include <gtest/gtest.h>

namespace {

// Index -1 means the highlight stands on no control. Moves from here are a case of their own:
// Shift+Tab must land on Count - 1, but plain wrapping, (Index - 1 + Count) % Count, would give
// (-1 - 1 + 2) % 2 = 0 for two controls instead of 1.
constexpr THighlightPlace Nowhere { -1, false };
// Drawn is the only state in which a row expects a click; the same keys on a hidden place come
// back as typed.
constexpr THighlightPlace DrawnOn0 { 0, true };
// With a Count of 2 this is the last control, so Tab wraps to 0; with a Count of 3 it is the
// middle one, and Tab goes on to 2.
constexpr THighlightPlace DrawnOn1 { 1, true };
// Where a mouse click put it: on its control, not drawn.
constexpr THighlightPlace HiddenOn0 { 0, false };
// Shift+Tab from here must give 0. Were a hidden place treated like Nowhere, it would give 1, so
// that row shows the hidden index is kept and used.
constexpr THighlightPlace HiddenOn1 { 1, false };

// Each row is one call of KeyOnHighlight, with no form or window behind it. Only hkMoved may
// change the place, and it leaves the highlight drawn; for hkTyped and the two clicks the place
// comes back as it went in.
TEST(HighlightKeys, WhatEachKeyDoesGivenWhereTheHighlightStands)
{
    // Qt normally reports Shift+Tab as Key_Backtab with Shift still set, so the Backtab rows carry
    // both.
    const auto shift = Qt::ShiftModifier;
    const auto control = Qt::ControlModifier;
    const struct {
        const char* Name;
        THighlightPlace Before;
        // How many controls the order holds: valid indexes run from 0 to Count - 1, and 0 means
        // there is no order, which makes Tab a typed key.
        int Count;
        Qt::Key Key;
        // Not every modifier turns a key into a typed one: the keypad's Enter arrives with
        // KeypadModifier and must still click.
        Qt::KeyboardModifiers Modifiers;
        // Stated apart from the places because they can't tell it: Tab in an order of one is
        // hkMoved though it starts and ends on index 0.
        THighlightKeyAct Act;
        THighlightPlace After;
    } cases[] = {
        // Tab and Shift+Tab: the first move goes to the first or the last
        // control, later ones wrap; from a hidden place they go on from it.
        { "Tab from nowhere goes to the first", Nowhere, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { "Shift+Tab from nowhere goes to the last", Nowhere, 2, Qt::Key_Backtab, shift, hkMoved, DrawnOn1 },
        { "Tab with Shift as Qt may send it goes back", Nowhere, 2, Qt::Key_Tab, shift, hkMoved, DrawnOn1 },
        { "Tab goes on to the next", DrawnOn0, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn1 },
        { "Tab from the last wraps to the first", DrawnOn1, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { "Shift+Tab from the first wraps to the last", DrawnOn0, 2, Qt::Key_Backtab, shift, hkMoved,
            DrawnOn1 },
        { "Shift+Tab goes back to the one before", DrawnOn1, 2, Qt::Key_Backtab, shift, hkMoved, DrawnOn0 },
        { "Tab from a hidden place goes on from it", HiddenOn0, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn1 },
        { "Tab from a hidden last wraps to the first", HiddenOn1, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { "Shift+Tab from a hidden place goes back from it", HiddenOn1, 2, Qt::Key_Backtab, shift, hkMoved,
            DrawnOn0 },
        { "Tab of three goes to the third", DrawnOn1, 3, Qt::Key_Tab, {}, hkMoved, { 2, true } },
        { "Tab from the third of three wraps", { 2, true }, 3, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { "Shift+Tab of three wraps to the third", DrawnOn0, 3, Qt::Key_Backtab, shift, hkMoved,
            { 2, true } },
        { "Shift+Tab from the third of three goes back", { 2, true }, 3, Qt::Key_Backtab, shift, hkMoved,
            DrawnOn1 },
        { "Shift+Tab from nowhere of three goes to the third", Nowhere, 3, Qt::Key_Backtab, shift, hkMoved,
            { 2, true } },
        { "Tab of one goes to it", Nowhere, 1, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { "Tab of one stays on it", DrawnOn0, 1, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        // Without an order, or with Ctrl held, Tab is typed.
        { "Tab without an order is typed", Nowhere, 0, Qt::Key_Tab, {}, hkTyped, Nowhere },
        { "Shift+Tab without an order is typed", Nowhere, 0, Qt::Key_Backtab, shift, hkTyped, Nowhere },
        { "Ctrl+Tab is typed", DrawnOn0, 2, Qt::Key_Tab, control, hkTyped, DrawnOn0 },
        { "Alt+Tab is typed", DrawnOn0, 2, Qt::Key_Tab, Qt::AltModifier, hkTyped, DrawnOn0 },
        // Drawn, the keys that click, and those that look like them.
        { "Space on the drawn highlight clicks", DrawnOn1, 2, Qt::Key_Space, {}, hkLeftClick, DrawnOn1 },
        { "Return on the drawn highlight clicks", DrawnOn0, 2, Qt::Key_Return, {}, hkLeftClick, DrawnOn0 },
        { "keypad Enter on the drawn highlight clicks", DrawnOn0, 2, Qt::Key_Enter, Qt::KeypadModifier,
            hkLeftClick, DrawnOn0 },
        { "Menu on the drawn highlight right-clicks", DrawnOn0, 2, Qt::Key_Menu, {}, hkRightClick, DrawnOn0 },
        { "Shift+F10 on the drawn highlight right-clicks", DrawnOn1, 2, Qt::Key_F10, shift, hkRightClick,
            DrawnOn1 },
        { "F10 alone is typed", DrawnOn0, 2, Qt::Key_F10, {}, hkTyped, DrawnOn0 },
        { "Ctrl+Shift+F10 is typed", DrawnOn0, 2, Qt::Key_F10, shift | control, hkTyped, DrawnOn0 },
        { "Ctrl+Space is typed", DrawnOn0, 2, Qt::Key_Space, control, hkTyped, DrawnOn0 },
        { "Shift+Return is typed", DrawnOn0, 2, Qt::Key_Return, shift, hkTyped, DrawnOn0 },
        { "Shift+Menu is typed", DrawnOn0, 2, Qt::Key_Menu, shift, hkTyped, DrawnOn0 },
        { "a digit is typed", DrawnOn0, 2, Qt::Key_4, {}, hkTyped, DrawnOn0 },
        { "a letter is typed", DrawnOn0, 2, Qt::Key_X, {}, hkTyped, DrawnOn0 },
        // Hidden, at start or after the mouse, no key clicks.
        { "Space at start clicks nothing", Nowhere, 2, Qt::Key_Space, {}, hkTyped, Nowhere },
        { "Return at start clicks nothing", Nowhere, 2, Qt::Key_Return, {}, hkTyped, Nowhere },
        { "keypad Enter at start clicks nothing", Nowhere, 2, Qt::Key_Enter, Qt::KeypadModifier, hkTyped,
            Nowhere },
        { "Menu at start opens nothing", Nowhere, 2, Qt::Key_Menu, {}, hkTyped, Nowhere },
        { "Shift+F10 at start opens nothing", Nowhere, 2, Qt::Key_F10, shift, hkTyped, Nowhere },
        { "Space after the mouse clicks nothing", HiddenOn0, 2, Qt::Key_Space, {}, hkTyped, HiddenOn0 },
        { "Return after the mouse clicks nothing", HiddenOn0, 2, Qt::Key_Return, {}, hkTyped, HiddenOn0 },
        { "keypad Enter after the mouse clicks nothing", HiddenOn0, 2, Qt::Key_Enter, Qt::KeypadModifier,
            hkTyped, HiddenOn0 },
        { "Menu after the mouse opens nothing", HiddenOn0, 2, Qt::Key_Menu, {}, hkTyped, HiddenOn0 },
        { "Shift+F10 after the mouse opens nothing", HiddenOn0, 2, Qt::Key_F10, shift, hkTyped, HiddenOn0 },
    };
    for (const auto& c : cases) {
        // The trace lasts for one pass of the loop, so a failure below names its own row, with the
        // key spelled out, such as Shift+F10.
        SCOPED_TRACE(testing::Message()
            << c.Name << " (" << QKeySequence(c.Key | c.Modifiers).toString().toStdString() << " on "
            << c.Before.Index << (c.Before.Shown ? " drawn" : " hidden") << " of " << c.Count << ")");
        const THighlightKey key = KeyOnHighlight(c.Before, c.Count, c.Key, c.Modifiers);
        // EXPECT rather than ASSERT, so a wrong act still lets the place and the remaining rows be
        // checked.
        EXPECT_EQ(key.Act, c.Act);
        // GoogleTest shows a struct it has no printer for as raw bytes, so the message spells out
        // the index and whether it is drawn.
        EXPECT_EQ(key.Place, c.After)
            << "stands on " << key.Place.Index << (key.Place.Shown ? " drawn" : " hidden");
    }
}

} // namespace
