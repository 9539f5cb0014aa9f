#include "TApplication.h"

#include "ControlReaders.h"
#include "DeadRootBus.h"
#include "DisplayStart.h"
#include "HandlerCall.h"
#include "LazyIconEngine.h"
#include "MonitorHooks.h"
#include "RandrMonitors.h"
#include "ReaderCallGuard.h"
#include "TForm.h"
#include "WindowHooks.h"
#include "WindowManager.h"
#include "WindowWatches.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>

TApplication* Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    // A handler's exception reaches the operator through this object.
    HandlerExceptionDisplay().Install([this](const std::exception& error) { ShowException(error); });
}

TApplication::~TApplication()
{
    FMainForm.reset();
    FApp.reset();
    if (Application == this) {
        Application = nullptr;
        HandlerExceptionDisplay().Install(nullptr);
    }
}

void TApplication::Initialize(const char* programPath)
{
    FTitle = QFileInfo(QString::fromLocal8Bit(programPath ? programPath : "")).completeBaseName();
    if (!QApplication::instance()) { // a test may have started the toolkit already
        // Only the program's name reaches the toolkit: the command line is ignored.
        FArgv0 = QFile::encodeName(FTitle);
        FArgv[0] = FArgv0.data();
        // Without a display the process ends here with one line on stderr.
        const TDisplayStart displayStart(FTitle, QString::fromLocal8Bit(programPath ? programPath : ""));
        FApp = std::make_unique<QApplication>(FArgc, FArgv);
    }
    // Qt asks the reader factory installed last first: installed after the
    // toolkit's own, the controls' readers (and the menus') come before Qt's.
    InstallControlReaders();
    // No reader's call, whatever its arguments, may keep the console busy;
    // nor may a restart of the accessibility bus leave readers without it.
    InstallReaderCallGuard();
    // Qt's bridge has started (the guard asked it whether it is active).
    LetQtLeaveADeadRootBus();
    PlatformMaximises().Install(&PlatformMaximisesWindows);
    WindowWatch().Install([](QWidget* window) -> std::unique_ptr<TWindowWatch> {
        return std::make_unique<TWindowWatches>(window);
    });
    CurrentMonitors().Install(&DisplayMonitors);
    MonitorWatch().Install(&WatchRandrMonitors);
    MoveMaximisedWindow().Install(&MoveMaximisedXWindow);
}

void TApplication::SetDesktopEntry(
    const QString& name, const QString& iconFile, std::initializer_list<int> iconSizes)
{
    QGuiApplication::setDesktopFileName(name);
    QApplication::setWindowIcon(QIcon(new TLazyIconEngine(iconFile, iconSizes)));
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
