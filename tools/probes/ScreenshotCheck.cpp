// console_screenshot_check: finds the console in a screenshot of a whole
// screen and checks that its window is mapped maximised and drawn.
//
//   console_screenshot_check [--client-area=[X,Y,]WxH] <screen.png>
//
// The window is found by its four displays (black boxes at the places the
// layout gives them); from there it checks that every display shows red
// digits on black, that the site plan is drawn where it belongs, and that
// the window's white client area reaches the right and bottom edges of the
// screen, which only a maximised window does. --client-area names the
// rectangle the client area must be instead, as in a kiosk whose output
// stands there: its top-left corner at X,Y (wherever the window was found,
// without them), the whole rectangle on the screen, and white beyond the
// layout up to its right and bottom edges, less a scroll bar's width where
// the layout does not fit. A frame or title bar of the window's own inside
// the output moves the client area off the corner, or makes it end before
// the rectangle's bottom edge. Prints what it found; ends with 0 when
// everything holds, 1 otherwise.

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "CameraCatalogue.h"
#include "LayoutInQt.h"

namespace {

// A display in window coordinates: the control panel's place plus the
// display's place inside it.
QRect OnWindow(const WindowLayout::TDisplayRow& display)
{
    return WindowLayout::ToRect(OnParent(WindowLayout::ControlPanel, display.Control.Bounds));
}

const QRect ControlPanel = WindowLayout::ToRect(WindowLayout::ControlPanel.Bounds);
const QRect PreviewPanel = WindowLayout::ToRect(WindowLayout::PreviewPanel.Bounds);
// The laid-out controls reach this far; beyond is the bare client area.
constexpr QPoint LayoutEnd { WindowLayout::LayoutRight, WindowLayout::LayoutBottom };

bool IsBlack(QRgb c)
{
    return qRed(c) < 24 && qGreen(c) < 24 && qBlue(c) < 24;
}

bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

bool IsWhite(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

// Does the window, its client area's top-left at `origin`, have its
// displays here? Each display's black inside (within its two-pixel sunken
// frame) must begin and end exactly at the layout's places.
bool DisplaysAt(const QImage& screen, QPoint origin)
{
    for (const WindowLayout::TDisplayRow& display : WindowLayout::Displays) {
        const QRect black = OnWindow(display).translated(origin).adjusted(2, 2, -2, -2);
        if (!screen.rect().adjusted(1, 1, -1, -1).contains(black))
            return false;
        const int x = black.left() + 3, y = black.top() + 3; // clear of the digit
        const bool edges = IsBlack(screen.pixel(black.left(), y))
            && !IsBlack(screen.pixel(black.left() - 1, y)) && IsBlack(screen.pixel(black.right(), y))
            && !IsBlack(screen.pixel(black.right() + 1, y)) && IsBlack(screen.pixel(x, black.top()))
            && !IsBlack(screen.pixel(x, black.top() - 1)) && IsBlack(screen.pixel(x, black.bottom()))
            && !IsBlack(screen.pixel(x, black.bottom() + 1));
        if (!edges)
            return false;
    }
    return true;
}

std::optional<QPoint> FindWindow(const QImage& screen)
{
    const QRect first = OnWindow(WindowLayout::Displays[0]);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (DisplaysAt(screen, { x - first.left(), y - first.top() }))
                return QPoint(x - first.left(), y - first.top());
    return std::nullopt;
}

int Count(const QImage& screen, const QRect& area, bool (*is)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += is(screen.pixel(x, y)) ? 1 : 0;
    return count;
}

// The share of the plan's visible pixels that the screen shows in the
// plan's colours (JPEG decoders may differ by a few levels).
double PlanMatch(const QImage& screen, QPoint origin, const QImage& plan)
{
    const QPoint place(PlanPlace.Left, PlanPlace.Top);
    int compared = 0, matching = 0;
    for (int y = 0; y < plan.height(); ++y)
        for (int x = 0; x < plan.width(); ++x) {
            const QPoint at = place + QPoint(x, y);
            if (PreviewPanel.contains(at) || (at.x() >= ControlPanel.x() && at.y() >= ControlPanel.y()))
                continue;
            const QPoint on = at + origin;
            if (!screen.rect().contains(on))
                continue;
            const QRgb a = screen.pixel(on), b = plan.pixel(x, y);
            ++compared;
            matching += std::abs(qRed(a) - qRed(b)) < 32 && std::abs(qGreen(a) - qGreen(b)) < 32
                    && std::abs(qBlue(a) - qBlue(b)) < 32
                ? 1
                : 0;
        }
    return compared ? static_cast<double>(matching) / compared : 0;
}

// `clientArea` with no place (negative X and Y) stands where the window is found.
int Check(const QString& path, std::optional<QRect> clientArea)
{
    const QImage screen = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull()) {
        std::printf("cannot read %s\n", qPrintable(path));
        return 1;
    }
    std::printf("screen %dx%d\n", screen.width(), screen.height());
    const std::optional<QPoint> found = FindWindow(screen);
    if (!found) {
        std::printf("FAIL: the console's four displays are nowhere on the screen\n");
        return 1;
    }
    const QPoint origin = *found;
    std::printf("client area's top-left at %d,%d\n", origin.x(), origin.y());
    bool ok = true;

    for (const WindowLayout::TDisplayRow& display : WindowLayout::Displays) {
        const std::string_view name = display.Control.Name;
        const int red = Count(screen, OnWindow(display).translated(origin), IsRed);
        std::printf("%.*s: %d red pixels on black\n", static_cast<int>(name.size()), name.data(), red);
        if (red < 30) {
            std::printf("FAIL: %.*s shows no red digit\n", static_cast<int>(name.size()), name.data());
            ok = false;
        }
    }

    const QImage plan = QImage(QStringLiteral(":/assets/plan.jpg")).convertToFormat(QImage::Format_RGB32);
    const double match = PlanMatch(screen, origin, plan);
    std::printf("site plan: %.1f%% of its visible pixels in place\n", 100 * match);
    if (match < 0.85) {
        std::printf("FAIL: the site plan is not drawn where it belongs\n");
        ok = false;
    }

    // Beyond the layout, up to the screen's right and bottom edges, the
    // client area is white: the window fills the screen. A window frame may
    // take a few pixels at the edges. Or up to the given client area's
    // edges, where only a scroll bar may stand.
    constexpr int Frame = 8;
    constexpr int ScrollBar = 20;
    QPoint screenEnd(screen.width() - 1 - Frame, screen.height() - 1 - Frame);
    if (clientArea) {
        if (clientArea->x() < 0)
            clientArea->moveTopLeft(origin);
        if (!screen.rect().contains(*clientArea)) {
            std::printf("FAIL: a client area of %dx%d at %d,%d does not fit on the screen\n",
                clientArea->width(), clientArea->height(), clientArea->x(), clientArea->y());
            ok = false;
        }
        if (origin != clientArea->topLeft()) {
            std::printf("FAIL: the client area does not begin at %d,%d (a frame or title bar?)\n",
                clientArea->x(), clientArea->y());
            ok = false;
        }
        const bool scrollsDown = clientArea->height() <= LayoutEnd.y();
        const bool scrollsAcross = clientArea->width() <= LayoutEnd.x();
        screenEnd
            = clientArea->bottomRight() - QPoint(scrollsDown ? ScrollBar : 0, scrollsAcross ? ScrollBar : 0);
    }
    // On the screen, and empty where the client area ends before the layout
    // (QRect would turn such a rectangle round).
    const auto onScreen = [&](const QRect& rect) { return rect.isValid() ? rect & screen.rect() : QRect(); };
    const QRect beyondRight
        = onScreen(QRect(QPoint(origin.x() + LayoutEnd.x() + 10, std::max(origin.y(), 0)), screenEnd));
    const QRect beyondBottom
        = onScreen(QRect(QPoint(std::max(origin.x(), 0), origin.y() + LayoutEnd.y() + 10), screenEnd));
    const auto size = [](const QRect& rect) { return rect.width() * rect.height(); };
    const int area = size(beyondRight) + size(beyondBottom);
    const int white = Count(screen, beyondRight, IsWhite) + Count(screen, beyondBottom, IsWhite);
    std::printf("beyond the layout: %d of %d pixels white\n", white, area);
    const bool shortScreen = clientArea && clientArea->height() <= LayoutEnd.y() + 10;
    if (beyondRight.width() < 50 || (beyondBottom.height() < 50 && !shortScreen) || white < area) {
        std::printf("FAIL: the window does not fill the screen to its right and bottom edges\n");
        ok = false;
    }
    std::printf(ok ? "the console is maximised and drawn\n" : "");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    std::optional<QRect> clientArea;
    const char* option = argc == 3 ? argv[1] : "";
    int x = 0, y = 0, width = 0, height = 0;
    bool given = std::sscanf(option, "--client-area=%d,%d,%dx%d", &x, &y, &width, &height) == 4;
    if (!given && std::sscanf(option, "--client-area=%dx%d", &width, &height) == 2) {
        x = y = -1; // wherever the window is found
        given = true;
    }
    if (given && width > 0 && height > 0)
        clientArea = QRect(x, y, width, height);
    if (argc != 2 && !clientArea) {
        std::fprintf(stderr, "usage: console_screenshot_check [--client-area=[X,Y,]WxH] <screen.png>\n");
        return 2;
    }
    const QCoreApplication application(argc, argv); // for the JPEG plugin
    return Check(QString::fromLocal8Bit(argv[argc - 1]), clientArea);
}
