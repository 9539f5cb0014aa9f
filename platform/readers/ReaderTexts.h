#pragma once

// What the window tells screen readers about one of its controls beyond what
// the control itself shows: which labels name it, and whether it is shown out
// of service. Kept beside the control (a child object it owns, made when the
// window first says something of it); the control's reader reads it.
//
// A name is never invented: it is made of captions the window shows.

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;
class TAnnouncement;
class TControl;

class TReaderTexts final : public QObject {
    Q_OBJECT

public:
    // The texts of `control`, made on first use.
    static TReaderTexts& Of(TControl& control);
    // The texts of `control`, or nullptr when the window told none.
    static const TReaderTexts* Find(const TControl& control);

    std::vector<QPointer<TControl>> Labels; // the labels naming the control
    std::vector<QPointer<TControl>> LabelFor; // controls this label is the first label of
    bool OnlyInName = false; // this label leaves the tree: it is read in a name
    bool Inactive = false;
    QPointer<TAnnouncement> Announcement; // what readers are told of a change, made on first use

private:
    explicit TReaderTexts(TControl& control);
};

enum TLabelReading {
    lrAlsoOnItsOwn, // the first label is read by itself too (a heading over a display)
    lrOnlyInName, // the first label only repeats part of the name: it leaves the tree
};

// Names a control by the captions of labels on the window, in order, joined
// by a space. The first label is the "label for" the control. The control is
// "labelled by" it only when it is the only one: readers speak a control's
// label and then its name unless the label says all of it, so a marker
// labelled by its number would be heard as "12 12 Telecamera fissa".
void SetReaderLabels(
    TControl& control, std::vector<TControl*> labels, TLabelReading firstLabel = lrAlsoOnItsOwn);

// Tells readers that the control is shown out of service (e.g. drawn grey):
// its state is "disabled". Nothing changes on screen or for the mouse.
void SetReaderInactive(TControl& control);

// What a reader is told of where `widget` takes the mouse: the widget itself,
// or, for a label read only in a name, the control that name is of (the
// number beside a marker is read as part of the marker's name).
QWidget* ReaderStandIn(QWidget& widget);
