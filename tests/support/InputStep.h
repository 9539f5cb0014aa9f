#pragma once

// One thing the random input (RandomInput.h) did to the operator window, in
// enough detail that a reference model can follow it: where the pointer or
// the finger went, which key was pressed, and what became of a context menu
// that was open afterwards. It says what was sent, never what the window
// made of it: deciding that is the model's part.

#include <QPoint>
#include <Qt>

#include <functional>
#include <string>

enum TInputKind {
    ikClick, // Button pressed and released at At
    ikPressReleasedElsewhere, // Button pressed at At, moved to To and released there
    ikDoubleClick, // a left double click at At
    ikKey, // a key pressed and released on the window
    ikTap, // a finger down and up again at At
    ikHold, // a finger down at At until the hold interval passed, then lifted
    ikTick, // one tick of the window's timer
};

// What a key does on the keyboard highlight while it is drawn.
enum TKeyClick { kcNone, kcLeft, kcRight };

// How a menu item was chosen.
enum TMenuWay { mwMouse, mwKeys, mwTap };

struct TInputStep {
    TInputKind Kind = ikTick;
    Qt::MouseButton Button = Qt::NoButton;
    QPoint At; // window coordinates
    QPoint To;

    // Keys.
    std::string KeyName; // "typed '7'", "Tab", "Shift+F10", "Down, Return"...
    char Typed = 0; // the character the key types, 0 for none
    int TabMove = 0; // +1 Tab, -1 Shift+Tab, 0 any other key
    TKeyClick Click = kcNone;

    // Holds: the window waited for the hold interval once the finger was down.
    bool HoldBegan = false;

    // A pop-up menu open once the step's events were handled: an item chosen
    // (its place in the menu and its caption), or the menu closed with Escape.
    bool MenuOpened = false;
    int MenuItem = -1; // -1: closed
    std::string MenuCaption;
    TMenuWay MenuBy = mwMouse;
    // The menu was still open after that, and was closed so the run goes on.
    bool MenuStayedOpen = false;

    bool IsPointer() const
    {
        return Kind == ikClick || Kind == ikPressReleasedElsewhere || Kind == ikDoubleClick || Kind == ikTap
            || Kind == ikHold;
    }

    // The step in words; `place`, when given, names what lies at a point,
    // and `note` is said after the event, before what became of the menu.
    std::string Text(
        const std::function<std::string(QPoint)>& place = {}, const std::string& note = {}) const;
};
