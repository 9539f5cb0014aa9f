#include "HandlerCall.h"

#include "Exception.h"

#include <cstdio>

namespace {

// The controls know nothing of the application; it installs its display here.
THandlerExceptionDisplay& Display()
{
    static THandlerExceptionDisplay display;
    return display;
}

} // namespace

void SetHandlerExceptionDisplay(THandlerExceptionDisplay display)
{
    Display() = std::move(display);
}

void ShowHandlerException(const std::exception& error)
{
    if (const THandlerExceptionDisplay& display = Display())
        display(error);
    else
        std::fprintf(stderr, "%s\n", error.what());
}

void ShowUnknownHandlerException()
{
    ShowHandlerException(Exception("An unknown error occurred."));
}
