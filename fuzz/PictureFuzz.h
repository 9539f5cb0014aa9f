#pragma once

// What both picture fuzz targets do with an input: decode it as a picture of
// one format and, when the decoder accepts it, draw the picture opaque and transparent
// onto a small canvas at an offset taken from the input's first two bytes,
// so that clipping at every edge is exercised. A refusal must be an
// EPictureError; any other exception, a crash, a leak or undefined
// behaviour is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArrayView>
#include <QImage>
#include <QPainter>
#include <QString>

#include "Graphics.h"
#include "PictureError.h"
#include "PictureFormat.h"

inline int FuzzPicture(const std::uint8_t* data, std::size_t size, TPictureFormat format)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    std::shared_ptr<const TGraphic> picture;
    try {
        picture = ReadPicture(format, bytes, QStringLiteral("fuzz"));
    } catch (const EPictureError&) {
        return 0;
    }
    // Offsets -32..31 on a 32 x 32 canvas: wholly inside, across each edge,
    // and wholly outside.
    const int x = size > 0 ? static_cast<int>(data[0] % 64) - 32 : 0;
    const int y = size > 1 ? static_cast<int>(data[1] % 64) - 32 : 0;
    QImage canvas(32, 32, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        picture->Draw(painter, QPoint(x, y), false);
        picture->Draw(painter, QPoint(y, x), true);
    }
    return 0;
}
