#include "TApplication.h"

#include "Unit1.h"
#include "WindowLayout.h"

#include <exception>

// Starts the console: the application, the operator's window, the message
// loop. An error that stops the start-up is shown to the operator and the
// program ends with a failure code; otherwise it ends with the code of the
// message loop.
int main(int, char* argv[])
{
    TApplication application;
    try {
        Application->Initialize(argv[0]);
        // The menu entry strevona.desktop installs; its icon is carried inside,
        // at the sizes window managers show (menus take the installed ones).
        Application->SetDesktopEntry(QStringLiteral("strevona"), QStringLiteral(":/assets/strevona-%1.png"),
            WindowLayout::WindowIconSizes);
        Application->CreateForm<TForm1>();
        return Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
        return 1;
    }
}
