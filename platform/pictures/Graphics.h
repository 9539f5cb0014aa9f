#pragma once

// Pictures as the window draws them: 24-bit Windows bitmaps (Bitmap.h) and
// JPEG pictures (JpegImage.h), each decoded once, straight into the one
// QImage kept of it, in the form it is drawn in, that never changes
// afterwards. A picture that cannot be decoded is refused with an
// EPictureError (PictureError.h) naming it and saying why; nothing here
// crashes, hangs or ends the process on bad input. This room knows nothing
// of cameras or of the window that shows the pictures.

#include <optional>

#include <QImage>
#include <QPoint>
#include <QtGlobal>

class QPainter;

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
