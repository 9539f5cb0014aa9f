/*
 * Hands one window to both watches and passes each showing on, manager watch first.
 */
#include "WindowWatches.h"

TWindowWatches::TWindowWatches(QWidget* window)
    : FManager(window)
    , FActivation(window)
{
}

void TWindowWatches::Shown()
{
    FManager.Shown();
    FActivation.Shown();
}
