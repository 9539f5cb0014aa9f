#include "IconDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace {

// Icons are drawn without antialiasing at this many samples per pixel side
// and then reduced: a pixel that one colour covers mostly takes that colour
// exactly, the others (edges) take the mean of their samples.
constexpr int Samples = 8;
constexpr double ExactShare = 0.6;

// Sizes in icon pixels.
constexpr double OutlineWidth = 1.0;
constexpr double ArrowGap = 1.0; // between the camera and an arrow
constexpr double ArrowLength = 6.0;
constexpr double ArrowHeadLength = 3.5;
constexpr double ArrowHeadHalfWidth = 2.5;
constexpr double Margin = 0.6; // between the drawing and the icon's border

// The drawing in its own frame: lens towards +x, centred on the origin.
struct TShape {
    QPolygonF Body;
    QPolygonF Lens;
    std::vector<QLineF> Shafts;
    std::vector<QPolygonF> Heads;
};

double LensAngle(TLensDirection lens)
{
    // Screen y grows downwards, so a positive angle turns clockwise.
    switch (lens) {
    case ldRight:
        return 0;
    case ldDownRight:
        return 45;
    case ldDown:
        return 90;
    case ldDownLeft:
        return 135;
    case ldLeft:
        return 180;
    case ldUpLeft:
        return 225;
    case ldUp:
        return 270;
    case ldUpRight:
        return 315;
    }
    return 0;
}

bool IsDiagonal(TLensDirection lens)
{
    return lens == ldUpRight || lens == ldDownRight || lens == ldDownLeft || lens == ldUpLeft;
}

// An arrow from `from` towards `direction` (a unit vector).
void AddArrow(TShape& shape, QPointF from, QPointF direction)
{
    const QPointF across(-direction.y(), direction.x());
    const QPointF tip = from + direction * ArrowLength;
    const QPointF headBase = tip - direction * ArrowHeadLength;
    shape.Shafts.emplace_back(from, headBase);
    shape.Heads.push_back(
        QPolygonF({ tip, headBase + across * ArrowHeadHalfWidth, headBase - across * ArrowHeadHalfWidth }));
}

// A camera `length` long and `thickness` wide, lens included.
TShape MakeShape(double length, double thickness, bool arrows)
{
    const double back = -length / 2;
    const double front = length / 2;
    const double bodyFront = back + 0.62 * length;
    const double bodyHalf = 0.3 * thickness;

    TShape shape;
    shape.Body = QPolygonF(QRectF(QPointF(back, -bodyHalf), QPointF(bodyFront, bodyHalf)));
    shape.Lens = QPolygonF(
        { QPointF(back + 0.42 * length, 0), QPointF(front, -thickness / 2), QPointF(front, thickness / 2) });
    if (arrows) {
        // Pan and tilt: one arrow out of each side of the body and one out of
        // its back, away from the lens.
        const double middle = (back + bodyFront) / 2;
        const double side = bodyHalf + OutlineWidth / 2 + ArrowGap;
        AddArrow(shape, QPointF(middle, -side), QPointF(0, -1));
        AddArrow(shape, QPointF(middle, side), QPointF(0, 1));
        AddArrow(shape, QPointF(back - OutlineWidth / 2 - ArrowGap, 0), QPointF(-1, 0));
    }
    return shape;
}

// Every point of the shape the ink can reach, for fitting it into the icon.
QRectF Extent(const TShape& shape, const QTransform& turn)
{
    std::vector<QPointF> points;
    for (const QPointF& p : shape.Body)
        points.push_back(p);
    for (const QPointF& p : shape.Lens)
        points.push_back(p);
    for (const QPolygonF& head : shape.Heads)
        for (const QPointF& p : head)
            points.push_back(p);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const QPointF& p : points) {
        const QPointF q = turn.map(p);
        left = std::min(left, q.x());
        right = std::max(right, q.x());
        top = std::min(top, q.y());
        bottom = std::max(bottom, q.y());
    }
    const double ink = OutlineWidth / 2;
    return QRectF(QPointF(left - ink, top - ink), QPointF(right + ink, bottom + ink));
}

QPolygonF Map(const QTransform& t, const QPolygonF& polygon)
{
    return t.map(polygon);
}

// On axis-aligned icons, straight edges fall on pixel centres so that the
// one-pixel outline is crisp; diagonal icons keep their shades.
QPointF Snap(QPointF p)
{
    return QPointF(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5);
}

QPolygonF Snap(const QPolygonF& polygon)
{
    QPolygonF snapped;
    for (const QPointF& p : polygon)
        snapped << Snap(p);
    return snapped;
}

TShape Place(const TShape& shape, const QTransform& t, bool snap)
{
    TShape placed;
    placed.Body = Map(t, shape.Body);
    placed.Lens = Map(t, shape.Lens);
    for (const QLineF& line : shape.Shafts)
        placed.Shafts.push_back(t.map(line));
    for (const QPolygonF& head : shape.Heads)
        placed.Heads.push_back(Map(t, head));
    if (snap) {
        placed.Body = Snap(placed.Body);
        placed.Lens = Snap(placed.Lens);
        for (QLineF& line : placed.Shafts)
            line = QLineF(Snap(line.p1()), Snap(line.p2()));
        for (QPolygonF& head : placed.Heads)
            head = Snap(head);
    }
    return placed;
}

// The largest camera that fits the icon, turned towards its lens direction
// and centred.
TShape FitShape(TCameraKind kind, TLensDirection lens, TSize size)
{
    const bool arrows = kind == ckPtz;
    QTransform turn;
    turn.rotate(LensAngle(lens));
    const double width = size.Width - 2 * Margin;
    const double height = size.Height - 2 * Margin;

    // Of all the cameras that fit, the one with the largest length × thickness.
    double best = 0;
    TShape chosen;
    for (double length = std::max(size.Width, size.Height); length > 4; length -= 0.25) {
        for (double thickness = 0.62 * length; thickness >= 0.3 * length; thickness -= 0.25) {
            if (length * thickness <= best)
                break;
            const TShape shape = MakeShape(length, thickness, arrows);
            const QRectF extent = Extent(shape, turn);
            if (extent.width() > width || extent.height() > height)
                continue;
            QTransform place;
            place.translate(size.Width / 2.0 - extent.center().x(), size.Height / 2.0 - extent.center().y());
            chosen = Place(shape, turn * place, !IsDiagonal(lens));
            best = length * thickness;
        }
    }
    if (best > 0)
        return chosen;
    throw std::runtime_error(
        "no camera fits an icon of " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
}

// Draws the shape at `scale` output pixels per icon pixel, Samples times
// finer, on `background` (transparent for the application icon).
QImage Render(const TShape& shape, const QColor& body, TSize size, double scale, const QColor& background)
{
    const int width = static_cast<int>(std::lround(size.Width * scale)) * Samples;
    const int height = static_cast<int>(std::lround(size.Height * scale)) * Samples;
    QImage fine(width, height, QImage::Format_ARGB32_Premultiplied);
    fine.fill(background);
    QPainter painter(&fine);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(Samples * scale, Samples * scale);

    QPen outline(IconColours::Outline, OutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(outline);
    painter.setBrush(body);
    // The lens first: the body covers its narrow end.
    painter.drawPolygon(shape.Lens);
    painter.drawPolygon(shape.Body);

    painter.setPen(QPen(IconColours::Outline, OutlineWidth, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& line : shape.Shafts)
        painter.drawLine(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(IconColours::Outline);
    for (const QPolygonF& head : shape.Heads)
        painter.drawPolygon(head);
    painter.end();
    return fine;
}

// Reduces the fine drawing to one pixel per Samples × Samples. With
// `opaque`, the result is RGB and no edge shade equals the background;
// otherwise it keeps the coverage as alpha.
QImage Reduce(const QImage& fine, bool opaque)
{
    const QRgb background = IconColours::Background.rgb();
    const int width = fine.width() / Samples;
    const int height = fine.height() / Samples;
    QImage icon(width, height, opaque ? QImage::Format_RGB888 : QImage::Format_ARGB32_Premultiplied);
    constexpr int Count = Samples * Samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<QRgb, Count> colours {};
            std::array<int, Count> counts {};
            int distinct = 0;
            int alpha = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                const auto* line = reinterpret_cast<const QRgb*>(fine.constScanLine(y * Samples + sy));
                for (int sx = 0; sx < Samples; ++sx) {
                    const QRgb c = line[x * Samples + sx];
                    alpha += qAlpha(c);
                    red += qRed(c);
                    green += qGreen(c);
                    blue += qBlue(c);
                    int i = 0;
                    while (i < distinct && colours[static_cast<std::size_t>(i)] != c)
                        ++i;
                    if (i == distinct)
                        colours[static_cast<std::size_t>(distinct++)] = c;
                    ++counts[static_cast<std::size_t>(i)];
                }
            }
            const auto most = std::max_element(counts.begin(), counts.begin() + distinct) - counts.begin();
            QRgb pixel;
            if (counts[static_cast<std::size_t>(most)] >= ExactShare * Count) {
                pixel = colours[static_cast<std::size_t>(most)];
            } else {
                const auto mean = [](int sum) { return (sum + Count / 2) / Count; };
                pixel = qRgba(mean(red), mean(green), mean(blue), mean(alpha));
                // A shade must never be taken for the transparent colour.
                if (opaque && (pixel | 0xFF000000u) == background)
                    pixel = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel) - 1);
            }
            if (opaque)
                icon.setPixelColor(x, y, QColor(pixel | 0xFF000000u));
            else
                reinterpret_cast<QRgb*>(icon.scanLine(y))[x] = pixel;
        }
    }
    return icon;
}

} // namespace

QImage DrawIcon(TCameraKind kind, TLensDirection lens, TSize size)
{
    const QColor& body = kind == ckInactive ? IconColours::InactiveBody : IconColours::ActiveBody;
    const QImage icon
        = Reduce(Render(FitShape(kind, lens, size), body, size, 1.0, IconColours::Background), true);
    if (icon.pixelColor(0, size.Height - 1) != IconColours::Background)
        throw std::logic_error("the drawing reaches an icon's bottom-left pixel");
    return icon;
}

QImage DrawApplicationIcon(int pixels)
{
    // The camera is laid out in a 24-pixel square, the size it is drawn at
    // on the plan, and scaled whole, so that it keeps its look at every size.
    constexpr TSize Design { 24, 24 };
    const double scale = pixels / static_cast<double>(Design.Width);
    return Reduce(
        Render(FitShape(ckPtz, ldDownRight, Design), IconColours::ActiveBody, Design, scale, Qt::transparent),
        false)
        .convertToFormat(QImage::Format_ARGB32);
}
