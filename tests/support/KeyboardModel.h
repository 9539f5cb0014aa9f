#pragma once

// A reference model of the window's keyboard highlight, for the randomised
// tests: which control of the Tab order it stands on and whether it is
// drawn, and so which control the keys that click act on. Controls are
// numbered by their place in the Tab order.

class TKeyboardModel {
public:
    explicit TKeyboardModel(int controls)
        : FControls(controls)
    {
    }

    // Tab (forward) or Shift+Tab: nothing highlighted goes to the first or
    // the last control; otherwise the next one, wrapping around. Drawn.
    void Tab(bool forward)
    {
        if (FAt < 0)
            FAt = forward ? 0 : FControls - 1;
        else
            FAt = (FAt + (forward ? 1 : FControls - 1)) % FControls;
        FShown = true;
    }

    // The mouse or a finger released on a control of the order.
    void PointerUsed(int control)
    {
        FAt = control;
        FShown = false;
    }

    int At() const { return FAt; } // -1: nowhere yet
    bool Shown() const { return FShown; }
    // What Space, Return, keypad Enter, the Menu key and Shift+F10 click:
    // the highlighted control while it is drawn, none (-1) while it is not.
    int Clicked() const { return FShown ? FAt : -1; }

private:
    int FControls;
    int FAt = -1;
    bool FShown = false;
};
