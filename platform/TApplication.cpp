#include "TApplication.h"

#include "Exception.h"
#include "TForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

TApplication* Application = nullptr;

namespace {

bool DisplayAvailable()
{
    // Qt ends the process when it cannot reach a display; ask first.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

TApplication::TApplication()
{
    Application = this;
}

TApplication::~TApplication()
{
    FMainForm.reset();
    FApp.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize(const char* programPath)
{
    FTitle = QFileInfo(QString::fromLocal8Bit(programPath ? programPath : "")).completeBaseName();
    if (QApplication::instance()) // a test may have started the toolkit already
        return;
    if (!DisplayAvailable())
        throw Exception("There is no display to open the window on (DISPLAY is not set). "
                        "Run the console under a virtual X server: xvfb-run -s \"-screen 0 1280x1024x24\" "
            + QFileInfo(QString::fromLocal8Bit(programPath)).filePath().toStdString());
    // Only the program's name reaches the toolkit: the command line is ignored.
    FArgv0 = QFile::encodeName(FTitle);
    FArgv[0] = FArgv0.data();
    FApp = std::make_unique<QApplication>(FArgc, FArgv);
}

int TApplication::Run()
{
    if (!FMainForm)
        return 0;
    FMainForm->showMaximized();
    return QApplication::exec();
}

void TApplication::ShowException(const std::exception& error)
{
    const QString message = QString::fromUtf8(error.what());
    if (OnException) {
        OnException(message);
        return;
    }
    if (!QApplication::instance()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(FTitle), qUtf8Printable(message));
        return;
    }
    QMessageBox::critical(nullptr, FTitle, message);
}

void ShowHandlerException(const std::exception& error)
{
    if (Application)
        Application->ShowException(error);
    else
        std::fprintf(stderr, "%s\n", error.what());
}

void ShowUnknownHandlerException()
{
    ShowHandlerException(Exception("An unknown error occurred."));
}
