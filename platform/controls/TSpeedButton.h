#pragma once

// A push button that never takes the keyboard focus. It looks pressed while
// the left button is held down on it.

#include "DrawnText.h"
#include "TControl.h"

class TSpeedButton final : public TControl {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent);
    Q_DISABLE_COPY_MOVE(TSpeedButton)

    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }

    // The caption as it is drawn: centred on the button, one pixel down and
    // right while the button looks pressed.
    TDrawnText DrawnText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool LooksDown() const;

    QString FCaption;
};
