#include "ScreenFollower.h"

#include "MonitorHooks.h"
#include "WindowHooks.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

// xrandr's requests for one change reach us within a few milliseconds.
constexpr auto BurstTime = 50ms;

bool MaximisedOnly(const QWidget& window)
{
    return window.isVisible() && window.isMaximized() && !window.isMinimized() && !window.isFullScreen();
}

} // namespace

TScreenFollower::TScreenFollower(QWidget& window)
    : FWindow(window)
{
    FSoon.setSingleShot(true);
    FSoon.setInterval(BurstTime);
    connect(&FSoon, &QTimer::timeout, this, &TScreenFollower::Look);
    auto* application = qGuiApp;
    connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        Changed();
    });
    connect(application, &QGuiApplication::screenRemoved, this, &TScreenFollower::Changed);
    connect(application, &QGuiApplication::primaryScreenChanged, this, &TScreenFollower::Changed);
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(screen);
    FWatch = MonitorWatch()([this] { Changed(); });
}

TScreenFollower::~TScreenFollower() = default;

void TScreenFollower::WatchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &TScreenFollower::Changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &TScreenFollower::Changed);
}

std::optional<QRect> TScreenFollower::StartArea()
{
    FSeen = CurrentMonitors()();
    const auto choice = MonitorToFill(FSeen, FStandsOn);
    if (!choice)
        return std::nullopt;
    FStandsOn = choice->Name;
    return choice->Area;
}

void TScreenFollower::Changed()
{
    FSoon.start();
}

std::optional<std::string> TScreenFollower::MonitorUnderWindow() const
{
    const QPoint centre = FWindow.frameGeometry().center();
    const auto under
        = std::ranges::find_if(FSeen, [&](const TMonitor& m) { return m.Area.contains(centre); });
    return under != FSeen.end() ? std::optional(under->Name) : std::nullopt;
}

void TScreenFollower::Moved()
{
    // Where a window manager places windows, the operator may have put it on
    // another monitor; the next look tells (a drag is a burst of moves).
    if (!PlatformMaximises()())
        return;
    FMoved = true;
    FSoon.start();
}

void TScreenFollower::Look()
{
    std::vector<TMonitor> monitors = CurrentMonitors()();
    // Moved with the monitors as they were: the operator moved it. A move
    // that came with a change of the monitors was the window manager's.
    if (std::exchange(FMoved, false) && monitors == FSeen) {
        if (auto under = MonitorUnderWindow())
            FStandsOn = std::move(under);
    }
    FSeen = std::move(monitors);
    if (!MaximisedOnly(FWindow) || !FWindow.windowHandle())
        return;
    const auto choice = MonitorToFill(FSeen, FStandsOn);
    if (!choice)
        return;
    FStandsOn = choice->Name;
    QWindow& window = *FWindow.windowHandle();
    if (!PlatformMaximises()()) {
        if (window.geometry() != choice->Area)
            window.setGeometry(choice->Area);
    } else if (QGuiApplication::platformName() == QLatin1String("xcb")
        && !choice->Area.contains(FWindow.frameGeometry().center())) {
        MoveMaximisedWindow()(&FWindow, choice->Area.topLeft());
    }
}
