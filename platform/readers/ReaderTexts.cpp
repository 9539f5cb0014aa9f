/*
 * Stores what readers are told of a control in a child object of that control, which is found
 * again by its type and linked both ways between a control and its first label.
 */
#include "ReaderTexts.h"

#include "TControl.h"

TReaderTexts::TReaderTexts(TControl& control)
    : QObject(&control)
{
}

TReaderTexts& TReaderTexts::Of(TControl& control)
{
    // The parent given in the constructor both owns the object and lets this search find it, so a
    // control keeps a single one.
    if (auto* texts = control.findChild<TReaderTexts*>(QString(), Qt::FindDirectChildrenOnly))
        return *texts;
    return *new TReaderTexts(control);
}

const TReaderTexts* TReaderTexts::Find(const TControl& control)
{
    return control.findChild<const TReaderTexts*>(QString(), Qt::FindDirectChildrenOnly);
}

void SetReaderLabels(TControl& control, std::vector<TControl*> labels, TLabelReading firstLabel)
{
    TReaderTexts& texts = TReaderTexts::Of(control);
    texts.Labels.assign(labels.begin(), labels.end());
    // The control's label list has already been replaced here, even by an empty one.
    if (labels.empty() || !labels.front())
        return;
    TReaderTexts& first = TReaderTexts::Of(*labels.front());
    first.LabelFor.emplace_back(&control);
    first.OnlyInName = firstLabel == lrOnlyInName;
}

void SetReaderInactive(TControl& control)
{
    TReaderTexts::Of(control).Inactive = true;
}

QWidget* ReaderStandIn(QWidget& widget)
{
    const auto* control = qobject_cast<const TControl*>(&widget);
    const TReaderTexts* texts = control ? TReaderTexts::Find(*control) : nullptr;
    // A label whose first named control is gone stands for itself again.
    if (!texts || !texts->OnlyInName || texts->LabelFor.empty() || !texts->LabelFor.front())
        return &widget;
    return texts->LabelFor.front();
}
