#pragma once

// What a screen reader learns about the controls of a window, through Qt's
// accessibility: a role, a name, a text where the control shows one, and
// actions that do exactly what the mouse does.
//
// Every control gets this from here; the window only says which of its
// labels name which control. A name is never invented: it is made of
// captions the window shows.
//
// - A label reads as its caption; a memo as a read-only text showing its
//   lines, and every change of them is announced; a speed button as a push
//   button whose text is its caption; a panel as a panel.
// - A picture the mouse does something with (a click or release handler, or
//   a pop-up menu) reads as a push button, any other as a graphic.
// - The "press" action is a left click and "show menu" a right click, each
//   running the handlers the mouse runs, in the same order; a control only
//   offers what the mouse can do with it.
// - Qt's focus stays with the window. The control the keyboard highlight
//   stands on reads as focused, and each move of it is a focus event.

#include <QString>

#include <vector>

class TControl;

enum TLabelReading {
    lrAlsoOnItsOwn, // the first label is read by itself too (a heading over a display)
    lrOnlyInName, // the first label only repeats part of the name: it leaves the tree
};

// Names a control by the captions of labels on the window, in order, joined
// by a space. The control is "labelled by" the first of them.
void SetReaderLabels(
    TControl& control, std::vector<TControl*> labels, TLabelReading firstLabel = lrAlsoOnItsOwn);

// Tells readers that the control is shown out of service (e.g. drawn grey):
// its state is "disabled". Nothing changes on screen or for the mouse.
void SetReaderInactive(TControl& control);

// The name a reader gives the control: what the labels naming it say, or its
// own caption, or nothing.
QString ReaderName(const TControl& control);

// Announces a change of the text a control shows: as a text change, and as
// a notification named by the control's name and its new text, which readers
// speak although the control does not have the focus.
void AnnounceTextChange(TControl& control, const QString& oldText, const QString& newText);

// Announces that the keyboard highlight moved to the control.
void AnnounceFocus(TControl& control);

// Makes Qt ask this layer for the accessibility of every control. Every
// control calls it when it is made; only the first call does anything.
void InstallControlAccessibility();
