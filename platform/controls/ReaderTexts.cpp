/*
 * Stores label links for screen readers on the controls themselves, in both directions for the
 * first label.
 */
#include "ReaderTexts.h"

#include "TControl.h"

void SetReaderLabels(TControl& control, std::vector<TControl*> labels, TLabelReading firstLabel)
{
    TReaderTexts& texts = control.ReaderTexts();
    texts.Labels.assign(labels.begin(), labels.end());
    // Without a first label there is nothing to link back.
    if (labels.empty() || !labels.front())
        return;
    TReaderTexts& first = labels.front()->ReaderTexts();
    first.LabelFor.emplace_back(&control);
    first.OnlyInName = firstLabel == lrOnlyInName;
}

void SetReaderInactive(TControl& control)
{
    control.ReaderTexts().Inactive = true;
}
