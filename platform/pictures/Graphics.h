#pragma once

// Pictures as the window draws them: 24-bit Windows bitmaps and JPEG pictures,
// each decoded once, straight into the one QImage kept of it, in the form it
// is drawn in, that never changes afterwards. A bitmap can be drawn
// transparently: exactly the pixels of the colour of its bottom-left pixel
// are left out and every other pixel is drawn as it is. A
// picture that cannot be read is refused with an EPictureError naming it and
// saying why; nothing here crashes, hangs or ends the process on bad input.
// This unit knows nothing of cameras or of the window that shows the pictures.

#include <memory>
#include <optional>

#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "Exception.h"

class QPainter;

// A picture that cannot be loaded. The message reads
// `Cannot read picture "<picture>": <cause>`.
class EPictureError : public Exception {
public:
    EPictureError(const QString& picture, const QString& cause);

    const QString& Picture() const { return FPicture; }
    const QString& Cause() const { return FCause; }

private:
    QString FPicture;
    QString FCause;
};

// A decoded picture, immutable once loaded.
class TGraphic {
public:
    virtual ~TGraphic();
    Q_DISABLE_COPY_MOVE(TGraphic)

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    // The pixels as decoded, opaque (QImage::Format_RGB32).
    virtual QImage Image() const;

    // Draws the picture with its top-left corner at `at`, unscaled. When
    // `transparent`, every pixel of exactly the transparent colour is skipped
    // and every other pixel is drawn unchanged; a picture without a
    // transparent colour is drawn opaque either way. Pixels are never
    // smoothed, also when the painter scales (another screen density).
    virtual void Draw(QPainter& painter, QPoint at, bool transparent) const;

    // The colour left out by a transparent drawing, as an opaque QRgb.
    virtual std::optional<QRgb> TransparentColor() const;

protected:
    explicit TGraphic(QImage image);

    static void DrawPixels(QPainter& painter, QPoint at, const QImage& image);
    // The one copy of the picture kept, in the form it is drawn in.
    const QImage& Pixels() const { return FImage; }

private:
    QImage FImage;
};

// A Windows bitmap: 24 bits per pixel, uncompressed (BI_RGB), rows bottom-up
// or top-down. Other kinds are refused as unsupported.
class TBitmap final : public TGraphic {
public:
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

// A JPEG picture, baseline or progressive, decoded by libjpeg. It has no
// transparent colour and is always drawn opaque.
class TJPEGImage final : public TGraphic {
public:
    static std::shared_ptr<const TJPEGImage> FromBytes(QByteArrayView bytes, const QString& name);

private:
    explicit TJPEGImage(QImage image);
};

// Loads a picture by path (a Qt resource path such as ":/assets/camera04.bmp"
// or a file path), by its extension (.bmp, .jpg or .jpeg). While anyone holds
// a picture, loading the same path again returns the same object, so a
// picture shared by several markers is decoded once. Throws EPictureError
// when the file is missing or cannot be read.
std::shared_ptr<const TGraphic> LoadPicture(const QString& path);
