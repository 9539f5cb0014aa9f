#pragma once

// A picture control. It takes the size of its picture and draws it unscaled;
// a transparent one skips the pixels of its picture's transparent colour, so
// whatever lies beneath shows through. It takes the mouse over its whole
// rectangle, transparent pixels included.

#include "TControl.h"

#include <memory>

class TGraphic;

class TImage final : public TControl {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);
    ~TImage() override;
    Q_DISABLE_COPY_MOVE(TImage)

    void SetPicture(std::shared_ptr<const TGraphic> picture);
    const TGraphic* Picture() const { return FPicture.get(); }

    void SetTransparent(bool transparent);
    bool Transparent() const { return FTransparent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Whatever the order in which the picture and transparency are set.
    void UpdateOpaquePaint();

    std::shared_ptr<const TGraphic> FPicture;
    bool FTransparent = false;
};
