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
    update();
}

void TImage::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    // An opaque picture paints every pixel of the control itself.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent && FPicture);
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!FPicture)
        return;
    QPainter painter(this);
    FPicture->Draw(painter, QPoint(0, 0), FTransparent);
}
