#include "TApplication.h"
#include "TForm.h"
#include "TPanel.h"

// The application with a bare window: a form with one panel, started as
// the console starts its own. The application's tests run it to see the
// display start-up and the window manager's watch without the console.
int main(int, char** argv)
{
    TApplication application;
    application.Initialize(argv[0]);
    TForm* form = application.CreateForm<TForm>();
    form->SetCaption(QStringLiteral("Bare"));
    form->SetRestoredBounds(100, 80, 400, 300);
    auto* panel = new TPanel(form->ClientArea());
    panel->SetBounds(20, 20, 200, 100);
    form->UpdateScrollRange();
    return application.Run();
}
