/*
 * Each handler asks BindingsOf about the kind before it touches the console, so a kind without
 * that binding leaves the state as it was.
 */
#include "MarkerBindings.h"

std::string ClickHandlerName(TCameraNumber camera)
{
    return "SpeedButton" + CameraText(camera) + "Click";
}

std::string MouseUpHandlerName(TCameraNumber camera)
{
    return "SpeedButton" + CameraText(camera) + "MouseUp";
}

std::optional<TDisplayUpdate> MarkerClick(TCameraKind kind, TCameraNumber camera, TConsoleState& state)
{
    // Fixed and inactive markers stop here.
    if (!BindingsOf(kind).Click)
        return std::nullopt;
    return SelectPtzCamera(camera, state);
}

void MarkerMouseUp(TCameraKind kind, TCameraNumber camera, TConsoleState& state)
{
    if (BindingsOf(kind).MouseUp)
        TouchCamera(camera, state);
}
