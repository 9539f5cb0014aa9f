// What the platform asks of the program, as the application answers it once
// it has started: a handler's exception goes to its exception display, and a
// window gets the window manager's watch.

#include "Exception.h"
#include "HandlerCall.h"
#include "WindowHooks.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

extern QStringList ShownExceptions;

namespace {

TEST(PlatformHooks, TheApplicationAnswersWhatThePlatformAsks)
{
    ShownExceptions.clear();
    HandlerExceptionDisplay()(Exception("The camera cannot be selected."));
    ShowUnknownHandlerException();
    EXPECT_EQ(
        ShownExceptions, QStringList({ "The camera cannot be selected.", "An unknown error occurred." }));
    ShownExceptions.clear();

    // Offscreen there is no X server to ask: the platform maximises.
    EXPECT_TRUE(PlatformMaximises()());
    QWidget window;
    EXPECT_NE(WindowWatch()(&window), nullptr) << "the application watches every window it is asked for";
}

} // namespace
