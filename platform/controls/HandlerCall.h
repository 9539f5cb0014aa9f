#pragma once

// Every event handler of the window is called through CallHandler: an
// exception it throws never crosses Qt's event loop. It is shown by the
// exception display the application installs, and the loop goes on.

#include <exception>
#include <functional>
#include <utility>

// Shows an exception a handler threw. Until a display is installed (and
// after it is removed) the message goes to stderr.
using THandlerExceptionDisplay = std::function<void(const std::exception& error)>;
void SetHandlerExceptionDisplay(THandlerExceptionDisplay display);

void ShowHandlerException(const std::exception& error);
void ShowUnknownHandlerException();

template <typename Handler, typename... Args> void CallHandler(const Handler& handler, Args&&... args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        ShowHandlerException(error);
    } catch (...) {
        ShowUnknownHandlerException();
    }
}
