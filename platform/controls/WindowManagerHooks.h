#pragma once

// What a window asks of the window manager: whether it maximises a window
// when asked, and a watch that sees a shown window through to the screen.
// Finding out is the application's job (it talks to the display server); it
// installs its hooks here when it starts. Until then the platform is trusted
// to maximise and a shown window is not watched.

#include <memory>

class QWidget;

// Sees one top-level window through to the screen each time it is shown.
class TWindowWatch {
public:
    virtual ~TWindowWatch() = default;
    virtual void Shown() = 0;
};

struct TWindowManagerHooks {
    bool (*Maximises)() = nullptr;
    // A watch for `window`, which outlives it.
    std::unique_ptr<TWindowWatch> (*Watch)(QWidget* window) = nullptr;
};

void SetWindowManagerHooks(const TWindowManagerHooks& hooks);

bool PlatformMaximises();
// The watch for `window`, or null when none is installed.
std::unique_ptr<TWindowWatch> WatchWindow(QWidget* window);
