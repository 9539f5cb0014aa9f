#pragma once

// A JPEG picture, baseline or progressive, decoded by libjpeg. It has no
// transparent colour and is always drawn opaque.

#include <memory>

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include "Graphics.h"

class TJPEGImage final : public TGraphic {
public:
    // Throws EPictureError naming the picture `name` when the bytes cannot
    // be decoded as a JPEG picture.
    static std::shared_ptr<const TJPEGImage> FromBytes(QByteArrayView bytes, const QString& name);

private:
    explicit TJPEGImage(QImage image);
};
