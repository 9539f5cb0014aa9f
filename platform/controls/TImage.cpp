#include "TImage.h"

#include "Graphics.h"

#include <QPainter>

TImage::TImage(QWidget* parent)
    : TControl(parent)
{
}

TImage::~TImage() = default;

void TImage::SetPicture(std::shared_ptr<const TGraphic> picture)
{
    FPicture = std::move(picture);
    if (FPicture)
        resize(FPicture->Width(), FPicture->Height()); // automatic size
    UpdateOpaquePaint();
    update();
}

void TImage::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    UpdateOpaquePaint();
    update();
}

void TImage::UpdateOpaquePaint()
{
    // An opaque picture paints every pixel of the control itself, so Qt need
    // not draw what lies beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent, !FTransparent && FPicture);
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!FPicture)
        return;
    QPainter painter(this);
    FPicture->Draw(painter, QPoint(0, 0), FTransparent);
}
