/*
 * Keeps the one replaceable exception display and routes exceptions not derived from
 * std::exception through it with a fixed message.
 */
#include "HandlerCall.h"

#include "Exception.h"

#include <cstdio>

TPlatformHook<void(const std::exception& error)>& HandlerExceptionDisplay()
{
    static TPlatformHook<void(const std::exception&)> display(
        [](const std::exception& error) { std::fprintf(stderr, "%s\n", error.what()); });
    return display;
}

void ShowUnknownHandlerException()
{
    HandlerExceptionDisplay()(Exception("An unknown error occurred."));
}
