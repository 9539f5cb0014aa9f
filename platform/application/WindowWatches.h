#pragma once

// What the application watches on each top-level window it is asked for:
// that it reaches the screen while a window manager starts
// (ManagerWatch.h), and that it is the active window where no manager
// makes it so (ActivationWatch.h).

#include "ActivationWatch.h"
#include "ManagerWatch.h"
#include "WindowHooks.h"

class TWindowWatches final : public TWindowWatch {
public:
    // Watches `window`, a top-level widget that outlives the watches.
    explicit TWindowWatches(QWidget* window);
    TWindowWatches(const TWindowWatches&) = delete;
    TWindowWatches& operator=(const TWindowWatches&) = delete;

    void Shown() override;

private:
    TManagerWatch FManager;
    TActivationWatch FActivation;
};
