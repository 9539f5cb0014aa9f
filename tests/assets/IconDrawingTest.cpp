#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include <QImage>

namespace {

const QRgb Background = qRgb(223, 223, 222);
const QRgb Outline = qRgb(31, 26, 23);
const QRgb Yellow = qRgb(255, 245, 0);
const QRgb Grey = qRgb(195, 195, 194);

QImage LoadIcon(std::string_view file)
{
    QImage image = QImage::fromData(ReadAsset(std::string(file)), "BMP");
    return image.convertToFormat(QImage::Format_RGB32);
}

QRgb At(const QImage& icon, int x, int y)
{
    return icon.pixel(x, y) | 0xFF000000u;
}

// Is there a pixel of `colour` within `reach` pixels (in both axes) of x, y?
bool Near(const QImage& icon, int x, int y, int reach, QRgb colour)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx || dy) && icon.valid(nx, ny) && At(icon, nx, ny) == colour)
                return true;
        }
    return false;
}

// One look per icon file: the catalogue gives each file's kind and lens.
struct TIconUse {
    TCameraKind Kind;
    TLensDirection Lens;
};

std::map<std::string, TIconUse> IconUses()
{
    std::map<std::string, TIconUse> uses;
    for (const TCameraMarker& row : CameraCatalogue())
        uses.emplace(std::string(row.Icon), TIconUse { row.Kind, row.Lens });
    return uses;
}

TEST(IconDrawing, EveryMarkerAndLegendIconHasItsControlsSize)
{
    for (const TCameraMarker& row : CameraCatalogue()) {
        const QImage icon = LoadIcon(row.Icon);
        EXPECT_EQ(icon.size(), QSize(row.MarkerSize.Width, row.MarkerSize.Height))
            << "camera " << int(row.Number) << " " << row.Icon;
    }
    for (const TLegendEntry& entry : LegendEntries()) {
        const QImage icon = LoadIcon(entry.Icon);
        EXPECT_EQ(icon.size(), QSize(entry.IconSize.Width, entry.IconSize.Height)) << entry.IconControl;
    }
}

// The window leaves out exactly the pixels of the bottom-left colour. So
// that colour must be the background, and the background must be exactly
// the outside of the drawing: every background pixel reachable from the
// border, no hole of it inside the camera where the plan would show through.
TEST(IconDrawing, TransparentColourIsTheBackgroundOutsideTheDrawingOnly)
{
    for (const auto& [file, use] : IconUses()) {
        SCOPED_TRACE(file);
        const QImage icon = LoadIcon(file);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(At(icon, 0, icon.height() - 1), Background);

        std::vector<char> reached(static_cast<std::size_t>(icon.width() * icon.height()));
        std::vector<QPoint> todo;
        for (int x = 0; x < icon.width(); ++x)
            todo.insert(todo.end(), { QPoint(x, 0), QPoint(x, icon.height() - 1) });
        for (int y = 0; y < icon.height(); ++y)
            todo.insert(todo.end(), { QPoint(0, y), QPoint(icon.width() - 1, y) });
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            if (!icon.valid(p) || At(icon, p.x(), p.y()) != Background)
                continue;
            char& seen = reached[static_cast<std::size_t>(p.y() * icon.width() + p.x())];
            if (seen)
                continue;
            seen = 1;
            todo.insert(
                todo.end(), { p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1) });
        }
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                if (At(icon, x, y) == Background) {
                    EXPECT_TRUE(reached[static_cast<std::size_t>(y * icon.width() + x)])
                        << "enclosed background pixel at " << x << "," << y;
                }
            }
        }
    }
}

// Inside the drawing every pixel is exactly the outline or body colour, but
// for shades along edges: a shade always touches another colour class.
TEST(IconDrawing, ColoursAreExactAwayFromEdges)
{
    for (const auto& [file, use] : IconUses()) {
        SCOPED_TRACE(file);
        const QImage icon = LoadIcon(file);
        const QRgb body = use.Kind == ckInactive ? Grey : Yellow;
        const QRgb otherBody = use.Kind == ckInactive ? Yellow : Grey;
        int bodyPixels = 0, shades = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb c = At(icon, x, y);
                EXPECT_NE(c, otherBody) << x << "," << y;
                if (c == body) {
                    ++bodyPixels;
                } else if (c != Background && c != Outline) {
                    ++shades;
                    EXPECT_TRUE(Near(icon, x, y, 1, Background) || Near(icon, x, y, 1, Outline))
                        << "shade away from any edge at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(bodyPixels, 20);
        EXPECT_LT(shades, bodyPixels) << "shades are a seam along the edges, not a fill";
    }
}

// Pan/tilt icons carry arrows standing apart from the camera: outline-coloured
// pixels with no body pixel near them. Fixed and inactive icons have none.
TEST(IconDrawing, OnlyPanTiltIconsHaveArrows)
{
    for (const auto& [file, use] : IconUses()) {
        SCOPED_TRACE(file);
        const QImage icon = LoadIcon(file);
        const QRgb body = use.Kind == ckInactive ? Grey : Yellow;
        int apart = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (At(icon, x, y) == Outline && !Near(icon, x, y, 2, body))
                    ++apart;
        if (use.Kind == ckPtz)
            EXPECT_GE(apart, 3) << "three arrows";
        else
            EXPECT_EQ(apart, 0);
    }
}

// The camera lies along its lens direction, and its lens end (the wide end
// of the triangle) is the front: across the direction, the body colour is
// wider at the front than at the back.
TEST(IconDrawing, LensPointsTheCataloguesWay)
{
    const std::map<TLensDirection, double> degrees { { ldRight, 0 }, { ldDownRight, 45 }, { ldDown, 90 },
        { ldDownLeft, 135 }, { ldLeft, 180 }, { ldUpLeft, 225 }, { ldUp, 270 }, { ldUpRight, 315 } };
    for (const auto& [file, use] : IconUses()) {
        SCOPED_TRACE(file);
        const QImage icon = LoadIcon(file);
        const QRgb body = use.Kind == ckInactive ? Grey : Yellow;
        std::vector<QPointF> points;
        QPointF centre;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (At(icon, x, y) == body) {
                    points.emplace_back(x, y);
                    centre += QPointF(x, y);
                }
        ASSERT_FALSE(points.empty());
        centre /= static_cast<double>(points.size());

        // Principal axis of the body colour.
        double xx = 0, yy = 0, xy = 0;
        for (const QPointF& p : points) {
            const QPointF d = p - centre;
            xx += d.x() * d.x();
            yy += d.y() * d.y();
            xy += d.x() * d.y();
        }
        const double axis = 0.5 * std::atan2(2 * xy, xx - yy);
        const double lens = degrees.at(use.Lens) * std::numbers::pi / 180;
        const double off = std::remainder(axis - lens, std::numbers::pi);
        EXPECT_LT(std::abs(off), std::numbers::pi / 8) << "axis at " << axis * 180 / std::numbers::pi;

        // Spread across the direction at the front and back quarters.
        const QPointF along(std::cos(lens), std::sin(lens));
        const QPointF across(-along.y(), along.x());
        double lowest = 1e9, highest = -1e9;
        for (const QPointF& p : points) {
            const double t = QPointF::dotProduct(p - centre, along);
            lowest = std::min(lowest, t);
            highest = std::max(highest, t);
        }
        const auto spread = [&](double from, double to) {
            double low = 1e9, high = -1e9;
            for (const QPointF& p : points) {
                const double t = QPointF::dotProduct(p - centre, along);
                if (t >= from && t <= to) {
                    const double s = QPointF::dotProduct(p - centre, across);
                    low = std::min(low, s);
                    high = std::max(high, s);
                }
            }
            return high - low;
        };
        const double quarter = (highest - lowest) / 4;
        EXPECT_GT(spread(highest - quarter, highest), spread(lowest, lowest + quarter) + 1.5);
    }
}

} // namespace

// The program's own icon is a pan/tilt camera in the markers' colours, on a
// transparent square: no background box, arrows standing apart, at every
// size desktops ask for.
TEST(IconDrawing, ApplicationIconIsAPanTiltCameraOnTransparency)
{
    for (const std::string& file : ApplicationIconFiles()) {
        SCOPED_TRACE(file);
        const QImage icon = QImage::fromData(ReadAsset(file), "PNG").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(icon.isNull());
        const int size = std::stoi(file.substr(file.find('-') + 1));
        EXPECT_EQ(icon.size(), QSize(size, size));
        for (const QPoint corner :
            { QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1) })
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0);

        int body = 0, outline = 0, apart = 0, opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb c = icon.pixel(x, y);
                if (qAlpha(c) != 255)
                    continue;
                ++opaque;
                EXPECT_NE(c, Background) << x << "," << y;
                body += c == Yellow ? 1 : 0;
                outline += c == Outline ? 1 : 0;
                apart += c == Outline && !Near(icon, x, y, std::max(2, size / 12), Yellow) ? 1 : 0;
            }
        EXPECT_GT(body, opaque / 4) << "the camera's body is the markers' yellow";
        EXPECT_GT(outline, 0);
        EXPECT_GE(apart, 3) << "pan/tilt arrows";
        EXPECT_LT(opaque, size * size * 3 / 4) << "the camera, not a filled square";
    }
}
