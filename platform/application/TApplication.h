#pragma once

// The application object: initialises the toolkit, creates the main window,
// runs the message loop and shows an exception to the operator.
//
// The command line is ignored: nothing typed after the program's name changes
// what it does.

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

class QApplication;
class TForm;

class TApplication final {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the toolkit. `programPath` names the executable; the exception
    // display is titled with its base name.
    void Initialize(const char* programPath);

    // Ties the program's windows to the desktop entry `<name>.desktop`: the
    // Wayland app id is `name`, and every window gets the icon made of one
    // square picture per size in `iconSizes`: `iconFile` with %1 replaced by
    // the size. (The X window class is the executable's base name.)
    void SetDesktopEntry(const QString& name, const QString& iconFile, std::initializer_list<int> iconSizes);

    // Creates the main window; the application owns it until the end.
    template <typename Form> Form* CreateForm()
    {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        FMainForm = std::move(form);
        return raw;
    }

    TForm* MainForm() const { return FMainForm.get(); }

    // Shows the main window and runs the message loop until it is closed.
    int Run();

    // The standard exception display: a message box with the exception's
    // message, titled with the executable's base name. When OnException is
    // set it is called instead (tests record what would be shown).
    void ShowException(const std::exception& error);
    std::function<void(const QString& message)> OnException;

    QString Title() const { return FTitle; }

private:
    int FArgc = 1;
    QByteArray FArgv0;
    char* FArgv[2] = { nullptr, nullptr };
    std::unique_ptr<QApplication> FApp;
    std::unique_ptr<TForm> FMainForm;
    QString FTitle;
};

// The process's application object, as the program's entry uses it.
extern TApplication* Application;
