#include "TApplication.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <QStringList>

// The main of the tests that need the application object. Messages the
// exception display would have shown are recorded, not shown.
QStringList ShownExceptions;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The window tests always draw offscreen, also when the test list is read at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application;
    application.Initialize(argv[0]);
    application.OnException = [](const QString& message) { ShownExceptions.append(message); };
    return RUN_ALL_TESTS();
}
