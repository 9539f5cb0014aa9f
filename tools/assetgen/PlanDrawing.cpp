#include "PlanDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "CameraCatalogue.h"

namespace {

// The palette of a printed site plan: black ink on cream paper, with pale
// tints for roofs, pavements and green.
const QColor Paper { 248, 243, 224 };
const QColor Ink { 24, 22, 20 };
const QColor Roof { 229, 219, 194 };
const QColor Street { 232, 229, 218 };
const QColor Paving { 240, 234, 214 };
const QColor PavingJoint { 214, 204, 180 };
const QColor Lawn { 226, 234, 204 };
const QColor Canopy { 204, 219, 181 };
const QColor Faint { 120, 112, 100 };
const QColor ControlRoomGreen { 0, 140, 60 };

// The perimeter wall, clockwise from the top-left corner. The north side
// follows the street: straight, then turning south-east twice.
const QPolygonF Perimeter { { { 8, 30 }, { 250, 34 }, { 560, 72 }, { 846, 171 }, { 846, 606 }, { 8, 606 } } };

// The north street's kerb line runs parallel to the wall and beyond the
// picture at both ends.
const QPolygonF NorthWallLine { { { -30, 29.5 }, { 250, 34 }, { 560, 72 }, { 880, 182.8 } } };

// Gates: gaps in the wall, as [from, to] along x on the straight walls.
constexpr double CarParkGateLeft = 56, CarParkGateRight = 92; // north wall
constexpr double MainGateLeft = 276, MainGateRight = 316; // south wall
constexpr double SouthWallY = 606;
constexpr double SouthKerbNear = 612, SouthKerbFar = 648;

QPointF Unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    return v / length;
}

// The line parallel to a polyline at `distance` to its left (towards negative
// y for a line running east), with mitred corners.
QPolygonF Offset(const QPolygonF& line, double distance)
{
    QPolygonF result;
    for (qsizetype i = 0; i < line.size(); ++i) {
        QPointF normal;
        if (i == 0 || i == line.size() - 1) {
            const QPointF d = i == 0 ? Unit(line[1] - line[0]) : Unit(line[i] - line[i - 1]);
            normal = QPointF(d.y(), -d.x());
            result << line[i] + normal * distance;
            continue;
        }
        const QPointF a = Unit(line[i] - line[i - 1]);
        const QPointF b = Unit(line[i + 1] - line[i]);
        const QPointF na(a.y(), -a.x());
        const QPointF nb(b.y(), -b.x());
        const QPointF bisector = Unit(na + nb);
        const double scale = distance / (bisector.x() * na.x() + bisector.y() * na.y());
        result << line[i] + bisector * scale;
    }
    return result;
}

// A convex polygon moved inwards by `distance` on every side (clockwise
// polygons on screen).
QPolygonF Inset(const QPolygonF& outline, double distance)
{
    // A polygon made from a rectangle repeats its first corner at the end; a
    // side of length zero has no direction.
    QPolygonF polygon = outline;
    if (polygon.size() > 1 && polygon.isClosed())
        polygon.removeLast();
    QPolygonF closed = polygon;
    closed << polygon.first() << polygon[1];
    QPolygonF result;
    const qsizetype n = polygon.size();
    for (qsizetype i = 1; i <= n; ++i) {
        const QPointF a = Unit(closed[i] - closed[i - 1]);
        const QPointF b = Unit(closed[i + 1] - closed[i]);
        // Inwards of a clockwise screen polygon is to the right of travel.
        const QPointF na(-a.y(), a.x());
        const QPointF nb(-b.y(), b.x());
        const QPointF bisector = Unit(na + nb);
        const double scale = distance / (bisector.x() * na.x() + bisector.y() * na.y());
        result << closed[i] + bisector * scale;
    }
    return result;
}

double NorthWallY(double x)
{
    for (qsizetype i = 1; i < NorthWallLine.size(); ++i) {
        const QPointF a = NorthWallLine[i - 1];
        const QPointF b = NorthWallLine[i];
        if (x <= b.x())
            return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    }
    return NorthWallLine.last().y();
}

QFont PlanFont(const QString& family, int pixels, bool bold, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

class TPlanPainter final {
public:
    TPlanPainter(QImage& image, const QString& fontFamily)
        : FPainter(&image)
        , FFamily(fontFamily)
    {
        FPainter.setRenderHint(QPainter::Antialiasing, true);
        FPainter.setRenderHint(QPainter::TextAntialiasing, true);
    }

    void Draw()
    {
        FPainter.fillRect(QRectF(0, 0, PlanSize.Width, PlanSize.Height), Paper);
        DrawStreets();
        DrawNeighbours();
        DrawPiazza();
        DrawGarden();
        DrawGreenery();
        DrawCarPark();
        DrawBuildings();
        DrawPaths();
        DrawPerimeter();
        DrawCompassRose(QPointF(700, 40));
        DrawScaleBar(QPointF(762, 86));
    }

private:
    QPen InkPen(double width, Qt::PenStyle style = Qt::SolidLine) const
    {
        return QPen(Ink, width, style, Qt::FlatCap, Qt::MiterJoin);
    }

    void Text(const QRectF& box, const QString& text, const QFont& font, const QColor& colour = Ink,
        int flags = Qt::AlignCenter)
    {
        FPainter.setFont(font);
        FPainter.setPen(colour);
        FPainter.drawText(box, flags, text);
    }

    // A building's name, on a patch of clear roof so that no roof line runs
    // through the letters.
    void Name(QPointF centre, const QString& text)
    {
        const QFont font = PlanFont(FFamily, 11, true);
        const QRectF box(centre.x() - 60, centre.y() - 8, 120, 16);
        const QRectF ink = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter, text);
        FPainter.fillRect(ink.adjusted(-3, 0, 3, 0), Roof);
        Text(box, text, font);
    }

    void DrawStreets()
    {
        // North street: between two kerbs parallel to the wall, a dashed
        // centre line.
        const QPolygonF nearKerb = Offset(NorthWallLine, 6);
        const QPolygonF farKerb = Offset(NorthWallLine, 38);
        QPolygonF surface = nearKerb;
        for (auto it = farKerb.crbegin(); it != farKerb.crend(); ++it)
            surface << *it;
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Street);
        FPainter.drawPolygon(surface);
        FPainter.setBrush(Qt::NoBrush);
        FPainter.setPen(InkPen(1.2));
        FPainter.drawPolyline(nearKerb);
        FPainter.drawPolyline(farKerb);
        QPen centre = InkPen(0.8, Qt::CustomDashLine);
        centre.setDashPattern({ 10, 8 });
        centre.setColor(Faint);
        FPainter.setPen(centre);
        FPainter.drawPolyline(Offset(NorthWallLine, 22));

        // South street, straight along the south wall.
        FPainter.fillRect(QRectF(-1, SouthKerbNear, 852, SouthKerbFar - SouthKerbNear), Street);
        FPainter.setPen(InkPen(1.2));
        FPainter.drawLine(QLineF(0, SouthKerbNear, 850, SouthKerbNear));
        FPainter.drawLine(QLineF(0, SouthKerbFar, 850, SouthKerbFar));
        FPainter.setPen(centre);
        FPainter.drawLine(
            QLineF(0, (SouthKerbNear + SouthKerbFar) / 2, 850, (SouthKerbNear + SouthKerbFar) / 2));

        // Zebra crossing in front of the main gate.
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(QColor(252, 250, 242));
        for (double y = SouthKerbNear + 4; y + 3 <= SouthKerbFar - 3; y += 6)
            FPainter.drawRect(QRectF(MainGateLeft + 4, y, MainGateRight - MainGateLeft - 8, 3));
        FPainter.setPen(InkPen(0.5));
        FPainter.setBrush(Qt::NoBrush);
        for (double y = SouthKerbNear + 4; y + 3 <= SouthKerbFar - 3; y += 6)
            FPainter.drawRect(QRectF(MainGateLeft + 4, y, MainGateRight - MainGateLeft - 8, 3));

        const QFont streetFont = PlanFont(FFamily, 10, false, true);
        Text(QRectF(150, 6, 110, 14), QStringLiteral("Via Roma"), streetFont, Faint);
        Text(QRectF(60, SouthKerbNear + 2, 130, 14), QStringLiteral("Via Garibaldi"), streetFont, Faint,
            Qt::AlignLeft | Qt::AlignTop);
        Text(QRectF(360, SouthKerbNear + 2, 130, 14), QStringLiteral("Via Garibaldi"), streetFont, Faint,
            Qt::AlignLeft | Qt::AlignTop);
    }

    // The fronts of the blocks across the south street, hatched as lots that
    // are not part of the site.
    void DrawNeighbours()
    {
        FPainter.save();
        FPainter.setClipRect(QRectF(0, SouthKerbFar + 6, 850, 30));
        FPainter.setPen(InkPen(1.0));
        FPainter.setBrush(QBrush(Faint, Qt::BDiagPattern));
        const double fronts[][2] = { { -10, 120 }, { 128, 236 }, { 246, 330 }, { 340, 470 }, { 480, 600 } };
        for (const auto& front : fronts)
            FPainter.drawRect(QRectF(front[0], SouthKerbFar + 8, front[1] - front[0], 40));
        FPainter.restore();
    }

    // The paved square in the middle of the site, around a round fountain.
    void DrawPiazza()
    {
        const QRectF square(236, 168, 364, 228);
        FPainter.fillRect(square, Paving);
        FPainter.setPen(QPen(PavingJoint, 0.6));
        for (double x = square.left() + 12; x < square.right(); x += 12)
            FPainter.drawLine(QLineF(x, square.top(), x, square.bottom()));
        for (double y = square.top() + 12; y < square.bottom(); y += 12)
            FPainter.drawLine(QLineF(square.left(), y, square.right(), y));
        FPainter.setPen(InkPen(1.0));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(square);
        FPainter.setBrush(Paper);
        FPainter.drawEllipse(square.center(), 26, 26);
        FPainter.drawEllipse(square.center(), 20, 20);
        FPainter.drawEllipse(square.center(), 4, 4);
        for (const QPointF tree :
            { QPointF(262, 196), QPointF(262, 368), QPointF(316, 196), QPointF(316, 368) })
            Tree(tree, 10);
    }

    void DrawGarden()
    {
        const QRectF lawn(45, 362, 205, 130);
        FPainter.setPen(InkPen(1.0));
        FPainter.setBrush(Lawn);
        FPainter.drawRect(lawn);
        // A hedge just inside the edge.
        QPen hedge = InkPen(0.6, Qt::DotLine);
        FPainter.setPen(hedge);
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(lawn.adjusted(4, 4, -4, -4));

        // Gravel paths in a cross, and a round basin where they meet.
        const QPointF middle(147, 427);
        FPainter.setPen(InkPen(0.8));
        FPainter.setBrush(Paving);
        FPainter.drawRect(QRectF(lawn.left() + 4, middle.y() - 5, lawn.width() - 8, 10));
        FPainter.drawRect(QRectF(middle.x() - 5, lawn.top() + 4, 10, lawn.height() - 8));
        FPainter.setPen(Qt::NoPen);
        FPainter.drawRect(QRectF(middle.x() - 4.5, middle.y() - 4.5, 9, 9));
        FPainter.setPen(InkPen(1.0));
        FPainter.drawEllipse(middle, 14, 14);
        FPainter.setBrush(Paper);
        FPainter.drawEllipse(middle, 9, 9);

        for (const QPointF tree : { QPointF(78, 392), QPointF(110, 388), QPointF(206, 396), QPointF(76, 462),
                 QPointF(190, 466), QPointF(222, 460) })
            Tree(tree, 11);
        Text(QRectF(160, 366, 80, 14), QStringLiteral("Giardino"), PlanFont(FFamily, 10, false, true), Ink);
    }

    void DrawGreenery()
    {
        // The lawn between the restaurant and the store, with a row of trees.
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Lawn);
        FPainter.drawRect(QRectF(612, 236, 226, 74));
        for (const QPointF tree :
            { QPointF(632, 258), QPointF(664, 286), QPointF(740, 262), QPointF(786, 290), QPointF(806, 246) })
            Tree(tree, 12);
        // Trees along the south wall, east of the main gate.
        for (double x = 350; x <= 500; x += 50)
            Tree(QPointF(x, 580), 10);
        Tree(QPointF(40, 580), 11);
        Tree(QPointF(120, 585), 10);
    }

    void Tree(QPointF centre, double radius)
    {
        // A crown drawn as a ring of small arcs, the trunk as a dot.
        QPainterPath crown;
        constexpr int Lobes = 9;
        for (int i = 0; i <= Lobes; ++i) {
            const double angle = 2 * M_PI * i / Lobes;
            const QPointF p = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
            if (i == 0)
                crown.moveTo(p);
            else {
                const double mid = 2 * M_PI * (i - 0.5) / Lobes;
                const QPointF bulge = centre + QPointF(std::cos(mid), std::sin(mid)) * (radius * 1.22);
                crown.quadTo(bulge, p);
            }
        }
        FPainter.setPen(InkPen(0.8));
        FPainter.setBrush(Canopy);
        FPainter.drawPath(crown);
        FPainter.setBrush(Ink);
        FPainter.setPen(Qt::NoPen);
        FPainter.drawEllipse(centre, 1.2, 1.2);
    }

    void DrawCarPark()
    {
        const QRectF area(18, 40, 110, 138);
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Street);
        FPainter.drawRect(area);
        FPainter.setPen(InkPen(1.0));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(area);

        // Bays along both long sides, a driving aisle between them.
        const double bayDepth = 30;
        const double bayWidth = 12;
        FPainter.setPen(InkPen(0.8));
        for (double y = area.top() + 10; y <= area.bottom() + 0.1; y += bayWidth) {
            FPainter.drawLine(QLineF(area.left(), y, area.left() + bayDepth, y));
            FPainter.drawLine(QLineF(area.right() - bayDepth, y, area.right(), y));
        }
        FPainter.drawLine(
            QLineF(area.left() + bayDepth, area.top() + 10, area.left() + bayDepth, area.bottom()));
        FPainter.drawLine(
            QLineF(area.right() - bayDepth, area.top() + 10, area.right() - bayDepth, area.bottom()));

        // Some parked cars.
        const int westCars[] = { 0, 1, 3, 4, 6, 8 };
        const int eastCars[] = { 1, 2, 5, 7 };
        for (int bay : westCars)
            Car(QRectF(area.left() + 3, area.top() + 10 + bay * bayWidth + 2, bayDepth - 6, bayWidth - 4));
        for (int bay : eastCars)
            Car(QRectF(area.right() - bayDepth + 3, area.top() + 10 + bay * bayWidth + 2, bayDepth - 6,
                bayWidth - 4));

        // The name along the aisle.
        FPainter.save();
        FPainter.translate(area.center().x(), area.center().y());
        FPainter.rotate(-90);
        Text(QRectF(-50, -8, 100, 16), QStringLiteral("Parcheggio"), PlanFont(FFamily, 11, true));
        FPainter.restore();
    }

    void Car(const QRectF& body)
    {
        FPainter.setPen(InkPen(0.7));
        FPainter.setBrush(Paper);
        FPainter.drawRoundedRect(body, 2, 2);
        const double w = body.width();
        FPainter.drawLine(
            QLineF(body.left() + w * 0.3, body.top() + 1, body.left() + w * 0.3, body.bottom() - 1));
        FPainter.drawLine(
            QLineF(body.left() + w * 0.72, body.top() + 1, body.left() + w * 0.72, body.bottom() - 1));
    }

    // A building: roof tint, a thick outer wall and the thin inner face of
    // the wall.
    void Building(const QPolygonF& outline)
    {
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Roof);
        FPainter.drawPolygon(outline);
        FPainter.setBrush(Qt::NoBrush);
        FPainter.setPen(InkPen(0.7));
        FPainter.drawPolygon(Inset(outline, 3.5));
        FPainter.setPen(InkPen(2.2));
        FPainter.drawPolygon(outline);
    }

    // The lines of a hipped roof over a rectangle: a ridge along the long
    // side and a hip from each corner to its end.
    void HipRoof(const QRectF& outer)
    {
        const QRectF r = outer.adjusted(3.5, 3.5, -3.5, -3.5);
        const double half = std::min(r.width(), r.height()) / 2;
        const QPointF a = r.width() >= r.height() ? QPointF(r.left() + half, r.center().y())
                                                  : QPointF(r.center().x(), r.top() + half);
        const QPointF b = r.width() >= r.height() ? QPointF(r.right() - half, r.center().y())
                                                  : QPointF(r.center().x(), r.bottom() - half);
        FPainter.setPen(InkPen(0.6));
        FPainter.drawLine(QLineF(a, b));
        FPainter.drawLine(QLineF(r.topLeft(), a));
        FPainter.drawLine(QLineF(r.bottomLeft(), a));
        FPainter.drawLine(QLineF(r.topRight(), b));
        FPainter.drawLine(QLineF(r.bottomRight(), b));
    }

    // The main entrance's mark: a black triangle outside the door, pointing
    // in. side: 0 east, 1 south, 2 west, 3 north of the building.
    void Entrance(QPointF door, int side)
    {
        const QPointF out[] = { { 1, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 } };
        const QPointF d = out[side];
        const QPointF across(-d.y(), d.x());
        const QPointF tip = door + d * 3.0;
        const QPointF base = door + d * 9.0;
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Ink);
        FPainter.drawPolygon(QPolygonF({ tip, base + across * 4.0, base - across * 4.0 }));
    }

    void DrawBuildings()
    {
        const QRectF bar(150, 45, 140, 83);
        Building(QPolygonF(bar));
        HipRoof(bar);
        Name(QPointF(220, 100), QStringLiteral("Bar"));
        Entrance(QPointF(250, 128), 1);
        // The bar's terrace: tables under the trees to the south.
        FPainter.setPen(InkPen(0.6));
        FPainter.setBrush(Paper);
        for (const QPointF table :
            { QPointF(240, 146), QPointF(262, 146), QPointF(240, 162), QPointF(262, 162) })
            FPainter.drawEllipse(table, 4, 4);
        FPainter.setPen(InkPen(0.6, Qt::DashLine));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(QRectF(228, 136, 48, 36));

        const QPolygonF library { { { 300, 48 }, { 530, 76 }, { 530, 148 }, { 300, 90 } } };
        Building(library);
        Name(QPointF(362, 82), QStringLiteral("Biblioteca"));
        Entrance(QPointF(360, 105), 1);
        // The reading room's roof lights.
        FPainter.setPen(InkPen(0.6));
        FPainter.setBrush(Paper);
        for (double x = 420; x <= 500; x += 20) {
            const double top = 48 + (x - 300) * (28.0 / 230) + 10;
            FPainter.drawRect(QRectF(x, top, 12, 18));
        }

        const QPolygonF restaurant { { { 556, 71.4 }, { 790, 151.9 }, { 790, 224 }, { 556, 108 } } };
        Building(restaurant);
        // A pitched roof: its ridge runs the length of the building.
        FPainter.setPen(InkPen(0.6));
        FPainter.drawLine(QLineF(560, 90, 786, 188));
        Name(QPointF(738, 168), QStringLiteral("Ristorante"));

        const QRectF store(676, 326, 130, 132);
        Building(QPolygonF(store));
        HipRoof(store);
        Name(QPointF(741, 376), QStringLiteral("Negozio"));
        Entrance(QPointF(676, 420), 2);
        // Loading bay on the store's east side.
        FPainter.setPen(InkPen(0.7));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(QRectF(806, 420, 14, 30));

        const QPolygonF controlRoom(QRectF(70, 216, 116, 110));
        Building(controlRoom);
        Name(QPointF(128, 278), QStringLiteral("Sala controllo"));
        Entrance(QPointF(130, 216), 3);
        // The control room's sign: a green square with a white cross.
        const QRectF sign(122, 248, 12, 12);
        FPainter.setPen(InkPen(0.8));
        FPainter.setBrush(ControlRoomGreen);
        FPainter.drawRect(sign);
        FPainter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::FlatCap));
        FPainter.drawLine(
            QLineF(sign.center().x(), sign.top() + 2.5, sign.center().x(), sign.bottom() - 2.5));
        FPainter.drawLine(
            QLineF(sign.left() + 2.5, sign.center().y(), sign.right() - 2.5, sign.center().y()));

        const QPolygonF museum(QRectF(310, 400, 255, 110));
        Building(museum);
        Name(QPointF(410, 462), QStringLiteral("Museo"));
        Entrance(QPointF(437, 400), 3);
        // A glass roof over the museum's inner court.
        const QRectF court(478, 436, 66, 52);
        FPainter.setPen(InkPen(0.8));
        FPainter.setBrush(Paper);
        FPainter.drawRect(court);
        FPainter.setPen(InkPen(0.5));
        FPainter.drawLine(court.topLeft(), court.bottomRight());
        FPainter.drawLine(court.topRight(), court.bottomLeft());
        for (double x = court.left() + 11; x < court.right(); x += 11)
            FPainter.drawLine(QLineF(x, court.top(), x, court.bottom()));
        // The portico along the museum's north front: a row of columns.
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Ink);
        for (double x = 330; x <= 546; x += 18)
            FPainter.drawRect(QRectF(x - 1.5, 412, 3, 3));
        FPainter.setPen(InkPen(0.6));
        FPainter.drawLine(QLineF(316, 420, 559, 420));

        // The gatehouse beside the main entrance, hatched as a service room.
        const QRectF gatehouse(172, 528, 34, 32);
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(QBrush(Faint, Qt::BDiagPattern));
        FPainter.drawRect(gatehouse);
        FPainter.setPen(InkPen(1.8));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(gatehouse);
    }

    void DrawPaths()
    {
        // The avenue from the main gate to the piazza.
        FPainter.setPen(InkPen(0.8));
        FPainter.drawLine(QLineF(MainGateLeft - 14, SouthWallY, MainGateLeft - 14, 396));
        FPainter.drawLine(QLineF(MainGateRight - 2, SouthWallY, MainGateRight - 2, 396));
        // The drive from the car park gate, and the footpath along the
        // buildings of the north side.
        QPen footpath = InkPen(0.7, Qt::DashLine);
        FPainter.setPen(footpath);
        FPainter.drawLine(QLineF(186, 124, 186, 206));
        FPainter.drawLine(QLineF(228, 124, 228, 168));
        FPainter.drawLine(QLineF(140, 180, 236, 180));
        FPainter.drawLine(QLineF(194, 336, 236, 336));
        FPainter.drawLine(QLineF(822, 312, 822, 596));
        FPainter.drawLine(QLineF(600, 396, 666, 396));
    }

    void DrawPerimeter()
    {
        // The wall, broken at the two gates; each gate has two leaves drawn
        // half open.
        FPainter.setBrush(Qt::NoBrush);
        FPainter.setPen(InkPen(3.0));
        QPolygonF wall;
        wall << QPointF(CarParkGateRight, NorthWallY(CarParkGateRight));
        for (qsizetype i = 1; i < Perimeter.size(); ++i) {
            if (Perimeter[i].y() == SouthWallY && Perimeter[i].x() < MainGateLeft) {
                wall << QPointF(MainGateRight, SouthWallY);
                FPainter.drawPolyline(wall);
                wall.clear();
                wall << QPointF(MainGateLeft, SouthWallY);
            }
            wall << Perimeter[i];
        }
        wall << Perimeter[0] << QPointF(CarParkGateLeft, NorthWallY(CarParkGateLeft));
        FPainter.drawPolyline(wall);

        Gate(QPointF(CarParkGateLeft, NorthWallY(CarParkGateLeft)),
            QPointF(CarParkGateRight, NorthWallY(CarParkGateRight)), 1);
        Gate(QPointF(MainGateLeft, SouthWallY), QPointF(MainGateRight, SouthWallY), -1);
    }

    // Two leaves hinged on the posts, opening inwards (side +1: towards +y).
    void Gate(QPointF left, QPointF right, int side)
    {
        const double leaf = (right.x() - left.x()) / 2;
        FPainter.setPen(InkPen(1.2));
        FPainter.setBrush(Ink);
        FPainter.drawRect(QRectF(left.x() - 2.5, left.y() - 2.5, 5, 5));
        FPainter.drawRect(QRectF(right.x() - 2.5, right.y() - 2.5, 5, 5));
        const double angle = 50 * M_PI / 180;
        const QPointF swing(std::cos(angle) * leaf, std::sin(angle) * leaf * side);
        FPainter.drawLine(QLineF(left, left + swing));
        FPainter.drawLine(QLineF(right, right + QPointF(-swing.x(), swing.y())));
        FPainter.setPen(InkPen(0.5, Qt::DotLine));
        FPainter.setBrush(Qt::NoBrush);
        const double degrees = 50;
        FPainter.drawArc(QRectF(left.x() - leaf, left.y() - leaf, 2 * leaf, 2 * leaf), 0,
            static_cast<int>(-side * degrees * 16));
        FPainter.drawArc(QRectF(right.x() - leaf, right.y() - leaf, 2 * leaf, 2 * leaf), 180 * 16,
            static_cast<int>(side * degrees * 16));
    }

    void DrawCompassRose(QPointF centre)
    {
        FPainter.setPen(InkPen(0.7));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawEllipse(centre, 17, 17);
        FPainter.drawEllipse(centre, 14, 14);
        // Eight points: the four long ones half black, half white.
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4 - M_PI / 2;
            const bool main = i % 2 == 0;
            const double length = main ? 25 : 14;
            const double half = main ? 5 : 3.5;
            const QPointF tip = centre + QPointF(std::cos(angle), std::sin(angle)) * length;
            const QPointF side = QPointF(-std::sin(angle), std::cos(angle)) * half;
            const QPointF base = centre + QPointF(std::cos(angle), std::sin(angle)) * half;
            FPainter.setPen(InkPen(0.7));
            FPainter.setBrush(Ink);
            FPainter.drawPolygon(QPolygonF({ centre, tip, base + side }));
            FPainter.setBrush(Paper);
            FPainter.drawPolygon(QPolygonF({ centre, tip, base - side }));
        }
        Text(QRectF(centre.x() - 8, centre.y() - 40, 16, 13), QStringLiteral("N"),
            PlanFont(FFamily, 12, true));
    }

    void DrawScaleBar(QPointF origin)
    {
        // Ten metres to 40 pixels, in alternate black and white fifths.
        constexpr double Segment = 8;
        FPainter.setPen(InkPen(0.7));
        for (int i = 0; i < 8; ++i) {
            FPainter.setBrush(i % 2 == 0 ? Ink : Paper);
            FPainter.drawRect(QRectF(origin.x() + i * Segment, origin.y(), Segment, 4));
        }
        const QFont small = PlanFont(FFamily, 8, false);
        Text(QRectF(origin.x() - 10, origin.y() + 5, 20, 10), QStringLiteral("0"), small);
        Text(QRectF(origin.x() + 30, origin.y() + 5, 20, 10), QStringLiteral("10"), small);
        Text(QRectF(origin.x() + 54, origin.y() + 5, 30, 10), QStringLiteral("20 m"), small);
    }

    QPainter FPainter;
    QString FFamily;
};

} // namespace

QImage DrawSitePlan(const QString& fontFamily)
{
    QImage plan(PlanSize.Width, PlanSize.Height, QImage::Format_RGB32);
    TPlanPainter painter(plan, fontFamily);
    painter.Draw();
    return plan;
}
