/*
 * Keeps each monitor hook in a function-local static, built with its fallback on the first call
 * and shared by every later caller.
 */
#include "MonitorHooks.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

std::vector<TMonitor> QtMonitors()
{
    std::vector<TMonitor> monitors;
    // Area leaves out the panels and docks the platform reports, so it can be smaller than the
    // screen.
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.push_back({ .Name = screen->name().toStdString(),
            .Area = screen->availableGeometry(),
            .Primary = screen == QGuiApplication::primaryScreen() });
    return monitors;
}

TPlatformHook<std::vector<TMonitor>()>& CurrentMonitors()
{
    static TPlatformHook<std::vector<TMonitor>()> monitors(&QtMonitors);
    return monitors;
}

TPlatformHook<void(QWidget* window, QPoint place)>& MoveMaximisedWindow()
{
    static TPlatformHook<void(QWidget*, QPoint)> move([](QWidget* window, QPoint place) {
        // Without a native window there is no handle, and the request is dropped rather than kept
        // for later.
        if (QWindow* handle = window->windowHandle())
            handle->setFramePosition(place);
    });
    return move;
}

TPlatformHook<std::unique_ptr<TMonitorWatch>(std::function<void()> changed)>& MonitorWatch()
{
    static TPlatformHook<std::unique_ptr<TMonitorWatch>(std::function<void()>)> watch(
        [](std::function<void()>) -> std::unique_ptr<TMonitorWatch> { return nullptr; });
    return watch;
}
