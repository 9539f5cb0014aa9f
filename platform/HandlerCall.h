#pragma once

// Every event handler of the window is called through CallHandler: an
// exception it throws never crosses Qt's event loop. It is shown by the
// application's exception display and the loop goes on.

#include <exception>
#include <utility>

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
