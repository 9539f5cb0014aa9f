#pragma once

// The touch behaviours of a window, as one table of cases run against each
// window fixture that offers what they need: the bare form of the platform's
// tests and the console's window. Holds are driven by the cases: they end
// the hold interval themselves instead of waiting for it, except the one
// case that checks the interval.

#include <QPoint>
#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

class QPointingDevice;
class TControl;
class TForm;

struct TTouchSubject {
    TForm* Form = nullptr; // shown and active
    // A control that takes a left click and carries a menu of at least one item.
    TControl* Target = nullptr;
    // A point of the window where no control acts, away from its edges.
    QPoint Ground;
    QPointingDevice* Screen = nullptr;
    // What the target's handlers and its menu's items ran, in order: "click",
    // "up0" (left), "up1" (right), "item" (see RecordHandlers).
    QStringList* Events = nullptr;
    // Makes the window smaller than its controls, so that it scrolls, with
    // Ground still inside it.
    std::function<void()> MakeScrollable;
};

// Records in `events` every call of `target`'s handlers and of its menu's
// items before running what they ran before.
void RecordHandlers(TControl& target, QStringList& events);

struct TTouchCase {
    const char* Name;
    void (*Run)(const TTouchSubject& subject);
};

const std::vector<TTouchCase>& TouchCases();

inline std::ostream& operator<<(std::ostream& out, const TTouchCase& touchCase)
{
    return out << touchCase.Name;
}
