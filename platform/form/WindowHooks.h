#pragma once

// What a window asks of the program about the window manager: whether it
// maximises a window when asked, and a watch that sees a shown window
// through to the screen, and to being the active window where no manager
// makes it so. Finding out is the application's job (it talks to
// the display server); it installs its answers when it starts. Until then
// the platform is trusted to maximise and a shown window is not watched.

#include "PlatformHook.h"

#include <memory>

class QWidget;

// Sees one top-level window through to the screen each time it is shown.
class TWindowWatch {
public:
    virtual ~TWindowWatch() = default;
    virtual void Shown() = 0;
};

TPlatformHook<bool()>& PlatformMaximises();
// A watch for a window, which outlives it; null for none.
TPlatformHook<std::unique_ptr<TWindowWatch>(QWidget* window)>& WindowWatch();
