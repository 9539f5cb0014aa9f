#pragma once

// The one way the controls tell the rooms above them what happened to a
// control, without knowing who listens: its text changed, the mouse or a
// finger used it, its pop-up menu opens. The window's keyboard highlight
// tells its moves the same way. The window (keyboard highlight, touch on
// menus) and the screen readers (announcements, menu names) listen here;
// a control never includes either.
//
// Every event is told at once, on the GUI thread, to every listener in the
// order they connected; a listener connected with a context object stops
// listening when that object goes.

#include <QObject>
#include <QString>

class QMenu;
class TControl;

enum TControlEventKind {
    ceTextChanged, // Control shows NewText instead of OldText
    cePointerUsed, // the mouse or a finger used Control (before its handlers run)
    ceMenuOpening, // Menu opens for Control, not yet shown
    ceMenuOpened, // Menu is shown, opened for Control
    ceHighlightMoved, // the keyboard highlight was moved onto Control and is drawn
};

struct TControlEvent {
    TControlEventKind Kind;
    TControl* Control = nullptr;
    QMenu* Menu = nullptr;
    QString OldText {};
    QString NewText {};
};

class TControlEvents final : public QObject {
    Q_OBJECT

public:
    // The process's one channel.
    static TControlEvents& Channel();
    static void Tell(const TControlEvent& event);

signals:
    void Told(const TControlEvent& event);

private:
    TControlEvents() = default;
};
