#pragma once

// What a screen reader learns about any control: a name made of the captions
// of the labels the window names it by, a "disabled" state when the window
// shows it out of service, the "labelled by" relations, and actions that do
// exactly what the mouse does. Each control kind's reader adds its role and
// the text it shows.
//
// - The "press" action is a left click and "show menu" a right click, each
//   running the handlers the mouse runs, in the same order; a control only
//   offers what the mouse can do with it.
// - Nothing becomes focusable: the focus stays with the window.

#include "ReaderContainer.h"

#include <optional>

class TControl;

class TControlReader : public TReaderContainer {
public:
    explicit TControlReader(TControl* control, QAccessible::Role role = QAccessible::Client);

    // The text the control shows, where it shows one; a label naming another
    // control lends it this.
    virtual std::optional<QString> Shown() const { return std::nullopt; }

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    const TControl& Control() const;
    TControl& Control();

    // Whether the mouse does something with a left click, or with a right one.
    bool Presses() const;
    bool ShowsMenu() const;

    // The name when no label names the control.
    virtual QString OwnName() const { return {}; }
};
