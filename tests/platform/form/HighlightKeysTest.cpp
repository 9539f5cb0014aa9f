// What each key does to the keyboard highlight, on an order of two controls
// (and of one, three and none): where the highlight stands before and after,
// and whether the key moved it, clicked its control or is a typed character.

#include "HighlightKeys.h"

#include <QKeySequence>

#include <gtest/gtest.h>

namespace {

constexpr THighlightPlace Nowhere { -1, false };
constexpr THighlightPlace DrawnOn0 { 0, true };
constexpr THighlightPlace DrawnOn1 { 1, true };
// Where a mouse click put it: on its control, not drawn.
constexpr THighlightPlace HiddenOn0 { 0, false };
constexpr THighlightPlace HiddenOn1 { 1, false };

TEST(HighlightKeys, WhatEachKeyDoesGivenWhereTheHighlightStands)
{
    const auto shift = Qt::ShiftModifier;
    const auto control = Qt::ControlModifier;
    const struct {
        THighlightPlace Before;
        int Count;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        THighlightKeyAct Act;
        THighlightPlace After;
    } cases[] = {
        // Tab and Shift+Tab: the first move goes to the first or the last
        // control, later ones wrap; from a hidden place they go on from it.
        { Nowhere, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { Nowhere, 2, Qt::Key_Backtab, shift, hkMoved, DrawnOn1 },
        { Nowhere, 2, Qt::Key_Tab, shift, hkMoved, DrawnOn1 },
        { DrawnOn0, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn1 },
        { DrawnOn1, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_Backtab, shift, hkMoved, DrawnOn1 },
        { DrawnOn1, 2, Qt::Key_Backtab, shift, hkMoved, DrawnOn0 },
        { HiddenOn0, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn1 },
        { HiddenOn1, 2, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { HiddenOn1, 2, Qt::Key_Backtab, shift, hkMoved, DrawnOn0 },
        { DrawnOn1, 3, Qt::Key_Tab, {}, hkMoved, { 2, true } },
        { { 2, true }, 3, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { DrawnOn0, 3, Qt::Key_Backtab, shift, hkMoved, { 2, true } },
        { { 2, true }, 3, Qt::Key_Backtab, shift, hkMoved, DrawnOn1 },
        { Nowhere, 3, Qt::Key_Backtab, shift, hkMoved, { 2, true } },
        { Nowhere, 1, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        { DrawnOn0, 1, Qt::Key_Tab, {}, hkMoved, DrawnOn0 },
        // Without an order, or with Ctrl held, Tab is typed.
        { Nowhere, 0, Qt::Key_Tab, {}, hkTyped, Nowhere },
        { Nowhere, 0, Qt::Key_Backtab, shift, hkTyped, Nowhere },
        { DrawnOn0, 2, Qt::Key_Tab, control, hkTyped, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_Tab, Qt::AltModifier, hkTyped, DrawnOn0 },
        // Drawn, the keys that click, and those that look like them.
        { DrawnOn1, 2, Qt::Key_Space, {}, hkLeftClick, DrawnOn1 },
        { DrawnOn0, 2, Qt::Key_Return, {}, hkLeftClick, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_Enter, Qt::KeypadModifier, hkLeftClick, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_Menu, {}, hkRightClick, DrawnOn0 },
        { DrawnOn1, 2, Qt::Key_F10, shift, hkRightClick, DrawnOn1 },
        { DrawnOn0, 2, Qt::Key_F10, {}, hkTyped, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_F10, shift | control, hkTyped, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_Space, control, hkTyped, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_Return, shift, hkTyped, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_Menu, shift, hkTyped, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_4, {}, hkTyped, DrawnOn0 },
        { DrawnOn0, 2, Qt::Key_X, {}, hkTyped, DrawnOn0 },
        // Hidden, at start or after the mouse, no key clicks.
        { Nowhere, 2, Qt::Key_Space, {}, hkTyped, Nowhere },
        { Nowhere, 2, Qt::Key_Return, {}, hkTyped, Nowhere },
        { Nowhere, 2, Qt::Key_Enter, Qt::KeypadModifier, hkTyped, Nowhere },
        { Nowhere, 2, Qt::Key_Menu, {}, hkTyped, Nowhere },
        { Nowhere, 2, Qt::Key_F10, shift, hkTyped, Nowhere },
        { HiddenOn0, 2, Qt::Key_Space, {}, hkTyped, HiddenOn0 },
        { HiddenOn0, 2, Qt::Key_Return, {}, hkTyped, HiddenOn0 },
        { HiddenOn0, 2, Qt::Key_Enter, Qt::KeypadModifier, hkTyped, HiddenOn0 },
        { HiddenOn0, 2, Qt::Key_Menu, {}, hkTyped, HiddenOn0 },
        { HiddenOn0, 2, Qt::Key_F10, shift, hkTyped, HiddenOn0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << QKeySequence(c.Key | c.Modifiers).toString().toStdString() << " on " << c.Before.Index
            << (c.Before.Shown ? " drawn" : " hidden") << " of " << c.Count);
        const THighlightKey key = KeyOnHighlight(c.Before, c.Count, c.Key, c.Modifiers);
        EXPECT_EQ(key.Act, c.Act);
        EXPECT_EQ(key.Place, c.After)
            << "stands on " << key.Place.Index << (key.Place.Shown ? " drawn" : " hidden");
    }
}

} // namespace
