#pragma once

// A button at 20,20, 40 x 20, that records in `events` what its handlers
// run: "click", and "up<button>" with "+menu" when a pop-up menu is already
// open as the release runs (it must not be: the menu opens after it).

#include "TSpeedButton.h"

#include <QApplication>
#include <QStringList>

inline TSpeedButton* MakeRecordingButton(QWidget* parent, QStringList& events)
{
    auto* button = new TSpeedButton(parent);
    button->SetBounds(20, 20, 40, 20);
    button->OnClick = [&events] { events << "click"; };
    button->OnMouseUp = [&events](TMouseButton pressed, int, int) {
        events << QStringLiteral("up%1%2")
                      .arg(int(pressed))
                      .arg(QApplication::activePopupWidget() ? "+menu" : "");
    };
    return button;
}
