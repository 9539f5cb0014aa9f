#include "Bitmap.h"
#include "TImage.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "PictureFixtures.h"

#include <memory>

namespace {

// Qt draws what lies beneath a control before the control paints, unless the
// control promises to paint every pixel itself: a picture control may promise
// that only while it draws an opaque picture, whichever setter came last.
TEST(Image, PromisesOpaquePaintExactlyWhileItDrawsAnOpaquePicture)
{
    const std::shared_ptr<const TGraphic> picture
        = TBitmap::FromBytes(EncodeBmp(TestPattern(4, 3)), QStringLiteral("icon.bmp"));
    // The setters in the order called: P sets the picture, N takes it away,
    // T makes the control transparent, O opaque again.
    const struct {
        const char* Steps;
        bool Opaque;
    } cases[] = {
        { "", false },
        { "P", true },
        { "OP", true },
        { "PT", false },
        { "TP", false },
        { "PTO", true },
        { "O", false },
        { "PN", false },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "steps \"" << each.Steps << "\"");
        QWidget parent;
        auto* image = new TImage(&parent);
        for (const char* step = each.Steps; *step; ++step) {
            switch (*step) {
            case 'P':
                image->SetPicture(picture);
                break;
            case 'N':
                image->SetPicture(nullptr);
                break;
            case 'T':
                image->SetTransparent(true);
                break;
            case 'O':
                image->SetTransparent(false);
                break;
            }
        }
        EXPECT_EQ(image->testAttribute(Qt::WA_OpaquePaintEvent), each.Opaque);
    }
}

} // namespace
