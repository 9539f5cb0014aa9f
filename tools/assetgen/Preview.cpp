#include "Preview.h"

#include <stdexcept>

#include "WindowLayout.h"

QImage MakePreview(const QImage& photograph)
{
    // The photograph is 1280 × 960 (4:3, no rotation). The part kept has the
    // preview's proportions: the lower right of the sky is left out, the
    // bridge and the train are brought towards the middle.
    const QRect kept(100, 114, 1125, 846);
    if (!photograph.rect().contains(kept))
        throw std::runtime_error("the photograph is smaller than expected");
    return photograph.copy(kept)
        .scaled(WindowLayout::PreviewPicture.Bounds.Width, WindowLayout::PreviewPicture.Bounds.Height,
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}
