#pragma once

// What a key does to a window's keyboard highlight, decided on plain data;
// the highlight (KeyboardHighlight.h) asks it about every key it is given.
//
// Tab and Shift+Tab move the highlight over an order of controls, wrapping
// around; the first move goes to the first or the last control, and a move
// after the mouse put the place somewhere goes on from there. While the
// highlight is drawn, Space, Return and keypad Enter are a left click on its
// control, the Menu key and Shift+F10 a right click. Every other key, each
// of those keys while the highlight is hidden, and Tab with no order, is a
// typed character, which moves nothing.

#include <Qt>

// Where the highlight stands in its order.
struct THighlightPlace {
    int Index = -1; // the control it stands on, -1 before it stands anywhere
    bool Shown = false; // drawn, which it is once the keyboard has moved it

    friend bool operator==(const THighlightPlace&, const THighlightPlace&) = default;
};

enum THighlightKeyAct { hkTyped, hkMoved, hkLeftClick, hkRightClick };

struct THighlightKey {
    THighlightKeyAct Act = hkTyped;
    THighlightPlace Place; // where the highlight stands after the key
};

// A key pressed while the highlight stands at `place` in an order of
// `count` controls. Shift+Tab comes as Qt gives it, Key_Backtab or Key_Tab
// with Shift held; with Ctrl or Alt held, Tab moves nothing.
THighlightKey KeyOnHighlight(THighlightPlace place, int count, int key, Qt::KeyboardModifiers modifiers);
