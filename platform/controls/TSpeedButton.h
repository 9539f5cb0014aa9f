#pragma once

// A push button that never takes the keyboard focus. It looks pressed while
// the left button is held down on it.

#include "TControl.h"

class TSpeedButton final : public TControl {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent);
    Q_DISABLE_COPY_MOVE(TSpeedButton)

    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
};
