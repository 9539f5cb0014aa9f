#pragma once

// Every event handler of the window is called through CallHandler: an
// exception it throws never crosses Qt's event loop. It is shown by the
// exception display the application installs, and the loop goes on.

#include "PlatformHook.h"

#include <exception>
#include <utility>

// Shows an exception a handler threw. Until the application installs its
// display (and after it removes it) the message goes to stderr.
TPlatformHook<void(const std::exception& error)>& HandlerExceptionDisplay();

void ShowUnknownHandlerException();

template <typename Handler, typename... Args> void CallHandler(const Handler& handler, Args&&... args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        HandlerExceptionDisplay()(error);
    } catch (...) {
        ShowUnknownHandlerException();
    }
}
