#pragma once

// A Windows bitmap: 24 bits per pixel, uncompressed (BI_RGB), rows bottom-up
// or top-down. Other kinds are refused as unsupported. It can be drawn
// transparently: exactly the pixels of the colour of its bottom-left pixel
// are left out and every other pixel is drawn as it is.

#include <memory>
#include <optional>

#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QString>

#include "Graphics.h"

class TBitmap final : public TGraphic {
public:
    // Throws EPictureError naming the picture `name` when the bytes cannot
    // be decoded as a bitmap.
    static std::shared_ptr<const TBitmap> FromBytes(QByteArrayView bytes, const QString& name);

    // Made from the one copy kept, which is in the form drawn transparently.
    QImage Image() const override;
    void Draw(QPainter& painter, QPoint at, bool transparent) const override;
    // The colour of the bottom-left pixel.
    std::optional<QRgb> TransparentColor() const override;

private:
    // `keyed` is premultiplied, all zero exactly at the pixels of
    // `transparentColor`, so that a transparent drawing is a single blit.
    TBitmap(QImage keyed, QRgb transparentColor);

    QRgb FTransparentColor;
};
