#pragma once

// A panel: a raised box in the button-face colour that holds controls of its
// own. It lies above the pictures and labels of the window it stands on.

#include "TControl.h"

class TPanel final : public TControl {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent);
    Q_DISABLE_COPY_MOVE(TPanel)

protected:
    void paintEvent(QPaintEvent* event) override;
};
