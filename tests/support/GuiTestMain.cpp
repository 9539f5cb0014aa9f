#include "HandlerCall.h"

#include <QApplication>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

// The main of the platform's tests below the application: Qt's application
// object, drawing offscreen, and a handler's exception recorded here instead
// of shown, as the application's display would show it.
QStringList ShownExceptions;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    HandlerExceptionDisplay().Install(
        [](const std::exception& error) { ShownExceptions.append(QString::fromUtf8(error.what())); });
    return RUN_ALL_TESTS();
}
